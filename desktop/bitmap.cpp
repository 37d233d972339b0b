#include "desktop/bitmap.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "desktop/imagecodec.h"
#include "desktop/streams.h"

namespace desktop {

namespace {

int StrideFor(int width, TPixelFormat format) {
  const int bits = width * (format == TPixelFormat::pf32bit ? 32 : 24);
  return ((bits + 31) / 32) * 4;
}

// A temporary top-down 32-bit DIB section in its own memory DC.
class TempDib {
 public:
  TempDib(int width, int height) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    dc_ = ::CreateCompatibleDC(nullptr);
    bitmap_ = ::CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    if (!bitmap_) {
      ::DeleteDC(dc_);
      throw EOutOfResources(L"Cannot create a bitmap of " + IntToStr(width) + L" x " + IntToStr(height));
    }
    old_ = ::SelectObject(dc_, bitmap_);
  }
  ~TempDib() {
    ::SelectObject(dc_, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_);
  }
  TempDib(const TempDib&) = delete;
  TempDib& operator=(const TempDib&) = delete;
  HDC DC() const { return dc_; }
  std::uint8_t* Bits() const { return bits_; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint8_t* bits_ = nullptr;
};

}  // namespace

// ---------------------------------------------------------------- drawing with alpha

void DrawPremultiplied(TCanvas& canvas, const TRect& target, const std::uint8_t* pixels, int width, int height,
                       std::uint8_t opacity) {
  if (width <= 0 || height <= 0 || opacity == 0 || target.Width() == 0 || target.Height() == 0) return;
  const bool flipX = target.Width() < 0;
  const bool flipY = target.Height() < 0;
  const TRect r{std::min(target.Left, target.Right), std::min(target.Top, target.Bottom),
                std::max(target.Left, target.Right), std::max(target.Top, target.Bottom)};
  TempDib dib(width, height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = pixels + static_cast<std::size_t>(flipY ? height - 1 - y : y) * width * 4;
    std::uint8_t* dst = dib.Bits() + static_cast<std::size_t>(y) * width * 4;
    if (!flipX) {
      std::memcpy(dst, src, static_cast<std::size_t>(width) * 4);
    } else {
      for (int x = 0; x < width; ++x) std::memcpy(dst + x * 4, src + (width - 1 - x) * 4, 4);
    }
  }
  ::GdiFlush();
  BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA};
  ::GdiAlphaBlend(canvas.Handle(), r.Left, r.Top, r.Width(), r.Height(), dib.DC(), 0, 0, width, height, blend);
}

// ---------------------------------------------------------------- TBitmapCanvas

TBitmapCanvas::~TBitmapCanvas() { FreeContext(); }

void TBitmapCanvas::CreateHandle() {
  if (memoryDC_) return;
  memoryDC_ = ::CreateCompatibleDC(nullptr);
  if (bitmap_.handle_) oldBitmap_ = ::SelectObject(memoryDC_, bitmap_.handle_);
  SetHandle(memoryDC_);
}

void TBitmapCanvas::FreeContext() {
  if (!memoryDC_) return;
  ReleaseHandle();
  if (oldBitmap_) ::SelectObject(memoryDC_, oldBitmap_);
  ::DeleteDC(memoryDC_);
  memoryDC_ = nullptr;
  oldBitmap_ = nullptr;
}

// ---------------------------------------------------------------- TBitmap

const TClassInfo& TBitmap::StaticClassInfo() {
  static const TClassInfo info = DefineClass<TBitmap, TGraphic>(L"TBitmap", [](auto& p) {
    p.template Enum<TAlphaFormat>(L"AlphaFormat", &TBitmap::AlphaFormat, &TBitmap::SetAlphaFormat,
                                  TAlphaFormat::afIgnored);
    p.Integer(L"Height", &TBitmap::Height, &TBitmap::SetHeight, 0);
    p.template Enum<TPixelFormat>(L"PixelFormat", &TBitmap::PixelFormat, &TBitmap::SetPixelFormat,
                                  TPixelFormat::pf32bit);
    p.Color(L"TransparentColor", &TBitmap::TransparentColor, &TBitmap::SetTransparentColor);
    p.template Enum<TTransparentMode>(L"TransparentMode", &TBitmap::TransparentMode, &TBitmap::SetTransparentMode,
                                      TTransparentMode::tmAuto);
    p.Integer(L"Width", &TBitmap::Width, &TBitmap::SetWidth, 0);
  });
  return info;
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height, TPixelFormat format) { Recreate(width, height, format, false); }

