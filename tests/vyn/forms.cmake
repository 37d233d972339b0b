# The framework's forms, title-bar panel and tooltips: the arithmetic natively
# and under Wine, real forms, dialogs and hint windows under Wine (they show
# windows, hence SERIAL).
project_test(NAME vyn_forms_test SOURCES forms_core_test.cpp LIBS vyn_forms)
project_test(NAME vyn_forms_win_test WINDOWS_ONLY SERIAL
             SOURCES forms_win_test.cpp tooltip_win_test.cpp LIBS vyn_forms vyn_panels)
# The framework's gallery program starts, shows its window and dialog, and
# ends when closed.
project_script_test(NAME vyn.gallery_end_to_end SCRIPT "${CMAKE_CURRENT_SOURCE_DIR}/gallery_e2e.sh"
                    SERIAL TIMEOUT 180)
