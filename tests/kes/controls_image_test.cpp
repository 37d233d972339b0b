// CImage and CPanel on real windows: pictures placed by every draw mode,
// mirrored, grown, drawn at an opacity and into the cache, checked at chosen
// pixels of solid areas; the panel taking the accent colour.

#include <gtest/gtest.h>

#include <memory>

#include "controls_support.h"
#include "desktop/picture.h"
#include "kes/visual/image.h"
#include "kes/visual/panels.h"

using namespace kes;
using desktop::clBlue;
using desktop::clLime;
using desktop::clRed;
using desktop::clWhite;
using desktop::clYellow;
using desktop::Rect;
using desktop::TBitmap;
using desktop::TPixelFormat;
using kestest::Near;
using kestest::TestWindow;

namespace {

// A 40 x 20 picture in four quadrants: red top-left, blue top-right, lime
// bottom-left, yellow bottom-right.
std::unique_ptr<TBitmap> Quadrants() {
  auto b = std::make_unique<TBitmap>(40, 20, TPixelFormat::pf24bit);
  auto fill = [&](TRect r, TColor c) {
    b->Canvas()->Brush()->SetColor(c);
    b->Canvas()->FillRect(r);
  };
  fill(Rect(0, 0, 20, 10), clRed);
  fill(Rect(20, 0, 40, 10), clBlue);
  fill(Rect(0, 10, 20, 20), clLime);
  fill(Rect(20, 10, 40, 20), clYellow);
  return b;
}

struct ImageWindow : TestWindow {
  CImage* image;
  ImageWindow() {
    image = new CImage(form.get());
    image->SetParent(form.get());
    image->SetBounds(0, 0, 100, 100);
    image->Picture()->SetGraphic(Quadrants().get());
  }
};

TEST(CImage, StartsAsDocumented) {
  TestWindow w;
  CImage image(w.form.get());
  EXPECT_EQ(image.Width(), 150);
  EXPECT_EQ(image.Height(), 100);
  EXPECT_EQ(image.DrawMode(), TDrawMode::CenterFit);
  EXPECT_EQ(image.Opacity(), 255);
  EXPECT_TRUE(image.Smooth());
  EXPECT_TRUE(image.Transparent());
  EXPECT_FALSE(image.TransparentGraphic());
  EXPECT_FALSE(image.DrawCache());
  EXPECT_FALSE(image.GifSettings()->Enable());
  EXPECT_EQ(image.GifSettings()->AnimationSpeed(), 100);
  EXPECT_EQ(image.GifSettings()->Owner(), &image);
  EXPECT_TRUE(image.ControlStyle().Contains(desktop::TControlStyleFlag::csReplicatable));
  EXPECT_TRUE(image.ControlStyle().Contains(desktop::TControlStyleFlag::csPannable));
  // Published to the reflection, enumerations by name, sub-objects by path.
  EXPECT_EQ(desktop::GetPropValue(image, L"DrawMode").AsString(), L"CenterFit");
  desktop::SetPropValue(image, L"DrawMode", L"Tile");
  EXPECT_EQ(image.DrawMode(), TDrawMode::Tile);
  desktop::SetPropPath(image, L"GifSettings.AnimationSpeed", 50);
  EXPECT_EQ(image.GifSettings()->AnimationSpeed(), 50);
}

TEST(CImage, AnEmptyPictureDrawsNothingAndIsNotOpaque) {
  TestWindow w;
  auto* image = new CImage(w.form.get());
  image->SetParent(w.form.get());
  image->SetBounds(10, 10, 100, 100);
  EXPECT_EQ(image->DrawRects().size(), 1u);
  EXPECT_EQ(image->DrawRects()[0], Rect(0, 0, 100, 100));
  auto shot = w.Paint();
  EXPECT_EQ(shot->Count(Rect(0, 0, 200, 150), clWhite), 200 * 150);
  EXPECT_FALSE(image->ControlStyle().Contains(desktop::TControlStyleFlag::csOpaque));
  // A picture that covers the whole control makes it opaque.
  image->Picture()->SetGraphic(Quadrants().get());
  EXPECT_FALSE(image->ControlStyle().Contains(desktop::TControlStyleFlag::csOpaque));  // CenterFit leaves bands
  image->SetDrawMode(TDrawMode::Stretch);
  image->SetTransparent(false);  // runs the picture-changed step again
  EXPECT_TRUE(image->ControlStyle().Contains(desktop::TControlStyleFlag::csOpaque));
}

// Where the quadrant picture lands in a 100 x 100 control for each draw mode:
// a point that must be red (top-left quadrant), one that must be blue
// (top-right) and one outside the picture (-1: the picture covers all).
struct ModeCase {
  TDrawMode mode;
  desktop::TPoint red, blue, outside;
};

TEST(CImage, PlacesThePictureByEachDrawMode) {
  const ModeCase cases[] = {
      {TDrawMode::Fill, {50, 20}, {-1, -1}, {-1, -1}},          // 200 x 100 from the corner: red fills the view
      {TDrawMode::Fit, {25, 12}, {75, 12}, {50, 75}},           // (0, 0, 100, 50)
      {TDrawMode::Stretch, {25, 25}, {75, 25}, {-1, -1}},       // (0, 0, 100, 100)
      {TDrawMode::Center, {35, 45}, {65, 45}, {10, 10}},        // (30, 40, 70, 60)
      {TDrawMode::CenterFill, {25, 25}, {75, 25}, {-1, -1}},    // (-50, 0, 150, 100)
      {TDrawMode::Center3Fill, {60, 25}, {70, 25}, {-1, -1}},   // (-33, 0, 167, 100)
      {TDrawMode::CenterFit, {25, 30}, {75, 30}, {50, 10}},     // (0, 25, 100, 75)
      {TDrawMode::Normal, {5, 5}, {35, 5}, {50, 50}},           // (0, 0, 40, 20)
      {TDrawMode::Tile, {45, 5}, {75, 45}, {-1, -1}},           // 3 x 5 tiles of 40 x 20
  };
  ImageWindow w;
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(desktop::EnumInfo<TDrawMode>().Name(static_cast<int>(c.mode)));
    w.image->SetDrawMode(c.mode);
    auto shot = w.Paint();
    EXPECT_TRUE(Near(shot->Pixel(c.red.X, c.red.Y), clRed, 8));
    if (c.blue.X >= 0) EXPECT_TRUE(Near(shot->Pixel(c.blue.X, c.blue.Y), clBlue, 8));
    if (c.outside.X >= 0) EXPECT_EQ(shot->Pixel(c.outside.X, c.outside.Y), clWhite);
    EXPECT_EQ(shot->Pixel(150, 120), clWhite);  // nothing outside the control
  }
}

