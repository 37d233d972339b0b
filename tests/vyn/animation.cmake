# The animation engine: curves, timing and both flavours of animation with a fake
# clock and real worker threads (portable), and a real control animated on the
# user-interface thread's message loop (Windows).
project_test(NAME vyn_animation_test
             SOURCES animation_utils_test.cpp animation_main_test.cpp animation_component_test.cpp
             LIBS vyn_animation TIMEOUT 120)
project_test(NAME vyn_animation_win_test SOURCES animation_win_test.cpp LIBS vyn_animation WINDOWS_ONLY SERIAL)
