# vyn_font: the framework's own icon font, "Vyn Icons" (fonts/vyn_icons.ttf,
# made by fonts/make_icon_font.py and committed), and InstallIconFont, which
# installs it for the process where the system lacks the platform's icon
# font. A program embeds VYN_ICON_FONT as the raw-data resource VYN_ICONS.
# The installation is Windows-only; natively only the header is there.
set(VYN_ICON_FONT "${CMAKE_CURRENT_SOURCE_DIR}/fonts/vyn_icons.ttf" CACHE INTERNAL
    "The font file of the framework's icon font")

if(WIN32)
  add_library(vyn_font STATIC iconfont_win.cpp)
  target_include_directories(vyn_font PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(vyn_font PUBLIC desktop)
else()
  add_library(vyn_font INTERFACE)
  target_include_directories(vyn_font INTERFACE "${PROJECT_SOURCE_DIR}")
endif()
target_link_libraries(vyn_foundation INTERFACE vyn_font)