TEST(CImage, FlipsMirrorThePictureInPlace) {
  ImageWindow w;  // CenterFit: (0, 25, 100, 75), quadrants of 50 x 25
  struct {
    bool x, y;
    TColor topLeft;
  } cases[] = {{false, false, clRed}, {true, false, clBlue}, {false, true, clLime}, {true, true, clYellow}};
  for (const auto& c : cases) {
    w.image->SetFlipX(c.x);
    w.image->SetFlipY(c.y);
    auto shot = w.Paint();
    EXPECT_TRUE(Near(shot->Pixel(20, 35), c.topLeft, 8)) << c.x << c.y;
    EXPECT_EQ(shot->Pixel(50, 10), clWhite);  // still in the same place
    EXPECT_EQ(shot->Pixel(50, 90), clWhite);
  }
}

TEST(CImage, InflationGrowsEveryRectangleClippedByTheControl) {
  ImageWindow w;
  w.image->SetBounds(20, 20, 100, 100);
  w.image->SetInflationValue(10);  // (0, 25, 100, 75) becomes (-10, 15, 110, 85)
  auto shot = w.Paint();
  EXPECT_TRUE(Near(shot->Pixel(20 + 50 - 5, 20 + 17), clRed, 8));
  EXPECT_TRUE(Near(shot->Pixel(20 + 50 + 5, 20 + 17), clBlue, 8));
  EXPECT_EQ(shot->Pixel(20 + 50, 20 + 13), clWhite);
  EXPECT_TRUE(Near(shot->Pixel(20 + 50 - 5, 20 + 80), clLime, 8));
  // Clipped by the control: nothing spills to the left of it.
  EXPECT_EQ(shot->Pixel(15, 20 + 50), clWhite);
  EXPECT_TRUE(Near(shot->Pixel(20, 20 + 30), clRed, 8));
}

