# vyn_controls: the base of the framework's custom-drawn controls
# (Vyn.Controls): VyCustomControl, VyWindowsControl with its double buffer,
# composed transparency, opacity, focus line, side values and theme
# propagation, and VyContainerWindowsControl. The arithmetic (client and
# content rectangles, redraw steps, opacity down the parent chain, sibling
# order and background composition, caught keys) is portable; the controls
# themselves are Windows-only.
add_library(vyn_controls STATIC
  controls_core.cpp
)
if(WIN32)
  target_sources(vyn_controls PRIVATE
    controls.cpp
  )
  # The focus line is drawn with the anti-aliased shapes; its colour and the
  # text font's height come from the theme manager.
  target_link_libraries(vyn_controls PUBLIC vyn_theme gdiplus gdi32)
endif()
target_include_directories(vyn_controls PUBLIC "${PROJECT_SOURCE_DIR}")
# Every control answers automation clients through vyn_accessibility.
target_link_libraries(vyn_controls PUBLIC vyn_classes vyn_graphics vyn_accessibility desktop)
target_link_libraries(vyn_foundation INTERFACE vyn_controls)
