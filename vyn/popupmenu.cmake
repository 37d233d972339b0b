# vyn_popupmenu: the framework's popup menu (Vyn.PopupMenu) - entries with
# separators, checks, radio groups, images, shortcut texts and sub-menus,
# each open level a top-most window filled by a blur material, opened with an
# animation, scrolled, driven by pointer, keys and wheel, closed when the
# focus leaves the chain. Its decisions (rows, where a level opens, scroll,
# columns and width, keyboard steps, radio groups, the "Item" stream) are
# portable (popupmenu_layout); the menu itself is Windows-only.
add_library(vyn_popupmenu STATIC popupmenu_layout.cpp)
if(WIN32)
  target_sources(vyn_popupmenu PRIVATE popupmenu.cpp)
  target_link_libraries(vyn_popupmenu PUBLIC vyn_panels vyn_controls vyn_animation vyn_theme vyn_classes
                                             vyn_graphics gdiplus gdi32 user32)
endif()
target_include_directories(vyn_popupmenu PUBLIC "${PROJECT_SOURCE_DIR}")
target_link_libraries(vyn_popupmenu PUBLIC desktop)
target_link_libraries(vyn_foundation INTERFACE vyn_popupmenu)

# A developer program showing an open menu with a sub-menu, checks, a radio
# group, shortcut texts and icons, light or dark ("dark", "flat" on the
# command line), to look at with ./dev shot.
if(WIN32)
  set(popupmenupreview_rc "${CMAKE_CURRENT_BINARY_DIR}/popupmenupreview.rc")
  file(CONFIGURE OUTPUT "${popupmenupreview_rc}" CONTENT "VYN_ICONS RCDATA \"${VYN_ICON_FONT}\"\n")
  set_source_files_properties("${popupmenupreview_rc}" PROPERTIES OBJECT_DEPENDS "${VYN_ICON_FONT}")
  add_executable(popupmenupreview "${PROJECT_SOURCE_DIR}/tools/popupmenupreview/popupmenupreview.cpp"
                                  "${popupmenupreview_rc}")
  project_windows_program(popupmenupreview)
  target_link_libraries(popupmenupreview PRIVATE vyn_popupmenu vyn_font)
endif()
