# Compiler settings shared by every target of the project.

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(WIN32)
  # Unicode Win32 entry points, Windows 10 API level, no min/max macros.
  add_compile_definitions(UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
endif()

if(PROJECT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# project_windows_program(<target>): a GUI-subsystem executable with the wide
# entry point wWinMain.
function(project_windows_program target)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE TRUE)
  target_link_options(${target} PRIVATE -municode)
endfunction()
