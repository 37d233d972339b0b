#include "game/ui/velora_ui.h"

#include <mmsystem.h>

#include <algorithm>
#include <utility>

#include "desktop/application.h"
#include "desktop/fonts.h"
#include "desktop/gdiplus.h"
#include "game/dialogs/game_dialogs.h"
#include "game/ui/icon_font.h"
#include "kes/gdi.h"
#include "kes/graphics.h"

namespace quarn {

using namespace desktop;

const std::array<const wchar_t*, TextureCount> TextureFileNames{
    L"game_board.png",  L"game_menu.png",   L"holo_sphere.png",    L"holo_sphere_active.png",
    L"block_white.png", L"block_black.png", L"button_more.png",    L"button_less.png",
    L"button_about.png", L"button_settings.png", L"button_reload.png"};

namespace {

// Key colours of the two off-screen bitmaps: what is left of them shows
// whatever lies beneath.
constexpr TColor BoardKeyColor = RGBColor(125, 173, 228);
constexpr TColor HandKeyColor = RGBColor(128, 0, 0);
constexpr TColor HoverOverlayColor = RGBColor(255, 165, 0);
constexpr std::uint8_t OverlayAlpha = 125;
constexpr TColor NotificationColor = RGBColor(245, 222, 179);
constexpr TColor NotificationHoverColor = RGBColor(0, 255, 255);
constexpr TColor ButtonHoverColor = RGBColor(255, 215, 0);
constexpr TColor SlotNumberColor = RGBColor(0, 191, 255);

// Glyphs of the icon font.
constexpr wchar_t GlyphClose[] = L"\uE10A";
constexpr wchar_t GlyphMinimize[] = L"\uE70D";
constexpr wchar_t GlyphFullScreen[] = L"\uE1D9";
constexpr wchar_t GlyphBackToWindow[] = L"\uE1D8";

constexpr int MenuBarHeight = 31;
constexpr int WindowButtonWidth = 57;

// Sizes an off-screen bitmap and lays its background picture over it. The
// bitmap is filled with its key colour first and drawn through it, so what
// the picture leaves uncovered shows whatever lies beneath; a picture that
// covers every pixel opaquely (the default textures do) leaves no key colour,
// and the bitmap is then copied without the (slow) transparent blit.
void PrepareKeyed(TBitmap& bitmap, int width, int height, TColor key, TScaledPicture& background,
                  const TGraphic* picture) {
  // 32 bits with the fourth byte ignored: the stretched pictures are copied
  // in without a conversion.
  bitmap.SetPixelFormat(TPixelFormat::pf32bit);
  bitmap.SetAlphaFormat(TAlphaFormat::afIgnored);
  bitmap.SetSize(std::max(width, 0), std::max(height, 0));
  bitmap.SetTransparentColor(key);
  if (bitmap.Empty()) return;
  const TBitmap& scaled = background.Get(picture, width, height);
  TCanvas& c = *bitmap.Canvas();
  bitmap.SetTransparent(!background.Opaque());
  if (!background.Opaque()) {
    c.Brush()->SetColor(key);
    c.FillRect({0, 0, width, height});
  }
  c.Draw(0, 0, &scaled);
}

// A translucent filled ellipse, anti-aliased, blended onto the canvas.
void OverlayEllipse(TCanvas& canvas, const TRect& r, TColor color, std::uint8_t alpha) {
  EnsureGdiPlus();
  Gdiplus::SolidBrush brush(GdiPlusColor(color, alpha));
  kes::GDIEllipse(canvas, r, &brush, nullptr, true);
}

std::wstring DecimalSeparator() {
  wchar_t buffer[8]{};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8) > 0 && buffer[0] != 0)
    return std::wstring(1, buffer[0]);
  return L".";
}

}  // namespace

// ---------------------------------------------------------------- TScaledPicture

