/*
 * Keeps decoded PNG, JPEG and GIF images as four-byte-per-pixel buffers, and wraps one graphic of
 * any kind in an owner that can swap it and report changes. A raster load checks the data, decodes
 * it, stores the result through SetPixels and only then calls Changed. Drawing and conversion to a
 * bitmap both read that buffer; drawing also keeps a premultiplied copy built on first use.
 * TPicture picks the concrete class from a file extension, from leading bytes or from an existing
 * graphic, fills the new object, and then installs it, so a failed load leaves the current picture
 * in place.
 */
#include "desktop/picture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "desktop/imagecodec.h"
#include "desktop/streams.h"

namespace desktop {

// ---------------------------------------------------------------- TRasterImage

const TClassInfo& TRasterImage::StaticClassInfo() {
  static const TClassInfo info = DefineClass<TRasterImage, TGraphic>(L"TRasterImage", [](auto&) {});
  return info;
}

// Pixels are in blue, green, red, alpha order with colours not premultiplied. Changes to the
// buffer go through here so that the cache and the alpha flag stay in step with it. It does not
// call Changed; callers do that once their other fields are set.
void TRasterImage::SetPixels(int width, int height, std::vector<std::uint8_t> pixels) {
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  // Draw detects a stale cache by size alone, so without this a new image of equal dimensions
  // would be drawn with the old pixels.
  premultiplied_.clear();
  hasAlpha_ = false;
  for (std::size_t i = 3; i < pixels_.size(); i += 4) {
    if (pixels_[i] != 255) {
      hasAlpha_ = true;
      break;
    }
  }
}

// Replaces the decoder's error with one that names the expected format. Pixels are stored only
// after decoding succeeds, so a throw leaves the old image intact.
void TRasterImage::Decode(const void* data, std::size_t size, const wchar_t* formatName, bool allFrames) {
  TDecodedImage image;
  try {
    image = DecodeImage(data, size, allFrames);
  } catch (const EInvalidGraphic&) {
    throw EInvalidGraphic(std::wstring(L"not a valid ") + formatName + L" image");
  }
  SetPixels(image.Width, image.Height, std::move(image.Pixels));
}

void TRasterImage::LoadFromMemory(const void* data, std::size_t size) {
  Decode(data, size, L"picture", false);
  Changed();
}

TColor TRasterImage::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw EInvalidGraphicOperation(L"Pixel index out of range");
  // Widening y first makes the whole offset a size_t calculation. With width 10, pixel (3, 2)
  // starts at byte (2 * 10 + 3) * 4 = 92.
  const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
  return RGBColor(p[2], p[1], p[0]);
}

std::uint8_t TRasterImage::AlphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw EInvalidGraphicOperation(L"Pixel index out of range");
  return pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3];
}

void TRasterImage::Draw(TCanvas& canvas, const TRect& r, std::uint8_t opacity) const {
  if (Empty()) return;
  // The cache is filled on the first draw after SetPixels and reused until the next one. This
  // const method therefore writes to member state.
  if (premultiplied_.size() != pixels_.size()) {
    premultiplied_.resize(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
      const std::uint8_t a = pixels_[i + 3];
      premultiplied_[i] = desktop::Premultiply(pixels_[i], a);
      premultiplied_[i + 1] = desktop::Premultiply(pixels_[i + 1], a);
      premultiplied_[i + 2] = desktop::Premultiply(pixels_[i + 2], a);
      premultiplied_[i + 3] = a;
    }
  }
  DrawPremultiplied(canvas, r, premultiplied_.data(), width_, height_, opacity);
}

