/*
 * Builds the whole credits dialog in its constructor: TGameDialog supplies the frame, the backdrop
 * and the label and button helpers, and the emblem, title and credit lines are placed over them.
 * No event handlers are needed, since the one button closes the dialog through its modal result.
 */
#include "game/dialogs/about_form.h"

namespace quarn {

const desktop::TClassInfo& TAboutForm::StaticClassInfo() {
  static const desktop::TClassInfo info =
      desktop::DefineClass<TAboutForm, TGameDialog>(L"TAboutForm", [](auto&) {});
  return info;
}

TAboutForm::TAboutForm(desktop::TComponent* owner) : TGameDialog(owner, L"Credits", 640, 500) {
  Font()->SetHeight(-19);

  WinTitle = AddLabel(L"Despre Velora", 143, 47, -53);
  WinTitle->SetName(L"WinTitle");
  // Auto-size is off so that the label keeps its 89-pixel height. That equals the emblem's height
  // at the same top, so centring the text lines it up with the middle of the picture.
  WinTitle->SetAutoSize(false);
  WinTitle->SetBounds(143, 47, 434, 89);
  WinTitle->SetLayout(desktop::TTextLayout::tlCenter);

  CImage1 = new kes::CImage(this);
  CImage1->SetParent(this);
  CImage1->SetName(L"CImage1");
  CImage1->SetBounds(48, 47, 89, 89);
  LoadDialogPicture(*CImage1->Picture(), TDialogPicture::Emblem);

  Label4 = AddLabel(L"Dezvoltat de " + texts::CreditsDeveloper, 56, 168, -24);
  Label4->SetName(L"Label4");
  Label5 = AddLabel(L"Surse", 56, 224, -19);
  Label5->SetName(L"Label5");
  Label5->Font()->SetStyle({desktop::TFontStyle::fsBold});
  Label2 = AddLabel(L"Effecte sonore: " + texts::CreditsSoundSource, 56, 257, -19);
  Label2->SetName(L"Label2");
  Label1 = AddLabel(L"Fundal: " + texts::CreditsBackgroundSource, 56, 288, -19);
  Label1->SetName(L"Label1");

  CButton1 = AddButton(L"Închide", 439, 422, 177);
  CButton1->SetName(L"CButton1");
  SetButtonSymbol(CButton1, kes::CButtonIcon::cicNo, TDialogPicture::GlyphClose);
  CButton1->SetModalResult(desktop::mrOk);
  CButton1->SetCancel(true);  // Esc closes the dialog too
}

}  // namespace quarn
