/*
 * Builds the result dialog entirely in its constructor: a picture filling the client area, then
 * the title, emblem and two buttons on top. No click handlers are attached; each button only
 * carries a modal result.
 */
#include "game/dialogs/win_form.h"

namespace quarn {

const desktop::TClassInfo& TWinForm::StaticClassInfo() {
  // Built once, on the first call; the empty callback adds nothing to it.
  static const desktop::TClassInfo info = desktop::DefineClass<TWinForm, TGameDialog>(L"TWinForm", [](auto&) {});
  return info;
}

TWinForm::TWinForm(desktop::TComponent* owner) : TGameDialog(owner, L"Player has won", 600, 300) {
  Font()->SetHeight(-12);

  // The same picture at its default placement, under the backdrop.
  CImage2 = new kes::CImage(this);
  CImage2->SetParent(this);
  CImage2->SetName(L"CImage2");
  CImage2->Margins()->SetBounds(6, 6, 6, 6);
  CImage2->SetAlignWithMargins(true);
  CImage2->SetAlign(desktop::TAlign::alClient);
  LoadDialogPicture(*CImage2->Picture(), TDialogPicture::Backdrop);
  // Keeps the client-filling picture behind its sibling controls.
  CImage2->SendToBack();

  WinTitle = AddLabel(L"Este o egalitate!", 168, 24, -53);
  WinTitle->SetName(L"WinTitle");
  // With automatic sizing off, the label keeps the box set next whatever the title's length.
  WinTitle->SetAutoSize(false);
  WinTitle->SetBounds(168, 24, 409, 107);
  // Label and emblem both span 24 to 131 vertically, so centring aligns the text with the emblem's
  // middle.
  WinTitle->SetLayout(desktop::TTextLayout::tlCenter);

  CImage1 = new kes::CImage(this);
  CImage1->SetParent(this);
  CImage1->SetName(L"CImage1");
  CImage1->SetBounds(40, 24, 107, 107);
  LoadDialogPicture(*CImage1->Picture(), TDialogPicture::Emblem);

  CButton1 = AddButton(L"Joacă dinou", 376, 226, 184);
  CButton1->SetName(L"CButton1");
  SetButtonSymbol(CButton1, kes::CButtonIcon::cicRetry, TDialogPicture::GlyphRetry);
  CButton1->SetModalResult(desktop::mrOk);

  CButton2 = AddButton(L"Închide", 32, 226, 138);
  CButton2->SetName(L"CButton2");
  SetButtonSymbol(CButton2, kes::CButtonIcon::cicNo, TDialogPicture::GlyphClose);
  CButton2->SetModalResult(desktop::mrClose);
}

}  // namespace quarn
