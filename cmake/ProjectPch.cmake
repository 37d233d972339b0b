# Precompiled headers for the cross build.
#
# Most of the compile time of a source in the Windows build is the parsing of
# <windows.h>, the standard library and, for tests, the test framework: about
# 7 of 9 seconds for a typical file. Small host targets precompile those
# headers once; every other C++ target of the project reuses the matching one,
# so a source parses them once per build instead of once per file:
#
#   project_pch               <windows.h> and the standard library
#   project_test_pch          the same and the test framework
#   project_portable_test_pch the standard library and the test framework
#
# Only sources that reach a Windows header themselves (through any chain of the
# project's includes; cmake/pch/windows_sources.py decides) get <windows.h>:
# portable sources must not see its macros, so in a library they skip the
# precompiled header, and a test executable of portable tests reuses the host
# without it. The native build (sanitizers, portable code only) reuses a host
# of the standard library for libraries and one with the test framework for
# tests.
option(PROJECT_PCH "Precompile the system headers in the Windows build" ON)

set(PROJECT_PCH_STD_HEADERS
  <algorithm> <array> <atomic> <chrono> <cstdint> <functional> <map> <memory> <mutex>
  <optional> <set> <string> <string_view> <thread> <unordered_map> <utility> <vector>)

# Collects the targets defined in a directory and its subdirectories.
function(_project_collect_targets dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _project_collect_targets("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The native build: every source is portable, so libraries reuse a host of
# the standard library and tests one that adds the test framework.
function(_project_precompile_portable_headers)
  _project_collect_targets("${PROJECT_SOURCE_DIR}" all_targets)
  set(host_source "${PROJECT_SOURCE_DIR}/cmake/pch/pch_host.cpp")
  add_library(project_std_pch STATIC "${host_source}")
  target_precompile_headers(project_std_pch PRIVATE ${PROJECT_PCH_STD_HEADERS})
  add_library(project_portable_test_pch STATIC "${host_source}")
  target_link_libraries(project_portable_test_pch PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(project_portable_test_pch PRIVATE ${PROJECT_PCH_STD_HEADERS}
                            <gtest/gtest.h> <gmock/gmock.h>)
  foreach(t IN LISTS all_targets)
    get_target_property(dir ${t} SOURCE_DIR)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${dir}" inside)
    get_target_property(type ${t} TYPE)
    if(NOT inside OR NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$"
       OR t STREQUAL "project_std_pch" OR t STREQUAL "project_portable_test_pch")
      continue()
    endif()
    get_target_property(sources ${t} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
    if(NOT sources)
      continue()
    endif()
    get_target_property(is_test ${t} PROJECT_TEST)
    if(is_test)
      target_precompile_headers(${t} REUSE_FROM project_portable_test_pch)
    else()
      target_precompile_headers(${t} REUSE_FROM project_std_pch)
    endif()
  endforeach()
endfunction()

# project_precompile_headers(): called once at the end of the top-level
# CMakeLists, when every target exists.
function(project_precompile_headers)
  if(NOT PROJECT_PCH)
    return()
  endif()
  if(NOT WIN32)
    _project_precompile_portable_headers()
    return()
  endif()
  find_package(Python3 COMPONENTS Interpreter QUIET)
  if(NOT Python3_Interpreter_FOUND)
    message(STATUS "No Python: the cross build goes without precompiled headers")
    return()
  endif()

  # The project's own C++ targets and their C++ sources (absolute paths).
  _project_collect_targets("${PROJECT_SOURCE_DIR}" all_targets)
  set(targets "")
  set(all_sources "")
  foreach(t IN LISTS all_targets)
    get_target_property(dir ${t} SOURCE_DIR)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${dir}" inside)
    get_target_property(type ${t} TYPE)
    if(NOT inside OR NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY|SHARED_LIBRARY)$")
      continue()  # the test framework's own libraries, interface and utility targets
    endif()
    get_target_property(sources ${t} SOURCES)
    set(cxx "")
    foreach(s IN LISTS sources)
      if(s MATCHES "\\.(cpp|cc|cxx)$")
        cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY "${dir}" NORMALIZE OUTPUT_VARIABLE abs)
        list(APPEND cxx "${abs}")
      endif()
    endforeach()
    if(cxx)
      list(APPEND targets ${t})
      set(_sources_${t} "${cxx}")
      list(APPEND all_sources ${cxx})
    endif()
  endforeach()

  execute_process(
    COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/cmake/pch/windows_sources.py"
            "${PROJECT_SOURCE_DIR}" ${all_sources}
    OUTPUT_VARIABLE windows_sources OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(STATUS "Could not sort the sources: the cross build goes without precompiled headers")
    return()
  endif()
  string(REPLACE "\n" ";" windows_sources "${windows_sources}")

  set(host_source "${PROJECT_SOURCE_DIR}/cmake/pch/pch_host.cpp")
  add_library(project_pch STATIC "${host_source}")
  target_precompile_headers(project_pch PRIVATE <windows.h> ${PROJECT_PCH_STD_HEADERS})
  foreach(host project_test_pch project_portable_test_pch)
    add_library(${host} STATIC "${host_source}")
    target_link_libraries(${host} PRIVATE GTest::gtest GTest::gmock)
    target_compile_options(${host} PRIVATE ${PROJECT_TEST_COMPILE_OPTIONS})
  endforeach()
  target_precompile_headers(project_test_pch PRIVATE <windows.h> ${PROJECT_PCH_STD_HEADERS}
                            <gtest/gtest.h> <gmock/gmock.h>)
  target_precompile_headers(project_portable_test_pch PRIVATE ${PROJECT_PCH_STD_HEADERS}
                            <gtest/gtest.h> <gmock/gmock.h>)

  foreach(t IN LISTS targets)
    set(windows FALSE)
    set(portable "")
    foreach(s IN LISTS _sources_${t})
      if(s IN_LIST windows_sources)
        set(windows TRUE)
      else()
        list(APPEND portable "${s}")
      endif()
    endforeach()
    get_target_property(is_test ${t} PROJECT_TEST)
    if(is_test)
      # A test executable is one unit: it takes the host that fits the unit.
      if(windows)
        target_precompile_headers(${t} REUSE_FROM project_test_pch)
      else()
        target_precompile_headers(${t} REUSE_FROM project_portable_test_pch)
      endif()
    elseif(windows)
      target_precompile_headers(${t} REUSE_FROM project_pch)
      if(portable)
        get_target_property(dir ${t} SOURCE_DIR)
        set_source_files_properties(${portable} DIRECTORY "${dir}" PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endif()
  endforeach()
endfunction()
