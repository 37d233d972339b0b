# vyn_system: registry helpers, files and folders, utilities, string helpers.
# The path, text, number and file-type rules are portable; the registry, the
# folder look-ups, the shell and the screen copy are Windows only.
add_library(vyn_system STATIC
  stringutils.cpp
  numbers.cpp
  files.cpp
  registry_paths.cpp
  utilities_core.cpp
)
if(WIN32)
  target_sources(vyn_system PRIVATE
    registry.cpp
    files_win.cpp
    utilities.cpp
  )
  target_link_libraries(vyn_system PUBLIC shell32 advapi32 user32 gdi32)
endif()
target_include_directories(vyn_system PUBLIC "${PROJECT_SOURCE_DIR}")
target_link_libraries(vyn_system PUBLIC kes_helpers kes_languages desktop)
target_link_libraries(vyn_foundation INTERFACE vyn_system)
