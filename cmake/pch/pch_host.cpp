// The one source of the precompiled-header hosts: the headers themselves are
// what these targets build (see cmake/ProjectPch.cmake).
