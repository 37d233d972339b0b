# The portable decisions of the controls: button colours per look and state
# and the caption, icon and drop-down layouts; check-box states, layouts and
# strokes; progress colours, layout, glide and indeterminate steps; scroll-bar
# range, thumb, drag and fade; icon-view squares and standard-icon marks.
project_test(NAME vyn_control_logic_test
             SOURCES button_logic_test.cpp checkbox_progress_logic_test.cpp scrollbar_logic_test.cpp
                     icons_logic_test.cpp
             LIBS vyn_control_logic)
