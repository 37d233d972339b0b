# The text box, layout, panel and blur material: the decisions natively and
# under Wine; real controls on shown forms under Wine (text sized and wrapped,
# panels and layouts in both themes, the blur material over a real screen
# copy and a wallpaper planted in the profile), SERIAL because they show
# windows, copy the screen and change the desktop's registry values for a
# moment.
project_test(NAME vyn_panels_test SOURCES panels_core_test.cpp LIBS vyn_panels)
project_test(NAME vyn_panels_win_test WINDOWS_ONLY SERIAL SOURCES panels_win_test.cpp LIBS vyn_panels)