TEST(CImage, OpacityBlendsOverWhatLiesBeneath) {
  ImageWindow w;
  w.image->SetDrawMode(TDrawMode::Stretch);
  w.image->SetOpacity(128);
  auto shot = w.Paint();
  EXPECT_TRUE(Near(shot->Pixel(25, 25), desktop::RGBColor(255, 127, 127), 3));
  w.image->SetOpacity(0);
  EXPECT_EQ(w.Paint()->Pixel(25, 25), clWhite);
  w.image->SetOpacity(400);
  EXPECT_EQ(w.image->Opacity(), 255);
}

TEST(CImage, TheCacheIsFreshEachTimeItIsSwitchedOn) {
  ImageWindow w;
  w.image->SetDrawMode(TDrawMode::Stretch);
  EXPECT_EQ(w.image->CacheBitmap(), nullptr);
  w.image->SetDrawCache(true);
  ASSERT_NE(w.image->CacheBitmap(), nullptr);
  EXPECT_TRUE(w.image->CacheCreated());
  EXPECT_EQ(w.image->CacheBitmap()->Width(), 100);
  w.Paint();
  EXPECT_TRUE(Near(w.image->CacheBitmap()->PixelAt(25, 25), clRed, 8));
  EXPECT_TRUE(Near(w.image->CachedCanvas()->Pixel(75, 75), clYellow, 8));

  // Off: no cache, and the cached canvas is the picture's own canvas.
  w.image->SetDrawCache(false);
  EXPECT_EQ(w.image->CacheBitmap(), nullptr);
  EXPECT_FALSE(w.image->CacheCreated());
  EXPECT_EQ(w.image->CachedCanvas(), w.image->Canvas());
  EXPECT_EQ(w.image->CachedCanvas()->Pixel(5, 5), clRed);  // the 40 x 20 picture itself

  // On again: a new, empty cache until the next paint fills it.
  w.image->SetDrawCache(true);
  ASSERT_NE(w.image->CacheBitmap(), nullptr);
  EXPECT_EQ(w.image->CacheBitmap()->PixelAt(25, 25), desktop::clBlack);
  w.Paint();
  EXPECT_TRUE(Near(w.image->CacheBitmap()->PixelAt(25, 25), clRed, 8));

  // A resize resizes the cache.
  w.image->SetBounds(0, 0, 120, 60);
  EXPECT_EQ(w.image->CacheBitmap()->Width(), 120);
  EXPECT_EQ(w.image->CacheBitmap()->Height(), 60);
}

TEST(CImage, CanvasGivesTheBitmapOrRefusesOtherPictures) {
  TestWindow w;
  auto* image = new CImage(w.form.get());
  image->SetParent(w.form.get());
  image->SetBounds(0, 0, 64, 48);
  // An empty picture gets a bitmap of the control's size to draw on.
  desktop::TCanvas* canvas = image->Canvas();
  ASSERT_NE(dynamic_cast<TBitmap*>(image->Picture()->Graphic()), nullptr);
  EXPECT_EQ(image->Picture()->Width(), 64);
  EXPECT_EQ(image->Picture()->Height(), 48);
  canvas->Brush()->SetColor(clBlue);
  canvas->FillRect(Rect(0, 0, 64, 48));
  image->SetDrawMode(TDrawMode::Normal);
  EXPECT_EQ(w.Paint()->Pixel(30, 30), clBlue);

  image->Picture()->LoadFromFile(kestest::Fixture("rgba.png"));
  try {
    image->Canvas();
    FAIL() << "Canvas of a PNG picture must raise";
  } catch (const desktop::Exception& e) {
    EXPECT_EQ(e.Message(), L"Can only modify an image if it contains a bitmap");
  }
  EXPECT_THROW(image->CachedCanvas(), desktop::EInvalidOperation);  // no cache: falls back to Canvas
}

