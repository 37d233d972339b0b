# The message dialogs: their decisions natively and under Wine; real dialogs
# over real forms under Wine (sizes, button order and colours, clicks, keys,
# closing by the window, captions, the theme manager's error dialog), SERIAL
# because they show windows and drive the real pointer and keyboard.
project_test(NAME vyn_dialogs_test SOURCES dialogs_logic_test.cpp LIBS vyn_dialogs)
project_test(NAME vyn_dialogs_win_test WINDOWS_ONLY SERIAL SOURCES dialogs_win_test.cpp LIBS vyn_dialogs)
