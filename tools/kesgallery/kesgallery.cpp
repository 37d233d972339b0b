// A window with every look of the Kes controls: each button preset, icons on
// each side, the button states, every check-box style in each state, the
// check-box presets, pictures in several draw modes and accent panels, and a
// dialog corner as the game's dialogs have it. A development aid:
//   ./dev shot --window "Kes gallery" --size 1280x900 kesgallery.exe
#include <windows.h>

#include <memory>
#include <string>

#include "desktop/application.h"
#include "desktop/forms.h"
#include "desktop/stdctrls.h"
#include "kes/visual/button.h"
#include "kes/visual/checkbox.h"
#include "kes/visual/image.h"
#include "kes/visual/panels.h"

using namespace kes;
using desktop::RGBColor;
using desktop::TAlignment;
using desktop::TBitmap;
using desktop::TForm;
using desktop::TLabel;

namespace {

// A picture of stripes and a circle, to show placement and mirroring.
std::unique_ptr<TBitmap> SamplePicture() {
  auto b = std::make_unique<TBitmap>(120, 60, desktop::TPixelFormat::pf24bit);
  desktop::TCanvas& c = *b->Canvas();
  const TColor stripes[] = {RGBColor(231, 76, 60), RGBColor(241, 196, 15), RGBColor(46, 204, 113),
                            RGBColor(52, 152, 219), RGBColor(155, 89, 182)};
  for (int i = 0; i < 5; ++i) {
    c.Brush()->SetColor(stripes[i]);
    c.FillRect({i * 24, 0, i * 24 + 24, 60});
  }
  c.Brush()->SetColor(desktop::clWhite);
  c.Pen()->SetColor(desktop::clBlack);
  c.Ellipse(8, 8, 52, 52);
  return b;
}

class TGalleryForm : public TForm {
 public:
  explicit TGalleryForm(desktop::TComponent* owner) : TForm(owner) {
    SetCaption(L"Kes gallery");
    SetBorderStyle(desktop::TFormBorderStyle::bsSingle);
    SetClientSize(1240, 860);
    SetPosition(desktop::TPosition::poScreenCenter);
    SetColor(RGBColor(243, 243, 243));
    Font()->SetName(L"Segoe UI");
    Font()->SetHeight(-13);

    Heading(L"Button presets", 16, 10);
    const CButtonPreset presets[] = {
        CButtonPreset::cbprCustom,     CButtonPreset::cbprFluent,     CButtonPreset::cbprFluentFlat,
        CButtonPreset::cbprFluentRound, CButtonPreset::cbprMetro,     CButtonPreset::cbprMetroLink,
        CButtonPreset::cbprMetroSimple, CButtonPreset::cbprMetroFade, CButtonPreset::cbprFluentGray,
        CButtonPreset::cbprClassic,    CButtonPreset::cbprNewClassic, CButtonPreset::cbprGlobalApplyColor,
        CButtonPreset::cbprWin32,      CButtonPreset::cbprAeroLink,   CButtonPreset::cbprLink};
    for (int i = 0; i < 15; ++i) {
      auto* b = Button(16 + (i % 5) * 150, 36 + (i / 5) * 56, 140, 46);
      std::wstring name = desktop::EnumInfo<CButtonPreset>().Name(static_cast<int>(presets[i]));
      b->SetText(name.substr(4));
      b->SetSubText(L"second line");
      if (i % 3 == 0) b->SetUseAccentColor(CAccentColor::None);
      b->Preset()->SetKind(presets[i]);
      b->Preset()->SetColor(i == 9 || i == 10 ? desktop::clWhite : RGBColor(0, 120, 90));
    }

    Heading(L"Icons, states and pictures", 780, 10);
    struct IconCase {
      const wchar_t* text;
      CButtonIcon icon;
      CPosition layout;
      TAlignment alignment;
    } icons[] = {{L"Înainte", CButtonIcon::cicNext, CPosition::cpRight, TAlignment::taCenter},
                 {L"Înapoi", CButtonIcon::cicBack, CPosition::cpLeft, TAlignment::taCenter},
                 {L"Sus", CButtonIcon::cicUp, CPosition::cpTop, TAlignment::taCenter},
                 {L"Jos", CButtonIcon::cicDown, CPosition::cpBottom, TAlignment::taCenter},
                 {L"Atenție", CButtonIcon::cicWarning, CPosition::cpLeft, TAlignment::taLeftJustify},
                 {L"Descarcă", CButtonIcon::cicDownload, CPosition::cpRight, TAlignment::taRightJustify}};
    for (int i = 0; i < 6; ++i) {
      auto* b = Button(780 + (i % 3) * 150, 36 + (i / 3) * 70, 140, 60);
      b->SetText(icons[i].text);
      b->SetButtonIcon(icons[i].icon);
      b->SetBImageLayout(icons[i].layout);
      b->SetAllignment(icons[i].alignment);
      b->UnderLine()->SetEnable(i % 2 == 0);
    }
    const CButtonState states[] = {CButtonState::mbsLeave, CButtonState::mbsEnter, CButtonState::mbsDown};
    const wchar_t* stateNames[] = {L"Leave", L"Enter", L"Down"};
    for (int i = 0; i < 3; ++i) {
      auto* b = Button(780 + i * 150, 180, 140, 40);
      b->SetText(stateNames[i]);
      b->Animations()->SetFadeAnimation(false);
      b->SetState(states[i]);
    }
    auto* disabled = Button(780, 230, 140, 40);
    disabled->SetText(L"Disabled");
    disabled->SetEnabled(false);
    auto* glyphOnly = Button(930, 230, 58, 40);
    glyphOnly->SetText(L"");
    glyphOnly->SetButtonIcon(CButtonIcon::cicYes);
    auto* picture = Button(998, 230, 212, 40);
    picture->SetText(L"With a picture");
    auto sample = SamplePicture();
    picture->BPicture()->SetGraphic(sample.get());
    auto* gradient = Button(780, 280, 215, 40);
    gradient->SetText(L"Gradient");
    gradient->GradientOptions()->SetEnabled(true);
    auto* flat = Button(1005, 280, 205, 40);
    flat->SetText(L"Flat complete");
    flat->SetParentColor(false);
    flat->Pen()->SetColor(RGBColor(60, 60, 70));
    flat->SetFlatButton(true);
    flat->SetFlatComplete(true);

    Heading(L"Check-box styles: unchecked, checked, grayed", 16, 210);
    const CCheckBoxDrawMode styles[] = {CCheckBoxDrawMode::cdmFluent, CCheckBoxDrawMode::cdmSharp,
                                        CCheckBoxDrawMode::cdmMinimal, CCheckBoxDrawMode::cdmShape,
                                        CCheckBoxDrawMode::cdmDetalied, CCheckBoxDrawMode::cdmWin32};
    const desktop::TCheckBoxState checks[] = {desktop::TCheckBoxState::cbUnchecked,
                                              desktop::TCheckBoxState::cbChecked, desktop::TCheckBoxState::cbGrayed};
    for (int s = 0; s < 6; ++s) {
      for (int k = 0; k < 3; ++k) {
        auto* c = new CCheckBox(this);
        c->SetParent(this);
        c->SetBounds(16 + k * 250, 236 + s * 34, 240, 32);
        c->SetText(desktop::EnumInfo<CCheckBoxDrawMode>().Name(static_cast<int>(styles[s])));
        c->Options()->SetDrawStyle(styles[s]);
        c->BoxSize()->SetHorizontal(20);
        c->BoxSize()->SetVertical(20);
        c->SetAllowGrayed(true);
        c->SetState(checks[k]);
      }
    }
    Heading(L"Check-box presets and alignments", 780, 336);
    const CCheckBoxPresets cpresets[] = {CCheckBoxPresets::ccpDefault, CCheckBoxPresets::ccpFluent,
                                         CCheckBoxPresets::ccpMetro, CCheckBoxPresets::ccpWin32};
    for (int i = 0; i < 4; ++i) {
      auto* c = new CCheckBox(this);
      c->SetParent(this);
      c->SetBounds(780 + (i % 2) * 220, 362 + (i / 2) * 36, 210, 34);
      c->SetText(desktop::EnumInfo<CCheckBoxPresets>().Name(static_cast<int>(cpresets[i])));
      c->Presets()->SetKind(cpresets[i]);
      c->SetChecked(i % 2 == 0);
    }
    auto* right = new CCheckBox(this);
    right->SetParent(this);
    right->SetBounds(780, 440, 210, 34);
    right->SetText(L"Box on the right");
    right->SetAllignment(TAlignment::taRightJustify);
    right->SetChecked(true);
    auto* centre = new CCheckBox(this);
    centre->SetParent(this);
    centre->SetBounds(1000, 440, 210, 34);
    centre->SetText(L"Centred");
    centre->SetAllignment(TAlignment::taCenter);
    auto* off = new CCheckBox(this);
    off->SetParent(this);
    off->SetBounds(780, 476, 210, 34);
    off->SetText(L"Disabled");
    off->SetChecked(true);
    off->SetEnabled(false);

    Heading(L"CImage draw modes (flipped, inflated, half opacity) and CPanel accents", 16, 450);
    const TDrawMode modes[] = {TDrawMode::Fit, TDrawMode::CenterFill, TDrawMode::Center, TDrawMode::Tile,
                               TDrawMode::Stretch};
    for (int i = 0; i < 5; ++i) {
      auto* frame = new CPanel(this);
      frame->SetParent(this);
      frame->SetBounds(16 + i * 150, 476, 140, 100);
      frame->SetParentBackground(false);
      frame->SetColor(RGBColor(220, 220, 220));
      auto* image = new CImage(this);
      image->SetParent(frame);
      image->SetBounds(0, 0, 140, 100);
      image->Picture()->SetGraphic(sample.get());
      image->SetDrawMode(modes[i]);
      if (i == 2) image->SetFlipX(true);
      if (i == 3) image->SetInflationValue(-4);
      if (i == 4) image->SetOpacity(128);
      auto* label = new TLabel(this);
      label->SetParent(this);
      label->SetLeft(16 + i * 150);
      label->SetTop(580);
      label->SetCaption(desktop::EnumInfo<TDrawMode>().Name(static_cast<int>(modes[i])) +
                        std::wstring(i == 2 ? L", FlipX" : i == 3 ? L", inflated -4" : i == 4 ? L", opacity 128" : L""));
    }
    const CAccentColor accents[] = {CAccentColor::Accent, CAccentColor::AccentAdjust, CAccentColor::AccentCustom};
    const wchar_t* accentNames[] = {L"Accent", L"AccentAdjust", L"AccentCustom"};
    for (int i = 0; i < 3; ++i) {
      auto* panel = new CPanel(this);
      panel->SetParent(this);
      panel->SetBounds(16 + i * 150, 606, 140, 40);
      panel->SetUseAccentColor(accents[i]);
      panel->SetCaption(accentNames[i]);
      panel->Font()->SetColor(desktop::clWhite);
    }

    // A dialog corner: dark red frame, a picture inside, the dialogs' buttons
    // and check boxes with their settings.
    Heading(L"As in the game's dialogs", 780, 520);
    auto* dialog = new CPanel(this);
    dialog->SetParent(this);
    dialog->SetBounds(780, 546, 440, 300);
    dialog->SetParentBackground(false);
    dialog->SetColor(RGBColor(128, 0, 0));
    dialog->Font()->SetColor(desktop::clWhite);
    dialog->Font()->SetHeight(-16);
    auto* back = new CImage(this);
    back->SetParent(dialog);
    back->SetBounds(6, 6, 428, 288);
    back->SetDrawMode(TDrawMode::CenterFill);
    auto backdrop = std::make_unique<TBitmap>(160, 90, desktop::TPixelFormat::pf24bit);
    for (int y = 0; y < 90; ++y) {
      backdrop->Canvas()->Pen()->SetColor(RGBColor(40 + y, 20 + y / 2, 70 + y));
      backdrop->Canvas()->MoveTo(0, y);
      backdrop->Canvas()->LineTo(160, y);
    }
    back->Picture()->SetGraphic(backdrop.get());
    const wchar_t* options[] = {L"Activează sunetele", L"Activează animațiile", L"Egalitate după 50 de mutări"};
    for (int i = 0; i < 3; ++i) {
      auto* c = new CCheckBox(this);
      c->SetParent(dialog);
      c->SetBounds(30, 24 + i * 60, 393, 57);
      c->SetText(options[i]);
      c->Font()->SetName(L"Segoe UI");
      c->Font()->SetHeight(-19);
      c->Font()->SetColor(desktop::clWhite);
      c->Options()->SetDrawStyle(CCheckBoxDrawMode::cdmDetalied);
      c->Options()->SetRoundness(0);
      c->Options()->SetWidth(3);
      c->BoxSize()->SetHorizontal(25);
      c->BoxSize()->SetVertical(25);
      CCheckBoxColor colors;
      colors.SetLeave(RGBColor(242, 247, 247));
      colors.SetEnter(RGBColor(233, 238, 238));
      colors.SetDown(RGBColor(225, 229, 229));
      colors.SetChecked(RGBColor(177, 70, 201));
      c->SetColors(&colors);
      c->SetAccentColor(CAccentColor::AccentAdjust);
      c->SetChecked(i != 1);
    }
    auto* close = DialogButton(dialog, 250, 220, 177, 49, L"Închide");
    close->SetButtonIcon(CButtonIcon::cicBack);
    auto* retry = DialogButton(dialog, 14, 220, 200, 49, L"Joacă din nou");
    retry->SetButtonIcon(CButtonIcon::cicStart);
    retry->SetState(CButtonState::mbsEnter);
  }

