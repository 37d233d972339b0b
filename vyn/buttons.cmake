# vyn_buttons: the framework's push buttons (Vyn.Button): VyCustomButton and
# VyButton in every kind, with their state fade on the animation engine,
# keys, auto-repeat, state text and dialog roles. The colours per look and
# state and the caption, icon and drop-down layout are portable
# (vyn_control_logic, button_layout); the control itself is Windows-only.
if(WIN32)
  add_library(vyn_buttons STATIC button.cpp)
  target_link_libraries(vyn_buttons PUBLIC vyn_controls vyn_control_logic vyn_animation vyn_theme vyn_classes
                                           vyn_graphics vyn_system gdiplus gdi32 shell32)
  target_include_directories(vyn_buttons PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(vyn_foundation INTERFACE vyn_buttons)

  # A developer program showing every kind and state of the button, light
  # and dark side by side, to look at with ./dev shot.
  set(buttonpreview_rc "${CMAKE_CURRENT_BINARY_DIR}/buttonpreview.rc")
  file(CONFIGURE OUTPUT "${buttonpreview_rc}" CONTENT "VYN_ICONS RCDATA \"${VYN_ICON_FONT}\"\n")
  set_source_files_properties("${buttonpreview_rc}" PROPERTIES OBJECT_DEPENDS "${VYN_ICON_FONT}")
  add_executable(buttonpreview "${PROJECT_SOURCE_DIR}/tools/buttonpreview/buttonpreview.cpp" "${buttonpreview_rc}")
  project_windows_program(buttonpreview)
  target_link_libraries(buttonpreview PRIVATE vyn_buttons vyn_forms vyn_font)
endif()
