# vyn_lists: the framework's draw lists (Vyn.Lists) - VyDrawList with its
# per-item rectangles, hover, single and multiple selection, keyboard
# navigation, animated wheel scrolling and two scroll bars, the linear lists
# that arrange items in rows or columns with content justification, and the
# strings list. The decisions (items and selection rules, items in view and
# hit-testing, keyboard moves, wheel steps and targets, scroll ranges and bar
# places, arrangement and page size, highlight colours) are portable
# (lists_layout); the controls are Windows-only.
add_library(vyn_lists STATIC lists_layout.cpp)
if(WIN32)
  target_sources(vyn_lists PRIVATE lists.cpp)
  # Items and texts are drawn with GDI; the wheel scroll runs on the
  # animation engine and moves the framework's scroll bars.
  target_link_libraries(vyn_lists PUBLIC vyn_scrollbar vyn_controls vyn_animation vyn_theme vyn_graphics
                                         vyn_classes gdi32 user32)
endif()
target_include_directories(vyn_lists PUBLIC "${PROJECT_SOURCE_DIR}")
target_link_libraries(vyn_lists PUBLIC vyn_control_logic desktop)
target_link_libraries(vyn_foundation INTERFACE vyn_lists)
