# The control base: the portable arithmetic (rectangles, redraw steps,
# opacity, sibling order, background composition, caught keys) natively and
# under Wine; real controls on a shown form under Wine (buffers, composed
# transparency, opacity, hit testing, keys, broadcasts, theme propagation),
# SERIAL because they drive real windows and the mouse.
project_test(NAME vyn_controls_test SOURCES controls_core_test.cpp LIBS vyn_controls)
project_test(NAME vyn_controls_win_test WINDOWS_ONLY SERIAL SOURCES controls_win_test.cpp LIBS vyn_controls)