TBitmap::~TBitmap() {
  canvas_.reset();
  FreeImage();
}

void TBitmap::FreeImage() {
  if (canvas_) canvas_->FreeContext();
  if (handle_) ::DeleteObject(handle_);
  handle_ = nullptr;
  bits_ = nullptr;
}

void TBitmap::Recreate(int width, int height, TPixelFormat format, bool keepPixels) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  HBITMAP handle = nullptr;
  std::uint8_t* bits = nullptr;
  const int stride = StrideFor(width, format);
  if (width > 0 && height > 0) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = format == TPixelFormat::pf32bit ? 32 : 24;
    bi.bmiHeader.biCompression = BI_RGB;
    handle = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    if (!handle) {
      throw EOutOfResources(L"Cannot create a bitmap of " + IntToStr(width) + L" x " + IntToStr(height));
    }
    std::memset(bits, 0, static_cast<std::size_t>(stride) * height);
    if (keepPixels && bits_) {
      ::GdiFlush();
      const int rows = std::min(height, height_);
      const int cols = std::min(width, width_);
      const int inBpp = BytesPerPixel();
      const int outBpp = format == TPixelFormat::pf32bit ? 4 : 3;
      for (int y = 0; y < rows; ++y) {
        const std::uint8_t* src = bits_ + static_cast<std::size_t>(y) * stride_;
        std::uint8_t* dst = bits + static_cast<std::size_t>(y) * stride;
        if (inBpp == outBpp) {
          std::memcpy(dst, src, static_cast<std::size_t>(cols) * inBpp);
        } else {
          for (int x = 0; x < cols; ++x) {
            std::memcpy(dst + x * outBpp, src + x * inBpp, 3);
            if (outBpp == 4) dst[x * 4 + 3] = 255;
          }
        }
      }
    }
  }
  FreeImage();
  handle_ = handle;
  bits_ = bits;
  width_ = width;
  height_ = height;
  stride_ = stride;
  format_ = format;
}

void TBitmap::Reset(int width, int height, TPixelFormat format) {
  Recreate(width, height, format, false);
  Changed();
}

void TBitmap::Assign(const TPersistent* source) {
  if (auto* b = dynamic_cast<const TBitmap*>(source)) {
    if (b == this) return;
    Recreate(b->width_, b->height_, b->format_, false);
    if (b->bits_ && bits_) {
      ::GdiFlush();
      std::memcpy(bits_, b->bits_, static_cast<std::size_t>(stride_) * height_);
    }
    alphaFormat_ = b->alphaFormat_;
    transparentMode_ = b->transparentMode_;
    transparentColor_ = b->transparentColor_;
    TGraphic::SetTransparent(b->Transparent());
    Changed();
    return;
  }
  if (source == nullptr) {
    Reset(0, 0, format_);
    return;
  }
  TGraphic::Assign(source);
}

void TBitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  Recreate(width, height, format_, true);
  Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == format_) return;
  Recreate(width_, height_, format, true);
  Changed();
}

void TBitmap::SetAlphaFormat(TAlphaFormat format) {
  if (format == alphaFormat_) return;
  alphaFormat_ = format;
  Changed();
}

void TBitmap::Premultiply() {
  if (format_ != TPixelFormat::pf32bit || alphaFormat_ == TAlphaFormat::afPremultiplied) return;
  ::GdiFlush();
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* p = bits_ + static_cast<std::size_t>(y) * stride_;
    for (int x = 0; x < width_; ++x, p += 4) {
      p[0] = desktop::Premultiply(p[0], p[3]);
      p[1] = desktop::Premultiply(p[1], p[3]);
      p[2] = desktop::Premultiply(p[2], p[3]);
    }
  }
  alphaFormat_ = TAlphaFormat::afPremultiplied;
  Changed();
}