// One pixel that is not fully opaque is enough to select the 32-bit premultiplied layout;
// otherwise alpha is dropped and the bitmap takes 24 bits per pixel.
void TRasterImage::AssignToBitmap(TBitmap& bitmap) const {
  const bool alpha = hasAlpha_;
  bitmap.Reset(width_, height_, alpha ? TPixelFormat::pf32bit : TPixelFormat::pf24bit);
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* dst = bitmap.ScanLine(y);
    const std::uint8_t* src = pixels_.data() + static_cast<std::size_t>(y) * width_ * 4;
    for (int x = 0; x < width_; ++x, src += 4) {
      if (alpha) {
        dst[x * 4] = desktop::Premultiply(src[0], src[3]);
        dst[x * 4 + 1] = desktop::Premultiply(src[1], src[3]);
        dst[x * 4 + 2] = desktop::Premultiply(src[2], src[3]);
        dst[x * 4 + 3] = src[3];
      } else {
        std::memcpy(dst + x * 3, src, 3);
      }
    }
  }
  // This setting must match the bytes written above: premultiplied colours with alpha, or plain
  // colours without it.
  bitmap.SetAlphaFormat(alpha ? TAlphaFormat::afPremultiplied : TAlphaFormat::afIgnored);
  bitmap.SetTransparent(false);
}

void TRasterImage::AssignTo(TPersistent* dest) const {
  if (auto* bitmap = dynamic_cast<TBitmap*>(dest)) {
    AssignToBitmap(*bitmap);
    return;
  }
  TGraphic::AssignTo(dest);
}

// Leaves the Changed call to the Assign methods, which first copy their own fields so that
// listeners see a complete object. SetPixels takes its buffer by value, so the two images share no
// pixels.
void TRasterImage::AssignRaster(const TRasterImage& source) {
  SetPixels(source.width_, source.height_, source.pixels_);
  TGraphic::SetTransparent(source.Transparent());
}

// ---------------------------------------------------------------- TPngImage

const TClassInfo& TPngImage::StaticClassInfo() {
  static const TClassInfo info = DefineClass<TPngImage, TRasterImage>(L"TPngImage", [](auto&) {});
  return info;
}

void TPngImage::Assign(const TPersistent* source) {
  if (auto* png = dynamic_cast<const TPngImage*>(source)) {
    if (png == this) return;
    AssignRaster(*png);
    header_ = png->header_;
    Changed();
    return;
  }
  TRasterImage::Assign(source);
}

void TPngImage::LoadFromMemory(const void* data, std::size_t size) {
  // The header is read into a local and moved into the member only after Decode succeeds, which
  // keeps header and pixels from the same file.
  TPngInfo header;
  if (!ReadPngInfo(data, size, header)) throw EInvalidGraphic(L"not a valid PNG image");
  Decode(data, size, L"PNG", false);
  header_ = std::move(header);
  Changed();
}

void TPngImage::AssignToBitmap(TBitmap& bitmap) const {
  if (header_.Transparency != TPngTransparency::ptmBit || Empty()) {
    TRasterImage::AssignToBitmap(bitmap);
    return;
  }
  // One transparent colour: a 24-bit bitmap keyed on the colour of the first
  // transparent pixel.
  const auto& px = Pixels();
  // Black stays the key when no pixel has an alpha of exactly 0.
  TColor key = clBlack;
  for (std::size_t i = 0; i < px.size(); i += 4) {
    if (px[i + 3] == 0) {
      key = RGBColor(px[i + 2], px[i + 1], px[i]);
      break;
    }
  }
  bitmap.Reset(Width(), Height(), TPixelFormat::pf24bit);
  for (int y = 0; y < Height(); ++y) {
    std::uint8_t* dst = bitmap.ScanLine(y);
    const std::uint8_t* src = px.data() + static_cast<std::size_t>(y) * Width() * 4;
    for (int x = 0; x < Width(); ++x) {
      // Fully transparent pixels may hide different colours, but the bitmap has a single key, so
      // all of them are rewritten to it.
      if (src[x * 4 + 3] == 0) {
        dst[x * 3] = static_cast<std::uint8_t>(GetBValue(key));
        dst[x * 3 + 1] = static_cast<std::uint8_t>(GetGValue(key));
        dst[x * 3 + 2] = static_cast<std::uint8_t>(GetRValue(key));
      } else {
        std::memcpy(dst + x * 3, src + x * 4, 3);
      }
    }
  }
  bitmap.SetAlphaFormat(TAlphaFormat::afIgnored);
  bitmap.SetTransparentColor(key);
  bitmap.SetTransparent(true);
}

