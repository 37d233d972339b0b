# vyn_control_logic: the portable decisions of the framework's controls, one
# file beside each control module - the push button's colours per look and
# state and its caption, icon and drop-down layout (button_layout), the check
# box's states, animation, layouts and strokes (checkbox_layout), the progress
# bar's colours, layout, glide and indeterminate steps (progress_layout), the
# scroll bar's 64-bit range, thumb, drag and fade (scrollbar_layout), the icon
# view's square (iconview_layout) and the standard icon's discs and marks
# (standardicons_layout), over the plain palettes of drawpalette. The Windows
# controls call these and only draw.
add_library(vyn_control_logic STATIC
  drawpalette.cpp
  button_layout.cpp
  checkbox_layout.cpp
  progress_layout.cpp
  scrollbar_layout.cpp
  iconview_layout.cpp
  standardicons_layout.cpp
)
target_include_directories(vyn_control_logic PUBLIC "${PROJECT_SOURCE_DIR}")
target_link_libraries(vyn_control_logic PUBLIC kes_helpers desktop)
target_link_libraries(vyn_foundation INTERFACE vyn_control_logic)
