# The popup menu: its decisions natively and under Wine (rows, keyboard
# steps, placement, scrolling, columns, radio groups, the item stream); real
# menus under Wine (windows at the drop point, pointer, keys, wheel,
# sub-menus, checks, focus loss, a click handler clearing the items, the
# "Item" stream of real entries, painting in both themes). SERIAL: they show
# top-most windows and drive the real pointer.
project_test(NAME vyn_popupmenu_test SOURCES popupmenu_logic_test.cpp LIBS vyn_popupmenu)
project_test(NAME vyn_popupmenu_win_test WINDOWS_ONLY SERIAL SOURCES popupmenu_win_test.cpp LIBS vyn_popupmenu vyn_forms)
