# vyn_panels: the framework's simple building blocks and its backdrop -
# the text box (Vyn.TextBox), the layout container (Vyn.Layouts), the themed
# platform panel (Vyn.Panels) and the blur material (Vyn.BlurMaterial) with
# the desktop images it shares. The decisions (text flags and auto-size
# bounds, wallpaper style, files and placement, when the desktop images are
# rebuilt, tint and colours) are portable; the controls are Windows-only.
add_library(vyn_panels STATIC
  textbox_layout.cpp
  blurmaterial_core.cpp
)
if(WIN32)
  target_sources(vyn_panels PRIVATE
    textbox.cpp
    layouts.cpp
    panels.cpp
    blurmaterial.cpp
  )
  # The blur material reads "Control Panel\Desktop" and copies the screen.
  target_link_libraries(vyn_panels PUBLIC vyn_theme gdiplus gdi32 advapi32 user32)
endif()
target_include_directories(vyn_panels PUBLIC "${PROJECT_SOURCE_DIR}")
target_link_libraries(vyn_panels PUBLIC vyn_controls vyn_classes vyn_graphics vyn_system desktop)
target_link_libraries(vyn_foundation INTERFACE vyn_panels)
