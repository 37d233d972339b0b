/*
 * Edits the options of the running game through the ISettingsHost it is given. The constructor
 * builds the controls and connects their handlers, and LoadSettings has to run before the dialog
 * is shown so that the boxes match the game. From then on each box writes its flag straight into
 * the game's settings, so closing the dialog neither commits nor undoes anything. The other
 * buttons load a chosen textures folder, go back to the default one, or copy the default one
 * elsewhere.
 */
#include "game/dialogs/settings_form.h"

#include <exception>

#include "desktop/colors.h"
#include "game/dialogs/texture_copy.h"

namespace quarn {

using desktop::RGBColor;
using desktop::TCheckBoxState;

namespace {
// Used in three places that must agree: the folder CButton3Click loads, the source CButton4Click
// copies from, and the folder the copy's target is checked against.
const wchar_t kDefaultTextures[] = L".\\Assets";
}

const desktop::TClassInfo& TSettingsForm::StaticClassInfo() {
  static const desktop::TClassInfo info =
      desktop::DefineClass<TSettingsForm, TGameDialog>(L"TSettingsForm", [](auto&) {});
  return info;
}

// The handlers reach the game through host_ each time a control is used, so the host has to live
// at least as long as the form.
TSettingsForm::TSettingsForm(desktop::TComponent* owner, ISettingsHost& host)
    : TGameDialog(owner, L"Settings", 640, 480), host_(host) {
  Font()->SetHeight(-16);

  WinTitle = AddLabel(L"Setări", 136, 40, -53);
  WinTitle->SetName(L"WinTitle");
  WinTitle->SetAutoSize(false);
  WinTitle->SetBounds(136, 40, 409, 80);
  WinTitle->SetLayout(desktop::TTextLayout::tlCenter);

  Label1 = AddGlyph(L"\uE713", TDialogPicture::GlyphSettings, 40, 40, 80, desktop::clWhite);
  Label1->SetName(L"Label1");

  Option_Sound = AddOption(L"Activează sunetele", 168);
  Option_Sound->SetName(L"Option_Sound");
  // Connected only after AddOption has ticked the box, so that first tick does not write true into
  // the game's settings. The other two options keep the same order.
  Option_Sound->OnChange = [this](desktop::TObject* s, TCheckBoxState st) { Option_SoundChange(s, st); };
  Option_Anim = AddOption(L"Activează animațile", 231);
  Option_Anim->SetName(L"Option_Anim");
  Option_Anim->OnChange = [this](desktop::TObject* s, TCheckBoxState st) { Option_AnimChange(s, st); };
  Option_Draw50 = AddOption(L"Egalitate dupa 50 miscari fara velora", 294);
  Option_Draw50->SetName(L"Option_Draw50");
  Option_Draw50->OnChange = [this](desktop::TObject* s, TCheckBoxState st) { Option_Draw50Change(s, st); };

  CButton1 = AddButton(L"Închide", 439, 406, 177);
  CButton1->SetName(L"CButton1");
  SetButtonSymbol(CButton1, kes::CButtonIcon::cicNo, TDialogPicture::GlyphClose);
  CButton1->SetModalResult(desktop::mrOk);
  // The boxes have already applied their changes by then, so Esc does not take them back.
  CButton1->SetCancel(true);  // Esc closes the dialog too

  CButton2 = AddButton(L"Incarca texturi", 40, 406, 200);
  CButton2->SetName(L"CButton2");
  SetButtonGlyph(CButton2, L"\uE197", TDialogPicture::GlyphFolder);
  CButton2->OnClick = [this](desktop::TObject* s) { CButton2Click(s); };

  // The three texture buttons stand in a row with 6-pixel gaps: 40 + 200 + 6 = 246 for this one,
  // and 246 + 58 + 6 = 310 for the next.
  CButton3 = AddButton(L"", 246, 406, 58);
  CButton3->SetName(L"CButton3");
  SetButtonGlyph(CButton3, L"\uE149", TDialogPicture::GlyphReset);
  CButton3->OnClick = [this](desktop::TObject* s) { CButton3Click(s); };

  CButton4 = AddButton(L"", 310, 406, 58);
  CButton4->SetName(L"CButton4");
  SetButtonGlyph(CButton4, L"\uE78C", TDialogPicture::GlyphSave);
  CButton4->OnClick = [this](desktop::TObject* s) { CButton4Click(s); };

  FileOpenDialog1 = new desktop::TFileOpenDialog(this);
  FileOpenDialog1->SetName(L"FileOpenDialog1");
  // Picking folders makes FileName return a folder path, which is what LoadAssets expects; the
  // save dialog below is set up the same way for the copy's target.
  FileOpenDialog1->SetOptions({desktop::TFileDialogOption::fdoPickFolders});
  FileOpenDialog1->SetTitle(texts::PickTexturesTitle);
  FileSaveDialog1 = new desktop::TFileSaveDialog(this);
  FileSaveDialog1->SetName(L"FileSaveDialog1");
  FileSaveDialog1->SetOptions({desktop::TFileDialogOption::fdoPickFolders});
  FileSaveDialog1->SetTitle(texts::PickCopyTargetTitle);
}

// Makes one option row in the common style. Callers space the rows 63 pixels apart (168, 231,
// 294), which leaves 6 pixels between boxes 57 high.
kes::CCheckBox* TSettingsForm::AddOption(const std::wstring& text, int top) {
  auto* box = new kes::CCheckBox(this);
  box->SetParent(this);
  box->SetBounds(40, top, 393, 57);
  box->SetTabStop(true);
  box->SetText(text);
  box->Font()->SetName(L"Segoe UI");
  box->Font()->SetColor(desktop::clWhite);
  box->Font()->SetHeight(-19);
  box->SetAllignment(desktop::TAlignment::taLeftJustify);
  box->SetTrueTransparency(true);
  box->SetAccentColor(kes::CAccentColor::AccentAdjust);
  box->Animation()->SetEnable(true);
  box->Animation()->SetInterval(1);
  box->Animation()->SetStep(4);
  box->Options()->SetDrawStyle(kes::CCheckBoxDrawMode::cdmDetalied);
  box->Options()->SetRoundness(0);
  box->Options()->SetWidth(3);
  box->BoxSize()->SetHorizontal(25);
  box->BoxSize()->SetVertical(25);
  box->BoxSize()->SetEnableProportional(true);
  // Leaves the user two states, on and off, which is all that the bool behind each option can
  // hold.
  box->SetAllowGrayed(false);
  box->Colors()->SetLeave(RGBColor(242, 247, 247));
  box->Colors()->SetEnter(RGBColor(233, 238, 238));
  box->Colors()->SetDown(RGBColor(225, 229, 229));
  box->Colors()->SetChecked(RGBColor(177, 70, 201));
  box->Colors()->SetCheckIndicator(desktop::clWhite);
  box->Colors()->SetTransparentCenter(true);
  box->ColorsBorder()->SetLeave(RGBColor(134, 137, 137));
  box->ColorsBorder()->SetEnter(RGBColor(134, 137, 137));
  box->ColorsBorder()->SetDown(RGBColor(185, 189, 189));
  box->ColorsBorder()->SetChecked(RGBColor(177, 70, 201));
  // A placeholder state until LoadSettings puts in the game's real value.
  box->SetChecked(true);
  return box;
}

// If setting a box runs its change handler, the handler only writes back the value just read. Each
// handler touches its own flag alone, so the flags still to be read through s are not disturbed.
void TSettingsForm::LoadSettings() {
  const TGameSettings& s = host_.GameSettings();
  Option_Sound->SetChecked(s.SoundsEnabled);
  Option_Anim->SetChecked(s.AnimationsEnabled);
  Option_Draw50->SetChecked(s.Draw50Enabled);
}

// Any state other than checked stores false; the next two handlers treat their own flags the same
// way.
void TSettingsForm::Option_SoundChange(desktop::TObject*, TCheckBoxState state) {
  host_.GameSettings().SoundsEnabled = state == TCheckBoxState::cbChecked;
}

void TSettingsForm::Option_AnimChange(desktop::TObject*, TCheckBoxState state) {
  host_.GameSettings().AnimationsEnabled = state == TCheckBoxState::cbChecked;
}

void TSettingsForm::Option_Draw50Change(desktop::TObject*, TCheckBoxState state) {
  host_.GameSettings().Draw50Enabled = state == TCheckBoxState::cbChecked;
}

void TSettingsForm::CButton2Click(desktop::TObject*) {
  // Cancelling the folder dialog leaves both the setting and the loaded pictures as they were.
  if (!FileOpenDialog1->Execute(Handle())) return;
  TGameSettings& s = host_.GameSettings();
  // A copy, not a reference: s refers to the game's live settings, and the next line overwrites
  // the folder name in them.
  const std::wstring previous = s.TexturesFolder;
  s.TexturesFolder = FileOpenDialog1->FileName();
  try {
    host_.LoadAssets(s.TexturesFolder);
    host_.RedrawAll();
  } catch (const std::exception&) {
    host_.MakeError(texts::TexturesErrorTitle, texts::TexturesChosenErrorText);
    // The previous folder comes back completely; if even that fails the
    // game keeps what it has.
    s.TexturesFolder = previous;
    // Putting the name back is not enough, because a failed load keeps the pictures it had already
    // read. If the third file is unreadable, the first two already come from the new folder, and
    // only a full load of the previous one replaces them. A second failure is swallowed, as the
    // user has already been shown a message.
    try {
      host_.LoadAssets(previous);
      host_.RedrawAll();
    } catch (const std::exception&) {
    }
  }
}

// Resets without asking first. Unlike CButton2Click it does not return to the earlier folder when
// loading fails: the default stays as the setting and the user gets the message.
void TSettingsForm::CButton3Click(desktop::TObject*) {
  TGameSettings& s = host_.GameSettings();
  s.TexturesFolder = kDefaultTextures;
  try {
    host_.LoadAssets(s.TexturesFolder);
    host_.RedrawAll();
  } catch (const std::exception&) {
    host_.MakeError(texts::TexturesErrorTitle, texts::TexturesDefaultErrorText);
  }
}

// Exports the default textures, whichever folder the game is using at the moment, and changes no
// setting.
void TSettingsForm::CButton4Click(desktop::TObject*) {
  if (!FileSaveDialog1->Execute(Handle())) return;
  const std::wstring target = FileSaveDialog1->FileName();
  // Copying into a folder inside the default one would copy its own copies
  // again and again.
  if (IsSameOrInside(target, kDefaultTextures)) {
    // The test has to come before any copying starts. A target such as .\Assets\Copy ends here
    // with a message and nothing written, and so does .\Assets itself.
    host_.MakeError(texts::CopyTexturesErrorTitle, texts::CopyInsideDefaultText);
    return;
  }
  // Files that cannot be copied are skipped; a copy that cannot start raises
  // to the program's error box.
  CopyTexturesFolder(kDefaultTextures, target);
}

}  // namespace quarn
