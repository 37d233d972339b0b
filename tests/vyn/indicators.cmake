# The check box and the progress bar as real controls on shown forms under
# Wine: real clicks and keys, the animated mark and dash, the four layouts,
# the bar's kinds in both themes, the glide, the running segment and bars
# destroyed while their workers run. SERIAL because they drive real windows
# and the mouse. The framework's icon font comes in as a resource. Their
# portable decisions are tested in vyn_control_logic_test.
if(WIN32)
  set(vyn_indicators_rc "${CMAKE_CURRENT_BINARY_DIR}/indicators_win_test.rc")
  file(CONFIGURE OUTPUT "${vyn_indicators_rc}" CONTENT "VYN_ICONS RCDATA \"${VYN_ICON_FONT}\"\n")
  set_source_files_properties("${vyn_indicators_rc}" PROPERTIES OBJECT_DEPENDS "${VYN_ICON_FONT}")
  project_test(NAME vyn_indicators_win_test WINDOWS_ONLY SERIAL
               SOURCES indicators_win_test.cpp "${vyn_indicators_rc}"
               LIBS vyn_indicators vyn_panels vyn_font)
endif()
