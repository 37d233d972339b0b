// Painting: graphic controls painted by their parent in z-order, windowed
// controls showing their parent's background, transparent labels, panels and
// the paint box's clip rectangle; checked at chosen pixels.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "desktop/extctrls.h"
#include "desktop/forms.h"
#include "desktop/stdctrls.h"
#include "ui_support.h"

using namespace desktop;

namespace {

// A 32-bit picture to paint into and read back.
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
  HDC DC() const { return dc_; }
  // The colour at (x, y) as a TColor (red in the low byte).
  TColor Pixel(int x, int y) const {
    GdiFlush();
    const std::uint32_t v = bits_[y * width_ + x];
    return RGBColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
  int Count(const TRect& r, TColor c) const {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y) {
      for (int x = r.Left; x < r.Right; ++x) n += Pixel(x, y) == c ? 1 : 0;
    }
    return n;
  }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  std::uint32_t* bits_ = nullptr;
};

TPaintBox* FilledBox(TWinControl* parent, TRect bounds, TColor color) {
  auto* box = new TPaintBox(parent);
  box->SetParent(parent);
  box->SetBoundsRect(bounds);
  box->OnPaint = [box, color](TObject*) {
    box->Canvas()->Brush()->SetColor(color);
    box->Canvas()->FillRect(box->ClientRect());
  };
  return box;
}

struct PaintForm {
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  PaintForm() {
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetBounds(200, 200, 240, 120);
    form->SetColor(clWhite);
  }
  Snapshot Paint() {
    Snapshot shot(form->Width(), form->Height());
    form->PaintTo(shot.DC(), 0, 0);
    return shot;
  }
};

TEST(Painting, GraphicControlsArePaintedInZOrder) {
  PaintForm f;
  TPaintBox* red = FilledBox(f.form.get(), Rect(10, 10, 70, 50), clRed);
  FilledBox(f.form.get(), Rect(40, 20, 100, 60), clBlue);
  {
    Snapshot shot = f.Paint();
    EXPECT_EQ(shot.Pixel(20, 15), clRed);
    EXPECT_EQ(shot.Pixel(50, 30), clBlue);  // the later control lies on top
    EXPECT_EQ(shot.Pixel(90, 55), clBlue);
    EXPECT_EQ(shot.Pixel(5, 5), clWhite);   // the form's colour around them
  }
  red->BringToFront();
  Snapshot shot = f.Paint();
  EXPECT_EQ(shot.Pixel(50, 30), clRed);
  red->SetVisible(false);
  Snapshot hidden = f.Paint();
  EXPECT_EQ(hidden.Pixel(20, 15), clWhite);
  EXPECT_EQ(hidden.Pixel(50, 30), clBlue);
}

