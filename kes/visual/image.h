#pragma once
// CImage: a picture control without a window of its own. It places its
// picture by a draw mode (fit, fill, centre, tile ...), draws it at an opacity,
// smoothed or not, mirrored, grown by an inflation margin, and can keep a copy
// of what it drew in a cache bitmap that other controls copy from (the game's
// title bar shows the backdrop behind it that way). GIF pictures animate when
// GifSettings.Enable is on.
//
// Windows only.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "desktop/bitmap.h"
#include "desktop/controls.h"
#include "desktop/extctrls.h"
#include "desktop/picture.h"
#include "desktop/propset.h"
#include "kes/components.h"
#include "kes/graphics.h"

namespace kes {

class CImage;

// The animation settings of a GIF picture shown by a CImage.
class CImageGif : public TMPersistent {
  DESKTOP_PERSISTENT(CImageGif)

 public:
  explicit CImageGif(desktop::TPersistent* AOwner = nullptr) : TMPersistent(AOwner) {}

  // Both settings are saved with a form only when an image owns them.
  bool Enable() const { return enable_; }
  // Stores; when the owner shows a GIF picture the settings apply at once.
  void SetEnable(bool value);
  // Percent of the picture's own frame delays (100: as stored).
  int AnimationSpeed() const { return speed_; }
  // Stores; a running animation restarts at the new speed.
  void SetAnimationSpeed(int value);

 private:
  friend class CImage;
  CImage* OwnerImage() const;

  bool enable_ = false;
  int speed_ = 100;
};

class CImage : public desktop::TGraphicControl {
  DESKTOP_PERSISTENT(CImage)

 public:
  explicit CImage(desktop::TComponent* owner);
  ~CImage() override;

  desktop::TPicture* Picture() const { return picture_.get(); }
  void SetPicture(const desktop::TPicture* picture) { picture_->Assign(picture); }
  TDrawMode DrawMode() const { return drawMode_; }
  void SetDrawMode(TDrawMode value);
  int Opacity() const { return opacity_; }
  // 0 (invisible) .. 255 (opaque); values outside are clamped.
  void SetOpacity(int value);
  bool Smooth() const { return smooth_; }
  void SetSmooth(bool value);
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool value);
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool value);
  int InflationValue() const { return inflationValue_; }
  void SetInflationValue(int value);
  // Kept for form descriptions; drawing does not rotate.
  int RotationAngle() const { return rotationValue_; }
  void SetRotationAngle(int value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  bool TransparentGraphic() const { return transparentGraphic_; }
  void SetTransparentGraphic(bool value);
  bool DrawCache() const { return drawCache_; }
  void SetDrawCache(bool value);
  // Kept for form descriptions: pictures decode in one step, there is no
  // partial picture to show while loading.
  bool IncrementalDisplay() const { return incrementalDisplay_; }
  void SetIncrementalDisplay(bool value) { incrementalDisplay_ = value; }
  CImageGif* GifSettings() const { return gifSettings_.get(); }
  void SetGifSettings(const CImageGif* value);

  // The picture's bitmap canvas for drawing into the picture. An empty
  // picture first gets a bitmap of the control's size; any other kind of
  // picture raises EInvalidOperation "Can only modify an image if it contains
  // a bitmap".
  desktop::TCanvas* Canvas();
  // The cache bitmap's canvas while the cache exists, otherwise Canvas().
  desktop::TCanvas* CachedCanvas();
  // The cache bitmap, or null while there is none.
  desktop::TBitmap* CacheBitmap() const { return cached_.get(); }
  bool CacheCreated() const { return cacheCreated_; }

  // Invalidates the control and paints it at once.
  void InvalidateControl();
  // Grows the control by the given amounts on each side (negative shrinks).
  void Inflate(int up, int right, int down, int lft);

  // The rectangles the picture is drawn into (control coordinates), before
  // inflation and mirroring: the placement of DrawMode, or the whole control
  // when there is nothing to place.
  std::vector<TRect> DrawRects() const;
  // Draws the picture on canvas (control coordinates) at the opacity, as
  // painting does, and onto the cache when it exists.
  void Draw(desktop::TCanvas& canvas, std::uint8_t opacity);
  // True while painting.
  bool Drawing() const { return drawing_; }

 protected:
  void Paint() override;
  void Resize() override;
  bool CanAutoSize(int& width, int& height) override;
  // Whether the control is painted onto the glass part of its form's frame,
  // where what GDI draws needs an opaque alpha byte.
  virtual bool PaintingOnGlass() const;

 private:
  friend class CImageGif;

  void PictureChanged(desktop::TObject* sender);
  void ApplyGifSettings();
  void CacheStep();
  void DrawInto(desktop::TCanvas& canvas, const std::vector<TRect>& rects, std::uint8_t opacity);
  // The picture as a bitmap (converted once per change for other graphics).
  const desktop::TBitmap* DrawableBitmap() const;
  void UpdateGifTimer();

  std::unique_ptr<desktop::TPicture> picture_;
  bool incrementalDisplay_ = false;
  bool transparent_ = true;
  bool drawing_ = false;
  TDrawMode drawMode_ = TDrawMode::CenterFit;
  std::unique_ptr<CImageGif> gifSettings_;
  std::uint8_t opacity_ = 255;
  bool smooth_ = true;
  bool transparentGraphic_ = false;
  int inflationValue_ = 0;
  int rotationAngle_ = 0;
  int rotationValue_ = 0;
  bool drawCache_ = false;
  std::unique_ptr<desktop::TBitmap> cached_;
  bool cacheCreated_ = false;
  bool flipX_ = false;
  bool flipY_ = false;

  // Pictures that are not bitmaps are converted once per change of the
  // picture, not at every paint.
  mutable std::unique_ptr<desktop::TBitmap> converted_;
  // The placed picture at the control's size with its transparency, made
  // again only when the picture or its placement changes: painting then
  // blends this at the opacity instead of scaling the picture every time.
  struct TRenderKey {
    int Width = 0, Height = 0;
    std::vector<TRect> Rects;
    bool Smooth = true;
    unsigned Version = 0;
    friend bool operator==(const TRenderKey&, const TRenderKey&) = default;
  };
  std::unique_ptr<desktop::TBitmap> rendered_;
  TRenderKey renderedKey_;
  unsigned pictureVersion_ = 1;
  std::unique_ptr<desktop::TTimer> gifTimer_;
};

}  // namespace kes
