# The controls as UI Automation elements: roles and property values natively;
# under Wine real controls on a shown form, their providers obtained through a
# real WM_GETOBJECT and read and driven from other threads (SERIAL: real
# windows).
project_test(NAME vyn_accessibility_test SOURCES accessibility_logic_test.cpp LIBS vyn_accessibility)
if(WIN32)
  project_test(NAME vyn_accessibility_win_test WINDOWS_ONLY SERIAL
               SOURCES accessibility_win_test.cpp
               LIBS vyn_accessibility vyn_controls vyn_buttons vyn_indicators vyn_panels vyn_lists)
endif()
