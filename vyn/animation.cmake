# vyn_animation: the animation engine - curves, step plans and property paths
# (Vyn.Animation.Utils), blocking animations (Vyn.Animation.Main) and animations
# on a worker thread (Vyn.Animation.Component). All portable.
add_library(vyn_animation STATIC
  animation/utils.cpp
  animation/main.cpp
  animation/component.cpp
)
target_include_directories(vyn_animation PUBLIC "${PROJECT_SOURCE_DIR}")
target_link_libraries(vyn_animation PUBLIC desktop)
target_link_libraries(vyn_foundation INTERFACE vyn_animation)
