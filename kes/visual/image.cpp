/*
 * Shows a picture in a control, placed by a draw mode and optionally inflated, mirrored or blended
 * by opacity. Paint calls Draw, which adjusts the rectangles from DrawRects and hands them to
 * DrawInto; that keeps a control-sized rendering and redoes it when its key differs. Picture
 * changes arrive in PictureChanged, which discards derived data, updates the opaque flag and
 * reapplies the GIF settings. A timer advances GIF frames, and UpdateGifTimer gives it the delay
 * of the current one.
 */
#include "kes/visual/image.h"

#include <dwmapi.h>

#include <algorithm>

#include "desktop/forms.h"
#include "desktop/gdiplus.h"
#include "kes/gdi.h"

namespace kes {

namespace {

// A GDI+ image over the pixels of a bitmap, read as its alpha format says.
std::unique_ptr<Gdiplus::Bitmap> WrapBitmap(const desktop::TBitmap& bitmap) {
  // The GDI+ bitmap refers to these pixels without copying them, so the source must outlive the
  // wrapper. The format matters: half-transparent white is stored as 128 in all four bytes when
  // premultiplied, and reading that as plain ARGB would turn it gray.
  auto& source = const_cast<desktop::TBitmap&>(bitmap);
  Gdiplus::PixelFormat format = PixelFormat24bppRGB;
  if (bitmap.PixelFormat() == desktop::TPixelFormat::pf32bit) {
    format = bitmap.AlphaFormat() == desktop::TAlphaFormat::afPremultiplied ? PixelFormat32bppPARGB
             : bitmap.AlphaFormat() == desktop::TAlphaFormat::afDefined     ? PixelFormat32bppARGB
                                                                            : PixelFormat32bppRGB;
  }
  return std::make_unique<Gdiplus::Bitmap>(bitmap.Width(), bitmap.Height(), bitmap.BytesPerLine(), format,
                                           source.ScanLine(0));
}

// Draws the picture stretched into each rectangle of a transparent 32-bit
// premultiplied bitmap, with the interpolation DrawBitmapOpacity uses.
void RenderPicture(desktop::TBitmap& target, const desktop::TBitmap& picture, const std::vector<TRect>& rects,
                   bool smooth) {
  desktop::EnsureGdiPlus();
  auto source = WrapBitmap(picture);
  // GDI+ draws straight into the target's memory through this surface, so there is nothing to copy
  // back afterwards.
  Gdiplus::Bitmap surface(target.Width(), target.Height(), target.BytesPerLine(), PixelFormat32bppPARGB,
                          target.ScanLine(0));
  Gdiplus::Graphics g(&surface);
  g.SetSmoothingMode(Gdiplus::SmoothingModeDefault);
  g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  g.SetInterpolationMode(smooth ? Gdiplus::InterpolationModeHighQuality
                                : Gdiplus::InterpolationModeHighQualityBilinear);
  for (const TRect& r : rects) {
    // Mirroring needs no code of its own: Draw swaps the edges of a flipped rectangle, the width
    // or height becomes negative, and GDI+ draws the image reversed.
    g.DrawImage(source.get(), Gdiplus::Rect(r.Left, r.Top, r.Width(), r.Height()), 0, 0, picture.Width(),
                picture.Height(), Gdiplus::UnitPixel);
  }
}

}  // namespace

using desktop::SetProp;
using desktop::TBitmap;
using desktop::TCanvas;
using desktop::TGraphic;
using desktop::TGIFImage;

// ---------------------------------------------------------------- CImageGif

const desktop::TClassInfo& CImageGif::StaticClassInfo() {
  static const desktop::TClassInfo info = desktop::DefineClass<CImageGif, TMPersistent>(L"CImageGif", [](auto& p) {
    // Saved with a form only as the settings of an image.
    p.Integer(L"AnimationSpeed", &CImageGif::AnimationSpeed, &CImageGif::SetAnimationSpeed, 100)
        .Stored([](const CImageGif& g) { return g.OwnerImage() != nullptr; });
    p.Boolean(L"Enable", &CImageGif::Enable, &CImageGif::SetEnable, false)
        .Stored([](const CImageGif& g) { return g.OwnerImage() != nullptr; });
  });
  return info;
}

// Null when the owner is not an image, so callers test the result.
CImage* CImageGif::OwnerImage() const { return dynamic_cast<CImage*>(Owner()); }

void CImageGif::SetEnable(bool value) {
  if (!SetProp(enable_, value)) return;
  CImage* image = OwnerImage();
  // With another kind of graphic the flag is just stored; PictureChanged applies it when a GIF is
  // loaded later.
  if (image && dynamic_cast<TGIFImage*>(image->Picture()->Graphic())) image->ApplyGifSettings();
}

void CImageGif::SetAnimationSpeed(int value) {
  if (!SetProp(speed_, value)) return;
  CImage* image = OwnerImage();
  if (image && enable_ && dynamic_cast<TGIFImage*>(image->Picture()->Graphic())) {
    // Off and on again: the animation restarts at the new speed.
    enable_ = false;
    // The first call sees Enable() as false and stops both the animation and the timer; the second
    // passes the new speed and starts them again. While disabled, a new speed is only stored.
    image->ApplyGifSettings();
    enable_ = true;
    image->ApplyGifSettings();
  }
}

// ---------------------------------------------------------------- CImage

const desktop::TClassInfo& CImage::StaticClassInfo() {
  static const desktop::TClassInfo info = desktop::DefineClass<CImage, desktop::TGraphicControl>(L"CImage", [](auto& p) {
    p.Boolean(L"DrawCache", &CImage::DrawCache, &CImage::SetDrawCache, false);
    p.template Enum<TDrawMode>(L"DrawMode", &CImage::DrawMode, &CImage::SetDrawMode, TDrawMode::CenterFit);
    p.Boolean(L"FlipX", &CImage::FlipX, &CImage::SetFlipX, false);
    p.Boolean(L"FlipY", &CImage::FlipY, &CImage::SetFlipY, false);
    p.Object(L"GifSettings", &CImage::GifSettings, &CImage::SetGifSettings);
    p.Boolean(L"IncrementalDisplay", &CImage::IncrementalDisplay, &CImage::SetIncrementalDisplay, false);
    p.Integer(L"InflationValue", &CImage::InflationValue, &CImage::SetInflationValue, 0);
    p.Integer(L"Opacity", &CImage::Opacity, &CImage::SetOpacity, 255);
    p.Object(L"Picture", &CImage::Picture, &CImage::SetPicture);
    p.Integer(L"RotationAngle", &CImage::RotationAngle, &CImage::SetRotationAngle, 0);
    p.Boolean(L"Smooth", &CImage::Smooth, &CImage::SetSmooth, true);
    p.Boolean(L"Transparent", &CImage::Transparent, &CImage::SetTransparent, true);
    p.Boolean(L"TransparentGraphic", &CImage::TransparentGraphic, &CImage::SetTransparentGraphic, false);
  });
  return info;
}

CImage::CImage(desktop::TComponent* owner)
    : TGraphicControl(owner),
      picture_(std::make_unique<desktop::TPicture>()),
      gifSettings_(std::make_unique<CImageGif>(this)),
      gifTimer_(std::make_unique<desktop::TTimer>(nullptr)) {
  controlStyle_.Include(desktop::TControlStyleFlag::csReplicatable);
  controlStyle_.Include(desktop::TControlStyleFlag::csPannable);
  picture_->OnChange = [this](desktop::TObject* sender) { PictureChanged(sender); };
  gifTimer_->SetEnabled(false);
  gifTimer_->OnTimer = [this](desktop::TObject*) {
    auto* gif = dynamic_cast<TGIFImage*>(picture_->Graphic());
    // The timer switches itself off when the picture is no longer a GIF or has no next frame to
    // show.
    if (!gif || !gif->NextFrame()) gifTimer_->SetEnabled(false);
  };
  SetBounds(Left(), Top(), 150, 100);
}

CImage::~CImage() {
  Destroying();
  // The order matters. The timer goes first, so that no tick can reach a destroyed picture, and
  // the handler is removed before the picture is released, so that its teardown cannot call
  // PictureChanged on an image being destroyed.
  gifTimer_.reset();
  picture_->OnChange = nullptr;
  picture_.reset();
  cached_.reset();
}

// ------------------------------------------------------------ properties

void CImage::SetDrawMode(TDrawMode value) {
  if (SetProp(drawMode_, value)) Repaint();
}

void CImage::SetOpacity(int value) {
  // Clamping comes before the narrowing cast: 300 becomes 255, where the cast alone would give 44.
  // It also comes before the comparison, so 300 on a fully opaque image repaints nothing.
  if (SetProp(opacity_, static_cast<std::uint8_t>(std::clamp(value, 0, 255)))) Repaint();
}

void CImage::SetSmooth(bool value) { SetProp(this, smooth_, value); }

void CImage::SetFlipX(bool value) { SetProp(this, flipX_, value); }

void CImage::SetFlipY(bool value) { SetProp(this, flipY_, value); }

void CImage::SetInflationValue(int value) {
  if (SetProp(inflationValue_, value)) Repaint();
}

void CImage::SetRotationAngle(int value) {
  if (SetProp(rotationValue_, value)) Repaint();
}

void CImage::SetTransparent(bool value) {
  if (SetProp(transparent_, value)) PictureChanged(this);
}

void CImage::SetTransparentGraphic(bool value) {
  transparentGraphic_ = value;
  // Also for the value it has: the picture-changed step puts the flag on the
  // graphic again, which may have been changed behind the image's back.
  PictureChanged(this);
}

void CImage::SetDrawCache(bool value) {
  if (SetProp(drawCache_, value)) CacheStep();
}

void CImage::SetGifSettings(const CImageGif* value) {
  if (value && value != gifSettings_.get()) {
    // The fields are written directly rather than through the setters, so the GIF is updated once,
    // by the call below. Null or the image's own settings object copies nothing and merely
    // reapplies the current values.
    gifSettings_->enable_ = value->Enable();
    gifSettings_->speed_ = value->AnimationSpeed();
  }
  ApplyGifSettings();
}

// ------------------------------------------------------------ picture

void CImage::PictureChanged(desktop::TObject*) {
  // Both caches depend on the picture: the converted copy is dropped here, while the new version
  // number makes DrawInto's key differ, so it renders again even when size and placement are
  // unchanged.
  converted_.reset();
  ++pictureVersion_;
  // Resizing comes before DrawRects below, which measures against the control's size.
  if (AutoSize() && picture_->Width() > 0 && picture_->Height() > 0) AdjustSize();
  if (TGraphic* graphic = picture_->Graphic()) {
    // Should the setter itself raise a change, the nested call finds the flags equal and the
    // recursion ends.
    if (graphic->Transparent() != transparentGraphic_) graphic->SetTransparent(transparentGraphic_);
    const std::vector<TRect> rects = DrawRects();
    // Opaque requires the first rectangle to reach all four edges: a picture placed at 25..125 in
    // a control 150 wide leaves strips where the background must be painted. DrawRects also
    // answers the whole control for an empty graphic, hence the separate Empty() test.
    const bool covers = !rects.empty() && rects[0].Left <= 0 && rects[0].Top <= 0 && rects[0].Right >= Width() &&
                        rects[0].Bottom >= Height();
    if (!graphic->Transparent() && !graphic->Empty() && covers) {
      controlStyle_.Include(desktop::TControlStyleFlag::csOpaque);
    } else {
      controlStyle_.Exclude(desktop::TControlStyleFlag::csOpaque);
    }
  } else {
    controlStyle_.Exclude(desktop::TControlStyleFlag::csOpaque);
  }
  // A change raised by drawing itself must not request another paint, or painting could keep
  // triggering itself.
  if (!drawing_) Invalidate();
  ApplyGifSettings();
}

bool CImage::CanAutoSize(int& width, int& height) {
  // Without a usable picture size the caller's width and height are left untouched.
  if (picture_->Width() <= 0 || picture_->Height() <= 0) return false;
  width = picture_->Width();
  height = picture_->Height();
  return true;
}

void CImage::ApplyGifSettings() {
  if (auto* gif = dynamic_cast<TGIFImage*>(picture_->Graphic())) {
    gif->SetAnimate(gifSettings_->Enable());
    gif->SetAnimationSpeed(gifSettings_->AnimationSpeed());
    gif->SetAnimateLoop(true);
  }
  UpdateGifTimer();
}

void CImage::UpdateGifTimer() {
  auto* gif = dynamic_cast<TGIFImage*>(picture_ ? picture_->Graphic() : nullptr);
  // A single frame needs no timer, and a null graphic or another type ends here too, which stops a
  // timer left running by an earlier GIF.
  if (!gif || !gif->Animate() || gif->FrameCount() < 2) {
    gifTimer_->SetEnabled(false);
    return;
  }
  // Each frame stays for its own delay; a new frame restarts the interval.
  gifTimer_->SetInterval(gif->FrameDelay(gif->FrameIndex()));
  gifTimer_->SetEnabled(true);
}

// ------------------------------------------------------------ canvases

TCanvas* CImage::Canvas() {
  TGraphic* graphic = picture_->Graphic();
  if (!graphic) {
    TBitmap* bitmap = picture_->Bitmap();
    // With no graphic yet, the picture gets a bitmap as large as the control, so there is a
    // surface to draw on.
    bitmap->SetSize(Width(), Height());
    return bitmap->Canvas();
  }
  if (auto* bitmap = dynamic_cast<TBitmap*>(graphic)) return bitmap->Canvas();
  throw desktop::EInvalidOperation(L"Can only modify an image if it contains a bitmap");
}

TCanvas* CImage::CachedCanvas() {
  if (cacheCreated_ && cached_) return cached_->Canvas();
  // Falls back to the picture's own canvas, and so throws as Canvas does when the graphic is not a
  // bitmap.
  return Canvas();
}

void CImage::CacheStep() {
  if (drawCache_) {
    if (!cached_) {
      cached_ = std::make_unique<TBitmap>();
      cacheCreated_ = true;
    }
    // Runs from SetDrawCache and from each Resize, which keeps the cache at the control's size;
    // DrawInto relies on that, using the same coordinates for both targets.
    cached_->SetSize(Width(), Height());
  } else if (cached_) {
    cached_.reset();
    cacheCreated_ = false;
  }
}

void CImage::Resize() {
  CacheStep();
  TGraphicControl::Resize();
}

// ------------------------------------------------------------ drawing

std::vector<TRect> CImage::DrawRects() const {
  // The result has at least one rectangle: an empty picture, a failed computation or an empty
  // answer all give the whole control. Inflation and flips are not included; Draw adds them.
  const TRect whole{0, 0, Width(), Height()};
  const TGraphic* graphic = picture_->Graphic();
  if (!graphic || graphic->Empty() || picture_->Width() <= 0 || picture_->Height() <= 0) return {whole};
  try {
    std::vector<TRect> rects = GetDrawModeRects(TSize{graphic->Width(), graphic->Height()}, whole, drawMode_);
    if (!rects.empty()) return rects;
  } catch (const std::exception&) {
    // A placement that cannot be computed shows the picture over the whole control.
  }
  return {whole};
}

const TBitmap* CImage::DrawableBitmap() const {
  const TGraphic* graphic = picture_->Graphic();
  if (!graphic || graphic->Empty()) return nullptr;
  // A bitmap is returned as it is; other graphics are converted once and the copy is kept until
  // PictureChanged drops it. The image owns the result, so callers must not keep it across a
  // picture change.
  if (auto* bitmap = dynamic_cast<const TBitmap*>(graphic)) return bitmap;
  if (!converted_) {
    converted_ = std::make_unique<TBitmap>();
    GraphicToBitmap(*converted_, graphic);
  }
  return converted_.get();
}

void CImage::DrawInto(TCanvas& canvas, const std::vector<TRect>& rects, std::uint8_t opacity) {
  const TGraphic* graphic = picture_->Graphic();
  if (!graphic || graphic->Empty() || opacity == 0) return;
  if (gifSettings_->Enable()) {
    // The picture's own drawing shows the current frame of an animation.
    for (const TRect& r : rects) canvas.StretchDraw(r, graphic, opacity);
    return;
  }
  const TBitmap* bitmap = DrawableBitmap();
  const int w = Width();
  const int h = Height();
  if (!bitmap || w <= 0 || h <= 0) return;
  // Flips and inflation are covered by the rectangles. Opacity is left out on purpose: it is
  // applied in the blend below, so fading an image does not render it again.
  TRenderKey key{w, h, rects, smooth_, pictureVersion_};
  if (!rendered_ || !(key == renderedKey_)) {
    if (!rendered_) rendered_ = std::make_unique<TBitmap>();
    CreateAlphaBitmap(*rendered_, w, h);
    RenderPicture(*rendered_, *bitmap, rects, smooth_);
    renderedKey_ = std::move(key);
  }
  // Only the part that is being painted is blended.
  HDC dc = canvas.Handle();
  RECT clip{0, 0, w, h};
  if (GetClipBox(dc, &clip) == NULLREGION) return;
  // Limits the clip box to the control: for 150 by 100, a clip of -10,20,60,140 leaves
  // 0,20,60,100.
  const TRect area{std::max<int>(clip.left, 0), std::max<int>(clip.top, 0), std::min<int>(clip.right, w),
                   std::min<int>(clip.bottom, h)};
  if (area.IsEmpty()) return;
  // The blend goes to the device context behind the canvas's back, so the canvas has to be told
  // before and after.
  canvas.Changing();
  GdiFlush();
  // AC_SRC_ALPHA requires premultiplied pixels, which RenderPicture produces. The constant opacity
  // multiplies the pixel's alpha: 200 at opacity 128 comes out at about 100.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA};
  GdiAlphaBlend(dc, area.Left, area.Top, area.Width(), area.Height(), rendered_->Canvas()->Handle(), area.Left,
                area.Top, area.Width(), area.Height(), blend);
  canvas.Changed();
}

void CImage::Draw(TCanvas& canvas, std::uint8_t opacity) {
  std::vector<TRect> rects = DrawRects();
  for (TRect& r : rects) {
    // Inflation must precede the swaps. With a value of 5, the span 10..110 becomes 5..115 and
    // then flips to 115..5; swapped first, it would become 105..15 and shrink instead. Negative
    // values shrink the rectangle.
    r = {r.Left - inflationValue_, r.Top - inflationValue_, r.Right + inflationValue_, r.Bottom + inflationValue_};
    if (flipX_) std::swap(r.Left, r.Right);
    if (flipY_) std::swap(r.Top, r.Bottom);
  }
  DrawInto(canvas, rects, opacity);
  if (drawCache_ && cached_) DrawInto(*cached_->Canvas(), rects, opacity);
}

bool CImage::PaintingOnGlass() const {
  desktop::TCustomForm* form = desktop::GetParentForm(this);
  // Only direct children of the form qualify, because the bounds compared below are relative to
  // the parent and have to be in the form's client coordinates.
  if (!form || Parent() != form || !form->HandleAllocated()) return false;
  const desktop::TGlassFrame* glass = form->GlassFrame();
  if (!glass->Enabled()) return false;
  BOOL composition = FALSE;
  if (FAILED(DwmIsCompositionEnabled(&composition)) || !composition) return false;
  if (glass->SheetOfGlass()) return true;
  const TRect client = form->ClientRect();
  const TRect inner{client.Left + glass->Left(), client.Top + glass->Top(), client.Right - glass->Right(),
                    client.Bottom - glass->Bottom()};
  const TRect& b = BoundsRect();
  // The glass is the frame band around `inner`.
  return b.Left < inner.Left || b.Top < inner.Top || b.Right > inner.Right || b.Bottom > inner.Bottom;
}

void CImage::Paint() {
  TCanvas& canvas = *ControlCanvas();
  if (ComponentState().Contains(desktop::TComponentStateFlag::csDesigning)) {
    canvas.Pen()->SetStyle(desktop::TPenStyle::psDash);
    canvas.Pen()->SetColor(desktop::clBlack);
    canvas.Brush()->SetStyle(desktop::TBrushStyle::bsClear);
    canvas.Rectangle(0, 0, Width(), Height());
  }
  // Restores the flag on every way out, including the early returns and exceptions, and puts back
  // the earlier value, so a nested paint does not clear it for the outer one.
  struct DrawingFlag {
    bool& flag;
    bool saved;
    explicit DrawingFlag(bool& f) : flag(f), saved(f) { flag = true; }
    ~DrawingFlag() { flag = saved; }
  } drawingFlag(drawing_);

  const TGraphic* graphic = picture_->Graphic();
  if (graphic && !graphic->SupportsPartialTransparency() && PaintingOnGlass()) {
    // GDI leaves the alpha byte at 0, which the glass would show through:
    // draw into a top-down 32-bit buffer over what is there, make every pixel
    // opaque and copy the buffer back.
    const int w = Width();
    const int h = Height();
    if (w <= 0 || h <= 0) return;
    TBitmap buffer(w, h, desktop::TPixelFormat::pf32bit);
    HDC target = canvas.Handle();
    BitBlt(buffer.Canvas()->Handle(), 0, 0, w, h, target, 0, 0, SRCCOPY);
    Draw(*buffer.Canvas(), 255);
    // GDI may still hold batched drawing; it has to finish before the pixels are changed through a
    // pointer, or it could land after the alpha bytes are set.
    GdiFlush();
    for (int y = 0; y < h; ++y) {
      std::uint8_t* row = buffer.ScanLine(y);
      for (int x = 0; x < w; ++x) row[x * 4 + 3] = 255;
    }
    BitBlt(target, 0, 0, w, h, buffer.Canvas()->Handle(), 0, 0, SRCCOPY);
    return;
  }
  Draw(canvas, opacity_);
}

// ------------------------------------------------------------ other

void CImage::InvalidateControl() {
  Invalidate();
  // Update paints right away instead of waiting for the next paint message.
  Update();
}

// Each argument moves its own edge outward and the opposite edge stays. A control at 10,10 of 100
// by 50 with (1, 2, 3, 4) ends at left 6, top 9, width 106, height 54. All four go into one
// SetBounds call, so the control is not laid out in between.
void CImage::Inflate(int up, int right, int down, int lft) {
  int left = Left();
  int top = Top();
  int width = Width();
  int height = Height();
  top -= up;
  height += up;
  width += right;
  height += down;
  left -= lft;
  width += lft;
  SetBounds(left, top, width, height);
}

}  // namespace kes
