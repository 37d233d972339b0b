#include "kes/visual/checkbox.h"

#include <algorithm>

#include "kes/graphics.h"
#include "kes/types.h"

namespace kes {

using desktop::ColorToRGB;
using desktop::Round;
using desktop::SetProp;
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

CCheckBox* CCheckBoxPart::CheckBox() const { return dynamic_cast<CCheckBox*>(Owner()); }

void CCheckBoxPart::Changed() {
  if (CCheckBox* box = CheckBox()) box->UpdateLook();
}

bool CCheckBoxPart::StoredWithCheckBox(const CCheckBoxPart* part) {
  CCheckBox* box = part ? part->CheckBox() : nullptr;
  if (box) box->Redraw();
  return box != nullptr;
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
  Store(proportional_, v);
  // Setting it on equalises the sizes every time, also when it was on.
  MakeProportional();
}

void CCheckBoxSize::MakeProportional() {
  if (!proportional_) return;
  const int larger = std::max(horizontal_, vertical_);
  Store(horizontal_, larger);
  Store(vertical_, larger);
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
    p.Object(L"BoxSize", &CCheckBox::BoxSize, &CCheckBox::SetBoxSize)
        .Stored([](const CCheckBox& c) { return CCheckBoxPart::StoredWithCheckBox(c.BoxSize()); });
    p.Boolean(L"Checked", &CCheckBox::Checked, &CCheckBox::SetChecked, false);
    p.Object(L"Colors", &CCheckBox::Colors, &CCheckBox::SetColors)
        .Stored([](const CCheckBox& c) { return CCheckBoxPart::StoredWithCheckBox(c.Colors()); });
    p.Object(L"ColorsBorder", &CCheckBox::ColorsBorder, &CCheckBox::SetColorsBorder)
        .Stored([](const CCheckBox& c) { return CCheckBoxPart::StoredWithCheckBox(c.ColorsBorder()); });
    p.Object(L"Options", &CCheckBox::Options, &CCheckBox::SetOptions)
        .Stored([](const CCheckBox& c) { return CCheckBoxPart::StoredWithCheckBox(c.Options()); });
    p.Object(L"Presets", &CCheckBox::Presets, &CCheckBox::SetPresets)
        .Stored([](const CCheckBox& c) { return CCheckBoxPart::StoredWithCheckBox(c.Presets()); });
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
  // A new system accent colour changes the checked colours.
  accentListener_ = AddAccentListener([this] {
    UpdateLook();
    if (HandleAllocated()) TCustomControl::Invalidate();
  });
}

CCheckBox::~CCheckBox() {
  RemoveAccentListener(accentListener_);
  destroying_ = true;
  Destroying();
  timer_->SetEnabled(false);
  timer_.reset();
}

// ------------------------------------------------------------ setters

void CCheckBox::SetAllignment(desktop::TAlignment v) { SetProp(this, alignment_, v); }

void CCheckBox::SetChecked(bool v) {
  const TCheckBoxState state = v ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked;
  const bool changed = SetProp(state_, state);
  if (SetProp(checked_, v) || changed) Redraw();
}

void CCheckBox::SetState(TCheckBoxState v) {
  if (v == state_) return;
  ChangeState(true, v, false);
  Redraw();
}

void CCheckBox::SetAccentColor(CAccentColor v) {
  if (!SetProp(accent_, v)) return;
  UpdateLook();  // takes the accent colour when one is chosen
  Redraw();
}

void CCheckBox::SetTrueTransparency(bool v) {
  if (!SetProp(trueTransparency_, v)) return;
  // The parent's background is painted under the control only while it is
  // needed.
  SetParentBackground(v);
  background_.reset();
  Invalidate();
}

void CCheckBox::SetOptions(const CCheckBoxOptions* v) {
  if (!options_->AssignQuietly(v)) return;
  UpdateLook();
  Redraw();
}

void CCheckBox::SetColors(const CCheckBoxColor* v) {
  if (!colors_->AssignQuietly(v)) return;
  UpdateLook();
  Redraw();
}

void CCheckBox::SetColorsBorder(const CCheckBoxBorderColor* v) {
  if (!colorsBorder_->AssignQuietly(v)) return;
  UpdateLook();
  Redraw();
}

void CCheckBox::SetBoxSize(const CCheckBoxSize* v) {
  if (!boxSize_->AssignQuietly(v)) return;
  UpdateLook();
  Redraw();
}

// ------------------------------------------------------------ state

void CCheckBox::ChangeState(bool explicitValue, TCheckBoxState value, bool animate) {
  // An animation blends from the colours the box shows now, when its
  // indicator is complete (a change during an animation keeps blending from
  // the colours before it).
  if (progress_ == 100) BoxColors(previousPen_, previousBrush_);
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

void CCheckBox::UpdateLook() {
  if (updatingLook_ || destroying_ || IsDestroying()) return;
  // The values set here are the look itself: they neither paint nor start
  // another update.
  FlagScope updating(updatingLook_);
  UpdateAccentColors();
  ApplyPreset(presets_->Kind());
}

void CCheckBox::UpdateAccentColors() {
  if (accent_ == CAccentColor::None) return;
  const TColor accent = GetAccentColor(accent_);
  const bool outside = !updatingLook_;
  {
    FlagScope updating(updatingLook_);
    colors_->SetChecked(accent);
    colorsBorder_->SetChecked(accent);
  }
  // A preset may set these colours again.
  if (outside) UpdateLook();
}

void CCheckBox::ApplyPreset(CCheckBoxPresets kind) {
  // Settings made here are the preset's look: they neither paint nor start
  // another update of the look.
  FlagScope updating(updatingLook_);
  presets_->SetKind(kind);
  if (kind == CCheckBoxPresets::ccpNone) return;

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
  if (SetProp(interaction_, v)) Redraw();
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
  if (painting_ || updatingLook_) return;
  TCustomControl::Invalidate();
  UpdateLook();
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
  if (painting_ || updatingLook_ || destroying_ || IsDestroying() || !HandleAllocated() || !Parent()) return;
  if (trueTransparency_ && (!background_ || background_->Width() != Width() || background_->Height() != Height())) {
    // Nothing of the parent's background is known yet: paint the whole
    // control through the window's own painting, now.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return;
  }
  Render(*Canvas(), false);
}

void CCheckBox::Paint() { Render(*Canvas(), true); }

void CCheckBox::BoxColors(TColor& pen, TColor& brush) const {
  // By interaction, then by check state.
  pen = colorsBorder_->Leave();
  brush = colors_->Leave();
  if (interaction_ == CCheckBoxState::csEnter) {
    pen = colorsBorder_->Enter();
    brush = colors_->Enter();
  } else if (interaction_ == CCheckBoxState::csDown) {
    pen = colorsBorder_->Down();
    brush = colors_->Down();
  }
  if (colors_->TransparentCenter()) brush = ColorToRGB(StyleColor(Color()));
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
}

void CCheckBox::Render(TCanvas& target, bool fromPaint) {
  // Only reads: what the settings imply was worked out when they changed
  // (UpdateLook), the colours an animation starts from when the state
  // changed.
  if (painting_ || destroying_ || IsDestroying()) return;
  FlagScope paintingScope(painting_);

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

  // Box colours, blended from the colours the box had before the change
  // while the indicator grows.
  TColor pen, brush;
  BoxColors(pen, brush);
  if (progress_ < 100) {
    pen = BlendColors(previousPen_, pen, progress_);
    brush = BlendColors(previousBrush_, brush, progress_);
  }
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
