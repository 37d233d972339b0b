project_test(NAME vyn_classes_test SOURCES classes_test.cpp LIBS vyn_classes)
project_test(NAME vyn_classes_win_test WINDOWS_ONLY SOURCES classes_win_test.cpp LIBS vyn_classes)
