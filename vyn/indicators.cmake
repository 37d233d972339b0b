# vyn_indicators: the framework's check box (Vyn.Checkbox) and progress bar
# (Vyn.Progress). Their decisions (states, animation, layouts, strokes,
# colours, glide and segment steps) are portable and live in
# vyn_control_logic; the controls themselves are Windows-only, so natively
# there is no library. The progress bar's glide and running segment are timed
# by worker threads the bar owns; every step runs on the user-interface
# thread.
if(WIN32)
  add_library(vyn_indicators STATIC
    checkbox.cpp
    progress.cpp
  )
  target_include_directories(vyn_indicators PUBLIC "${PROJECT_SOURCE_DIR}")
  # The box's glyphs and the pills are drawn with GDI+; colours and the icon
  # font come from the theme manager.
  target_link_libraries(vyn_indicators PUBLIC vyn_controls vyn_control_logic vyn_classes vyn_graphics vyn_theme
                                              desktop gdiplus gdi32)
  target_link_libraries(vyn_foundation INTERFACE vyn_indicators)
endif()
