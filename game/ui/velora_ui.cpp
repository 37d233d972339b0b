#include "game/ui/velora_ui.h"

#include <mmsystem.h>

#include <algorithm>
#include <thread>
#include <utility>

#include "desktop/application.h"
#include "desktop/fonts.h"
#include "desktop/gdiplus.h"
#include "game/dialogs/game_dialogs.h"
#include "game/ui/icon_font.h"
#include "game/ui/velora_textures.h"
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

// Draws the part of a bitmap placed at (x, y) that lies in clip: a plain copy,
// or through the key colour for a transparent one. A repaint of a small area
// costs that area only.
void DrawBitmapPart(TCanvas& canvas, TBitmap& bitmap, int x, int y, const TRect& clip) {
  const TRect part = IntersectRects(Bounds(x, y, bitmap.Width(), bitmap.Height()), clip);
  if (part.IsEmpty()) return;
  HDC dst = canvas.Handle();
  HDC src = bitmap.Canvas()->Handle();
  canvas.Changing();
  if (bitmap.Transparent()) {
    ::GdiTransparentBlt(dst, part.Left, part.Top, part.Width(), part.Height(), src, part.Left - x, part.Top - y,
                        part.Width(), part.Height(), bitmap.TransparentColor() & 0xFFFFFF);
  } else {
    ::BitBlt(dst, part.Left, part.Top, part.Width(), part.Height(), src, part.Left - x, part.Top - y, SRCCOPY);
  }
  canvas.Changed();
}

// Draws the part of a bitmap placed at (x, y) that lies in clip over the
// canvas at an opacity, as the bitmap draws itself: blended through its alpha
// when it has one, else copied (or blended at the opacity).
void BlendBitmapPart(TCanvas& canvas, TBitmap& bitmap, int x, int y, const TRect& clip, std::uint8_t opacity) {
  const TRect part = IntersectRects(Bounds(x, y, bitmap.Width(), bitmap.Height()), clip);
  if (part.IsEmpty() || opacity == 0) return;
  const bool premultiplied =
      bitmap.PixelFormat() == TPixelFormat::pf32bit && bitmap.AlphaFormat() == TAlphaFormat::afPremultiplied;
  const bool straight =
      bitmap.PixelFormat() == TPixelFormat::pf32bit && bitmap.AlphaFormat() == TAlphaFormat::afDefined;
  if (bitmap.Transparent() || straight) {
    canvas.Draw(x, y, &bitmap, opacity);  // the bitmap's own conversions
    return;
  }
  HDC dst = canvas.Handle();
  HDC src = bitmap.Canvas()->Handle();
  canvas.Changing();
  if (!premultiplied && opacity == 255) {
    ::BitBlt(dst, part.Left, part.Top, part.Width(), part.Height(), src, part.Left - x, part.Top - y, SRCCOPY);
  } else {
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity, static_cast<BYTE>(premultiplied ? AC_SRC_ALPHA : 0)};
    ::GdiAlphaBlend(dst, part.Left, part.Top, part.Width(), part.Height(), src, part.Left - x, part.Top - y,
                    part.Width(), part.Height(), blend);
  }
  canvas.Changed();
}

// A 32-bit bitmap whose fourth byte is ignored, of the given size.
void SizeOpaque32(TBitmap& bitmap, int width, int height) {
  bitmap.SetPixelFormat(TPixelFormat::pf32bit);
  bitmap.SetAlphaFormat(TAlphaFormat::afIgnored);
  bitmap.SetSize(std::max(width, 0), std::max(height, 0));
}

std::wstring DecimalSeparator() {
  wchar_t buffer[8]{};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8) > 0 && buffer[0] != 0)
    return std::wstring(1, buffer[0]);
  return L".";
}

}  // namespace

// ---------------------------------------------------------------- creation

TVeloraForm::TVeloraForm(TComponent* owner, std::vector<std::wstring> parameters)
    : TForm(owner), parameters_(std::move(parameters)), screen_(std::make_unique<TVeloraScreen>(static_cast<IVeloraScreenPort&>(*this))) {
  CreateControls();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnCloseQuery = [this](TObject* s, bool& can) { FormCloseQuery(s, can); };
  OnResize = [this](TObject* s) { FormResize(s); };
  OnKeyPress = [this](TObject* s, wchar_t& key) { FormKeyPress(s, key); };
}

