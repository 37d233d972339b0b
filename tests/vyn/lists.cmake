# The draw lists: the decisions natively and under Wine (items, selection with
# Ctrl and Shift, keyboard moves, items in view, wheel steps, scroll ranges,
# arrangement and justification, colours); real lists on a shown form under
# Wine driven by the real pointer, keys and wheel (SERIAL).
project_test(NAME vyn_lists_test SOURCES lists_logic_test.cpp LIBS vyn_lists)
project_test(NAME vyn_lists_win_test WINDOWS_ONLY SERIAL SOURCES lists_win_test.cpp LIBS vyn_lists)
