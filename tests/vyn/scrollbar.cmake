# The scroll bar, the icon view and the standard icon as real controls on a
# shown form under Wine: drags, repeating arrow buttons, track presses, keys,
# short and inverted ranges, the minimise fade and destruction during it, the
# draw list's bar, every standard icon in both themes, the icon view's
# picture and the published defaults. One executable for both areas (one Wine
# start), SERIAL because it drives the real pointer.
project_test(NAME vyn_scrollbar_icons_win_test WINDOWS_ONLY SERIAL
             SOURCES scrollbar_icons_win_test.cpp LIBS vyn_scrollbar vyn_icons)
