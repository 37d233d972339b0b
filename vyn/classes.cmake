# vyn_classes: the shared persistent types and components (persistent bases,
# picture list, component base, image list, icon selection, side values,
# point, corner sizes) and the drawing helpers they use. The picture list,
# image list and the drawing side of the icon selection are Windows-only.
add_library(vyn_classes STATIC
  classes.cpp
  components.cpp
  componentclasses.cpp
  graphics.cpp
)
if(WIN32)
  target_sources(vyn_classes PRIVATE
    classes_win.cpp
    imagelist.cpp
    componentclasses_win.cpp
    graphics_win.cpp
  )
  # The icon font of drawn glyphs comes from the theme manager.
  target_link_libraries(vyn_classes PUBLIC vyn_theme gdiplus ole32)
endif()
target_include_directories(vyn_classes PUBLIC "${PROJECT_SOURCE_DIR}")
target_link_libraries(vyn_classes PUBLIC kes_helpers desktop)
target_link_libraries(vyn_foundation INTERFACE vyn_classes)
