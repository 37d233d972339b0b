/*
 * Lays out the error dialog with placeholder texts, which SetMessage replaces; OpenError does that
 * first and then blocks in ShowModal until the user closes the dialog.
 */
#include "game/dialogs/error_form.h"

#include "desktop/colors.h"

namespace quarn {

const desktop::TClassInfo& TErrorForm::StaticClassInfo() {
  static const desktop::TClassInfo info =
      desktop::DefineClass<TErrorForm, TGameDialog>(L"TErrorForm", [](auto&) {});
  return info;
}

TErrorForm::TErrorForm(desktop::TComponent* owner) : TGameDialog(owner, L"Error text", 534, 319) {
  Font()->SetHeight(-27);

  Label1 = AddGlyph(L"\uE814", TDialogPicture::GlyphWarning, 40, 24, 107, desktop::clYellow);
  Label1->SetName(L"Label1");

  Label2 = AddLabel(L"Error Text", 168, 24, -53);
  Label2->SetName(L"Label2");

  Label3 = AddLabel(L"Error text", 168, 101, -27);
  Label3->SetName(L"Label3");
  // The fixed width makes a long message wrap instead of widening the label: it runs from 168 to
  // 497 (168 + 329) in a client area 534 wide.
  Label3->SetAutoSize(false);
  Label3->SetWordWrap(true);
  Label3->SetBounds(168, 101, 329, 180);

  CButton1 = AddButton(L"OK", 335, 246, 177);
  CButton1->SetName(L"CButton1");
  CButton1->SetModalResult(desktop::mrOk);
  CButton1->SetCancel(true);  // Esc closes the dialog too
  // Enter presses the button as well, so either key dismisses the message with the same result.
  CButton1->SetDefault(true);
}

void TErrorForm::SetMessage(const std::wstring& title, const std::wstring& text) {
  SetCaption(title);
  Label2->SetCaption(title);
  Label3->SetCaption(text);
}

desktop::TModalResult TErrorForm::OpenError(const std::wstring& title, const std::wstring& text) {
  SetMessage(title, text);
  return ShowModal();
}

}  // namespace quarn
