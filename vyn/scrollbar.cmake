# vyn_scrollbar: the framework's scroll bar (Vyn.Scrollbar) - VyScrollbar with
# its 64-bit range, arrow buttons with auto-repeat, thumb drag and the fade of
# its minimised state, and VyDrawListScrollBar, the bar a draw list holds. Its
# decisions (clamps, thumb, drag, arrows, colours, fade) are portable in
# vyn_control_logic (scrollbar_layout); the control itself is Windows-only.
if(WIN32)
  add_library(vyn_scrollbar STATIC scrollbar.cpp)
  target_include_directories(vyn_scrollbar PUBLIC "${PROJECT_SOURCE_DIR}")
  # The track, thumb and arrows are drawn with GDI+; colours come from the
  # theme manager and the fade runs on the animation engine.
  target_link_libraries(vyn_scrollbar PUBLIC vyn_controls vyn_control_logic vyn_animation vyn_theme vyn_graphics
                                             gdiplus gdi32 desktop)
else()
  add_library(vyn_scrollbar INTERFACE)
  target_include_directories(vyn_scrollbar INTERFACE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(vyn_scrollbar INTERFACE vyn_control_logic)
endif()
target_link_libraries(vyn_foundation INTERFACE vyn_scrollbar)
