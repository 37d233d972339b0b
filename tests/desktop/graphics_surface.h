#pragma once
// An off-screen 32-bit top-down DIB section with its own memory DC, for
// drawing tests that read the pixels back directly.

#include <windows.h>

#include <cstdint>

#include "desktop/types.h"

class TestSurface {
 public:
  TestSurface(int width, int height, std::uint32_t fillBgra = 0xFFFFFFFF) : width_(width), height_(height) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    dc_ = ::CreateCompatibleDC(nullptr);
    bitmap_ = ::CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = ::SelectObject(dc_, bitmap_);
    for (int i = 0; i < width * height; ++i) bits_[i] = fillBgra;
  }
  ~TestSurface() {
    ::SelectObject(dc_, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_);
  }
  TestSurface(const TestSurface&) = delete;
  TestSurface& operator=(const TestSurface&) = delete;

  HDC DC() const { return dc_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The colour at (x, y) as a TColor (red lowest), alpha dropped.
  desktop::TColor At(int x, int y) const {
    ::GdiFlush();
    const std::uint32_t v = bits_[y * width_ + x];
    return ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16);
  }
  std::uint8_t AlphaAt(int x, int y) const {
    ::GdiFlush();
    return static_cast<std::uint8_t>(bits_[y * width_ + x] >> 24);
  }
  // How many pixels of the rectangle differ from the colour.
  int CountNot(const desktop::TRect& r, desktop::TColor color) const {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        if (At(x, y) != color) ++n;
    return n;
  }
  std::uint32_t* Bits() { return bits_; }

 private:
  int width_;
  int height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};