// ---------------------------------------------------------------- TJPEGImage

const TClassInfo& TJPEGImage::StaticClassInfo() {
  static const TClassInfo info = DefineClass<TJPEGImage, TRasterImage>(L"TJPEGImage", [](auto&) {});
  return info;
}

void TJPEGImage::Assign(const TPersistent* source) {
  if (auto* jpeg = dynamic_cast<const TJPEGImage*>(source)) {
    if (jpeg == this) return;
    AssignRaster(*jpeg);
    Changed();
    return;
  }
  TRasterImage::Assign(source);
}

void TJPEGImage::LoadFromMemory(const void* data, std::size_t size) {
  const auto* b = static_cast<const std::uint8_t*>(data);
  // The length test comes first so that short data is never indexed. DecodeImage is not told which
  // format to expect, so this check is what ties the data to JPEG.
  if (size < 3 || b[0] != 0xFF || b[1] != 0xD8 || b[2] != 0xFF) throw EInvalidGraphic(L"not a valid JPEG image");
  Decode(data, size, L"JPEG", false);
  Changed();
}

// ---------------------------------------------------------------- TGIFImage

const TClassInfo& TGIFImage::StaticClassInfo() {
  static const TClassInfo info = DefineClass<TGIFImage, TRasterImage>(L"TGIFImage", [](auto& p) {
    p.Boolean(L"Animate", &TGIFImage::Animate, &TGIFImage::SetAnimate, false);
    p.Boolean(L"AnimateLoop", &TGIFImage::AnimateLoop, &TGIFImage::SetAnimateLoop, true);
    p.Integer(L"AnimationSpeed", &TGIFImage::AnimationSpeed, &TGIFImage::SetAnimationSpeed, 100);
  });
  return info;
}

void TGIFImage::Assign(const TPersistent* source) {
  if (auto* gif = dynamic_cast<const TGIFImage*>(source)) {
    if (gif == this) return;
    AssignRaster(*gif);
    // The frame index is copied along with the frames, so the copy continues from the frame its
    // pixels show.
    frames_ = gif->frames_;
    delays_ = gif->delays_;
    frameIndex_ = gif->frameIndex_;
    animate_ = gif->animate_;
    animationSpeed_ = gif->animationSpeed_;
    animateLoop_ = gif->animateLoop_;
    Changed();
    return;
  }
  TRasterImage::Assign(source);
}

void TGIFImage::LoadFromMemory(const void* data, std::size_t size) {
  const auto* b = static_cast<const char*>(data);
  if (size < 6 || (std::memcmp(b, "GIF87a", 6) != 0 && std::memcmp(b, "GIF89a", 6) != 0)) {
    throw EInvalidGraphic(L"not a valid GIF image");
  }
  // Calls the decoder directly because the shared Decode helper keeps only the main pixels and
  // would lose the frames and their delays.
  TDecodedImage image;
  try {
    image = DecodeImage(data, size, true);
  } catch (const EInvalidGraphic&) {
    throw EInvalidGraphic(L"not a valid GIF image");
  }
  frames_ = std::move(image.Frames);
  delays_ = std::move(image.FrameDelays);
  frameIndex_ = 0;
  SetPixels(image.Width, image.Height, std::move(image.Pixels));
  TGraphic::SetTransparent(HasAlpha());
  Changed();
}

// An index that is out of range or already current is ignored without an error or a notification.
// The frame is copied, so the stored list stays intact, and it must cover the full image because
// width and height are kept.
void TGIFImage::SetFrameIndex(int index) {
  if (frames_.empty() || index < 0 || index >= static_cast<int>(frames_.size()) || index == frameIndex_) return;
  frameIndex_ = index;
  SetPixels(Width(), Height(), frames_[static_cast<std::size_t>(index)]);
  Changed();
}

