// Quarn: the program entry. The game's one window does the rest.

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "desktop/application.h"
#include "game/ui/velora_ui.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  desktop::Application->Initialize();

  // The default textures folder ".\Assets" is relative to the program's own
  // folder, wherever the program was started from.
  std::wstring exe = desktop::Application->ExeName();
  const std::size_t slash = exe.find_last_of(L"\\/");
  if (slash != std::wstring::npos) SetCurrentDirectoryW(exe.substr(0, slash).c_str());

  std::vector<std::wstring> parameters;
  int argc = 0;
  if (wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc)) {
    for (int i = 1; i < argc; ++i) parameters.emplace_back(argv[i]);
    LocalFree(argv);
  }

  desktop::Application->SetMainFormOnTaskBar(true);
  desktop::Application->CreateForm<quarn::TVeloraForm>(std::move(parameters));
  return desktop::Application->Run();
}
