# The framework's icon font: the committed file holds exactly the glyphs its
# script lists, inside the font's cell (natively, standard-library Python);
# under Wine it installs from the program's resource and draws its glyphs.
if(WIN32)
  set(vyn_font_rc "${CMAKE_CURRENT_BINARY_DIR}/font_win_test.rc")
  file(CONFIGURE OUTPUT "${vyn_font_rc}" CONTENT
       "VYN_ICONS RCDATA \"${VYN_ICON_FONT}\"\nNOT_A_FONT RCDATA \"${PROJECT_SOURCE_DIR}/tests/fixtures/pictures/rgb.png\"\n")
  set_source_files_properties("${vyn_font_rc}" PROPERTIES OBJECT_DEPENDS "${VYN_ICON_FONT}")
  project_test(NAME vyn_font_win_test WINDOWS_ONLY SOURCES font_win_test.cpp "${vyn_font_rc}" LIBS vyn_font)
else()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME vyn.icon_font_file
           COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/check_icon_font.py"
                   "${VYN_ICON_FONT}" "${PROJECT_SOURCE_DIR}/vyn/fonts/make_icon_font.py")
endif()