// Returns 0 for an index without a stored delay.
int TGIFImage::FrameDelay(int index) const {
  if (index < 0 || index >= static_cast<int>(delays_.size())) return 0;
  // Browsers treat delays under 20 ms as 100 ms; so do we.
  int delay = delays_[static_cast<std::size_t>(index)];
  if (delay < 20) delay = 100;
  // Speed is a percentage: a 40 ms delay becomes 20 at 200 and 80 at 50. A stored 10 ms is first
  // raised to 100, giving 50 at 200.
  return std::max(1, delay * 100 / std::max(animationSpeed_, 1));
}

void TGIFImage::SetAnimate(bool value) {
  if (value == animate_) return;
  animate_ = value;
  Changed();
}

void TGIFImage::SetAnimationSpeed(int percent) {
  // Clamping before the comparison means that asking for 5000 when the speed is already 1000
  // raises no change.
  percent = std::clamp(percent, 1, 1000);
  if (percent == animationSpeed_) return;
  animationSpeed_ = percent;
  Changed();
}

void TGIFImage::SetAnimateLoop(bool value) {
  if (value == animateLoop_) return;
  animateLoop_ = value;
  Changed();
}

// Returns whether the frame moved. Three frames run 0, 1, 2 and back to 0 when looping; otherwise
// the call at frame 2 returns false and stays there. The animate flag is not consulted, so callers
// must check it themselves.
bool TGIFImage::NextFrame() {
  const int count = static_cast<int>(frames_.size());
  if (count < 2) return false;
  if (frameIndex_ + 1 < count) {
    SetFrameIndex(frameIndex_ + 1);
    return true;
  }
  if (!animateLoop_) return false;
  SetFrameIndex(0);
  return true;
}

// ---------------------------------------------------------------- TPicture

