# vyn_icons: the framework's two picture controls - the icon view
# (Vyn.IconView), one icon of an icon selection placed in its area, and the
# standard icon (Vyn.StandardIcons), a message icon drawn in code as a disc
# with a mark. Their decisions (the icon's square, disc colours, the marks'
# geometry, proportional sizing) are portable in vyn_control_logic
# (iconview_layout, standardicons_layout); the controls are Windows-only.
if(WIN32)
  add_library(vyn_icons STATIC iconview.cpp standardicons.cpp)
  target_include_directories(vyn_icons PUBLIC "${PROJECT_SOURCE_DIR}")
  # Discs and marks are drawn with GDI+; colours come from the theme manager.
  target_link_libraries(vyn_icons PUBLIC vyn_controls vyn_control_logic vyn_classes vyn_theme vyn_graphics
                                         gdiplus gdi32 desktop)
else()
  add_library(vyn_icons INTERFACE)
  target_include_directories(vyn_icons INTERFACE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(vyn_icons INTERFACE vyn_control_logic)
endif()
target_link_libraries(vyn_foundation INTERFACE vyn_icons)
