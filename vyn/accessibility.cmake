# vyn_accessibility: the framework's controls as UI Automation elements
# (Vyn.Accessibility). The roles of the controls and the property values
# built from a control's answers are portable; the providers, their hand-over
# to the user-interface thread and the run-time binding of the platform's
# automation library are Windows-only. It sits below vyn_controls: the
# providers know a control only through IVyAccessibilityControl, which the
# control base implements.
add_library(vyn_accessibility STATIC
  accessibility_core.cpp
)
if(WIN32)
  target_sources(vyn_accessibility PRIVATE
    accessibility.cpp
  )
  # Property values are VARIANTs and SAFEARRAYs; the automation library
  # itself is loaded at run time (there is no import library for it).
  target_link_libraries(vyn_accessibility PUBLIC oleaut32 ole32 user32)
endif()
target_include_directories(vyn_accessibility PUBLIC "${PROJECT_SOURCE_DIR}")
target_link_libraries(vyn_accessibility PUBLIC desktop)
target_link_libraries(vyn_foundation INTERFACE vyn_accessibility)