TColor TBitmap::TransparentColor() const {
  if (transparentMode_ == TTransparentMode::tmFixed && transparentColor_ != clDefault) return transparentColor_;
  if (width_ <= 0 || height_ <= 0) return clBlack;
  return PixelAt(0, height_ - 1);
}

void TBitmap::SetTransparentColor(TColor color) {
  if (color == transparentColor_ && transparentMode_ == TTransparentMode::tmFixed) return;
  transparentColor_ = color;
  transparentMode_ = color == clDefault ? TTransparentMode::tmAuto : TTransparentMode::tmFixed;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
  if (mode == transparentMode_) return;
  transparentMode_ = mode;
  if (mode == TTransparentMode::tmAuto) transparentColor_ = clDefault;
  Changed();
}

TCanvas* TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TBitmapCanvas>(*this);
  return canvas_.get();
}

std::uint8_t* TBitmap::ScanLine(int y) {
  if (y < 0 || y >= height_ || !bits_) {
    throw EInvalidGraphicOperation(L"Scan line index out of range");
  }
  ::GdiFlush();
  return bits_ + static_cast<std::size_t>(y) * stride_;
}

const std::uint8_t* TBitmap::ScanLine(int y) const { return const_cast<TBitmap*>(this)->ScanLine(y); }

TColor TBitmap::PixelAt(int x, int y) const {
  if (x < 0 || x >= width_) throw EInvalidGraphicOperation(L"Pixel index out of range");
  const std::uint8_t* p = ScanLine(y) + x * BytesPerPixel();
  return RGBColor(p[2], p[1], p[0]);
}

std::uint8_t TBitmap::AlphaAt(int x, int y) const {
  if (x < 0 || x >= width_) throw EInvalidGraphicOperation(L"Pixel index out of range");
  if (format_ != TPixelFormat::pf32bit) return 255;
  return ScanLine(y)[x * 4 + 3];
}

void TBitmap::Clear() {
  if (!bits_) return;
  ::GdiFlush();
  std::memset(bits_, 0, static_cast<std::size_t>(stride_) * height_);
  Changed();
}

void TBitmap::Draw(TCanvas& canvas, const TRect& r, std::uint8_t opacity) const {
  if (Empty() || opacity == 0 || r.Width() == 0 || r.Height() == 0) return;
  HDC dst = canvas.Handle();
  auto* self = const_cast<TBitmap*>(this);
  const bool partial = SupportsPartialTransparency();
  const bool mirrored = r.Width() < 0 || r.Height() < 0;

  // Anything that needs per-pixel alpha built first: a key colour at an
  // opacity, a key colour on top of alpha, straight alpha, or a mirrored blend.
  const bool keyed = Transparent();
  if ((keyed && (opacity < 255 || partial)) || (partial && alphaFormat_ == TAlphaFormat::afDefined) ||
      (partial && mirrored)) {
    const TColor key = TransparentColor() & 0xFFFFFF;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    ::GdiFlush();
    for (int y = 0; y < height_; ++y) {
      const std::uint8_t* src = bits_ + static_cast<std::size_t>(y) * stride_;
      std::uint8_t* dst4 = pixels.data() + static_cast<std::size_t>(y) * width_ * 4;
      for (int x = 0; x < width_; ++x) {
        const std::uint8_t* p = src + x * BytesPerPixel();
        std::uint8_t a = partial ? p[3] : 255;
        if (keyed && RGBColor(p[2], p[1], p[0]) == key) a = 0;
        const bool premultiplied = alphaFormat_ == TAlphaFormat::afPremultiplied;
        for (int c = 0; c < 3; ++c) {
          dst4[x * 4 + c] = a == 0 ? 0 : (premultiplied && partial ? p[c] : desktop::Premultiply(p[c], a));
        }
        dst4[x * 4 + 3] = a;
      }
    }
    DrawPremultiplied(canvas, r, pixels.data(), width_, height_, opacity);
    return;
  }

  HDC src = self->Canvas()->Handle();
  if (keyed) {
    const TColor key = TransparentColor() & 0xFFFFFF;
    if (!mirrored) {
      ::GdiTransparentBlt(dst, r.Left, r.Top, r.Width(), r.Height(), src, 0, 0, width_, height_, key);
      return;
    }
    // TransparentBlt cannot mirror: mirror through the alpha path.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    ::GdiFlush();
    for (int y = 0; y < height_; ++y) {
      const std::uint8_t* row = bits_ + static_cast<std::size_t>(y) * stride_;
      for (int x = 0; x < width_; ++x) {
        const std::uint8_t* p = row + x * BytesPerPixel();
        std::uint8_t* q = pixels.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
        const bool hole = RGBColor(p[2], p[1], p[0]) == key;
        q[0] = hole ? 0 : p[0];
        q[1] = hole ? 0 : p[1];
        q[2] = hole ? 0 : p[2];
        q[3] = hole ? 0 : 255;
      }
    }
    DrawPremultiplied(canvas, r, pixels.data(), width_, height_, opacity);
    return;
  }
  if (partial) {
    BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA};
    ::GdiAlphaBlend(dst, r.Left, r.Top, r.Width(), r.Height(), src, 0, 0, width_, height_, blend);
    return;
  }
  if (opacity == 255) {
    const int oldMode = ::SetStretchBltMode(dst, COLORONCOLOR);
    ::StretchBlt(dst, r.Left, r.Top, r.Width(), r.Height(), src, 0, 0, width_, height_, SRCCOPY);
    ::SetStretchBltMode(dst, oldMode);
    return;
  }
  if (mirrored) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    ::GdiFlush();
    for (int y = 0; y < height_; ++y) {
      const std::uint8_t* row = bits_ + static_cast<std::size_t>(y) * stride_;
      for (int x = 0; x < width_; ++x) {
        std::uint8_t* q = pixels.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
        std::memcpy(q, row + x * BytesPerPixel(), 3);
        q[3] = 255;
      }
    }
    DrawPremultiplied(canvas, r, pixels.data(), width_, height_, opacity);
    return;
  }
  BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity, 0};
  ::GdiAlphaBlend(dst, r.Left, r.Top, r.Width(), r.Height(), src, 0, 0, width_, height_, blend);
}

