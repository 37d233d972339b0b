# vyn_theme: colour sets, theme manager, theme queries and the dark-mode bridge.
# The decisions are portable; the system side (registry, fonts, forms, timer,
# message boxes, the theme library's entry points) is Windows-only.
add_library(vyn_theme STATIC
  colors.cpp
  thememanager.cpp
  utilities_theme.cpp
  windows/darkmode_bridge.cpp
)
if(WIN32)
  target_sources(vyn_theme PRIVATE
    thememanager_win.cpp
    utilities_theme_win.cpp
    windows/darkmodeapi.cpp
  )
  target_link_libraries(vyn_theme PUBLIC dwmapi user32)
endif()
target_include_directories(vyn_theme PUBLIC "${PROJECT_SOURCE_DIR}")
target_link_libraries(vyn_theme PUBLIC kes_helpers desktop)
target_link_libraries(vyn_foundation INTERFACE vyn_theme)