TVeloraForm::~TVeloraForm() { StopLoading(); }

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
  // Collects the pictures decoded in the background at start-up. A timer
  // tick comes after pending paints, so the first frame is painted before
  // any picture is drawn.
  loaderTimer_ = timer(15, false, [this] { TakeLoadedTextures(); });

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

  // 2.-3. The textures, with the default folder as the fallback. The files
  // are read and checked now; the pictures are decoded while the window shows.
  try {
    BeginLoadAssets(Settings.TexturesFolder);
  } catch (const std::exception&) {
    StartupLoadFailed();
    if (ending_) return;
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
  // Pictures still arriving from an earlier folder would replace these.
  StopLoading();
  for (int i = 0; i < TextureCount; ++i) {
    // Decoded into a fresh image first: a file that fails leaves the
    // previous picture as it was.
    auto image = std::make_unique<TPngImage>();
    image->LoadFromFile(dir + L"\\" + TextureFileNames[static_cast<std::size_t>(i)]);
    InstallPicture(i, std::move(image));
  }
  backgroundPicture_->LoadFromFile(dir + L"\\" + BackgroundFileName);
  backgroundLoaded_ = true;
  backdropValid_ = false;
  if (Background != nullptr) Background->Invalidate();
  if (MenuBar != nullptr) MenuBar->Invalidate();
}

void TVeloraForm::BeginLoadAssets(const std::wstring& dir) {
  StopLoading();
  // Read here rather than on a thread beside the window's creation: under
  // Wine the C library locks every character read once a process has a
  // second thread, and the first window's input-method setup reads the X
  // compose table character by character (10-15 ms more before the first
  // frame, against 5 ms for reading the twelve files).
  TTextureFiles files = ReadTextureFiles(dir);
  boardAreaReady_ = false;
  // Decoding starts once the first frame is painted (the timer's first
  // tick): until then the window's own start has the processor.
  loader_ = std::make_unique<TTextureLoader>(std::move(files));
  loaderTimer_->SetEnabled(true);
}

void TVeloraForm::StopLoading() {
  if (loaderTimer_ != nullptr) loaderTimer_->SetEnabled(false);
  loader_.reset();
  boardAreaReady_ = true;
}

void TVeloraForm::InstallPicture(int index, std::unique_ptr<TPngImage> image) {
  if (index == BackgroundTexture) {
    backgroundPicture_->SetGraphic(image.get());
    backgroundLoaded_ = true;
    backdropValid_ = false;
    if (Background != nullptr) Background->Invalidate();
    if (MenuBar != nullptr) MenuBar->Invalidate();
  } else {
    textureSet_[static_cast<std::size_t>(index)] = std::move(image);
    scaled_[static_cast<std::size_t>(index)].Forget();
    if (index == txWhite || index == txBlack) slotPieces_[index == txWhite ? 0 : 1].Forget();
  }
  ++texturesVersion_;
}

namespace {

// The system's sound library is loaded when first needed rather than with the
// program: under Wine loading it (and its audio drivers) took 50-100 ms of the
// start. The window loads it on a thread of its own after the first frame.
using TPlaySound = BOOL(WINAPI*)(LPCWSTR, HMODULE, DWORD);

TPlaySound SoundPlayer() {
  static const TPlaySound play = [] {
    HMODULE library = LoadLibraryW(L"winmm.dll");
    return library != nullptr ? reinterpret_cast<TPlaySound>(GetProcAddress(library, "PlaySoundW"))
                              : nullptr;
  }();
  return play;
}

}  // namespace

