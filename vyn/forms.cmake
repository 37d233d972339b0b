# vyn_forms: the framework's forms (VyCustomForm, VyForm, VyDialogForm), the
# themed title-bar panel and the light and dark tooltips. The arithmetic
# (title-bar colours, the fade blend, dialog placement, the normal-state test,
# the default constraints, the tooltip layout) is portable; the forms,
# panel and tooltips are Windows-only.
add_library(vyn_forms STATIC forms_core.cpp)
if(WIN32)
  target_sources(vyn_forms PRIVATE
    forms.cpp
    titlebarpanel.cpp
    tooltip.cpp
  )
  # A DPI change scales the framework controls on the form.
  target_link_libraries(vyn_forms PUBLIC vyn_theme vyn_animation vyn_graphics vyn_classes vyn_controls dwmapi user32 gdi32)
endif()
target_include_directories(vyn_forms PUBLIC "${PROJECT_SOURCE_DIR}")
target_link_libraries(vyn_forms PUBLIC desktop)
target_link_libraries(vyn_foundation INTERFACE vyn_forms)

# A developer program showing a framework form with its title bar and a
# tooltip, light or dark ("dark" on the command line), to look at with
# ./dev shot.
if(WIN32)
  add_executable(vynforms "${PROJECT_SOURCE_DIR}/tools/vynforms/vynforms.cpp")
  project_windows_program(vynforms)
  target_link_libraries(vynforms PRIVATE vyn_forms)
endif()
