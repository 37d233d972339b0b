# The framework's push buttons on real forms under Wine: colours of every look
# and state painted in both themes, real clicks and their order, keys and
# dialog roles with a real modal loop, toggles and checked tags, auto-repeat,
# the state text, a tiny button and destruction during a fade. SERIAL: they
# show windows and drive the real pointer.
project_test(NAME vyn_buttons_win_test WINDOWS_ONLY SERIAL SOURCES buttons_win_test.cpp LIBS vyn_buttons)
