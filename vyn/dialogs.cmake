# vyn_dialogs: the framework's message dialogs (Vyn.Dialogs) - the modal
# dialog with standard buttons and process-wide captions, the icon dialog,
# ShowMessageDialog and the theme manager's error and question dialogs. The
# decisions (standard buttons, captions and results, the sizing arithmetic,
# the button row) are portable (dialogs_layout); the dialogs themselves are
# Windows-only.
add_library(vyn_dialogs STATIC dialogs_layout.cpp)
if(WIN32)
  target_sources(vyn_dialogs PRIVATE dialogs.cpp)
  target_link_libraries(vyn_dialogs PUBLIC vyn_forms vyn_buttons vyn_panels vyn_icons vyn_theme user32 gdi32)
endif()
target_include_directories(vyn_dialogs PUBLIC "${PROJECT_SOURCE_DIR}")
target_link_libraries(vyn_dialogs PUBLIC vyn_graphics desktop)
target_link_libraries(vyn_foundation INTERFACE vyn_dialogs)

# A developer program showing each kind of dialog over a framework form,
# light or dark, to look at with ./dev shot.
if(WIN32)
  set(vyndialogs_rc "${CMAKE_CURRENT_BINARY_DIR}/vyndialogs.rc")
  file(CONFIGURE OUTPUT "${vyndialogs_rc}" CONTENT "VYN_ICONS RCDATA \"${VYN_ICON_FONT}\"\n")
  set_source_files_properties("${vyndialogs_rc}" PROPERTIES OBJECT_DEPENDS "${VYN_ICON_FONT}")
  add_executable(vyndialogs "${PROJECT_SOURCE_DIR}/tools/vyndialogs/vyndialogs.cpp" "${vyndialogs_rc}")
  project_windows_program(vyndialogs)
  target_link_libraries(vyndialogs PRIVATE vyn_dialogs vyn_font)
endif()