const TBitmap& TScaledPicture::Get(const TGraphic* source, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return bitmap_;
  width_ = width;
  height_ = height;
  kes::CreateAlphaBitmap(bitmap_, width, height);
  opaque_ = false;
  if (source != nullptr && !source->Empty() && width > 0 && height > 0) {
    kes::DrawGraphicOpacity(*bitmap_.Canvas(), {0, 0, width, height}, source, 255, true);
    // An opaque picture stays opaque when stretched; the smoothing only
    // softens the alpha of its outermost pixels, which are made whole again.
    const auto* raster = dynamic_cast<const TRasterImage*>(source);
    opaque_ = raster != nullptr && !raster->HasAlpha();
    if (opaque_) {
      GdiFlush();
      for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap_.ScanLine(y);
        for (int x = 0; x < width; ++x) row[x * 4 + 3] = 255;
      }
      bitmap_.SetAlphaFormat(TAlphaFormat::afIgnored);
    }
  }
  return bitmap_;
}

// ---------------------------------------------------------------- creation

TVeloraForm::TVeloraForm(TComponent* owner, std::vector<std::wstring> parameters)
    : TForm(owner), parameters_(std::move(parameters)), screen_(std::make_unique<TVeloraScreen>(static_cast<IVeloraScreenPort&>(*this))) {
  CreateControls();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnCloseQuery = [this](TObject* s, bool& can) { FormCloseQuery(s, can); };
  OnResize = [this](TObject* s) { FormResize(s); };
  OnKeyPress = [this](TObject* s, wchar_t& key) { FormKeyPress(s, key); };
}

TVeloraForm::~TVeloraForm() = default;

int TVeloraForm::Scaled(int designPixels) const {
  return ::MulDiv(designPixels, desktop::Screen->PixelsPerInch(), 96);
}