void TBitmap::LoadFromMemory(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  if (size < 30 || bytes[0] != 'B' || bytes[1] != 'M') throw EInvalidGraphic(L"not a valid bitmap");
  const int bitCount = bytes[28] | (bytes[29] << 8);
  TDecodedImage image = DecodeImage(data, size);
  const TPixelFormat format = bitCount == 32 ? TPixelFormat::pf32bit : TPixelFormat::pf24bit;
  Recreate(image.Width, image.Height, format, false);
  const int bpp = BytesPerPixel();
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* src = image.Pixels.data() + static_cast<std::size_t>(y) * width_ * 4;
    std::uint8_t* dst = bits_ + static_cast<std::size_t>(y) * stride_;
    for (int x = 0; x < width_; ++x) {
      std::memcpy(dst + x * bpp, src + x * 4, 3);
      if (bpp == 4) dst[x * 4 + 3] = 255;
    }
  }
  alphaFormat_ = TAlphaFormat::afIgnored;
  Changed();
}

std::vector<std::uint8_t> TBitmap::SaveToMemory() const {
  const int bpp = BytesPerPixel();
  const std::uint32_t imageSize = static_cast<std::uint32_t>(stride_) * static_cast<std::uint32_t>(height_);
  std::vector<std::uint8_t> out(14 + 40 + imageSize);
  auto put16 = [&](std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, static_cast<std::uint32_t>(out.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width_));
  put32(22, static_cast<std::uint32_t>(height_));  // bottom-up in the file
  put16(26, 1);
  put16(28, static_cast<std::uint32_t>(bpp * 8));
  put32(34, imageSize);
  if (bits_) {
    ::GdiFlush();
    for (int y = 0; y < height_; ++y) {
      std::memcpy(out.data() + 54 + static_cast<std::size_t>(height_ - 1 - y) * stride_,
                  bits_ + static_cast<std::size_t>(y) * stride_, static_cast<std::size_t>(stride_));
    }
  }
  return out;
}

void TBitmap::SaveToStream(TStream& stream) const {
  const std::vector<std::uint8_t> data = SaveToMemory();
  stream.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
}

}  // namespace desktop