void TVeloraForm::TakeLoadedTextures() {
  if (loader_ == nullptr) {
    loaderTimer_->SetEnabled(false);
    return;
  }
  // The first ticks follow the first frame; once the title bar was painted
  // again (FixUI), the decoding starts.
  if (FixUI->Enabled()) return;
  static const bool soundLoading = (std::thread([] { SoundPlayer(); }).detach(), true);
  (void)soundLoading;
  loader_->Start(StretchPlan());
  for (TTextureLoader::TGroup& group : loader_->TakeFinished()) {
    for (auto& [index, image] : group.Pictures) InstallPicture(index, std::move(image));
    // What the worker stretched is taken as it is; a size that changed
    // meanwhile is stretched again when it is drawn.
    for (auto& [index, scaled] : group.Scaled) scaled_[static_cast<std::size_t>(index)].Adopt(*scaled);
    for (std::size_t k = 0; k < slotPieces_.size(); ++k)
      if (group.SlotScaled[k]) slotPieces_[k].Adopt(*group.SlotScaled[k]);
    if (group.Backdrop && group.BackdropSize == TSize{ClientWidth(), ClientHeight()}) {
      backdrop_ = std::move(group.Backdrop);
      backdropValid_ = true;
    }
    if (group.Group == TTextureGroup::BoardArea) {
      boardAreaReady_ = true;
      RedrawAll();
    } else if (group.Group == TTextureGroup::Buttons) {
      ButtonBox->Invalidate();
    }
  }
  if (loader_->Failed()) {
    StopLoading();
    StartupLoadFailed();
  } else if (loader_->Done()) {
    StopLoading();
  }
}

TStretchPlan TVeloraForm::StretchPlan() const {
  const TBoardLayout& lay = screen_->Layout;
  TStretchPlan plan;
  const auto size = [](const TRect& r) { return TSize{std::max(r.Width(), 0), std::max(r.Height(), 0)}; };
  plan.Sizes[txBoard] = size(lay.BoardRect);
  plan.Sizes[txMenu] = size(lay.HandRect);
  // Points, pieces on the board and the carried piece: the point square.
  const int side = (lay.PointSize / 2) * 2;
  for (int p : {txPoint, txPointActive, txWhite, txBlack}) plan.Sizes[static_cast<std::size_t>(p)] = {side, side};
  plan.SlotSizes = {TSize{lay.SlotSize, lay.SlotSize}, TSize{lay.SlotSize, lay.SlotSize}};
  plan.Sizes[txButtonMore] = plan.Sizes[txButtonLess] = size(lay.ButtonRects[0]);
  plan.Sizes[txButtonReload] = size(lay.ButtonRects[1]);
  plan.Sizes[txButtonSettings] = size(lay.ButtonRects[2]);
  plan.Sizes[txButtonAbout] = size(lay.ButtonRects[3]);
  plan.Client = {ClientWidth(), ClientHeight()};
  return plan;
}

void TVeloraForm::StartupLoadFailed() {
  if (startupAttempt_ == 0) {
    startupAttempt_ = 1;
    MakeError(texts::TextureErrorTitle, texts::TextureFallbackText);
    Settings.TexturesFolder = DefaultTexturesFolder;
    try {
      BeginLoadAssets(Settings.TexturesFolder);
      return;
    } catch (const std::exception&) {
    }
  }
  MakeError(texts::TextureErrorTitle, texts::TextureFatalText);
  // The program ends (before the window shows, when the files were missing
  // or damaged); nothing is written.
  ending_ = true;
  Application->SetShowMainForm(false);
  Application->Terminate();
}

void TVeloraForm::PlaySfx(const std::wstring& name) {
  if (!Settings.SoundsEnabled) return;
  const std::wstring path = Settings.TexturesFolder + L"\\" + name;
  if (TPlaySound play = SoundPlayer()) play(path.c_str(), nullptr, SND_ASYNC);
}

// ---------------------------------------------------------------- drawing

void TVeloraForm::RedrawAll() {
  // The hand panel and the points are drawn anew; the board's picture is
  // kept while its size, the pictures and the debug outlines stay the same.
  handValid_ = false;
  boardValid_ = false;
  screen_->RedrawAll();
  DamageWholeBoardArea();
}

void TVeloraForm::ForgetLayers() {
  handValid_ = false;
  baseValid_ = false;
  boardValid_ = false;
  overlays_.clear();
  barShade_.SetSize(0, 0);
}

