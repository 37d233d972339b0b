/*
 * Gives the game's dialogs their shared base: the constructor sets up the borderless window and
 * its backdrop, and the protected helpers create controls in the common style. Derived
 * constructors call the helpers with positions in client pixels and then adjust the returned
 * control. For symbols, the helpers ask DialogIconFace whether an icon font exists and load a
 * built-in picture when it does not.
 */
#include "game/dialogs/game_dialog.h"

#include "desktop/colors.h"

namespace quarn {

using desktop::RGBColor;

const desktop::TClassInfo& TGameDialog::StaticClassInfo() {
  static const desktop::TClassInfo info = desktop::DefineClass<TGameDialog, desktop::TForm>(L"TGameDialog", [](auto&) {});
  return info;
}

TGameDialog::TGameDialog(desktop::TComponent* owner, const std::wstring& caption, int clientWidth,
                         int clientHeight)
    : TForm(owner) {
  SetBorderStyle(desktop::TFormBorderStyle::bsNone);
  SetColor(DialogFrameColor);
  SetPosition(owner != nullptr ? desktop::TPosition::poOwnerFormCenter : desktop::TPosition::poScreenCenter);
  SetDoubleBuffered(true);
  SetCaption(caption);
  SetClientSize(clientWidth, clientHeight);
  Font()->SetName(L"Segoe UI");
  Font()->SetColor(desktop::clWhite);

  Background = new kes::CImage(this);
  Background->SetParent(this);
  Background->SetName(L"Background");
  // The margins count only because SetAlignWithMargins is turned on below. In a 640 x 480 dialog
  // the backdrop then covers 628 x 468, and the form's own colour shows through the remaining
  // 6-pixel strip.
  Background->Margins()->SetBounds(6, 6, 6, 6);
  Background->SetAlignWithMargins(true);
  Background->SetAlign(desktop::TAlign::alClient);
  LoadDialogPicture(*Background->Picture(), TDialogPicture::Backdrop);
  Background->SetDrawMode(kes::TDrawMode::CenterFill);
}

// A negative fontHeight follows the Windows rule: it is the character height in pixels without the
// internal leading, so -53 asks for 53-pixel characters.
desktop::TLabel* TGameDialog::AddLabel(const std::wstring& text, int left, int top, int fontHeight) {
  auto* label = new desktop::TLabel(this);
  label->SetParent(this);
  label->SetLeft(left);
  label->SetTop(top);
  // An ampersand in a text is shown as it is instead of underlining the letter after it.
  label->SetShowAccelChar(false);
  label->Font()->SetName(L"Segoe UI");
  label->Font()->SetColor(desktop::clWhite);
  label->Font()->SetHeight(fontHeight);
  label->SetCaption(text);
  return label;
}

kes::CButton* TGameDialog::AddButton(const std::wstring& text, int left, int top, int width) {
  auto* button = new kes::CButton(this);
  button->SetParent(this);
  button->SetBounds(left, top, width, 49);
  button->SetCursor(desktop::crHandPoint);
  // The border keeps its own colour (white) instead of the parent's.
  button->SetParentColor(false);
  // Anchored to the right and bottom, the button keeps its distance from those two edges if the
  // dialog's size changes.
  button->SetAnchors({desktop::TAnchorKind::akRight, desktop::TAnchorKind::akBottom});
  button->SetUseAccentColor(kes::CAccentColor::None);
  button->Font()->SetName(L"Segoe UI Semibold");
  button->Font()->SetHeight(-21);
  button->Colors()->SetLeave(RGBColor(192, 85, 216));
  button->Colors()->SetEnter(RGBColor(232, 125, 255));
  button->Colors()->SetDown(RGBColor(152, 45, 176));
  button->Colors()->SetBLine(RGBColor(152, 45, 176));
  button->TextColors()->SetLeave(desktop::clWhite);
  button->TextColors()->SetEnter(desktop::clWhite);
  button->TextColors()->SetDown(desktop::clBlack);
  button->Pen()->SetColor(desktop::clWhite);
  button->Pen()->SetWidth(2);
  button->Animations()->SetFadeAnimation(true);
  button->Animations()->SetFASpeed(10);
  button->Animations()->SetPressAnimation(false);
  // Only a starting glyph: SetButtonGlyph replaces it, so it has to be called after AddButton.
  button->SetBSegoeIcon(L"\uE734");
  button->SetText(text);
  // An empty text makes a button with only its symbol, as the two 58-pixel buttons of the settings
  // dialog are.
  button->SetShowCaption(!text.empty());
  return button;
}

void TGameDialog::SetButtonGlyph(kes::CButton* button, const std::wstring& glyph, TDialogPicture fallback) {
  button->SetButtonIcon(kes::CButtonIcon::cicSegoeFluent);
  button->SetBSegoeIcon(glyph);
  if (DialogIconFace().empty()) LoadDialogPicture(*button->BPicture(), fallback);
}

void TGameDialog::SetButtonSymbol(kes::CButton* button, kes::CButtonIcon icon, TDialogPicture fallback) {
  button->SetButtonIcon(icon);
  if (DialogIconFace().empty()) LoadDialogPicture(*button->BPicture(), fallback);
}

desktop::TLabel* TGameDialog::AddGlyph(const std::wstring& glyph, TDialogPicture fallback, int left, int top,
                                       int size, desktop::TColor color) {
  // The size serves twice, as the character height and as the side of the box: 107 gives a font
  // height of -107 in a 107 x 107 label.
  desktop::TLabel* label = AddLabel(glyph, left, top, -size);
  label->SetAutoSize(false);
  label->SetBounds(left, top, size, size);
  label->Font()->SetColor(color);
  const std::wstring& face = DialogIconFace();
  if (!face.empty()) {
    label->Font()->SetName(face);
    return label;
  }
  // The label is hidden rather than left out, so callers can still name it and use the returned
  // pointer without a null test.
  label->SetVisible(false);
  GlyphPicture = new kes::CImage(this);
  GlyphPicture->SetParent(this);
  GlyphPicture->SetBounds(left, top, size, size);
  LoadDialogPicture(*GlyphPicture->Picture(), fallback);
  GlyphPicture->SetDrawMode(kes::TDrawMode::CenterFit);
  return label;
}

}  // namespace quarn