void TVeloraForm::CreateControls() {
  EnsureIconFont();
  const std::wstring iconFace = IconFontFace();

  SetCaption(L"Velora");
  SetColor(clBlack);
  SetDoubleBuffered(true);
  SetKeyPreview(true);
  Constraints()->SetMinWidth(300);
  Constraints()->SetMinHeight(300);
  SetAlphaBlendValue(235);
  SetAlphaBlend(true);
  CustomTitleBar()->SetSystemHeight(false);
  CustomTitleBar()->SetHeight(1);
  CustomTitleBar()->SetEnabled(true);
  GlassFrame()->SetTop(1);
  GlassFrame()->SetEnabled(true);
  Font()->SetColor(clWhite);
  Font()->SetName(iconFace);
  Font()->SetHeight(-13);

  // The design size, centred on the work area.
  SetClientSize(Scaled(DesignClientWidth), Scaled(DesignClientHeight));
  const TRect work = desktop::Screen->WorkAreaRect();
  SetBounds(work.Left + std::max((work.Width() - Width()) / 2, 0),
            work.Top + std::max((work.Height() - Height()) / 2, 0), Width(), Height());

  Background = new TPaintBox(this);
  Background->SetParent(this);
  Background->SetBounds(0, 0, ClientWidth(), ClientHeight());
  Background->SetAnchors(TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight,
                                  TAnchorKind::akBottom});
  Background->OnPaint = [this](TObject* s) { BackgroundPaint(s); };
  Background->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { BackgroundMouseMove(s, sh, x, y); };

  ButtonBox = new TPaintBox(this);
  ButtonBox->SetParent(this);
  ButtonBox->Margins()->SetBounds(0, 0, Scaled(BoardAreaRightMargin), 0);
  ButtonBox->SetAlignWithMargins(true);
  ButtonBox->SetHeight(ClientHeight() / 14);
  ButtonBox->SetAlign(TAlign::alBottom);
  ButtonBox->OnPaint = [this](TObject* s) { ButtonBoxPaint(s); };
  ButtonBox->OnMouseMove = [this](TObject*, TShiftState, int x, int y) { screen_->ButtonBoxMouseMove(x, y); };
  ButtonBox->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int x, int y) {
    screen_->ButtonBoxMouseDown(x, y);
  };
  ButtonBox->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int x, int y) {
    screen_->ButtonBoxMouseUp(x, y);
  };
  ButtonBox->OnMouseLeave = [this](TObject*) { screen_->ButtonBoxMouseLeave(); };

  DrawBox = new TPaintBox(this);
  DrawBox->SetParent(this);
  DrawBox->Margins()->SetBounds(0, Scaled(BoardAreaTopMargin), Scaled(BoardAreaRightMargin), 0);
  DrawBox->SetAlignWithMargins(true);
  DrawBox->SetAlign(TAlign::alClient);
  DrawBox->OnPaint = [this](TObject* s) { DrawBoxPaint(s); };
  DrawBox->OnMouseMove = [this](TObject*, TShiftState, int x, int y) { screen_->DrawBoxMouseMove(x, y); };
  DrawBox->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int x, int y) {
    screen_->DrawBoxMouseDown(x, y);
  };
  DrawBox->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int x, int y) {
    screen_->DrawBoxMouseUp(x, y);
  };
  DrawBox->OnClick = [this](TObject*) { screen_->DrawBoxClick(); };
  DrawBox->OnMouseLeave = [this](TObject*) { screen_->DrawBoxMouseLeave(); };

  // The title bar: the backdrop behind it, darkened, with the title and the
  // three window buttons.
  MenuBar = new TPanel(this);
  MenuBar->SetParent(this);
  MenuBar->SetBevelOuter(TBevelCut::bvNone);
  MenuBar->SetShowCaption(false);
  MenuBar->SetParentBackground(false);
  MenuBar->SetColor(clBlack);
  MenuBar->SetBounds(0, 0, ClientWidth(), Scaled(MenuBarHeight));
  MenuBar->SetAnchors(TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight});

  TopMenuDraw = new TPaintBox(this);
  TopMenuDraw->SetParent(MenuBar);
  TopMenuDraw->SetAlign(TAlign::alClient);
  TopMenuDraw->OnPaint = [this](TObject* s) { TopMenuDrawPaint(s); };

  Image1 = new TPaintBox(this);
  Image1->SetParent(MenuBar);
  Image1->SetAlign(TAlign::alClient);
  Image1->OnPaint = [this](TObject* s) { Image1Paint(s); };

  CPanel3 = new TPanel(this);
  CPanel3->SetParent(MenuBar);
  CPanel3->SetBevelOuter(TBevelCut::bvNone);
  CPanel3->SetShowCaption(false);
  CPanel3->SetParentBackground(true);
  CPanel3->SetParentFont(false);
  CPanel3->Font()->SetName(iconFace);
  CPanel3->Font()->SetHeight(-Scaled(19));
  CPanel3->Font()->SetColor(clWhite);
  CPanel3->SetAlign(TAlign::alClient);
  CPanel3->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    MoveOnDown(s, b, sh, x, y);
  };

  Label1 = new TLabel(this);
  Label1->SetParent(CPanel3);
  Label1->SetCaption(L"Velora");
  Label1->SetParentFont(false);
  Label1->Font()->SetName(L"Segoe UI");
  Label1->Font()->SetHeight(-Scaled(13));
  Label1->Font()->SetColor(clWhite);
  Label1->SetAutoSize(false);
  Label1->SetWidth(Scaled(120));
  Label1->SetLayout(TTextLayout::tlCenter);
  Label1->Margins()->SetBounds(Scaled(10), 0, 0, 0);
  Label1->SetAlignWithMargins(true);
  Label1->SetAlign(TAlign::alLeft);
  Label1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    MoveOnDown(s, b, sh, x, y);
  };

  // Right to left: close, minimise, full screen.
  const auto windowButton = [&](const wchar_t* glyph, int slot) {
    auto* p = new TPanel(this);
    p->SetParent(CPanel3);
    p->SetBevelOuter(TBevelCut::bvNone);
    p->SetParentBackground(true);
    p->SetCaption(glyph);
    p->SetCursor(crDefault);
    p->SetBounds(CPanel3->Width() - (slot + 1) * Scaled(WindowButtonWidth), 0, Scaled(WindowButtonWidth),
                 Scaled(MenuBarHeight));
    p->SetAlign(TAlign::alRight);
    p->OnMouseEnter = [this](TObject* s) { CPanel1MouseEnter(s); };
    p->OnMouseLeave = [this](TObject* s) { CPanel1MouseLeave(s); };
    p->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      CPanel1MouseDown(s, b, sh, x, y);
    };
    p->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      CPanel1MouseUp(s, b, sh, x, y);
    };
    return p;
  };
  CPanel1 = windowButton(GlyphClose, 0);
  CPanel1->SetTag(1);
  CPanel1->OnClick = [this](TObject*) { Close(); };
  CPanel4 = windowButton(GlyphMinimize, 1);
  CPanel4->OnClick = [](TObject*) { Application->Minimize(); };
  CPanel5 = windowButton(GlyphFullScreen, 2);
  CPanel5->SetParentFont(false);
  CPanel5->Font()->SetName(iconFace);
  CPanel5->Font()->SetHeight(-Scaled(16));
  CPanel5->Font()->SetColor(clWhite);
  CPanel5->OnClick = [this](TObject*) { ToggleFullScreen(); };

  const auto timer = [&](int interval, bool enabled, std::function<void()> tick) {
    auto* t = new TTimer(this);
    t->SetEnabled(false);
    t->SetInterval(interval);
    t->OnTimer = [tick = std::move(tick)](TObject*) { tick(); };
    t->SetEnabled(enabled);
    return t;
  };
  FixUI = timer(1, true, [this] { FixUITimer(this); });
  AnimateNotification = timer(5, false, [this] { screen_->AnimateNotificationTimer(); });
  DrawerAnimation = timer(40, false, [this] { screen_->DrawerAnimationTimer(); });
  MenuAnim = timer(5, false, [this] { screen_->MenuAnimTimer(); });
  RunAnimation = timer(30, false, [this] { screen_->RunAnimationTimer(); });

  for (auto& image : textureSet_) image = std::make_unique<TPngImage>();
  backgroundPicture_ = std::make_unique<TPicture>();
  {
    // Until the textures load: a black picture.
    TBitmap black(10, 10, TPixelFormat::pf24bit);
    backgroundPicture_->SetGraphic(&black);
  }
}

