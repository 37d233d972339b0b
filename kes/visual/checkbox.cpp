#include "kes/visual/checkbox.h"

#include <algorithm>

#include "kes/graphics.h"
#include "kes/types.h"

namespace kes {

using desktop::ColorToRGB;
using desktop::Round;
using desktop::TBitmap;
using desktop::TCanvas;

namespace {

// What the active style paints for a colour (the system's look keeps it).
TColor StyleColor(TColor color) { return color; }

TColor Hex(unsigned rgb) { return desktop::RGBColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

struct FlagScope {
  bool& flag;
  bool saved;
  explicit FlagScope(bool& f) : flag(f), saved(f) { flag = true; }
  ~FlagScope() { flag = saved; }
};

}  // namespace

// ---------------------------------------------------------------- sub-objects

const desktop::TClassInfo& CCheckBoxPart::StaticClassInfo() {
  static const desktop::TClassInfo info =
      desktop::DefineClass<CCheckBoxPart, TMPersistent>(L"CCheckBoxPart", [](auto&) {});
  return info;
}

const desktop::TClassInfo& CCheckBoxOptions::StaticClassInfo() {
  static const desktop::TClassInfo info = desktop::DefineClass<CCheckBoxOptions, CCheckBoxPart>(L"CCheckBoxOptions", [](auto& p) {
    p.template Enum<CCheckBoxDrawMode>(L"DrawStyle", &CCheckBoxOptions::DrawStyle, &CCheckBoxOptions::SetDrawStyle,
                                       CCheckBoxDrawMode::cdmFluent);
    p.Integer(L"Roundness", &CCheckBoxOptions::Roundness, &CCheckBoxOptions::SetRoundness, 5);
    p.Integer(L"Width", &CCheckBoxOptions::Width, &CCheckBoxOptions::SetWidth, 3);
  });
  return info;
}

const desktop::TClassInfo& CCheckBoxAnimation::StaticClassInfo() {
  static const desktop::TClassInfo info = desktop::DefineClass<CCheckBoxAnimation, CCheckBoxPart>(L"CCheckBoxAnimation", [](auto& p) {
    p.Boolean(L"Enable", &CCheckBoxAnimation::Enable, &CCheckBoxAnimation::SetEnable, true);
    p.Integer(L"Interval", &CCheckBoxAnimation::Interval, &CCheckBoxAnimation::SetInterval, 1);
    p.Integer(L"Step", &CCheckBoxAnimation::Step, &CCheckBoxAnimation::SetStep, 4);
  });
  return info;
}

const desktop::TClassInfo& CCheckBoxColor::StaticClassInfo() {
  static const desktop::TClassInfo info = desktop::DefineClass<CCheckBoxColor, CCheckBoxPart>(L"CCheckBoxColor", [](auto& p) {
    p.Boolean(L"AutomaticFontColor", &CCheckBoxColor::AutomaticFontColor, &CCheckBoxColor::SetAutomaticFontColor, true);
    p.Color(L"CheckIndicator", &CCheckBoxColor::CheckIndicator, &CCheckBoxColor::SetCheckIndicator, 0xFFFFFFu);
    p.Color(L"Checked", &CCheckBoxColor::Checked, &CCheckBoxColor::SetChecked, 0xC57517u);
    p.Color(L"Down", &CCheckBoxColor::Down, &CCheckBoxColor::SetDown, 0xE5E5E1u);
    p.Color(L"Enter", &CCheckBoxColor::Enter, &CCheckBoxColor::SetEnter, 0xEEEEE9u);
    p.Color(L"Leave", &CCheckBoxColor::Leave, &CCheckBoxColor::SetLeave, 0xF7F7F2u);
    p.Boolean(L"TransparentCenter", &CCheckBoxColor::TransparentCenter, &CCheckBoxColor::SetTransparentCenter, true);
  });
  return info;
}

const desktop::TClassInfo& CCheckBoxBorderColor::StaticClassInfo() {
  static const desktop::TClassInfo info = desktop::DefineClass<CCheckBoxBorderColor, CCheckBoxPart>(L"CCheckBoxBorderColor", [](auto& p) {
    p.Color(L"Checked", &CCheckBoxBorderColor::Checked, &CCheckBoxBorderColor::SetChecked, 0xC57517u);
    p.Color(L"Down", &CCheckBoxBorderColor::Down, &CCheckBoxBorderColor::SetDown, 0xBDBDB9u);
    p.Color(L"Enter", &CCheckBoxBorderColor::Enter, &CCheckBoxBorderColor::SetEnter, 0x898986u);
    p.Color(L"Leave", &CCheckBoxBorderColor::Leave, &CCheckBoxBorderColor::SetLeave, 0x898986u);
  });
  return info;
}

const desktop::TClassInfo& CCheckBoxSize::StaticClassInfo() {
  static const desktop::TClassInfo info = desktop::DefineClass<CCheckBoxSize, CCheckBoxPart>(L"CCheckBoxSize", [](auto& p) {
    p.Boolean(L"EnableProportional", &CCheckBoxSize::EnableProportional, &CCheckBoxSize::SetEnableProportional, true);
    p.Integer(L"Horizontal", &CCheckBoxSize::Horizontal, &CCheckBoxSize::SetHorizontal, 16);
    p.Integer(L"Vertical", &CCheckBoxSize::Vertical, &CCheckBoxSize::SetVertical, 16);
  });
  return info;
}

void CCheckBoxSize::SetEnableProportional(bool v) {
  proportional_ = v;
  MakeProportional();
}

void CCheckBoxSize::MakeProportional() {
  if (!proportional_) return;
  const int larger = std::max(horizontal_, vertical_);
  horizontal_ = larger;
  vertical_ = larger;
}

const desktop::TClassInfo& CCheckBoxPreset::StaticClassInfo() {
  static const desktop::TClassInfo info = desktop::DefineClass<CCheckBoxPreset, CCheckBoxPart>(L"CCheckBoxPreset", [](auto& p) {
    p.Color(L"Color", &CCheckBoxPreset::Color, &CCheckBoxPreset::SetColor, 0xC57517u);
    p.template Enum<CCheckBoxPresets>(L"Kind", &CCheckBoxPreset::Kind, &CCheckBoxPreset::SetKind,
                                      CCheckBoxPresets::ccpNone);
    p.Boolean(L"PenColorAuto", &CCheckBoxPreset::PenColorAuto, &CCheckBoxPreset::SetPenColorAuto, true);
  });
  return info;
}

// ---------------------------------------------------------------- CCheckBox

const desktop::TClassInfo& CCheckBox::StaticClassInfo() {
  static const desktop::TClassInfo info = desktop::DefineClass<CCheckBox, desktop::TCustomControl>(L"CCheckBox", [](auto& p) {
    using desktop::TAlignment;
    p.template Enum<CAccentColor>(L"AccentColor", &CCheckBox::AccentColor, &CCheckBox::SetAccentColor,
                                  CAccentColor::AccentAdjust);
    p.template Enum<TAlignment>(L"Allignment", &CCheckBox::Allignment, &CCheckBox::SetAllignment,
                                TAlignment::taLeftJustify);
    p.Boolean(L"AllowGrayed", &CCheckBox::AllowGrayed, &CCheckBox::SetAllowGrayed, false);
    p.Object(L"Animation", &CCheckBox::Animation, &CCheckBox::SetAnimation);
    p.String(L"Author", [](const CCheckBox& c) { return c.Author(); });
    p.Object(L"BoxSize", &CCheckBox::BoxSize, &CCheckBox::SetBoxSize);
    p.Boolean(L"Checked", &CCheckBox::Checked, &CCheckBox::SetChecked, false);
    p.Object(L"Colors", &CCheckBox::Colors, &CCheckBox::SetColors);
    p.Object(L"ColorsBorder", &CCheckBox::ColorsBorder, &CCheckBox::SetColorsBorder);
    p.Object(L"Options", &CCheckBox::Options, &CCheckBox::SetOptions);
    p.Object(L"Presets", &CCheckBox::Presets, &CCheckBox::SetPresets);
    p.String(L"Site", [](const CCheckBox& c) { return c.Site(); });
    p.template Enum<TCheckBoxState>(L"State", &CCheckBox::State, &CCheckBox::SetState, TCheckBoxState::cbUnchecked);
    p.Boolean(L"TabStop", &CCheckBox::TabStop, &CCheckBox::SetTabStop, true);
    p.String(L"Text", &CCheckBox::Text, &CCheckBox::SetText, std::wstring(L"Checkbox"));
    p.Boolean(L"TrueTransparency", &CCheckBox::TrueTransparency, &CCheckBox::SetTrueTransparency, true);
    p.String(L"Version", [](const CCheckBox& c) { return c.Version(); });
    p.Event(L"OnChange");
  });
  return info;
}

CCheckBox::CCheckBox(desktop::TComponent* owner)
    : TCustomControl(owner),
      options_(std::make_unique<CCheckBoxOptions>(this)),
      animation_(std::make_unique<CCheckBoxAnimation>(this)),
      colors_(std::make_unique<CCheckBoxColor>(this)),
      colorsBorder_(std::make_unique<CCheckBoxBorderColor>(this)),
      boxSize_(std::make_unique<CCheckBoxSize>(this)),
      presets_(std::make_unique<CCheckBoxPreset>(this)),
      timer_(std::make_unique<desktop::TTimer>(nullptr)) {
  timer_->SetEnabled(false);
  timer_->SetInterval(1);
  timer_->OnTimer = [this](desktop::TObject*) { AnimTick(); };
  previousBrush_ = ColorToRGB(StyleColor(Color()));
  SetText(L"Checkbox");
  SetTabStop(true);
  SetParentBackground(true);
  UpdateAccentColors();
  SetBounds(Left(), Top(), 125, 35);
}

CCheckBox::~CCheckBox() {
  destroying_ = true;
  Destroying();
  timer_->SetEnabled(false);
  timer_.reset();
}

// ------------------------------------------------------------ setters

void CCheckBox::SetAllignment(desktop::TAlignment v) {
  alignment_ = v;
  Invalidate();
}

void CCheckBox::SetChecked(bool v) {
  checked_ = v;
  state_ = v ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked;
  Redraw();
}

void CCheckBox::SetState(TCheckBoxState v) {
  ChangeState(true, v, false);
  Redraw();
}

void CCheckBox::SetAccentColor(CAccentColor v) {
  accent_ = v;
  if (v != CAccentColor::None) UpdateAccentColors();
  Redraw();
}

void CCheckBox::SetTrueTransparency(bool v) {
  if (v == trueTransparency_) return;
  trueTransparency_ = v;
  // The parent's background is painted under the control only while it is
  // needed.
  SetParentBackground(v);
  background_.reset();
  Invalidate();
}

void CCheckBox::SetOptions(const CCheckBoxOptions* v) {
  options_->Assign(v);
  Redraw();
}

void CCheckBox::SetColors(const CCheckBoxColor* v) {
  colors_->Assign(v);
  Redraw();
}

void CCheckBox::SetColorsBorder(const CCheckBoxBorderColor* v) {
  colorsBorder_->Assign(v);
  Redraw();
}

void CCheckBox::SetBoxSize(const CCheckBoxSize* v) {
  boxSize_->Assign(v);
  Redraw();
}

// ------------------------------------------------------------ state

void CCheckBox::ChangeState(bool explicitValue, TCheckBoxState value, bool animate) {
  state_ = explicitValue ? value : NextCheckState(state_, allowGrayed_);
  checked_ = state_ == TCheckBoxState::cbChecked;
  if (!IsLoading() && OnChange) OnChange(this, state_);
  if (animate) StartCheckAnimation();
  Redraw();
}

void CCheckBox::StartCheckAnimation() {
  if (!animation_->Enable()) {
    progress_ = 100;
    return;
  }
  progress_ = 0;
  Redraw();
  timer_->SetInterval(std::max(animation_->Interval(), 1));
  timer_->SetEnabled(true);
}

void CCheckBox::AnimTick() {
  // A step below 1 would never finish.
  progress_ += std::max(animation_->Step(), 1);
  if (progress_ >= 100) {
    progress_ = 100;
    timer_->SetEnabled(false);
  }
  Redraw();
}

bool CCheckBox::AnimationRunning() const { return timer_ && timer_->Enabled(); }

void CCheckBox::UpdateAccentColors() {
  if (accent_ == CAccentColor::None) return;
  const TColor accent = GetAccentColor(accent_);
  colors_->SetChecked(accent);
  colorsBorder_->SetChecked(accent);
}

void CCheckBox::ApplyPreset(CCheckBoxPresets kind) {
  presets_->SetKind(kind);
  if (kind == CCheckBoxPresets::ccpNone) return;
  const bool wasPainting = painting_;
  painting_ = true;  // the font changes below must not paint
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{painting_, wasPainting};

  if (presets_->PenColorAuto()) {
    colors_->SetChecked(presets_->Color());
    colors_->SetCheckIndicator(0xFFFFFF);
    colors_->SetDown(Hex(0xE1E5E5));
    colors_->SetEnter(Hex(0xE9EEEE));
    colors_->SetLeave(Hex(0xF2F7F7));
    colorsBorder_->SetChecked(presets_->Color());
    colorsBorder_->SetDown(Hex(0xB9BDBD));
    colorsBorder_->SetEnter(Hex(0x868989));
    colorsBorder_->SetLeave(Hex(0x868989));
  }
  animation_->SetStep(4);
  animation_->SetEnable(true);
  animation_->SetInterval(1);
  boxSize_->SetEnableProportional(true);
  Font()->SetName(L"Segoe UI");
  colors_->SetTransparentCenter(true);
  colors_->SetAutomaticFontColor(true);
  struct Look {
    int box, fontSize, roundness, width;
    CCheckBoxDrawMode style;
  };
  Look look{16, 10, 5, 3, CCheckBoxDrawMode::cdmFluent};
  switch (kind) {
    case CCheckBoxPresets::ccpNone:
    case CCheckBoxPresets::ccpDefault:
      break;
    case CCheckBoxPresets::ccpFluent:
      look = {20, 12, 6, 3, CCheckBoxDrawMode::cdmFluent};
      break;
    case CCheckBoxPresets::ccpMetro:
      look = {20, 10, 0, 3, CCheckBoxDrawMode::cdmSharp};
      break;
    case CCheckBoxPresets::ccpWin32:
      look = {16, 8, 2, 1, CCheckBoxDrawMode::cdmWin32};
      break;
  }
  boxSize_->SetHorizontal(look.box);
  boxSize_->SetVertical(look.box);
  Font()->SetSize(look.fontSize);
  options_->SetRoundness(look.roundness);
  options_->SetWidth(look.width);
  options_->SetDrawStyle(look.style);
}

// ------------------------------------------------------------ input

void CCheckBox::SetInteraction(CCheckBoxState v) {
  interaction_ = v;
  Redraw();
}

void CCheckBox::Click() {
  ChangeState(false, state_, true);
  TCustomControl::Click();
}

void CCheckBox::KeyPress(wchar_t& key) {
  TCustomControl::KeyPress(key);
  if (key == L'\r' || key == L' ') ChangeState(false, state_, true);
}

void CCheckBox::MouseEnter() {
  TCustomControl::MouseEnter();
  SetInteraction(CCheckBoxState::csEnter);
}

void CCheckBox::MouseLeave() {
  TCustomControl::MouseLeave();
  SetInteraction(CCheckBoxState::csLeave);
}

void CCheckBox::DoEnter() {
  TCustomControl::DoEnter();
  SetInteraction(CCheckBoxState::csEnter);
}

void CCheckBox::DoExit() {
  TCustomControl::DoExit();
  SetInteraction(CCheckBoxState::csLeave);
}

void CCheckBox::MouseDown(desktop::TMouseButton button, desktop::TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  if (!CanFocus()) throw desktop::EOSError(L"The check box cannot take the focus", ERROR_INVALID_WINDOW_HANDLE);
  SetFocus();
  if (!Focused()) throw desktop::EOSError(L"The check box could not take the focus", GetLastError());
  SetInteraction(CCheckBoxState::csDown);
}

void CCheckBox::MouseUp(desktop::TMouseButton button, desktop::TShiftState shift, int x, int y) {
  TCustomControl::MouseUp(button, shift, x, y);
  SetInteraction(CCheckBoxState::csEnter);
}

void CCheckBox::SetBoundsCore(int left, int top, int width, int height, bool fromLayout) {
  const desktop::TRect old = BoundsRect();
  TCustomControl::SetBoundsCore(left, top, width, height, fromLayout);
  // Elsewhere the background beneath is another one.
  if (BoundsRect() != old) background_.reset();
}

void CCheckBox::Invalidate() {
  if (painting_) return;
  TCustomControl::Invalidate();
  UpdateAccentColors();
  Redraw();
  boxSize_->MakeProportional();
}

// ------------------------------------------------------------ painting

TCheckBoxPlacement CCheckBox::Placement(TCanvas& canvas) {
  canvas.Font()->Assign(Font());
  const int textWidth = Text().empty() ? 0 : canvas.TextWidth(Text());
  return PlaceCheckBox(Width(), Height(), boxSize_->Horizontal(), boxSize_->Vertical(), options_->Width(),
                       alignment_, textWidth, Font()->Size());
}

TRect CCheckBox::BoxRect() {
  TBitmap probe(1, 1, desktop::TPixelFormat::pf24bit);
  return Placement(*probe.Canvas()).Box;
}

void CCheckBox::Redraw() {
  if (painting_ || destroying_ || IsDestroying() || !HandleAllocated() || !Parent()) return;
  if (trueTransparency_ && (!background_ || background_->Width() != Width() || background_->Height() != Height())) {
    // Nothing of the parent's background is known yet: paint the whole
    // control through the window's own painting, now.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return;
  }
  Render(*Canvas(), false);
}

void CCheckBox::Paint() { Render(*Canvas(), true); }

void CCheckBox::Render(TCanvas& target, bool fromPaint) {
  if (painting_ || destroying_ || IsDestroying()) return;
  FlagScope paintingScope(painting_);

  UpdateAccentColors();
  ApplyPreset(presets_->Kind());

  const int W = Width();
  const int H = Height();
  if (W <= 0 || H <= 0) return;
  TBitmap bitmap(W, H, desktop::TPixelFormat::pf24bit);
  TCanvas& c = *bitmap.Canvas();
  const TCheckBoxPlacement place = Placement(c);
  const TRect box = place.Box;
  const int BH = boxSize_->Vertical();

  const TColor background = ColorToRGB(StyleColor(Color()));
  c.Brush()->SetColor(background);
  c.FillRect({0, 0, W, H});

  // Box colours: by interaction, then by check state, blended from the
  // colours the box had before the change while the indicator grows.
  TColor pen = colorsBorder_->Leave();
  TColor brush = colors_->Leave();
  if (interaction_ == CCheckBoxState::csEnter) {
    pen = colorsBorder_->Enter();
    brush = colors_->Enter();
  } else if (interaction_ == CCheckBoxState::csDown) {
    pen = colorsBorder_->Down();
    brush = colors_->Down();
  }
  if (colors_->TransparentCenter()) brush = background;
  if (state_ != TCheckBoxState::cbUnchecked) {
    pen = colorsBorder_->Checked();
    brush = colors_->Checked();
    if (interaction_ == CCheckBoxState::csEnter) {
      pen = ChangeColorLight(pen, -15);
      brush = ChangeColorLight(brush, -15);
    }
  }
  pen = ColorToRGB(pen);
  brush = ColorToRGB(brush);
  if (progress_ == 100) {
    previousPen_ = pen;
    previousBrush_ = brush;
  }
  pen = BlendColors(previousPen_, pen, progress_);
  brush = BlendColors(previousBrush_, brush, progress_);
  if (!Enabled()) {
    pen = GrayColor(pen);
    brush = GrayColor(brush);
  }

  const int roundness = options_->Roundness();
  c.Pen()->SetStyle(desktop::TPenStyle::psSolid);
  c.Pen()->SetWidth(options_->Width());
  c.Pen()->SetColor(pen);
  c.Brush()->SetColor(brush);
  c.RoundRect(box, roundness, roundness);

  // The caption.
  desktop::TFont font;
  font.Assign(Font());
  if (colors_->AutomaticFontColor()) font.SetColor(StyleColor(font.Color()));
  c.Font()->Assign(&font);
  c.Brush()->SetStyle(desktop::TBrushStyle::bsClear);
  const int textY = box.Top + Round(BH / 2.5) - (Text().empty() ? 0 : c.TextHeight(Text())) / 2;
  if (!Text().empty()) c.TextOut(place.TextX, textY, Text());

  // The indicator.
  const int inset = options_->Width() / 2;
  const TRect indicator{box.Left + inset, box.Top + inset, box.Right - inset, box.Bottom - inset};
  const int penWidth = IndicatorPenWidth(boxSize_->Horizontal(), boxSize_->Vertical());
  const TColor indicatorColor = ColorToRGB(colors_->CheckIndicator());
  for (const TIndicatorShape& s :
       IndicatorShapes(state_, options_->DrawStyle(), progress_, indicator, penWidth)) {
    const TColor color = s.BorderColor ? ColorToRGB(colorsBorder_->Leave()) : indicatorColor;
    c.Pen()->SetWidth(penWidth);
    c.Pen()->SetColor(color);
    if (s.Filled) {
      c.Brush()->SetColor(color);
    } else {
      c.Brush()->SetStyle(desktop::TBrushStyle::bsClear);
    }
    switch (s.Op) {
      case TIndicatorShape::Kind::Line:
        c.MoveTo(s.From.X, s.From.Y);
        c.LineTo(s.To.X, s.To.Y);
        break;
      case TIndicatorShape::Kind::MoveTo:
        c.MoveTo(s.From.X, s.From.Y);
        break;
      case TIndicatorShape::Kind::Rectangle:
        c.Rectangle(s.Rect);
        break;
      case TIndicatorShape::Kind::RoundRect:
        c.RoundRect(s.Rect, s.Corner, s.Corner);
        break;
      case TIndicatorShape::Kind::Ellipse:
        c.Ellipse(s.Rect);
        break;
    }
  }

  if (!trueTransparency_) {
    BitBlt(target.Handle(), 0, 0, W, H, c.Handle(), 0, 0, SRCCOPY);
    return;
  }

  // Only the box goes over the parent's background; the caption is drawn on
  // it directly.
  const TRoundRect round(box, roundness + (roundness > 0 ? 1 : 0));
  auto finish = [&](TCanvas& surface) {
    CopyRoundRect(c, round, surface, round);
    surface.Font()->Assign(&font);
    surface.Brush()->SetStyle(desktop::TBrushStyle::bsClear);
    if (!Text().empty()) surface.TextOut(place.TextX, textY, Text());
  };
  if (fromPaint) {
    // Keep what lies beneath for later immediate paints, when this paint
    // covers the whole control.
    HDC dc = target.Handle();
    RECT clip{};
    GetClipBox(dc, &clip);
    if (clip.left <= 0 && clip.top <= 0 && clip.right >= W && clip.bottom >= H) {
      if (!background_) background_ = std::make_unique<TBitmap>();
      background_->Reset(W, H, desktop::TPixelFormat::pf24bit);
      BitBlt(background_->Canvas()->Handle(), 0, 0, W, H, dc, 0, 0, SRCCOPY);
    }
    finish(target);
    return;
  }
  TBitmap surface(W, H, desktop::TPixelFormat::pf24bit);
  BitBlt(surface.Canvas()->Handle(), 0, 0, W, H, background_->Canvas()->Handle(), 0, 0, SRCCOPY);
  finish(*surface.Canvas());
  BitBlt(target.Handle(), 0, 0, W, H, surface.Canvas()->Handle(), 0, 0, SRCCOPY);
}

}  // namespace kes