TEST(CImage, PngTransparencyShowsTheBackgroundThrough) {
  TestWindow w;
  auto* image = new CImage(w.form.get());
  image->SetParent(w.form.get());
  image->SetBounds(0, 0, 80, 80);
  image->SetDrawMode(TDrawMode::Stretch);
  image->Picture()->LoadFromFile(kestest::Fixture("rgba.png"));  // red | blue at alpha 128
  auto shot = w.Paint();
  EXPECT_TRUE(Near(shot->Pixel(20, 40), clRed, 3));
  EXPECT_TRUE(Near(shot->Pixel(60, 40), desktop::RGBColor(127, 127, 255), 4));
}

TEST(CImage, AutoSizeTakesThePictureSizeAlongTheFreeAxes) {
  TestWindow w;
  auto* image = new CImage(w.form.get());
  image->SetParent(w.form.get());
  image->SetAutoSize(true);
  image->Picture()->SetGraphic(Quadrants().get());
  EXPECT_EQ(image->Width(), 40);
  EXPECT_EQ(image->Height(), 20);
  auto* top = new CImage(w.form.get());
  top->SetParent(w.form.get());
  top->SetAlign(desktop::TAlign::alTop);
  top->SetAutoSize(true);
  top->Picture()->SetGraphic(Quadrants().get());
  EXPECT_EQ(top->Height(), 20);
  EXPECT_EQ(top->Width(), w->ClientWidth());  // the layout's width, not the picture's
}

TEST(CImage, InflateMovesTheSidesOutwards) {
  TestWindow w;
  CImage image(w.form.get());
  image.SetBounds(50, 40, 100, 80);
  image.Inflate(5, 7, 11, 13);
  EXPECT_EQ(image.BoundsRect(), Rect(37, 35, 157, 131));
  image.Inflate(-5, -7, -11, -13);
  EXPECT_EQ(image.BoundsRect(), Rect(50, 40, 150, 120));
}

TEST(CImage, AnimatedGifsPlayOnlyWhenEnabled) {
  TestWindow w;
  auto* image = new CImage(w.form.get());
  image->SetParent(w.form.get());
  image->SetDrawMode(TDrawMode::Stretch);
  image->Picture()->LoadFromFile(kestest::Fixture("animated.gif"));  // red, then blue, 50 ms each
  auto* gif = dynamic_cast<desktop::TGIFImage*>(image->Picture()->Graphic());
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(gif->FrameCount(), 2);
  EXPECT_FALSE(gif->Animate());
  w->Show();
  ASSERT_TRUE(kestest::Settle(w.form.get()));
  // Four frame delays pass without a change of frame.
  bool moved = false;
  auto watch = [&](int frame) {
    return [&moved, gif, frame] { moved = moved || gif->FrameIndex() != frame; };
  };
  ASSERT_TRUE(kestest::PumpTicks(gif->FrameDelay(0), 4, watch(0)));
  EXPECT_FALSE(moved);
  EXPECT_EQ(gif->FrameIndex(), 0);

  image->GifSettings()->SetEnable(true);
  EXPECT_TRUE(gif->Animate());
  EXPECT_TRUE(gif->AnimateLoop());
  EXPECT_TRUE(kestest::PumpUntil([&] { return gif->FrameIndex() == 1; }, 2000));
  EXPECT_TRUE(Near(w.Paint()->Pixel(50, 50), clBlue, 3));  // the shown frame is drawn
  EXPECT_TRUE(kestest::PumpUntil([&] { return gif->FrameIndex() == 0; }, 2000));  // and it loops

  image->GifSettings()->SetAnimationSpeed(200);
  EXPECT_EQ(gif->AnimationSpeed(), 200);
  image->GifSettings()->SetEnable(false);
  EXPECT_FALSE(gif->Animate());
  const int frame = gif->FrameIndex();
  ASSERT_TRUE(kestest::PumpTicks(gif->FrameDelay(frame), 4, watch(frame)));
  EXPECT_FALSE(moved);
  EXPECT_EQ(gif->FrameIndex(), frame);
}