void TVeloraForm::FormCreate(TObject*) {
  // 1. The settings.
  try {
    ReadSettings(Settings, [this] { ToggleFullScreen(); });
  } catch (const std::exception&) {
    MakeError(texts::DataErrorTitle, texts::DataErrorText);
  }

  // 2.-3. The textures, with the default folder as the fallback.
  try {
    LoadAssets(Settings.TexturesFolder);
  } catch (const std::exception&) {
    MakeError(texts::TextureErrorTitle, texts::TextureFallbackText);
    Settings.TexturesFolder = DefaultTexturesFolder;
    try {
      LoadAssets(Settings.TexturesFolder);
    } catch (const std::exception&) {
      MakeError(texts::TextureErrorTitle, texts::TextureFatalText);
      // The program ends before the window shows; nothing is written.
      ending_ = true;
      Application->SetShowMainForm(false);
      Application->Terminate();
      return;
    }
  }

  // 4. "-debug" (or "/debug"), exactly.
  for (std::wstring p : parameters_) {
    if (!p.empty() && p[0] == L'/') p[0] = L'-';
    if (p == L"-debug") debugMode_ = true;
  }

  // 5.-8. Bitmaps, pointer state, a new game.
  screen_->Game.HoverPoint = NoPoint;
  screen_->Game.SelectedPoint = NoPoint;
  screen_->SetStealIndex(-1);
  ComputeSizes();
  ComputeLayout();
  screen_->Game.NewGame();
}

