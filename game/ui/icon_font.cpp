#include "game/ui/icon_font.h"

#include <windows.h>

#include "desktop/fonts.h"

namespace quarn {

namespace {

const wchar_t* const kFluent = L"Segoe Fluent Icons";
const wchar_t* const kMdl2 = L"Segoe MDL2 Assets";
const wchar_t* const kOwn = L"Quarn Icons";

bool InstallOwnFont() {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC info = FindResourceW(module, L"QUARN_ICONS", MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (info == nullptr) return false;
  HGLOBAL data = LoadResource(module, info);
  const void* bytes = data != nullptr ? LockResource(data) : nullptr;
  if (bytes == nullptr) return false;
  try {
    return desktop::AddFontFromMemory(bytes, SizeofResource(module, info)) > 0;
  } catch (...) {
    return false;
  }
}

}  // namespace

void EnsureIconFont() { IconFontFace(); }

const std::wstring& IconFontFace() {
  static const std::wstring face = [] {
    if (desktop::IsFontInstalled(kFluent)) return std::wstring(kFluent);
    if (desktop::IsFontInstalled(kMdl2)) return std::wstring(kMdl2);
    // Without any icon font the glyphs would show as boxes.
    return std::wstring(InstallOwnFont() ? kOwn : kFluent);
  }();
  return face;
}

}  // namespace quarn
