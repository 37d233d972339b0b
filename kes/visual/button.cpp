#include "kes/visual/button.h"

#include <timeapi.h>

#include <algorithm>

#include "desktop/application.h"
#include "desktop/fonts.h"
#include "desktop/forms.h"
#include "kes/gdi.h"
#include "kes/graphics.h"

namespace kes {

using desktop::ColorToRGB;
using desktop::RGBColor;
using desktop::Round;
using desktop::SetProp;
using desktop::TBitmap;
using desktop::TCanvas;
using desktop::TFont;
using desktop::TFontStyle;
using desktop::TFontStyles;

TGlobalButtonPreset GlobalButtonPreset;
const std::vector<std::wstring> SyncedStyleNames = {L"Windows", L"Mountain_Mist"};

namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kBlack = 0x000000;

// The visual style the program draws with: the system's own.
std::wstring ActiveStyleName() { return L"Windows"; }
// What the active style paints for a colour (the system's look keeps it).
TColor StyleColor(TColor color) { return color; }

TColor Hex(unsigned rgb) { return RGBColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The timer-period calls of the system's multimedia library, which is loaded
// at the first press rather than with the program (under Wine loading it took
// 50-100 ms of the start).
using TTimePeriodCall = UINT(WINAPI*)(UINT);
struct TTimePeriodCalls {
  TTimePeriodCall Begin = nullptr;
  TTimePeriodCall End = nullptr;
};

const TTimePeriodCalls& TimePeriodCalls() {
  static const TTimePeriodCalls calls = [] {
    TTimePeriodCalls c;
    if (HMODULE library = LoadLibraryW(L"winmm.dll")) {
      c.Begin = reinterpret_cast<TTimePeriodCall>(GetProcAddress(library, "timeBeginPeriod"));
      c.End = reinterpret_cast<TTimePeriodCall>(GetProcAddress(library, "timeEndPeriod"));
    }
    return c;
  }();
  return calls;
}

// Millisecond waits for the press steps: the system's default timer period
// (about 15.6 ms) would turn each 2 ms step into a long one, so the finest
// period is asked for while the steps run.
class FineTimerPeriod {
 public:
  FineTimerPeriod()
      : active_(TimePeriodCalls().Begin != nullptr && TimePeriodCalls().End != nullptr &&
                TimePeriodCalls().Begin(1) == TIMERR_NOERROR) {}
  ~FineTimerPeriod() {
    if (active_) TimePeriodCalls().End(1);
  }
  FineTimerPeriod(const FineTimerPeriod&) = delete;
  FineTimerPeriod& operator=(const FineTimerPeriod&) = delete;

 private:
  bool active_;
};

// Restores a flag when a scope ends.
struct FlagScope {
  bool& flag;
  bool saved;
  explicit FlagScope(bool& f) : flag(f), saved(f) { flag = true; }
  ~FlagScope() { flag = saved; }
};

}  // namespace

// ---------------------------------------------------------------- sub-objects

CButton* CButtonPart::Button() const { return dynamic_cast<CButton*>(Owner()); }

void CButtonPart::RepaintButton() const {
  if (CButton* b = Button()) {
    b->UpdateLook();
    b->Redraw();
  }
}

void CButtonPart::Changed() {
  if (CButton* b = Button()) b->UpdateLook();
}

bool CButtonPart::StoredWithButton(const CButtonPart* part) {
  CButton* button = part ? part->Button() : nullptr;
  if (button) button->Redraw();
  return button != nullptr;
}

const desktop::TClassInfo& CButtonPart::StaticClassInfo() {
  static const desktop::TClassInfo info =
      desktop::DefineClass<CButtonPart, TMPersistent>(L"CButtonPart", [](auto&) {});
  return info;
}

const desktop::TClassInfo& CButtonColors::StaticClassInfo() {
  static const desktop::TClassInfo info = desktop::DefineClass<CButtonColors, CButtonPart>(L"CButtonColors", [](auto& p) {
    p.Color(L"BLine", &CButtonColors::BLine, &CButtonColors::SetBLine);
    p.Color(L"Down", &CButtonColors::Down, &CButtonColors::SetDown);
    p.Color(L"Enter", &CButtonColors::Enter, &CButtonColors::SetEnter);
    p.Color(L"Leave", &CButtonColors::Leave, &CButtonColors::SetLeave);
  });
  return info;
}

CButtonPen::CButtonPen(desktop::TPersistent* AOwner) : CButtonPart(AOwner), color_(desktop::clWindow) {}

const desktop::TClassInfo& CButtonPen::StaticClassInfo() {
  static const desktop::TClassInfo info = desktop::DefineClass<CButtonPen, CButtonPart>(L"CButtonPen", [](auto& p) {
    p.Color(L"AltHoverColor", &CButtonPen::AltHoverColor, &CButtonPen::SetAltHoverColor, kBlack);
    p.Color(L"AltPressColor", &CButtonPen::AltPressColor, &CButtonPen::SetAltPressColor, kBlack);
    p.Color(L"Color", &CButtonPen::Color, &CButtonPen::SetColor, desktop::clWindow);
    p.Boolean(L"EnableAlternativeColors", &CButtonPen::EnableAlternativeColors,
              &CButtonPen::SetEnableAlternativeColors, false);
    p.Boolean(L"FormSyncedColor", &CButtonPen::FormSyncedColor, &CButtonPen::SetFormSyncedColor, false);
    p.Boolean(L"GlobalPresetExcept", &CButtonPen::GlobalPresetExcept, &CButtonPen::SetGlobalPresetExcept, false);
    p.Integer(L"Width", &CButtonPen::Width, &CButtonPen::SetWidth, 0);
  });
  return info;
}

const desktop::TClassInfo& CButtonPresets::StaticClassInfo() {
  static const desktop::TClassInfo info = desktop::DefineClass<CButtonPresets, CButtonPart>(L"CButtonPresets", [](auto& p) {
    p.Boolean(L"ApplyOnce", &CButtonPresets::ApplyOnce, &CButtonPresets::SetApplyOnce, false);
    p.Color(L"Color", &CButtonPresets::Color, &CButtonPresets::SetColor, 0xFF0000u);
    p.Boolean(L"IgnoreGlobalSync", &CButtonPresets::IgnoreGlobalSync, &CButtonPresets::SetIgnoreGlobalSync, false);
    p.template Enum<CButtonPreset>(L"Kind", &CButtonPresets::Kind, &CButtonPresets::SetKind,
                                   CButtonPreset::cbprCustom);
    p.Boolean(L"PenColorAuto", &CButtonPresets::PenColorAuto, &CButtonPresets::SetPenColorAuto, true);
  });
  return info;
}

const desktop::TClassInfo& CButtonUnderLine::StaticClassInfo() {
  static const desktop::TClassInfo info = desktop::DefineClass<CButtonUnderLine, CButtonPart>(L"CButtonUnderLine", [](auto& p) {
    p.Boolean(L"Enable", &CButtonUnderLine::Enable, &CButtonUnderLine::SetEnable, true);
    p.Boolean(L"UnderLineRound", &CButtonUnderLine::UnderLineRound, &CButtonUnderLine::SetUnderLineRound, true);
    p.Integer(L"UnderLineThicknes", &CButtonUnderLine::UnderLineThicknes, &CButtonUnderLine::SetUnderLineThicknes, 6);
  });
  return info;
}

const desktop::TClassInfo& CButtonGradientSet::StaticClassInfo() {
  static const desktop::TClassInfo info = desktop::DefineClass<CButtonGradientSet, CButtonPart>(L"CButtonGradientSet", [](auto& p) {
    p.Color(L"Down", &CButtonGradientSet::Down, &CButtonGradientSet::SetDown, 0x000080u);
    p.Boolean(L"Enabled", &CButtonGradientSet::Enabled, &CButtonGradientSet::SetEnabled, false);
    p.Color(L"Enter", &CButtonGradientSet::Enter, &CButtonGradientSet::SetEnter, 0xFF00FFu);
    p.Color(L"Leave", &CButtonGradientSet::Leave, &CButtonGradientSet::SetLeave, 0x0000FFu);
  });
  return info;
}

const desktop::TClassInfo& CButtonFontAutoSize::StaticClassInfo() {
  static const desktop::TClassInfo info = desktop::DefineClass<CButtonFontAutoSize, CButtonPart>(L"CButtonFontAutoSize", [](auto& p) {
    p.Boolean(L"Enabled", &CButtonFontAutoSize::Enabled, &CButtonFontAutoSize::SetEnabled, false);
    p.Integer(L"Max", &CButtonFontAutoSize::Max, &CButtonFontAutoSize::SetMax, -1);
    p.Integer(L"Min", &CButtonFontAutoSize::Min, &CButtonFontAutoSize::SetMin, -1);
  });
  return info;
}

const desktop::TClassInfo& CButtonAnimations::StaticClassInfo() {
  static const desktop::TClassInfo info = desktop::DefineClass<CButtonAnimations, CButtonPart>(L"CButtonAnimations", [](auto& p) {
    p.Boolean(L"FadeAnimation", &CButtonAnimations::FadeAnimation, &CButtonAnimations::SetFadeAnimation, true);
    p.Integer(L"FASpeed", &CButtonAnimations::FASpeed, &CButtonAnimations::SetFASpeed, 10);
    p.template Enum<CButtonAnimateEngine>(L"PAAnimateEngine", &CButtonAnimations::PAAnimateEngine,
                                          &CButtonAnimations::SetPAAnimateEngine, CButtonAnimateEngine::cbneAtDraw);
    p.Integer(L"PADelay", &CButtonAnimations::PADelay, &CButtonAnimations::SetPADelay, 2);
    p.Integer(L"PAShrinkAmount", &CButtonAnimations::PAShrinkAmount, &CButtonAnimations::SetPAShrinkAmount, 6);
    p.Boolean(L"PressAnimation", &CButtonAnimations::PressAnimation, &CButtonAnimations::SetPressAnimation, false);
  });
  return info;
}

// ---------------------------------------------------------------- CButton

const desktop::TClassInfo& CButton::StaticClassInfo() {
  static const desktop::TClassInfo info = desktop::DefineClass<CButton, desktop::TCustomControl>(L"CButton", [](auto& p) {
    using desktop::TAlignment;
    p.template Enum<TAlignment>(L"Allignment", &CButton::Allignment, &CButton::SetAllignment, TAlignment::taCenter);
    p.Object(L"Animations", &CButton::Animations, &CButton::SetAnimations);
    p.String(L"Author", [](const CButton& b) { return b.Author(); });
    p.Boolean(L"AutoExtendImage", &CButton::AutoExtendImage, &CButton::SetAutoExtendImage, false);
    p.template Enum<CPosition>(L"BImageLayout", &CButton::BImageLayout, &CButton::SetBImageLayout, CPosition::cpLeft);
    p.Boolean(L"BmpCustomTrColor", &CButton::BmpCustomTrColor, &CButton::SetBmpCustomTrColor, false);
    p.Color(L"BmpTransparentColor", &CButton::BmpTransparentColor, &CButton::SetBmpTransparentColor, kWhite);
    p.Object(L"BPicture", &CButton::BPicture, &CButton::SetBPicture);
    p.String(L"BSegoeIcon", &CButton::BSegoeIcon, &CButton::SetBSegoeIcon, std::wstring(L"\uE734"));
    p.Boolean(L"BSegoeMetro", &CButton::BSegoeMetro, &CButton::SetBSegoeMetro, false);
    p.template Enum<CButtonIcon>(L"ButtonIcon", &CButton::ButtonIcon, &CButton::SetButtonIcon, CButtonIcon::cicNone);
    p.Boolean(L"Cancel", &CButton::Cancel, &CButton::SetCancel, false);
    p.Object(L"Colors", &CButton::Colors, &CButton::SetColors)
        .Stored([](const CButton& b) { return CButtonPart::StoredWithButton(b.Colors()); });
    p.Boolean(L"Default", &CButton::Default, &CButton::SetDefault, false);
    p.Boolean(L"FlatButton", &CButton::FlatButton, &CButton::SetFlatButton, false);
    p.Boolean(L"FlatComplete", &CButton::FlatComplete, &CButton::SetFlatComplete, false);
    p.Object(L"FontAutoSize", &CButton::FontAutoSize, &CButton::SetFontAutoSize)
        .Stored([](const CButton& b) { return CButtonPart::StoredWithButton(b.FontAutoSize()); });
    p.Object(L"GradientOptions", &CButton::GradientOptions, &CButton::SetGradientOptions)
        .Stored([](const CButton& b) { return CButtonPart::StoredWithButton(b.GradientOptions()); });
    p.Integer(L"ModalResult", &CButton::ModalResult, &CButton::SetModalResult, 0);
    p.Object(L"Pen", &CButton::Pen, &CButton::SetPen)
        .Stored([](const CButton& b) { return CButtonPart::StoredWithButton(b.Pen()); });
    p.Object(L"Preset", &CButton::Preset, &CButton::SetPreset)
        .Stored([](const CButton& b) { return CButtonPart::StoredWithButton(b.Preset()); });
    p.Integer(L"RoundAmount", &CButton::RoundAmount, &CButton::SetRoundAmount, 10);
    p.Boolean(L"RoundTransparent", &CButton::RoundTransparent, &CButton::SetRoundTransparent, true);
    p.Boolean(L"ShowCaption", &CButton::ShowCaption, &CButton::SetShowCaption, true);
    p.String(L"Site", [](const CButton& b) { return b.Site(); });
    p.template Enum<CButtonState>(L"State", &CButton::State, &CButton::SetState, CButtonState::mbsLeave);
    p.String(L"SubText", &CButton::SubText, &CButton::SetSubText, std::wstring(L"Hello World!"));
    p.Boolean(L"SubTextEnabled", &CButton::SubTextEnabled, &CButton::SetSubTextEnabled, false);
    p.Object(L"SubTextFont", &CButton::SubTextFont, &CButton::SetSubTextFont);
    p.Boolean(L"TabStop", &CButton::TabStop, &CButton::SetTabStop, true);
    p.String(L"Text", &CButton::Text, &CButton::SetText, std::wstring(L"Click me"));
    p.Object(L"TextColors", &CButton::TextColors, &CButton::SetTextColors)
        .Stored([](const CButton& b) { return CButtonPart::StoredWithButton(b.TextColors()); });
    p.Integer(L"TextWallSpacing", &CButton::TextWallSpacing, &CButton::SetTextWallSpacing, 10);
    p.Object(L"UnderLine", &CButton::UnderLine, &CButton::SetUnderLine);
    p.template Enum<CAccentColor>(L"UseAccentColor", &CButton::UseAccentColor, &CButton::SetUseAccentColor,
                                  CAccentColor::AccentAdjust);
    p.String(L"Version", [](const CButton& b) { return b.Version(); });
    p.Event(L"OnStateChange");
  });
  return info;
}

CButton::CButton(desktop::TComponent* owner)
    : TCustomControl(owner),
      subTextFont_(std::make_unique<TFont>()),
      fontAutoSize_(std::make_unique<CButtonFontAutoSize>(this)),
      picture_(std::make_unique<desktop::TPicture>()),
      colors_(std::make_unique<CButtonColors>(this, Hex(0x1A82D7), Hex(0x1775C5), Hex(0x11568E), Hex(0x11568E))),
      textColors_(std::make_unique<CButtonColors>(this, kWhite, kWhite, kWhite, kBlack)),
      pen_(std::make_unique<CButtonPen>(this)),
      preset_(std::make_unique<CButtonPresets>(this)),
      underLine_(std::make_unique<CButtonUnderLine>(this)),
      gradient_(std::make_unique<CButtonGradientSet>(this)),
      animations_(std::make_unique<CButtonAnimations>()),
      fadeTimer_(std::make_unique<desktop::TTimer>(nullptr)) {
  fadeTimer_->SetEnabled(false);
  fadeTimer_->SetInterval(1);
  fadeTimer_->OnTimer = [this](desktop::TObject*) { FadeTick(); };

  Font()->SetName(L"Segoe UI Semibold");
  Font()->SetSize(12);
  Font()->SetColor(Hex(0x1A82D7));
  subTextFont_->SetName(L"Segoe UI");
  subTextFont_->SetSize(10);
  subTextFont_->SetColor(Hex(0x1A82D7));
  subTextFont_->OnChange = [this](desktop::TObject*) { Redraw(); };
  // A picture loaded into BPicture later shows at once, drawn with its
  // transparency.
  picture_->OnChange = [this](desktop::TObject*) {
    desktop::TGraphic* graphic = picture_->Graphic();
    if (graphic && !graphic->Empty() && !graphic->Transparent()) {
      graphic->SetTransparent(true);  // tells this handler again
      return;
    }
    Invalidate();
  };

  SetText(L"Click me");
  SetBounds(Left(), Top(), 110, 40);
  SetTabStop(true);
  SetParentColor(true);
  UpdateAccentColors();
  // A new system accent colour changes the colours derived from it.
  accentListener_ = AddAccentListener([this] {
    UpdateLook();
    if (HandleAllocated()) TCustomControl::Invalidate();
  });
}

CButton::~CButton() {
  RemoveAccentListener(accentListener_);
  destroying_ = true;
  Destroying();
  fadeTimer_->SetEnabled(false);
  fadeTimer_.reset();
  picture_->OnChange = nullptr;
  subTextFont_->OnChange = nullptr;
}

// ------------------------------------------------------------ setters

// A setting that changed: the look follows and the button shows it at once.
void CButton::Changed() {
  UpdateLook();
  Redraw();
}

void CButton::SetSubText(const std::wstring& v) {
  if (SetProp(subText_, v)) Changed();
}

void CButton::SetSubTextEnabled(bool v) {
  if (SetProp(subTextEnabled_, v)) Changed();
}

void CButton::SetShowCaption(bool v) {
  if (SetProp(showCaption_, v)) Changed();
}

void CButton::SetAllignment(desktop::TAlignment v) {
  if (SetProp(alignment_, v)) Changed();
}

void CButton::SetTextWallSpacing(int v) {
  if (SetProp(wallSpacing_, v)) Changed();
}

void CButton::SetSubTextFont(const TFont* v) { subTextFont_->Assign(v); }

void CButton::SetFontAutoSize(const CButtonFontAutoSize* v) { fontAutoSize_->Assign(v); }

void CButton::SetButtonIcon(CButtonIcon v) {
  if (SetProp(icon_, v)) Changed();
}

void CButton::SetBSegoeIcon(const std::wstring& v) {
  if (SetProp(segoeIcon_, v)) Changed();
}

void CButton::SetBSegoeMetro(bool v) {
  if (SetProp(segoeMetro_, v)) Changed();
}

void CButton::SetBPicture(const desktop::TPicture* v) {
  picture_->Assign(v);
  Invalidate();
}

void CButton::SetBImageLayout(CPosition v) {
  if (SetProp(imageLayout_, v)) Changed();
}

void CButton::SetRoundAmount(int v) {
  if (SetProp(roundAmount_, v)) Changed();
}

void CButton::SetRoundTransparent(bool v) {
  if (SetProp(roundTransparent_, v)) Changed();
}

void CButton::SetFlatButton(bool v) {
  if (SetProp(flat_, v)) Changed();
}

void CButton::SetFlatComplete(bool v) {
  if (!SetProp(flatComplete_, v)) return;
  if (v) underLine_->enable_ = false;
  Changed();
}

void CButton::SetUseAccentColor(CAccentColor v) {
  if (SetProp(accent_, v)) Changed();  // the look takes the accent colours when one is chosen
}

void CButton::SetColors(const CButtonColors* v) {
  if (colors_->AssignQuietly(v)) Changed();
}

void CButton::SetTextColors(const CButtonColors* v) {
  if (textColors_->AssignQuietly(v)) Changed();
}

void CButton::SetPen(const CButtonPen* v) {
  if (pen_->AssignQuietly(v)) Changed();
}

void CButton::SetPreset(const CButtonPresets* v) {
  if (!v || !preset_->AssignQuietly(v)) return;
  // The new preset's look at once, also on a button without a parent yet.
  ApplyPreset(*preset_);
  UpdateLook();
}

void CButton::SetUnderLine(const CButtonUnderLine* v) {
  if (!v || v == underLine_.get()) return;
  bool changed = SetProp(underLine_->enable_, v->enable_);
  changed = SetProp(underLine_->round_, v->round_) || changed;
  changed = SetProp(underLine_->thickness_, v->thickness_) || changed;
  if (changed) Changed();
}

void CButton::SetGradientOptions(const CButtonGradientSet* v) {
  if (gradient_->AssignQuietly(v)) Changed();
}

void CButton::SetAnimations(const CButtonAnimations* v) {
  if (animations_->AssignQuietly(v)) Changed();
}

void CButton::SetState(CButtonState v) {
  // Every assignment restarts the fade, also to the state the button is in:
  // the fade then runs from the current colours to themselves.
  StartFade();
  previous_ = state_;
  state_ = v;
  Changed();
}

void CButton::SetModalResult(desktop::TModalResult v) {
  if (SetProp(modalResult_, v)) Changed();
}

void CButton::SetBmpTransparentColor(TColor v) {
  if (SetProp(bmpTransparentColor_, v)) Changed();
}

void CButton::SetBmpCustomTrColor(bool v) {
  if (SetProp(bmpCustomTrColor_, v)) Changed();
}

void CButton::SetAutoExtendImage(bool v) {
  if (SetProp(autoExtendImage_, v)) Changed();
}

// ------------------------------------------------------------ colours and presets

void CButton::UpdateLook() {
  if (updatingLook_ || destroying_ || IsDestroying()) return;
  // The values set here are the look itself: they neither paint nor start
  // another update.
  FlagScope updating(updatingLook_);
  ApplyGlobalPreset();
  UpdateAccentColors();
  // The rest shows only on a parent.
  if (!Parent()) return;
  ApplyPreset(*preset_);
  // The border colour taken from the form or the button's colour becomes the
  // pen's once the button has a window (painting reads it either way); it
  // stays when a preset later stops taking it.
  if (HandleAllocated()) pen_->SetColor(BorderBase());
  if (subTextEnabled_) subTextFont_->SetColor(CaptionColor());
}

void CButton::UpdateAccentColors() {
  if (accent_ == CAccentColor::None) return;
  const TColor base = ChangeColorLight(GetAccentColor(accent_), 15);
  const bool outside = !updatingLook_;
  {
    FlagScope updating(updatingLook_);
    colors_->SetLeave(base);
    colors_->SetEnter(ChangeColorLight(base, 40));
    colors_->SetDown(ChangeColorLight(base, -40));
    colors_->SetBLine(ChangeColorLight(base, -40));
  }
  // A preset may set some of these colours again.
  if (outside) UpdateLook();
}

void CButton::ApplyGlobalPreset() {
  if (preset_->IgnoreGlobalSync() || IsLoading() || !GlobalButtonPreset.Enabled) return;
  const bool outside = !updatingLook_;
  {
    FlagScope updating(updatingLook_);
    preset_->SetKind(GlobalButtonPreset.Kind);
    preset_->SetColor(GlobalButtonPreset.Color);
  }
  if (outside) UpdateLook();
}

void CButton::ApplyPreset(const CButtonPresets& preset) {
  // Settings made here are the preset's look: they neither paint nor start
  // another update of the look.
  FlagScope updating(updatingLook_);
  if (&preset != preset_.get()) preset_->AssignQuietly(&preset);
  CButtonPresets& p = *preset_;
  const CButtonPreset kind = p.Kind();
  if (kind == CButtonPreset::cbprCustom) return;
  if (pen_->GlobalPresetExcept() && kind != CButtonPreset::cbprGlobalApplyColor) return;

  if (kind == CButtonPreset::cbprGlobalApplyColor) p.SetColor(GlobalButtonPreset.Color);

  if (accent_ == CAccentColor::None) {
    const TColor c = p.Color();
    if (ColorToRGB(c) == kWhite) {
      textColors_->SetEnter(kBlack);
      textColors_->SetLeave(kBlack);
      textColors_->SetDown(kWhite);
      if (p.PenColorAuto()) pen_->SetColor(kBlack);
      colors_->SetLeave(kWhite);
      colors_->SetEnter(ChangeColorLight(kWhite, -25));
      colors_->SetDown(kBlack);
      colors_->SetBLine(kBlack);
    } else {
      textColors_->SetEnter(kWhite);
      textColors_->SetDown(ChangeColorLight(textColors_->Leave(), -5));
      textColors_->SetLeave(kWhite);
      if (p.PenColorAuto()) pen_->SetColor(kWhite);
      colors_->SetLeave(c);
      colors_->SetEnter(ChangeColorLight(c, 40));
      colors_->SetDown(ChangeColorLight(c, -40));
      colors_->SetBLine(ChangeColorLight(c, -40));
    }
  }

  showCaption_ = true;
  flatComplete_ = false;
  SetParentColor(false);
  pen_->SetEnableAlternativeColors(false);

  // The columns every kind but the global colour sets.
  struct Look {
    const wchar_t* font;  // null: unchanged
    int size;
    bool bold;
    int penWidth, round;
    bool sub, underline, roundTransparent, press;
    CButtonAnimateEngine engine;
    bool fade, fadeSpeed10, sync, alt;
  };
  auto apply = [&](const Look& l) {
    if (l.font) {
      Font()->SetName(l.font);
      Font()->SetSize(l.size);
      Font()->SetStyle(l.bold ? TFontStyles{TFontStyle::fsBold} : TFontStyles{});
    }
    pen_->SetWidth(l.penWidth);
    roundAmount_ = l.round;
    subTextEnabled_ = l.sub;
    underLine_->enable_ = l.underline;
    if (l.underline) {
      underLine_->round_ = true;
      underLine_->thickness_ = 6;
    }
    roundTransparent_ = l.roundTransparent;
    animations_->SetPressAnimation(l.press);
    animations_->SetPAAnimateEngine(l.engine);
    animations_->SetFadeAnimation(l.fade);
    if (l.fade && l.fadeSpeed10) animations_->SetFASpeed(10);
    pen_->SetFormSyncedColor(l.sync);
    pen_->SetEnableAlternativeColors(l.alt);
    flat_ = false;
  };
  constexpr auto AtDraw = CButtonAnimateEngine::cbneAtDraw;
  const wchar_t* const semibold = L"Segoe UI Semibold";
  const TColor windowText = desktop::clWindowText;

  switch (kind) {
    case CButtonPreset::cbprCustom:
    case CButtonPreset::cbprGlobalApplyColor:
      break;
    case CButtonPreset::cbprFluent:
    case CButtonPreset::cbprFluentFlat:
    case CButtonPreset::cbprFluentRound:
      apply({semibold, 12, false, 0, kind == CButtonPreset::cbprFluentRound ? 25 : 10, false, true, true, false, AtDraw,
             true, true, true, false});
      SetParentColor(true);
      if (kind == CButtonPreset::cbprFluentFlat) flat_ = true;
      break;
    case CButtonPreset::cbprMetro:
    case CButtonPreset::cbprMetroLink:
      apply({semibold, 12, kind == CButtonPreset::cbprMetroLink, 2, 0, kind == CButtonPreset::cbprMetroLink, false,
             false, false, AtDraw, false, true, false, false});
      colors_->SetBLine(kWhite);
      if (ColorToRGB(pen_->Color()) == kWhite) {
        colors_->SetDown(kWhite);
        textColors_->SetDown(kBlack);
      } else {
        colors_->SetDown(kBlack);
        textColors_->SetDown(kWhite);
      }
      break;
    case CButtonPreset::cbprMetroSimple:
      apply({semibold, 12, false, 0, 0, false, false, false, false, AtDraw, false, true, false, false});
      colors_->SetBLine(kWhite);
      colors_->SetDown(kBlack);
      textColors_->SetDown(kWhite);
      break;
    case CButtonPreset::cbprMetroFade:
      apply({semibold, 12, false, 2, 0, false, false, false, false, AtDraw, true, false, false, false});
      colors_->SetBLine(kWhite);
      break;
    case CButtonPreset::cbprFluentGray:
      apply({L"Segoe UI", 10, false, 3, 0, false, false, false, true, CButtonAnimateEngine::cbneComponent, true, true,
             false, true});
      animations_->SetPAShrinkAmount(2);
      animations_->SetPADelay(2);
      pen_->SetColor(Hex(0x4E4E4E));
      pen_->SetAltHoverColor(Hex(0x878787));
      pen_->SetAltPressColor(Hex(0x878787));
      colors_->SetLeave(Hex(0x4E4E4E));
      colors_->SetEnter(Hex(0x4E4E4E));
      colors_->SetDown(Hex(0x878787));
      textColors_->SetEnter(kWhite);
      textColors_->SetLeave(kWhite);
      textColors_->SetDown(kWhite);
      break;
    case CButtonPreset::cbprClassic:
    case CButtonPreset::cbprNewClassic:
      apply({L"Tahoma", 8, false, 1, 0, false, false, false, false, AtDraw, true, true, false, false});
      colors_->SetEnter(kWhite);
      colors_->SetLeave(desktop::clBtnFace);
      colors_->SetDown(desktop::clBtnShadow);
      textColors_->SetEnter(windowText);
      textColors_->SetLeave(windowText);
      textColors_->SetDown(windowText);
      pen_->SetColor(kind == CButtonPreset::cbprClassic ? Hex(0x808080) : Hex(0x0000FF));
      break;
    case CButtonPreset::cbprWin32:
      apply({L"Tahoma", 8, false, 1, 0, false, false, false, false, AtDraw, true, true, false, true});
      colors_->SetEnter(Hex(0xE5F1FB));
      colors_->SetLeave(Hex(0xE1E1E1));
      colors_->SetDown(Hex(0xCCE4F7));
      textColors_->SetEnter(windowText);
      textColors_->SetLeave(windowText);
      textColors_->SetDown(windowText);
      pen_->SetColor(Hex(0xADADAD));
      pen_->SetAltHoverColor(Hex(0x0078D7));
      pen_->SetAltPressColor(Hex(0x005499));
      break;
    case CButtonPreset::cbprAeroLink:
      apply({nullptr, 0, false, 1, 0, true, false, false, false, AtDraw, true, true, false, true});
      icon_ = CButtonIcon::cicArrow;
      subTextFont_->SetSize(8);
      colors_->SetEnter(Hex(0xF0F0F0));
      colors_->SetLeave(Hex(0xF0F0F0));
      colors_->SetDown(Hex(0xD8D8D8));
      textColors_->SetEnter(Hex(0x074AE5));
      textColors_->SetLeave(Hex(0x278BDA));
      textColors_->SetDown(Hex(0x062073));
      pen_->SetColor(Hex(0xE1E1E1));
      pen_->SetAltHoverColor(Hex(0xD8D8D8));
      pen_->SetAltPressColor(Hex(0xC0C0C0));
      break;
    case CButtonPreset::cbprLink:
      apply({nullptr, 0, false, 3, 0, true, false, false, false, AtDraw, true, true, false, true});
      icon_ = CButtonIcon::cicArrow;
      colors_->SetEnter(Hex(0xE5F1FB));
      colors_->SetLeave(Hex(0xE1E1E1));
      colors_->SetDown(Hex(0xCCE4F7));
      textColors_->SetEnter(Hex(0x278BDA));
      textColors_->SetLeave(Hex(0x278BDA));
      textColors_->SetDown(Hex(0x278BDA));
      pen_->SetColor(Hex(0xE1E1E1));
      pen_->SetAltHoverColor(Hex(0xB4D2EA));
      pen_->SetAltPressColor(Hex(0xCCE4F7));
      break;
  }

  if (p.ApplyOnce()) p.SetKind(CButtonPreset::cbprCustom);
}

TColor CButton::StateBackground(CButtonState previous, CButtonState current, int progress, bool flat,
                                bool gradient) const {
  auto color = [&](CButtonState s) -> TColor {
    if (gradient) {
      return s == CButtonState::mbsLeave ? gradient_->Leave()
             : s == CButtonState::mbsEnter ? gradient_->Enter() : gradient_->Down();
    }
    if (!flat) {
      return s == CButtonState::mbsLeave ? colors_->Leave()
             : s == CButtonState::mbsEnter ? colors_->Enter() : colors_->Down();
    }
    const int d = flatComplete_ ? 0 : s == CButtonState::mbsLeave ? -3 : s == CButtonState::mbsEnter ? -5 : -15;
    return ChangeColorLight(BorderBase(), d);
  };
  if (!animations_->FadeAnimation()) return color(current);
  // System colours (the classic presets use them) blend by their values.
  return BlendColors(ColorToRGB(color(previous)), ColorToRGB(color(current)),
                     FadeBlendAmount(progress, animations_->FASpeed()));
}

TColor CButton::StateTextColor(CButtonState previous, CButtonState current, int progress) const {
  auto color = [&](CButtonState s) -> TColor {
    return s == CButtonState::mbsLeave ? textColors_->Leave()
           : s == CButtonState::mbsEnter ? textColors_->Enter() : textColors_->Down();
  };
  if (!animations_->FadeAnimation()) return color(current);
  return BlendColors(ColorToRGB(color(previous)), ColorToRGB(color(current)),
                     FadeBlendAmount(progress, animations_->FASpeed()));
}

TColor CButton::BorderBase() const {
  if (pen_->FormSyncedColor()) {
    const std::wstring style = ActiveStyleName();
    if (std::find(SyncedStyleNames.begin(), SyncedStyleNames.end(), style) != SyncedStyleNames.end()) {
      const desktop::TCustomForm* form = desktop::GetParentForm(this);
      return form ? form->Color() : pen_->Color();
    }
    return StyleColor(desktop::clBtnFace);
  }
  if (ParentColor()) return StyleColor(Color());
  return pen_->Color();
}

TColor CButton::BorderColor() const {
  if (pen_->EnableAlternativeColors()) {
    if (state_ == CButtonState::mbsDown) return pen_->AltPressColor();
    if (state_ == CButtonState::mbsEnter) return pen_->AltHoverColor();
  }
  return BorderBase();
}

TColor CButton::CaptionColor() const {
  const int progress = animations_->TimeProg;
  // A flat button writes in the colour its body would have.
  TColor text = flat_ ? StateBackground(previous_, state_, progress, false, false)
                      : StateTextColor(previous_, state_, progress);
  if (!Enabled() && flat_) text = textColors_->BLine();
  return text;
}

// ------------------------------------------------------------ fade

bool CButton::FadeRunning() const { return fadeTimer_ && fadeTimer_->Enabled(); }

void CButton::StartFade() {
  if (!Parent() || !Parent()->Visible() || !Visible() || !desktop::Application->Active()) return;
  if (!animations_->FadeAnimation()) return;
  animations_->TimeProg = 0;
  fadeTimer_->SetEnabled(true);
}

void CButton::FadeTick() {
  if (animations_->TimeProg >= animations_->FASpeed()) {
    fadeTimer_->SetEnabled(false);
    return;
  }
  ++animations_->TimeProg;
  Changed();  // the sub-text colour follows the fade
}

// ------------------------------------------------------------ press animation

void CButton::PressAnimate(bool release) {
  if (!animations_->PressAnimation()) return;
  const int steps = animations_->PAShrinkAmount();
  const int delay = std::max(animations_->PADelay(), 0);
  const FineTimerPeriod fineWaits;
  if (animations_->PAAnimateEngine() == CButtonAnimateEngine::cbneAtDraw) {
    if (!release && pressed_) return;  // already shrunk
    if (release && !pressed_) return;
    pressed_ = !release;
    const int bx = std::max(Round(Width() / 50.0), 1);
    const int by = std::max(Round(Height() / 50.0), 1);
    for (int i = 0; i < steps; ++i) {
      Sleep(static_cast<DWORD>(delay));
      shX_ += release ? -bx : bx;
      shY_ += release ? -by : by;
      FadeTick();
      Redraw();
    }
    if (release) {
      // However the steps went, a release ends unshrunk.
      shX_ = 0;
      shY_ = 0;
      Redraw();
    }
    return;
  }

  // The component engine shrinks the control itself around its centre.
  if (!release) {
    if (pressed_) return;
    pressed_ = true;
    pressBounds_ = BoundsRect();
    pressFontHeight_ = Font()->Height();
    stepW_ = Width() / 40;
    stepH_ = Height() / 40;
    stepFont_ = Font()->Size() / 40;
    if (stepW_ == 0) stepW_ = 1;
    if (stepH_ == 0) stepH_ = 1;
    if (stepFont_ == 0) stepFont_ = 1;
  } else {
    if (!pressed_) return;
    stepW_ = -stepW_;
    stepH_ = -stepH_;
    stepFont_ = -stepFont_;
  }
  for (int i = 0; i < steps; ++i) {
    Sleep(static_cast<DWORD>(delay));
    Font()->SetSize(Font()->Size() - stepFont_);
    SetBounds(Left() + Round(stepW_ / 2.0), Top() + Round(stepH_ / 2.0), Width() - stepW_, Height() - stepH_);
    Redraw();
  }
  if (release) RestorePressedBounds();
}

void CButton::RestorePressedBounds() {
  if (!pressed_) return;
  pressed_ = false;
  shX_ = 0;
  shY_ = 0;
  // Exactly the place, size and font the button had before a press of the
  // component engine.
  if (pressFontHeight_ != 0) Font()->SetHeight(pressFontHeight_);
  if (!pressBounds_.IsEmpty()) SetBoundsRect(pressBounds_);
  pressFontHeight_ = 0;
  pressBounds_ = {};
  Redraw();
}

// ------------------------------------------------------------ input

void CButton::Click() {
  TCustomControl::Click();
  if (desktop::TCustomForm* form = desktop::GetParentForm(this)) form->SetModalResult(modalResult_);
}

bool CButton::DialogKey(std::uint16_t key, desktop::TShiftState shift) {
  using desktop::TShiftStateFlag;
  const bool modifiers = shift.Contains(TShiftStateFlag::ssShift) || shift.Contains(TShiftStateFlag::ssCtrl) ||
                         shift.Contains(TShiftStateFlag::ssAlt);
  if (!modifiers && ((key == VK_RETURN && default_) || (key == VK_ESCAPE && cancel_)) && CanFocus()) {
    Click();
    return true;
  }
  return TCustomControl::DialogKey(key, shift);
}

void CButton::KeyPress(wchar_t& key) {
  TCustomControl::KeyPress(key);
  if (key == L'\r' || key == L' ') {
    SetState(CButtonState::mbsDown);
    if (OnStateChange) OnStateChange(this, state_);
    SetState(CButtonState::mbsEnter);
    Click();
  }
}

void CButton::MouseEnter() {
  TCustomControl::MouseEnter();
  SetState(CButtonState::mbsEnter);
  if (OnStateChange) OnStateChange(this, state_);
}

void CButton::MouseLeave() {
  TCustomControl::MouseLeave();
  SetState(CButtonState::mbsLeave);
  if (OnStateChange) OnStateChange(this, state_);
}

void CButton::DoEnter() {
  TCustomControl::DoEnter();
  SetState(CButtonState::mbsEnter);
}

void CButton::DoExit() {
  TCustomControl::DoExit();
  // A press that never got its release (the focus went elsewhere) must not
  // leave the button shrunk.
  RestorePressedBounds();
  SetState(CButtonState::mbsLeave);
}

void CButton::TakeFocus() {
  if (!CanFocus()) throw desktop::EOSError(L"The button cannot take the focus", ERROR_INVALID_WINDOW_HANDLE);
  SetFocus();
  if (!Focused()) throw desktop::EOSError(L"The button could not take the focus", GetLastError());
}

void CButton::MouseDown(desktop::TMouseButton button, desktop::TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  TakeFocus();
  SetState(CButtonState::mbsDown);
  if (OnStateChange) OnStateChange(this, state_);
  PressAnimate(false);
}

void CButton::MouseUp(desktop::TMouseButton button, desktop::TShiftState shift, int x, int y) {
  TCustomControl::MouseUp(button, shift, x, y);
  if (!Parent()) return;
  SetState(CButtonState::mbsEnter);
  if (OnStateChange) OnStateChange(this, state_);
  Redraw();
  PressAnimate(true);
}

void CButton::EnabledChanged() {
  TCustomControl::EnabledChanged();
  Changed();
}

void CButton::ParentChanged() {
  TCustomControl::ParentChanged();
  UpdateLook();  // the preset and the border colour apply on a parent
}

void CButton::CreateWnd() {
  TCustomControl::CreateWnd();
  UpdateLook();  // what the button's first paint shows
}

void CButton::Loaded() {
  TCustomControl::Loaded();
  UpdateLook();  // the module-wide preset is not taken while loading
}

void CButton::Invalidate() {
  if (painting_ || updatingLook_) return;
  TCustomControl::Invalidate();
  UpdateLook();
  Redraw();
}

// ------------------------------------------------------------ painting

void CButton::Redraw() {
  if (painting_ || updatingLook_ || destroying_ || IsDestroying() || !Parent() || !HandleAllocated()) return;
  DrawTo(*Canvas());
}

void CButton::Paint() { DrawTo(*Canvas()); }

void CButton::DrawTo(TCanvas& target) {
  // Only reads: what the settings imply was worked out when they changed
  // (UpdateLook).
  if (painting_ || destroying_ || IsDestroying() || !Parent()) return;
  FlagScope paintingScope(painting_);

  const int W = Width();
  const int H = Height();
  if (W <= 0 || H <= 0) return;
  const int PW = pen_->Width();
  const int progress = animations_->TimeProg;

  TBitmap face(W, H, desktop::TPixelFormat::pf24bit);
  TCanvas& c = *face.Canvas();
  c.Brush()->SetColor(ColorToRGB(BorderColor()));
  c.FillRect({0, 0, W, H});

  TFont captionFont;
  captionFont.Assign(Font());
  TColor brush = StateBackground(previous_, state_, progress, flat_, false);
  TColor text = CaptionColor();
  const TRect body{PW, PW, W - PW, H - PW};
  if (!Enabled() && !flat_) brush = GrayColor(brush);
  if (gradient_->Enabled()) {
    GradientFillHorizontal(c, body, brush, StateBackground(previous_, state_, progress, false, true));
  } else {
    c.Brush()->SetColor(ColorToRGB(brush));
    c.FillRect(body);
  }

  c.Font()->Assign(&captionFont);
  if (fontAutoSize_->Enabled() && !Text().empty()) {
    const int width = c.TextWidth(Text());
    captionFont.SetSize(AutoFontSize(W, width, fontAutoSize_->Max(), fontAutoSize_->Min(), captionFont.Size()));
    c.Font()->Assign(&captionFont);
  }

  std::wstring caption = showCaption_ ? Text() : std::wstring();
  TButtonLayoutInput in;
  in.Width = W;
  in.Height = H;
  in.PenWidth = PW;
  in.Spacing = showCaption_ ? 5 : 0;
  in.HasCaption = !caption.empty();
  in.Caption = caption.empty() ? TSize{} : c.TextExtent(caption);
  // The sub-text in the caption's colour (which UpdateLook also gives the
  // SubTextFont property).
  TFont subTextFont;
  if (subTextEnabled_) {
    subTextFont.Assign(subTextFont_.get());
    subTextFont.SetColor(text);
    in.SubText = subText_.empty() ? TSize{} : c.TextExtent(subText_);
  }
  c.Brush()->SetStyle(desktop::TBrushStyle::bsClear);
  if (!Enabled()) text = GrayColor(text);
  captionFont.SetColor(ColorToRGB(text));

  const desktop::TGraphic* graphic = picture_->Graphic();
  const bool hasGraphic = graphic && !graphic->Empty();
  if (hasGraphic) in.Graphic = {graphic->Width(), graphic->Height()};
  in.GlyphIcon = icon_ != CButtonIcon::cicNone;
  in.Layout = imageLayout_;
  in.Alignment = alignment_;
  in.WallSpacing = wallSpacing_;
  const TButtonLayout layout = ComputeButtonLayout(in);
  const int IW = layout.IconBox.cx;
  const int IH = layout.IconBox.cy;

  // The icon: the picture, or the glyph in a font fitted to the icon box.
  try {
    if (hasGraphic) {
      DrawGraphicOpacity(c, {layout.Icon.X, layout.Icon.Y, layout.Icon.X + IW, layout.Icon.Y + IH}, graphic,
                         Enabled() ? 255 : 100);
    } else if (icon_ != CButtonIcon::cicNone && IW > 0 && IH > 0) {
      const std::wstring glyph = icon_ == CButtonIcon::cicSegoeFluent ? segoeIcon_ : ButtonIconGlyph(icon_);
      TFont glyphFont;
      if (icon_ == CButtonIcon::cicSegoeFluent) {
        const bool fluent = !segoeMetro_ && desktop::IsFontInstalled(L"Segoe Fluent Icons");
        glyphFont.SetName(fluent ? L"Segoe Fluent Icons" : L"Segoe MDL2 Assets");
      }
      glyphFont.SetColor(ColorToRGB(text));
      c.Font()->Assign(&glyphFont);
      GetMaxFontSize(c, glyph, IW, IH);
      const TSize g = c.TextExtent(glyph);
      int ix = layout.Icon.X;
      int iy = layout.Icon.Y;
      if (!caption.empty()) {
        ix += (IW - g.cx) / 2;
      } else {
        ix = W / 2 - g.cx / 2;
      }
      iy += (IH - g.cy) / 2;
      c.TextOut(ix, iy, glyph);
    }
  } catch (const std::exception&) {
    caption = L"\U0001F6AB" + caption;
  }
  c.Font()->Assign(&captionFont);
  c.Brush()->SetStyle(desktop::TBrushStyle::bsClear);

  if (!caption.empty()) c.TextOut(layout.Caption.X, layout.Caption.Y, caption);
  if (subTextEnabled_) {
    c.Font()->Assign(&subTextFont);
    c.TextOut(layout.SubText.X, layout.SubText.Y, subText_);
  }

  // The underline: a straight bar, or the bottom of a rounded outline drawn
  // mostly outside the bitmap so that only its curved lower edge shows.
  if (underLine_->Enable()) {
    c.Brush()->SetColor(ColorToRGB(colors_->BLine()));
    if (!underLine_->UnderLineRound()) {
      const int t = static_cast<int>(H / 50.0 * underLine_->UnderLineThicknes());
      c.FillRect({PW, H - t, W - PW, H - PW});
    } else {
      const int t = underLine_->UnderLineThicknes();
      c.Pen()->SetColor(ColorToRGB(Enabled() ? colors_->BLine() : GrayColor(colors_->BLine())));
      c.Pen()->SetWidth(t);
      c.Pen()->SetStyle(desktop::TPenStyle::psSolid);
      c.Brush()->SetStyle(desktop::TBrushStyle::bsClear);
      c.RoundRect(-(t / 2), -t, W + t / 2, H - PW, roundAmount_, 3 * roundAmount_);
    }
  }

  // Rounded corners: outlines of growing roundness paint the corner areas in
  // the border colour.
  if (roundTransparent_) {
    c.Brush()->SetStyle(desktop::TBrushStyle::bsClear);
    c.Pen()->SetWidth(1);
    c.Pen()->SetStyle(desktop::TPenStyle::psSolid);
    c.Pen()->SetColor(ColorToRGB(BorderColor()));
    for (int i = 0; i <= roundAmount_; ++i) c.RoundRect(0, 0, W, H, i, i);
  }

  // Compose: the face, shrunk by the press animation, over the button's colour.
  HDC dest = target.Handle();
  if (shX_ == 0 && shY_ == 0) {
    BitBlt(dest, 0, 0, W, H, c.Handle(), 0, 0, SRCCOPY);
    return;
  }
  TBitmap composed(W, H, desktop::TPixelFormat::pf24bit);
  composed.Canvas()->Brush()->SetColor(ColorToRGB(StyleColor(Color())));
  composed.Canvas()->FillRect({0, 0, W, H});
  // The face is opaque and drawn whole, so a halftone stretch gives what an
  // opacity-255 draw would, at a third of the cost: the press steps paint
  // between short waits on this thread.
  HDC composedDC = composed.Canvas()->Handle();
  const int oldMode = SetStretchBltMode(composedDC, HALFTONE);
  SetBrushOrgEx(composedDC, 0, 0, nullptr);
  StretchBlt(composedDC, shX_ / 2, shY_ / 2, W - Round(shX_ / 2.0) - shX_ / 2, H - Round(shY_ / 2.0) - shY_ / 2,
             c.Handle(), 0, 0, W, H, SRCCOPY);
  SetStretchBltMode(composedDC, oldMode);
  BitBlt(dest, 0, 0, W, H, composed.Canvas()->Handle(), 0, 0, SRCCOPY);
}

}  // namespace kes