TEST(Painting, PanelsShowTheirParentsBackgroundOrTheirOwnColour) {
  PaintForm f;
  FilledBox(f.form.get(), Rect(100, 0, 240, 120), clLime);  // a backdrop under the panels
  auto* see = new TPanel(f.form.get());
  see->SetParent(f.form.get());
  see->SetBevelOuter(TBevelCut::bvNone);
  see->SetBounds(120, 10, 40, 40);
  auto* own = new TPanel(f.form.get());
  own->SetParent(f.form.get());
  own->SetBevelOuter(TBevelCut::bvNone);
  own->SetBounds(180, 10, 40, 40);
  own->SetParentBackground(false);
  own->SetColor(clYellow);
  // A panel inside a parent-background panel shows what lies under both.
  auto* inner = new TPanel(f.form.get());
  inner->SetParent(see);
  inner->SetBevelOuter(TBevelCut::bvNone);
  inner->SetBounds(5, 5, 20, 20);
  f.form->Show();
  Snapshot shot = f.Paint();
  EXPECT_EQ(shot.Pixel(125, 15), clLime);
  EXPECT_EQ(shot.Pixel(130, 20), clLime);
  EXPECT_EQ(shot.Pixel(185, 15), clYellow);
  // A raised bevel: light top-left edge, dark bottom-right edge.
  own->SetBevelOuter(TBevelCut::bvRaised);
  Snapshot bevelled = f.Paint();
  EXPECT_EQ(bevelled.Pixel(180, 30), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(bevelled.Pixel(219, 30), ColorToRGB(clBtnShadow));
  EXPECT_EQ(bevelled.Pixel(190, 30), clYellow);
}

TEST(Painting, LabelsAreTransparentByDefaultAndSizeThemselves) {
  PaintForm f;
  FilledBox(f.form.get(), Rect(0, 0, 240, 120), clRed);
  auto* label = new TLabel(f.form.get());
  label->SetParent(f.form.get());
  label->SetLeft(10);
  label->SetTop(10);
  label->Font()->SetColor(clBlack);
  label->Font()->SetHeight(-20);
  label->SetCaption(L"Velora");
  const TRect bounds = label->BoundsRect();
  EXPECT_GT(bounds.Width(), 40);
  EXPECT_GE(bounds.Height(), 20);
  Snapshot shot = f.Paint();
  EXPECT_EQ(shot.Pixel(bounds.Left, bounds.Top), clRed);  // the backdrop shows around the letters
  EXPECT_GT(shot.Count(bounds, clBlack), 20);             // and the letters are there
  label->SetTransparent(false);
  label->SetColor(clAqua);
  Snapshot opaque = f.Paint();
  EXPECT_EQ(opaque.Pixel(bounds.Left, bounds.Top), clAqua);

  // Word wrap keeps the width and grows the height; centring puts the text in
  // the middle of a taller label.
  label->SetAutoSize(false);
  label->SetBounds(10, 10, 60, 100);
  label->SetWordWrap(true);
  label->SetLayout(TTextLayout::tlCenter);
  label->SetCaption(L"one two three four");
  const TRect text = label->TextBounds();
  EXPECT_GT(text.Height(), 40);  // several lines
  EXPECT_NEAR(text.Top, (100 - text.Height()) / 2, 1);
  label->SetAutoSize(true);
  EXPECT_EQ(label->Width(), 60);
  EXPECT_EQ(label->Height(), text.Height());
}

TEST(Painting, APaintBoxPaintsOnlyWhatWasInvalidated) {
  PaintForm f;
  std::vector<TRect> clips;
  auto* box = new TPaintBox(f.form.get());
  box->SetParent(f.form.get());
  box->SetBounds(10, 10, 100, 80);
  box->OnPaint = [&](TObject*) {
    clips.push_back(box->Canvas()->ClipRect());
    box->Canvas()->Brush()->SetColor(clNavy);
    box->Canvas()->FillRect(box->ClientRect());
  };
  f.form->Show();
  f.form->Update();
  ASSERT_TRUE(uitest::Settle(f.form.get()));  // shown and painted, nothing more to paint
  ASSERT_FALSE(clips.empty());
  clips.clear();
  f.form->InvalidateRect(Rect(30, 30, 50, 50));
  f.form->Update();
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0], Rect(20, 20, 40, 40));  // in the paint box's own coordinates
  // What the window shows on the screen is the painting.
  HDC screen = GetDC(nullptr);
  const TPoint origin = f.form->ClientOrigin();
  const COLORREF shown = GetPixel(screen, origin.X + 40, origin.Y + 40);
  const COLORREF outside = GetPixel(screen, origin.X + 150, origin.Y + 40);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(shown, ColorToRGB(clNavy));
  EXPECT_EQ(outside, ColorToRGB(clWhite));
}

TEST(Painting, AnImagePlacesItsPictureAndTakesItsSize) {
  PaintForm f;
  auto* image = new TImage(f.form.get());
  image->SetParent(f.form.get());
  image->SetBounds(10, 10, 80, 40);
  image->SetAutoSize(true);
  const std::wstring fixture = FromUtf8(PROJECT_SOURCE_ROOT "/tests/fixtures/pictures/rgb.png");
  image->Picture()->LoadFromFile(fixture);
  EXPECT_EQ(image->BoundsRect(), Bounds(10, 10, 8, 8));  // the picture's size
  // A missing file raises and leaves the picture as it was.
  EXPECT_THROW(image->Picture()->LoadFromFile(fixture + L".missing"), Exception);
  EXPECT_EQ(image->Picture()->Width(), 8);

  image->SetAutoSize(false);
  image->SetBounds(10, 10, 80, 40);
  image->SetStretch(true);
  image->SetProportional(true);
  image->SetCenter(true);
  EXPECT_EQ(image->DestRect(), Rect(20, 0, 60, 40));
  Snapshot shot = f.Paint();
  EXPECT_EQ(shot.Pixel(10 + 25, 10 + 20), RGBColor(10, 200, 30));   // left half of the picture
  EXPECT_EQ(shot.Pixel(10 + 55, 10 + 20), RGBColor(250, 240, 5));   // right half
  EXPECT_EQ(shot.Pixel(10 + 10, 10 + 20), clWhite);                 // beside it, the form

  // Drawing into the picture needs a bitmap.
  EXPECT_THROW(image->Canvas(), EInvalidOperation);
  auto* blank = new TImage(f.form.get());
  blank->SetParent(f.form.get());
  blank->SetBounds(100, 10, 30, 20);
  blank->Canvas()->Brush()->SetColor(clFuchsia);
  blank->Canvas()->FillRect(Rect(0, 0, 30, 20));
  EXPECT_EQ(blank->Picture()->Width(), 30);
  Snapshot drawn = f.Paint();
  EXPECT_EQ(drawn.Pixel(115, 20), clFuchsia);
}

}  // namespace