const TClassInfo& TPicture::StaticClassInfo() {
  static const TClassInfo info = DefineClass<TPicture, TPersistent>(L"TPicture", [](auto& p) {
    p.Object(L"Graphic", &TPicture::Graphic, &TPicture::SetGraphic);
    p.Integer(L"Height", &TPicture::Height);
    p.Integer(L"Width", &TPicture::Width);
    p.Event(L"OnChange");
  });
  return info;
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

// Expects the leading dot, ignores ASCII case, and returns null for an unknown extension.
std::unique_ptr<TGraphic> TPicture::GraphicForExtension(const std::wstring& extension) {
  const std::wstring ext = LowerCaseAscii(extension);
  if (ext == L".png") return std::make_unique<TPngImage>();
  if (ext == L".jpg" || ext == L".jpeg" || ext == L".jpe" || ext == L".jfif") return std::make_unique<TJPEGImage>();
  if (ext == L".gif") return std::make_unique<TGIFImage>();
  if (ext == L".bmp" || ext == L".dib") return std::make_unique<TBitmap>();
  return nullptr;
}

std::unique_ptr<TGraphic> TPicture::GraphicForData(const void* data, std::size_t size) {
  const auto* b = static_cast<const std::uint8_t*>(data);
  if (IsPngData(data, size)) return std::make_unique<TPngImage>();
  if (size >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return std::make_unique<TJPEGImage>();
  // Looser than the check in TGIFImage, which still rejects anything other than the two full
  // signatures when it loads.
  if (size >= 6 && std::memcmp(b, "GIF8", 4) == 0) return std::make_unique<TGIFImage>();
  if (size >= 2 && b[0] == 'B' && b[1] == 'M') return std::make_unique<TBitmap>();
  return nullptr;
}

// Makes an empty object of the matching class. Any other kind of graphic gets a TBitmap, which
// turns the later Assign into a conversion.
std::unique_ptr<TGraphic> TPicture::GraphicLike(const TGraphic& graphic) {
  if (dynamic_cast<const TPngImage*>(&graphic)) return std::make_unique<TPngImage>();
  if (dynamic_cast<const TJPEGImage*>(&graphic)) return std::make_unique<TJPEGImage>();
  if (dynamic_cast<const TGIFImage*>(&graphic)) return std::make_unique<TGIFImage>();
  return std::make_unique<TBitmap>();
}

void TPicture::Replace(std::unique_ptr<TGraphic> graphic) {
  graphic_ = std::move(graphic);
  // The handler is attached after the graphic has been filled, so loading does not notify through
  // it and the swap is reported once below. It captures this, so the picture must not change
  // address while it owns the graphic.
  if (graphic_) graphic_->OnChange = [this](TObject*) { GraphicChanged(); };
  GraphicChanged();
}

void TPicture::GraphicChanged() {
  if (OnChange) OnChange(this);
}

void TPicture::Assign(const TPersistent* source) {
  if (source == nullptr) {
    SetGraphic(nullptr);
    return;
  }
  if (auto* picture = dynamic_cast<const TPicture*>(source)) {
    if (picture != this) SetGraphic(picture->Graphic());
    return;
  }
  if (auto* graphic = dynamic_cast<const TGraphic*>(source)) {
    SetGraphic(graphic);
    return;
  }
  TPersistent::Assign(source);
}

void TPicture::SetGraphic(const TGraphic* graphic) {
  // Null is let through, so clearing an already empty picture still notifies.
  if (graphic == graphic_.get() && graphic) return;
  if (!graphic) {
    Replace(nullptr);
    return;
  }
  auto copy = GraphicLike(*graphic);
  // Filled before Replace, so if the copy throws, the current graphic survives.
  copy->Assign(graphic);
  Replace(std::move(copy));
}

// Not a plain getter: a graphic of another kind is discarded, not converted, and an empty bitmap
// takes its place with a change notification. The picture owns the result, and the next
// replacement invalidates the pointer.
TBitmap* TPicture::Bitmap() {
  if (auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get())) return bitmap;
  Replace(std::make_unique<TBitmap>());
  return static_cast<TBitmap*>(graphic_.get());
}

void TPicture::LoadFromFile(const std::wstring& fileName) {
  const std::wstring extension = std::filesystem::path(fileName).extension().wstring();
  // The class is chosen from the name alone, without looking at the contents.
  auto graphic = GraphicForExtension(extension);
  if (!graphic) {
    throw EInvalidGraphic(L"Cannot load picture \"" + fileName + L"\": unknown picture file extension (" +
                          (extension.empty() ? std::wstring(L"none") : extension) + L")");
  }
  graphic->LoadFromFile(fileName);
  Replace(std::move(graphic));
}

void TPicture::LoadFromMemory(const void* data, std::size_t size) {
  auto graphic = GraphicForData(data, size);
  if (!graphic) throw EInvalidGraphic(L"Unknown picture format");
  graphic->LoadFromMemory(data, size);
  Replace(std::move(graphic));
}

// A stream carries no file name, so the format is found from the bytes.
void TPicture::LoadFromStream(TStream& stream) {
  const std::vector<std::uint8_t> data = stream.ReadRemaining();
  LoadFromMemory(data.data(), data.size());
}

void TPicture::LoadFromResourceName(HMODULE module, const std::wstring& name, const wchar_t* type) {
  HRSRC resource = ::FindResourceW(module, name.c_str(), type);
  HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
  // Failure at any of the three steps ends as null here, so one check covers them all. The locked
  // data belongs to the module and needs no release.
  const void* data = loaded ? ::LockResource(loaded) : nullptr;
  if (!data) throw EInvalidGraphic(L"Resource " + name + L" not found");
  const DWORD size = ::SizeofResource(module, resource);
  try {
    LoadFromMemory(data, size);
  } catch (const EInvalidGraphic& e) {
    // Adds the resource name while keeping the original reason in the message.
    throw EInvalidGraphic(L"Cannot load picture from resource " + name + L": " + e.Message());
  }
}

}  // namespace desktop
