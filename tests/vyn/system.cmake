# The framework's registry helpers, files and folders, utilities and string
# helpers: the portable rules natively and under Wine, the registry, folders,
# file types and screen copy for real under Wine (the screen copy shows a window,
# hence SERIAL).
project_test(NAME vyn_system_test SOURCES system_text_test.cpp system_core_test.cpp LIBS vyn_system)
project_test(NAME vyn_system_win_test WINDOWS_ONLY SERIAL
             SOURCES system_registry_test.cpp system_windows_test.cpp LIBS vyn_system)