TEST(CImage, GifSettingsAreSavedOnlyAsAnImagesSettings) {
  TestWindow w;
  CImage image(w.form.get());
  // An image's settings: saved, even at their defaults.
  EXPECT_TRUE(desktop::IsStoredProp(*image.GifSettings(), L"Enable"));
  EXPECT_TRUE(desktop::IsStoredProp(*image.GifSettings(), L"AnimationSpeed"));
  // Settings of nobody: not saved, whatever they hold.
  CImageGif loose;
  loose.SetEnable(true);
  EXPECT_FALSE(desktop::IsStoredProp(loose, L"Enable"));
  EXPECT_FALSE(desktop::IsStoredProp(loose, L"AnimationSpeed"));
  // The image's own values by their defaults.
  EXPECT_FALSE(desktop::IsStoredProp(image, L"Opacity"));
  image.SetOpacity(128);
  EXPECT_TRUE(desktop::IsStoredProp(image, L"Opacity"));
  EXPECT_TRUE(desktop::IsStoredProp(image, L"GifSettings"));
}

// Glass painting: what GDI draws there gets an opaque alpha byte.
class GlassImage : public CImage {
 public:
  using CImage::CImage;

 protected:
  bool PaintingOnGlass() const override { return true; }
};

TEST(CImage, PaintingOnGlassMakesThePixelsOpaque) {
  TestWindow w;
  auto* image = new GlassImage(w.form.get());
  image->SetParent(w.form.get());
  image->SetBounds(0, 0, 100, 100);
  image->SetDrawMode(TDrawMode::Stretch);
  image->Picture()->SetGraphic(Quadrants().get());
  kestest::Snapshot shot(200, 150);
  w->PaintTo(shot.DC(), 0, 0);
  EXPECT_TRUE(Near(shot.Pixel(25, 25), clRed, 8));
  EXPECT_EQ(shot.Alpha(25, 25), 255);
  EXPECT_EQ(shot.Alpha(75, 75), 255);
}

// ---------------------------------------------------------------- CPanel

struct AccentFixture : ::testing::Test {
  kes::TAccentSource saved = kes::AccentSource();
  std::uint32_t stored = 0xFFE6E6E6;  // as the system keeps it: an alpha byte, then B, G, R
  void SetUp() override {
    kes::ResetAccentColors();
    kes::AccentSource().ReadAccentValue = [this] { return std::optional<std::uint32_t>(stored); };
  }
  void TearDown() override {
    kes::AccentSource() = saved;
    kes::ResetAccentColors();
  }
};

using CPanelAccent = AccentFixture;

TEST_F(CPanelAccent, StartsWithoutBevelsAndTakesTheAdjustedAccent) {
  TestWindow w(200, 100, clRed);
  auto* panel = new CPanel(w.form.get());
  panel->SetParent(w.form.get());
  panel->SetBounds(10, 10, 80, 40);
  EXPECT_EQ(panel->BevelOuter(), desktop::TBevelCut::bvNone);
  EXPECT_EQ(panel->BevelKind(), desktop::TBevelKind::bkNone);
  EXPECT_EQ(panel->UseAccentColor(), CAccentColor::None);
  EXPECT_EQ(w.Paint()->Pixel(30, 30), clRed);  // the parent's background shows through

  panel->SetUseAccentColor(CAccentColor::AccentAdjust);
  EXPECT_FALSE(panel->ParentColor());
  EXPECT_FALSE(panel->ParentBackground());
  EXPECT_EQ(panel->Color(), 0x9B9B9Bu);  // #E6E6E6 darkened into the readable band
  auto shot = w.Paint();
  EXPECT_EQ(shot->Pixel(12, 12), 0x9B9B9Bu);  // no bevel
  EXPECT_EQ(shot->Pixel(50, 30), 0x9B9B9Bu);
  EXPECT_EQ(shot->Pixel(5, 5), clRed);

  // Every invalidation takes the accent again.
  stored = 0x00202020;
  kes::AccentRefreshForced = true;
  panel->Invalidate();
  EXPECT_EQ(panel->Color(), 0x6E6E6Eu);  // a dark accent lightened by 78 per channel
  panel->SetUseAccentColor(CAccentColor::Accent);
  EXPECT_EQ(panel->Color(), 0x202020u);
  EXPECT_EQ(desktop::GetPropValue(*panel, L"UseAccentColor").AsString(), L"Accent");

  // A refresh that finds another accent reaches the panel at once.
  kes::AccentRefreshForced = false;
  stored = 0xFF3060C0;
  kes::RefreshAccentColor();
  EXPECT_EQ(panel->Color(), 0x3060C0u);
}

}  // namespace