void TVeloraForm::RenderHand() {
  const TVeloraScreen& s = *screen_;
  const TBoardLayout& lay = s.Layout;
  if (!boardAreaReady_) {
    handValid_ = false;
    return;
  }
  // Rendered only when something it shows changed.
  const THandLook look = HandLook(s);
  if (handValid_ && look == handLook_ && handLookVersion_ == texturesVersion_ && handDebug_ == debugMode_) return;
  handValid_ = true;
  handLook_ = look;
  handLookVersion_ = texturesVersion_;
  handDebug_ = debugMode_;
  ++handVersion_;

  PrepareKeyed(handBitmap_, lay.HandRect.Width(), lay.HandRect.Height(), HandKeyColor, scaled_[txMenu],
               textureSet_[txMenu].get());
  if (!handBitmap_.Empty()) {
    TCanvas& c = *handBitmap_.Canvas();
    const int n = s.HandPieceCount();
    const int piece = s.Game.HandPlayer == PlayerWhite ? txWhite : txBlack;
    TScaledPicture& scaled = slotPieces_[piece == txWhite ? 0 : 1];
    for (int k = 1; k <= std::min(n, HandSlotCount); ++k) {
      if (s.SlotCarried(k)) continue;
      const TRect r = lay.SlotRect(k);
      if (s.Game.HandPlayer == PlayerWhite || s.Game.HandPlayer == PlayerBlack)
        c.Draw(r.Left, r.Top, &scaled.Get(textureSet_[piece].get(), r.Width(), r.Height()));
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
  FlushOverlays();
}

TVeloraForm::TBaseLook TVeloraForm::CurrentBaseLook() const {
  const TVeloraScreen& s = *screen_;
  TBaseLook look;
  look.Size = {std::max(s.Layout.BoardRect.Width(), 0), std::max(s.Layout.BoardRect.Height(), 0)};
  look.Textures = texturesVersion_;
  look.Debug = debugMode_;
  // The outlines follow the rings, which only the debug overlay shows here.
  if (debugMode_)
    for (int r = 1; r <= 3; ++r) look.Rings[static_cast<std::size_t>(r - 1)] = s.Game.Rings[r].Bounds;
  return look;
}

void TVeloraForm::RenderBoardBase() {
  const TVeloraScreen& s = *screen_;
  const TRect board = s.Layout.BoardRect;
  baseLook_ = CurrentBaseLook();
  baseValid_ = true;

  PrepareKeyed(boardBase_, board.Width(), board.Height(), BoardKeyColor, scaled_[txBoard],
               textureSet_[txBoard].get());
  if (boardBase_.Empty() || !debugMode_) return;
  TCanvas& c = *boardBase_.Canvas();
  c.Brush()->SetStyle(TBrushStyle::bsClear);
  c.Pen()->SetColor(RGBColor(0, 255, 0));
  c.Pen()->SetWidth(1);
  for (int r = 1; r <= 3; ++r) c.Rectangle(OffsetRect(s.Game.Rings[r].Bounds, -board.Left, -board.Top));
}

const TBitmap& TVeloraForm::PointOverlay(int width, int height, TColor color) {
  for (const TOverlayBitmap& o : overlays_)
    if (o.Width == width && o.Height == height && o.Color == color) return *o.Bitmap;
  if (overlays_.size() >= 16) overlays_.clear();
  // The ellipse drawn on a transparent bitmap is the very layer the drawing
  // helper blends; blending this copy gives the same pixels.
  auto bitmap = std::make_unique<TBitmap>();
  kes::CreateAlphaBitmap(*bitmap, width, height);
  if (width > 0 && height > 0) OverlayEllipse(*bitmap->Canvas(), {0, 0, width, height}, color, OverlayAlpha);
  overlays_.push_back({width, height, color, std::move(bitmap)});
  return *overlays_.back().Bitmap;
}

void TVeloraForm::DrawPoint(TCanvas& c, const TPointLook& look, int dx, int dy) {
  if (look.Picture < 0) return;
  const TRect q = OffsetRect(look.Square, dx, dy);
  const auto index = static_cast<std::size_t>(look.Picture);
  c.Draw(q.Left, q.Top, &scaled_[index].Get(textureSet_[index].get(), q.Width(), q.Height()));
  if (look.HoverOverlay) c.Draw(q.Left, q.Top, &PointOverlay(q.Width(), q.Height(), HoverOverlayColor));
  if (look.Highlight) c.Draw(q.Left, q.Top, &PointOverlay(q.Width(), q.Height(), look.HighlightColor));
}

void TVeloraForm::ComposeBoardRegion(const TRect& region) {
  // The region is drawn as the whole bitmap would be: the board's picture,
  // then every point that reaches into it, in order (falling pieces may
  // cover other points).
  const TRect bounds{0, 0, boardBitmap_.Width(), boardBitmap_.Height()};
  const TPointLook* only = nullptr;
  int meeting = 0;
  for (const TPointLook& look : boardLooks_) {
    if (!RectsMeet(look.Square, region)) continue;
    ++meeting;
    only = &look;
  }
  HDC board = boardBitmap_.Canvas()->Handle();
  HDC base = boardBase_.Canvas()->Handle();
  if (meeting == 0 || (meeting == 1 && IntersectRects(only->Square, bounds) == IntersectRects(only->Square, region))) {
    // Nothing but this point reaches into the region, and it stays inside:
    // drawn in place.
    ::BitBlt(board, region.Left, region.Top, region.Width(), region.Height(), base, region.Left, region.Top, SRCCOPY);
    if (only != nullptr) DrawPoint(*boardBitmap_.Canvas(), *only, 0, 0);
    return;
  }
  // Else a bitmap of the region's size clips the drawing.
  SizeOpaque32(patch_, region.Width(), region.Height());
  HDC patch = patch_.Canvas()->Handle();
  ::BitBlt(patch, 0, 0, region.Width(), region.Height(), base, region.Left, region.Top, SRCCOPY);
  for (const TPointLook& look : boardLooks_)
    if (RectsMeet(look.Square, region)) DrawPoint(*patch_.Canvas(), look, -region.Left, -region.Top);
  ::BitBlt(board, region.Left, region.Top, region.Width(), region.Height(), patch, 0, 0, SRCCOPY);
}

void TVeloraForm::RenderBoard() {
  const TVeloraScreen& s = *screen_;
  const TRect board = s.Layout.BoardRect;
  if (!boardAreaReady_) {
    boardValid_ = false;
    return;
  }
  const int width = std::max(board.Width(), 0);
  const int height = std::max(board.Height(), 0);
  if (!baseValid_ || CurrentBaseLook() != baseLook_) {
    RenderBoardBase();
    boardValid_ = false;
  }
  const TPointLooks looks = PointLooks(s);
  if (!boardValid_ || boardBitmap_.Width() != width || boardBitmap_.Height() != height) {
    SizeOpaque32(boardBitmap_, width, height);
    boardBitmap_.SetTransparentColor(BoardKeyColor);
    boardBitmap_.SetTransparent(boardBase_.Transparent());
    boardLooks_ = looks;
    boardValid_ = true;
    if (!boardBitmap_.Empty()) {
      ::BitBlt(boardBitmap_.Canvas()->Handle(), 0, 0, width, height, boardBase_.Canvas()->Handle(), 0, 0, SRCCOPY);
      for (const TPointLook& look : boardLooks_) DrawPoint(*boardBitmap_.Canvas(), look, 0, 0);
    }
    DamageBoardArea({board});
  } else {
    // Only the squares of the points whose look changed.
    const std::vector<TRect> regions = ChangedSquares(boardLooks_, looks);
    boardLooks_ = looks;
    std::vector<TRect> damage;
    for (const TRect& r : regions) {
      const TRect q = IntersectRects(r, {0, 0, width, height});
      if (q.IsEmpty()) continue;
      ComposeBoardRegion(q);
      damage.push_back(OffsetRect(q, board.Left, board.Top));
    }
    DamageBoardArea(std::move(damage));
  }
  FlushOverlays();
}

TSize TVeloraForm::RenderNotification() {
  const TVeloraScreen& s = *screen_;
  ++notificationVersion_;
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
  if (!backdrop_) backdrop_ = std::make_unique<TBitmap>();
  if (backdropValid_ && backdrop_->Width() == w && backdrop_->Height() == h) return *backdrop_;
  // Until background.png is there, the backdrop is the black placeholder,
  // which fills the client area with black as it is.
  DrawBackdrop(*backdrop_, backgroundLoaded_ ? backgroundPicture_->Graphic() : nullptr, w, h);
  backdropValid_ = true;
  return *backdrop_;
}

void TVeloraForm::BackgroundPaint(TObject*) {
  TCanvas& c = *Background->Canvas();
  const TRect clip = c.ClipRect();
  // Where the board area's opaque bitmaps lie, the backdrop would be painted
  // over at once: it is left out there.
  TRect covered[2];
  int count = 0;
  if (boardAreaReady_) {
    const TVeloraScreen& s = *screen_;
    const TRect area = DrawBox->BoundsRect();
    const auto opaque = [&](const TBitmap& b, TPoint at) {
      if (b.Empty() || b.Transparent()) return;
      const TRect r = IntersectRects(OffsetRect(RectAt(at, b.Width(), b.Height()), area.Left, area.Top), area);
      if (r.IsEmpty()) return;
      // A clip inside the bitmap: nothing of the backdrop shows.
      if (IntersectRects(r, clip) == clip) count = -1;
      if (count >= 0) covered[count++] = r;
    };
    opaque(handBitmap_, {s.Layout.HandRect.Left + s.Slide.Offset, s.Layout.HandRect.Top});
    if (count >= 0) opaque(boardBitmap_, s.Layout.BoardRect.TopLeft());
  }
  if (count < 0) return;
  HDC dc = c.Handle();
  const int saved = ::SaveDC(dc);
  for (int i = 0; i < count; ++i) ::ExcludeClipRect(dc, covered[i].Left, covered[i].Top, covered[i].Right, covered[i].Bottom);
  if (!backgroundLoaded_) {
    // The black placeholder: nothing to place.
    const RECT rc{clip.Left, clip.Top, clip.Right, clip.Bottom};
    ::FillRect(dc, &rc, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  } else {
    TBitmap& b = const_cast<TBitmap&>(Backdrop());
    ::BitBlt(dc, clip.Left, clip.Top, clip.Width(), clip.Height(), b.Canvas()->Handle(), clip.Left, clip.Top, SRCCOPY);
  }
  ::RestoreDC(dc, saved);
}

void TVeloraForm::TopMenuDrawPaint(TObject*) {
  // The bar shows the backdrop behind it (darkened by Image1 above).
  TCanvas& c = *TopMenuDraw->Canvas();
  const TRect clip = c.ClipRect();
  if (!backgroundLoaded_) {
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(clBlack);
    c.FillRect(clip);
    return;
  }
  TBitmap& b = const_cast<TBitmap&>(Backdrop());
  const TPoint origin = TopMenuDraw->ClientToParent({0, 0}, this);
  c.CopyRect(clip, *b.Canvas(), OffsetRect(clip, origin.X, origin.Y));
}

void TVeloraForm::Image1Paint(TObject*) {
  // The darkening layer is drawn once per size (the bar is painted again for
  // each of its panels that shows it through), then only its part in the
  // clipping rectangle is blended.
  TCanvas& c = *Image1->Canvas();
  const int w = Image1->Width();
  const int h = Image1->Height();
  if (w <= 0 || h <= 0) return;
  if (barShade_.Width() != w || barShade_.Height() != h) {
    kes::CreateAlphaBitmap(barShade_, w, h);
    kes::GDIRectangle(*barShade_.Canvas(), {0, 0, w, h}, clBlack, 200, true);
  }
  const TRect part = IntersectRects(c.ClipRect(), {0, 0, w, h});
  if (part.IsEmpty()) return;
  c.Changing();
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ::GdiAlphaBlend(c.Handle(), part.Left, part.Top, part.Width(), part.Height(), barShade_.Canvas()->Handle(), part.Left,
                  part.Top, part.Width(), part.Height(), blend);
  c.Changed();
}

void TVeloraForm::DrawBoxPaint(TObject*) { PaintBoardArea(*DrawBox->Canvas()); }

void TVeloraForm::PaintBoardArea(TCanvas& c) {
  const TVeloraScreen& s = *screen_;
  const TBoardLayout& lay = s.Layout;
  const TRect clip = c.ClipRect();
  if (boardAreaReady_) {
    if (!handBitmap_.Empty()) DrawBitmapPart(c, handBitmap_, lay.HandRect.Left + s.Slide.Offset, lay.HandRect.Top, clip);
    if (!boardBitmap_.Empty()) DrawBitmapPart(c, boardBitmap_, lay.BoardRect.Left, lay.BoardRect.Top, clip);
  }
  // Drawn over the bitmaps, or the board would hide its own outline.
  if (debugMode_) DrawDebugOverlay(c);
  if (s.CarriesPiece()) {
    const TRect r = s.CarriedPieceRect();
    const int piece = s.Game.HeldPiece == CellBlack ? txBlack : txWhite;
    if (!r.IsEmpty() && RectsMeet(r, clip)) {
      TBitmap& b = const_cast<TBitmap&>(scaled_[piece].Get(textureSet_[piece].get(), r.Width(), r.Height()));
      BlendBitmapPart(c, b, r.Left, r.Top, clip, 255);
    }
  }
  if (s.Notification.Visible() && !notificationBitmap_.Empty())
    BlendBitmapPart(c, notificationBitmap_, s.NotificationRect.Left, s.NotificationRect.Top, clip,
                    s.Notification.Opacity());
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
    // A picture still being decoded draws nothing yet.
    if (!textureSet_[pic]->Empty())
      c.Draw(r.Left, r.Top, &scaled_[pic].Get(textureSet_[pic].get(), r.Width(), r.Height()));
    if (i == 0) {
      const std::uint8_t o = MenuLessOpacity(s.Menu.Progress);
      if (o > 0 && !textureSet_[txButtonLess]->Empty())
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

void TVeloraForm::InvalidateBoardArea() { FlushOverlays(); }

void TVeloraForm::RepaintBoardArea() {
  FlushOverlays();
  if (HandleAllocated() && IsWindowVisible(Handle())) ::UpdateWindow(Handle());
}

void TVeloraForm::FlushOverlays() {
  TOverlayLook now = OverlayLook(*screen_, notificationBitmap_.Width(), notificationBitmap_.Height());
  now.HandVersion = handVersion_;
  now.NotificationVersion = notificationVersion_;
  const std::vector<TRect> rects = OverlayDamage(shown_, now);
  shown_ = now;
  // The debug line follows the whole game's state: all of it is repainted.
  if (debugMode_) {
    DamageWholeBoardArea();
    return;
  }
  DamageBoardArea(rects);
}

void TVeloraForm::DamageWholeBoardArea() { DamageBoardArea({TRect{0, 0, DrawBox->Width(), DrawBox->Height()}}); }

void TVeloraForm::DamageBoardArea(std::vector<TRect> rects) {
  const TRect area{0, 0, DrawBox->Width(), DrawBox->Height()};
  for (TRect& r : rects) r = IntersectRects(r, area);
  rects = MergeDamage(std::move(rects));
  const bool shown = HandleAllocated() && IsWindowVisible(Handle());
  for (const TRect& r : rects) {
    if (OnBoardAreaDamage) OnBoardAreaDamage(r);
    if (!shown) continue;
    const TRect onForm = OffsetRect(r, DrawBox->Left(), DrawBox->Top());
    // The window paints the bounding box of all it was asked to repaint:
    // an area far from the one already waiting is painted apart, now.
    RECT waiting;
    if (::GetUpdateRect(Handle(), &waiting, FALSE)) {
      const TRect w{waiting.left, waiting.top, waiting.right, waiting.bottom};
      if (RectArea(UnionRects(w, onForm)) > 2 * (RectArea(w) + RectArea(onForm)) + 16384) ::UpdateWindow(Handle());
    }
    InvalidateRect(onForm);
  }
}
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
  RepaintBoardArea();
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
