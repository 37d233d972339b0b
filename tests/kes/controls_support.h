#pragma once
// Helpers of the Kes control tests: a borderless window to put controls on, a
// 32-bit picture the window is painted into and read back from, colour
// comparison with a tolerance and waiting for states.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../desktop/ui_support.h"
#include "desktop/application.h"
#include "desktop/forms.h"

namespace kestest {

using desktop::TColor;
using desktop::TRect;

// Waiting for states is the desktop tests' own.
using uitest::Flush;
using uitest::PumpTicks;
using uitest::PumpUntil;
using uitest::Settle;

// A 32-bit top-down picture to paint into and read back.
class Snapshot {
 public:
  Snapshot(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Snapshot() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;

  HDC DC() const { return dc_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  TColor Pixel(int x, int y) const {
    GdiFlush();
    const std::uint32_t v = bits_[y * width_ + x];
    return desktop::RGBColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
  std::uint8_t Alpha(int x, int y) const {
    GdiFlush();
    return static_cast<std::uint8_t>(bits_[y * width_ + x] >> 24);
  }
  // How many pixels of r have exactly this colour.
  int Count(const TRect& r, TColor c) const {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) n += Pixel(x, y) == c ? 1 : 0;
    return n;
  }
  // The bounding box of the pixels of r that differ from c (empty if none).
  TRect BoundsNot(const TRect& r, TColor c) const {
    TRect b{r.Right, r.Bottom, r.Left, r.Top};
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        if (Pixel(x, y) != c) {
          b.Left = std::min(b.Left, x);
          b.Top = std::min(b.Top, y);
          b.Right = std::max(b.Right, x + 1);
          b.Bottom = std::max(b.Bottom, y + 1);
        }
    return b.IsEmpty() ? TRect{} : b;
  }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  std::uint32_t* bits_ = nullptr;
};

inline ::testing::AssertionResult Near(TColor actual, TColor expected, int tolerance = 2) {
  const int d = std::max({std::abs((desktop::GetRValue)(actual) - (desktop::GetRValue)(expected)),
                          std::abs((desktop::GetGValue)(actual) - (desktop::GetGValue)(expected)),
                          std::abs((desktop::GetBValue)(actual) - (desktop::GetBValue)(expected))});
  if (d <= tolerance) return ::testing::AssertionSuccess();
  char text[128];
  std::snprintf(text, sizeof text, "#%02X%02X%02X differs from #%02X%02X%02X by %d", (desktop::GetRValue)(actual),
                (desktop::GetGValue)(actual), (desktop::GetBValue)(actual), (desktop::GetRValue)(expected),
                (desktop::GetGValue)(expected), (desktop::GetBValue)(expected), d);
  return ::testing::AssertionFailure() << text;
}

// A borderless window of the given colour to put controls on.
struct TestWindow {
  std::unique_ptr<desktop::TForm> form = std::make_unique<desktop::TForm>(nullptr);
  explicit TestWindow(int width = 200, int height = 150, TColor color = desktop::clWhite) {
    form->SetBorderStyle(desktop::TFormBorderStyle::bsNone);
    form->SetBounds(120, 120, width, height);
    form->SetColor(color);
  }
  desktop::TForm* operator->() const { return form.get(); }
  // The window painted into a picture, children included.
  std::unique_ptr<Snapshot> Paint() const {
    auto shot = std::make_unique<Snapshot>(form->Width(), form->Height());
    form->PaintTo(shot->DC(), 0, 0);
    return shot;
  }
};

// Every published value of object and of its sub-objects, as text: what a
// form description would hold. Two reads compare equal when nothing changed.
inline std::wstring Published(const desktop::TPersistent& object, int depth = 0) {
  std::wstring text;
  for (const desktop::TPropInfo* p : object.ClassInfo().Properties()) {
    if (!p->Readable()) continue;
    const desktop::TValue value = p->Getter(object);
    text += p->Name + L"=";
    if (value.GetKind() == desktop::TValue::Kind::Object) {
      const desktop::TPersistent* sub = value.AsObject();
      text += sub == nullptr ? std::wstring(L"nil") : depth < 3 ? L"(" + Published(*sub, depth + 1) + L")" : L"...";
    } else {
      text += value.AsString();
    }
    text += L"; ";
  }
  return text;
}

// One pixel of what a control's window shows: painted over in black first,
// it tells whether the control painted there since.
struct WindowProbe {
  HWND window;
  int x, y;
  void Blacken() const {
    HDC dc = GetDC(window);
    RECT r{x - 2, y - 2, x + 3, y + 3};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(window, dc);
  }
  bool Painted() const {
    HDC dc = GetDC(window);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return c != RGB(0, 0, 0);
  }
};

inline std::wstring Fixture(const char* name) {
  return (std::filesystem::path(PROJECT_SOURCE_ROOT) / "tests/fixtures/pictures" / name).wstring();
}

}  // namespace kestest
