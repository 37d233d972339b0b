# The colour sets, the theme manager, the theme queries and the dark-mode bridge.
project_test(NAME vyn_theme_test
             SOURCES theme_colors_test.cpp theme_manager_test.cpp theme_queries_test.cpp
             LIBS vyn_theme)
project_test(NAME vyn_theme_win_test WINDOWS_ONLY SERIAL
             SOURCES theme_win_test.cpp
             LIBS vyn_theme)