void TVeloraForm::FormCloseQuery(TObject*, bool& canClose) {
  canClose = true;
  if (ending_) return;
  try {
    WriteSettings(Settings);
  } catch (const ESettingsWriteError& e) {
    // Reported, and the window closes all the same.
    Application->ShowException(e);
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
}

void TVeloraForm::FormResize(TObject*) {
  ComputeSizes();
  ComputeLayout();
  backdropValid_ = false;
  if (Visible()) RedrawAll();
}

void TVeloraForm::ComputeSizes() {
  const TScreenSizes& s = screen_->ComputeSizes(ClientHeight());
  Font()->SetSize(std::max(s.FontSize, 1));
  ButtonBox->SetHeight(s.ButtonBoxHeight);
}

void TVeloraForm::ComputeLayout() {
  screen_->ComputeLayout(ClientHeight(), DrawBox->ClientRect(), ButtonBox->ClientRect());
}

void TVeloraForm::FormKeyPress(TObject*, wchar_t& key) { screen_->FormKeyPress(key); }

// ---------------------------------------------------------------- textures and sounds

void TVeloraForm::LoadAssets(const std::wstring& dir) {
  for (int i = 0; i < TextureCount; ++i) {
    // Decoded into a fresh image first: a file that fails leaves the
    // previous picture as it was.
    auto image = std::make_unique<TPngImage>();
    image->LoadFromFile(dir + L"\\" + TextureFileNames[static_cast<std::size_t>(i)]);
    textureSet_[static_cast<std::size_t>(i)] = std::move(image);
    scaled_[static_cast<std::size_t>(i)].Forget();
  }
  backgroundPicture_->LoadFromFile(dir + L"\\" + BackgroundFileName);
  backdropValid_ = false;
  if (Background != nullptr) Background->Invalidate();
  if (MenuBar != nullptr) MenuBar->Invalidate();
}

void TVeloraForm::PlaySfx(const std::wstring& name) {
  if (!Settings.SoundsEnabled) return;
  const std::wstring path = Settings.TexturesFolder + L"\\" + name;
  ::PlaySoundW(path.c_str(), nullptr, SND_ASYNC);
}

// ---------------------------------------------------------------- drawing

void TVeloraForm::RedrawAll() { screen_->RedrawAll(); }

void TVeloraForm::RenderHand() {
  const TVeloraScreen& s = *screen_;
  const TBoardLayout& lay = s.Layout;
  PrepareKeyed(handBitmap_, lay.HandRect.Width(), lay.HandRect.Height(), HandKeyColor, scaled_[txMenu],
               textureSet_[txMenu].get());
  if (handBitmap_.Empty()) return;
  TCanvas& c = *handBitmap_.Canvas();

  const int n = s.HandPieceCount();
  const int piece = s.Game.HandPlayer == PlayerWhite ? txWhite : txBlack;
  for (int k = 1; k <= std::min(n, HandSlotCount); ++k) {
    if (s.SlotCarried(k)) continue;
    const TRect r = lay.SlotRect(k);
    if (s.Game.HandPlayer == PlayerWhite || s.Game.HandPlayer == PlayerBlack)
      c.Draw(r.Left, r.Top, &scaled_[piece].Get(textureSet_[piece].get(), r.Width(), r.Height()));
    if (debugMode_) {
      c.Brush()->SetStyle(TBrushStyle::bsClear);
      c.Pen()->SetColor(clRed);
      c.Pen()->SetWidth(1);
      c.Rectangle(r);
      c.Font()->SetName(L"Segoe UI");
      c.Font()->SetHeight(-std::max(r.Height() / 3, 8));
      c.Font()->SetColor(SlotNumberColor);
      TRect t = r;
      c.TextRect(t, std::to_wstring(k),
                 TTextFormat{TTextFormats::tfCenter, TTextFormats::tfVerticalCenter, TTextFormats::tfSingleLine});
    }
  }
}

void TVeloraForm::RenderBoard() {
  const TVeloraScreen& s = *screen_;
  const TBoardLayout& lay = s.Layout;
  const TRect board = lay.BoardRect;
  PrepareKeyed(boardBitmap_, board.Width(), board.Height(), BoardKeyColor, scaled_[txBoard],
               textureSet_[txBoard].get());
  if (boardBitmap_.Empty()) return;
  TCanvas& c = *boardBitmap_.Canvas();

  if (debugMode_) {
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    c.Pen()->SetColor(RGBColor(0, 255, 0));
    c.Pen()->SetWidth(1);
    for (int r = 1; r <= 3; ++r) c.Rectangle(OffsetRect(s.Game.Rings[r].Bounds, -board.Left, -board.Top));
  }

  for (int r = 1; r <= 3; ++r) {
    for (int p = 1; p <= 8; ++p) {
      const TPointAddr point{r, p};
      const TRect q = OffsetRect(lay.PointSquare(s.Game.Rings[r].Points[p].Center), -board.Left, -board.Top);
      if (q.IsEmpty()) continue;
      const bool hover = s.Game.HoverPoint == point;
      const std::uint8_t v = s.ShownCell(point);
      int picture;
      if (v == CellEmpty) {
        picture = hover ? txPointActive : txPoint;
      } else {
        picture = v == CellBlack ? txBlack : txWhite;
      }
      c.Draw(q.Left, q.Top, &scaled_[picture].Get(textureSet_[picture].get(), q.Width(), q.Height()));
      if (v != CellEmpty && hover) OverlayEllipse(c, q, HoverOverlayColor, OverlayAlpha);
      if (s.Game.Highlights.Contains(point)) OverlayEllipse(c, q, s.Game.HighlightColor, OverlayAlpha);
    }
  }
}

TSize TVeloraForm::RenderNotification() {
  const TVeloraScreen& s = *screen_;
  const int width = std::max(s.Sizes.NotificationWidth, 40);
  int height = std::max(s.Sizes.NotificationHeight, 40);
  notificationBitmap_.SetPixelFormat(TPixelFormat::pf24bit);
  notificationBitmap_.SetSize(width, height);
  TCanvas& c = *notificationBitmap_.Canvas();

  TColor fill = NotificationColor;
  if (s.NotificationHover) fill = kes::BlendColors(fill, NotificationHoverColor, 25);
  c.Pen()->SetColor(clBlack);
  c.Pen()->SetWidth(3);
  c.Brush()->SetColor(fill);
  c.Font()->SetColor(clBlack);
  c.Font()->SetSize(std::max(s.Sizes.FontSize, 1));
  c.Font()->SetName(L"Segoe UI");

  const TTextFormat wrap{TTextFormats::tfWordBreak, TTextFormats::tfCenter, TTextFormats::tfNoPrefix};
  TRect measure{8, 18, width - 8, height - 8};
  c.TextRect(measure, s.NotificationText, wrap + TTextFormat{TTextFormats::tfCalcRect});
  height = measure.Height() + 40;
  notificationBitmap_.SetSize(width, height);

  c.Brush()->SetColor(fill);
  c.Rectangle(0, 0, width, height);
  TRect text{8, 18, width - 8, height - 8};
  c.Brush()->SetStyle(TBrushStyle::bsClear);
  c.TextRect(text, s.NotificationText, wrap);

  // The close mark (a click anywhere on the notification fades it).
  const TSize size{width, height};
  const TRect onScreen = TVeloraScreen::CloseMarkRectFor(s.NotificationRectFor(size));
  TRect mark{width - 20, 0, width, 20};
  c.Font()->SetName(IconFontFace());
  c.Font()->SetSize(8);
  c.Font()->SetColor(onScreen.Contains(s.LastPointerPos) ? clRed : clBlack);
  c.TextRect(mark, GlyphClose,
             TTextFormat{TTextFormats::tfCenter, TTextFormats::tfVerticalCenter, TTextFormats::tfSingleLine});
  return size;
}

const TBitmap& TVeloraForm::Backdrop() {
  const int w = ClientWidth();
  const int h = ClientHeight();
  if (backdropValid_ && backdrop_.Width() == w && backdrop_.Height() == h) return backdrop_;
  backdrop_.SetPixelFormat(TPixelFormat::pf24bit);
  backdrop_.SetSize(w, h);
  TCanvas& c = *backdrop_.Canvas();
  c.Brush()->SetColor(clBlack);
  c.FillRect({0, 0, w, h});
  const TGraphic* g = backgroundPicture_->Graphic();
  if (g != nullptr && !g->Empty()) {
    for (const TRect& r : kes::GetDrawModeRects({g->Width(), g->Height()}, {0, 0, w, h}, kes::TDrawMode::CenterFill))
      kes::DrawGraphicOpacity(c, r, g, 255, true);
  }
  backdropValid_ = true;
  return backdrop_;
}

void TVeloraForm::BackgroundPaint(TObject*) {
  TCanvas& c = *Background->Canvas();
  const TRect clip = c.ClipRect();
  TBitmap& b = const_cast<TBitmap&>(Backdrop());
  c.CopyRect(clip, *b.Canvas(), clip);
}

void TVeloraForm::TopMenuDrawPaint(TObject*) {
  // The bar shows the backdrop behind it (darkened by Image1 above).
  TCanvas& c = *TopMenuDraw->Canvas();
  const TRect clip = c.ClipRect();
  TBitmap& b = const_cast<TBitmap&>(Backdrop());
  const TPoint origin = TopMenuDraw->ClientToParent({0, 0}, this);
  c.CopyRect(clip, *b.Canvas(), OffsetRect(clip, origin.X, origin.Y));
}

void TVeloraForm::Image1Paint(TObject*) {
  TCanvas& c = *Image1->Canvas();
  kes::GDIRectangle(c, {0, 0, Image1->Width(), Image1->Height()}, clBlack, 200, true);
}

void TVeloraForm::DrawBoxPaint(TObject*) { PaintBoardArea(*DrawBox->Canvas()); }

void TVeloraForm::PaintBoardArea(TCanvas& c) {
  const TVeloraScreen& s = *screen_;
  const TBoardLayout& lay = s.Layout;
  if (!handBitmap_.Empty()) c.Draw(lay.HandRect.Left + s.Slide.Offset, lay.HandRect.Top, &handBitmap_);
  if (!boardBitmap_.Empty()) c.Draw(lay.BoardRect.Left, lay.BoardRect.Top, &boardBitmap_);
  // Drawn over the bitmaps, or the board would hide its own outline.
  if (debugMode_) DrawDebugOverlay(c);
  if (s.CarriesPiece()) {
    const TRect r = s.CarriedPieceRect();
    const int piece = s.Game.HeldPiece == CellBlack ? txBlack : txWhite;
    if (!r.IsEmpty()) c.Draw(r.Left, r.Top, &scaled_[piece].Get(textureSet_[piece].get(), r.Width(), r.Height()));
  }
  if (s.Notification.Visible() && !notificationBitmap_.Empty()) {
    c.Draw(s.NotificationRect.Left, s.NotificationRect.Top, &notificationBitmap_, s.Notification.Opacity());
  }
}

void TVeloraForm::DrawDebugOverlay(TCanvas& c) {
  const TVeloraScreen& s = *screen_;
  c.Brush()->SetStyle(TBrushStyle::bsClear);
  c.Pen()->SetColor(clRed);
  c.Pen()->SetWidth(1);
  c.Rectangle(s.Layout.BoardRect);
  c.Font()->SetName(L"Segoe UI");
  c.Font()->SetSize(14);
  c.Font()->SetColor(clWhite);
  c.Brush()->SetColor(clRed);
  const int w = DrawBox->Width();
  const int h = DrawBox->Height();
  const std::wstring line = DebugLine(w, h, s.Game, DecimalSeparator()[0]);
  c.TextOut(20, h - c.TextHeight(L"A"), line);
}

void TVeloraForm::ButtonBoxPaint(TObject*) {
  const TVeloraScreen& s = *screen_;
  TCanvas& c = *ButtonBox->Canvas();
  static constexpr int pictures[BarButtonCount] = {txButtonMore, txButtonReload, txButtonSettings, txButtonAbout};
  for (int i = 0; i < BarButtonCount; ++i) {
    const TRect r = s.ButtonDrawRect(i);
    if (r.IsEmpty()) continue;
    const int pic = pictures[i];
    c.Draw(r.Left, r.Top, &scaled_[pic].Get(textureSet_[pic].get(), r.Width(), r.Height()));
    if (i == 0) {
      const std::uint8_t o = MenuLessOpacity(s.Menu.Progress);
      if (o > 0)
        c.Draw(r.Left, r.Top, &scaled_[txButtonLess].Get(textureSet_[txButtonLess].get(), r.Width(), r.Height()),
               o);
    }
    if (i == s.HoverButton) kes::GDIRectangle(c, r, ButtonHoverColor, 75, true);
  }
}

// ---------------------------------------------------------------- title bar

void TVeloraForm::BackgroundMouseMove(TObject*, TShiftState, int, int y) {
  if (Settings.FullScreen) MenuBar->SetVisible(y <= MenuBar->Height());
}

void TVeloraForm::MoveOnDown(TObject*, TMouseButton, TShiftState, int, int) {
  if (Settings.FullScreen) return;
  ReleaseCapture();
  SendMessageW(Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void TVeloraForm::CPanel1MouseEnter(TObject* sender) {
  auto* p = static_cast<TPanel*>(sender);
  p->SetParentBackground(false);
  p->SetColor(p->Tag() == 1 ? clRed : clGray);
}

void TVeloraForm::CPanel1MouseLeave(TObject* sender) {
  auto* p = static_cast<TPanel*>(sender);
  p->SetParentBackground(true);
  p->Invalidate();
}

void TVeloraForm::CPanel1MouseDown(TObject* sender, TMouseButton, TShiftState, int, int) {
  auto* p = static_cast<TPanel*>(sender);
  p->SetColor(kes::ChangeColorLight(p->Color(), -40));
}

void TVeloraForm::CPanel1MouseUp(TObject* sender, TMouseButton, TShiftState, int, int) {
  auto* p = static_cast<TPanel*>(sender);
  p->SetColor(kes::ChangeColorLight(p->Color(), 40));
}

void TVeloraForm::ToggleFullScreen() {
  if (!Settings.FullScreen) {
    savedBounds_ = desktop::Bounds(Left(), Top(), Width(), Height());
    SetBounds(0, 0, desktop::Screen->Width(), desktop::Screen->Height());
    SetBorderStyle(TFormBorderStyle::bsNone);
    CustomTitleBar()->SetEnabled(false);
    CPanel5->SetCaption(GlyphBackToWindow);
  } else {
    SetBorderStyle(TFormBorderStyle::bsSizeable);
    SetBounds(savedBounds_.Left, savedBounds_.Top, savedBounds_.Width(), savedBounds_.Height());
    CustomTitleBar()->SetEnabled(true);
    CPanel5->SetCaption(GlyphFullScreen);
  }
  Settings.FullScreen = !Settings.FullScreen;
  SetAlphaBlend(!Settings.FullScreen);
  MenuBar->SetVisible(!Settings.FullScreen);
  FixUI->SetEnabled(true);
  // The frame, the layering and the size all changed: everything is drawn
  // anew, or the system may keep showing the previous mode's pixels.
  backdropValid_ = false;
  if (HandleAllocated())
    ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TVeloraForm::FixUITimer(TObject*) {
  MenuBar->Invalidate();
  FixUI->SetEnabled(false);
}

void TVeloraForm::HideTitleBarInFullScreen() {
  if (Settings.FullScreen && MenuBar->Visible()) MenuBar->SetVisible(false);
}

// ---------------------------------------------------------------- port

void TVeloraForm::InvalidateBoardArea() { DrawBox->Invalidate(); }
void TVeloraForm::RepaintBoardArea() { DrawBox->Repaint(); }
void TVeloraForm::InvalidateButtonBar() { ButtonBox->Invalidate(); }

void TVeloraForm::SetBoardCursor(TScreenCursor cursor) {
  DrawBox->SetCursor(cursor == TScreenCursor::Drag ? crDrag
                     : cursor == TScreenCursor::HandPoint ? crHandPoint
                                                          : crDefault);
}

void TVeloraForm::SetButtonBarCursor(TScreenCursor cursor) {
  ButtonBox->SetCursor(cursor == TScreenCursor::HandPoint ? crHandPoint : crDefault);
}

TTimer* TVeloraForm::Timer(TScreenTimer timer) const {
  switch (timer) {
    case TScreenTimer::FixUI: return FixUI;
    case TScreenTimer::AnimateNotification: return AnimateNotification;
    case TScreenTimer::DrawerAnimation: return DrawerAnimation;
    case TScreenTimer::MenuAnim: return MenuAnim;
    case TScreenTimer::RunAnimation: return RunAnimation;
  }
  return nullptr;
}

void TVeloraForm::SetTimerEnabled(TScreenTimer timer, bool enabled) { Timer(timer)->SetEnabled(enabled); }
bool TVeloraForm::TimerEnabled(TScreenTimer timer) const { return Timer(timer)->Enabled(); }

bool TVeloraForm::ShowResultDialog(std::uint8_t, const std::wstring& title) {
  // The final position shows behind the result.
  DrawBox->Repaint();
  return quarn::ShowResultDialog(this, title);
}

void TVeloraForm::CloseMainWindow() { Close(); }

void TVeloraForm::MakeError(const std::wstring& title, const std::wstring& text) {
  ShowErrorDialog(this, title, text);
  PlaySfx(sounds::CloseMenu);
}

void TVeloraForm::ShowSettings() {
  ShowSettingsDialog(this, *this);
  PlaySfx(sounds::CloseMenu);
}

void TVeloraForm::ShowCredits() {
  ShowCreditsDialog(this);
  PlaySfx(sounds::CloseMenu);
}

}  // namespace quarn