 private:
  void Heading(const std::wstring& text, int x, int y) {
    auto* label = new TLabel(this);
    label->SetParent(this);
    label->SetLeft(x);
    label->SetTop(y);
    label->Font()->SetStyle(desktop::TFontStyles{desktop::TFontStyle::fsBold});
    label->SetCaption(text);
  }
  CButton* Button(int x, int y, int w, int h) {
    auto* b = new CButton(this);
    b->SetParent(this);
    b->SetBounds(x, y, w, h);
    return b;
  }
  // The look the game's dialogs give their buttons.
  CButton* DialogButton(desktop::TWinControl* parent, int x, int y, int w, int h, const std::wstring& text) {
    auto* b = new CButton(this);
    b->SetParent(parent);
    b->SetBounds(x, y, w, h);
    b->SetText(text);
    b->SetCursor(desktop::crHandPoint);
    b->Font()->SetName(L"Segoe UI Semibold");
    b->Font()->SetHeight(-21);
    b->SetUseAccentColor(CAccentColor::None);
    CButtonColors colors(nullptr, RGBColor(232, 125, 255), RGBColor(192, 85, 216), RGBColor(152, 45, 176),
                         RGBColor(152, 45, 176));
    b->SetColors(&colors);
    CButtonColors text_(nullptr, desktop::clWhite, desktop::clWhite, desktop::clBlack, desktop::clBlack);
    b->SetTextColors(&text_);
    b->SetParentColor(false);
    b->Pen()->SetColor(desktop::clWhite);
    b->Pen()->SetWidth(2);
    b->UnderLine()->SetEnable(false);
    b->SetRoundTransparent(false);
    b->Animations()->SetFadeAnimation(true);
    b->Animations()->SetFASpeed(10);
    return b;
  }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  desktop::Application->Initialize();
  desktop::Application->CreateForm<TGalleryForm>();
  return desktop::Application->Run();
}
