#pragma once
// The system's file dialogs and message boxes.
//
// TFileOpenDialog and TFileSaveDialog show the system's item dialogs; with
// fdoPickFolders they choose a folder instead of a file. Execute shows the
// dialog modally over the active form and returns whether the user chose
// something (FileName then holds the full path). The options are passed to
// the system exactly as given.
//
// Windows only.

#include <windows.h>

#include <string>

#include "desktop/component.h"

namespace desktop {

enum class TFileDialogOption {
  fdoOverWritePrompt,
  fdoStrictFileTypes,
  fdoNoChangeDir,
  fdoPickFolders,
  fdoForceFileSystem,
  fdoAllNonStorageItems,
  fdoNoValidate,
  fdoAllowMultiSelect,
  fdoPathMustExist,
  fdoFileMustExist,
  fdoCreatePrompt,
  fdoShareAware,
  fdoNoReadOnlyReturn,
  fdoNoTestFileCreate,
  fdoHideMRUPlaces,
  fdoHidePinnedPlaces,
  fdoNoDereferenceLinks,
  fdoDontAddToRecent,
  fdoForceShowHidden,
  fdoDefaultNoMiniMode,
  fdoForcePreviewPaneOn
};
DESKTOP_ENUM(TFileDialogOption, L"fdoOverWritePrompt", L"fdoStrictFileTypes", L"fdoNoChangeDir", L"fdoPickFolders",
             L"fdoForceFileSystem", L"fdoAllNonStorageItems", L"fdoNoValidate", L"fdoAllowMultiSelect",
             L"fdoPathMustExist", L"fdoFileMustExist", L"fdoCreatePrompt", L"fdoShareAware", L"fdoNoReadOnlyReturn",
             L"fdoNoTestFileCreate", L"fdoHideMRUPlaces", L"fdoHidePinnedPlaces", L"fdoNoDereferenceLinks",
             L"fdoDontAddToRecent", L"fdoForceShowHidden", L"fdoDefaultNoMiniMode", L"fdoForcePreviewPaneOn")
using TFileDialogOptions = TSet<TFileDialogOption>;

// The system's option bits (FOS_*) for a set of options.
DWORD FileDialogOptionBits(TFileDialogOptions options);

class TCustomFileDialog : public TComponent {
  DESKTOP_PERSISTENT(TCustomFileDialog)

 public:
  // Shows the dialog; true when the user chose an item.
  bool Execute();
  bool Execute(HWND owner);

  TFileDialogOptions Options() const { return options_; }
  void SetOptions(TFileDialogOptions options) { options_ = options; }
  // The chosen item after Execute; before it, the name suggested.
  const std::wstring& FileName() const { return fileName_; }
  void SetFileName(const std::wstring& name) { fileName_ = name; }
  const std::wstring& Title() const { return title_; }
  void SetTitle(const std::wstring& title) { title_ = title; }
  // The folder the dialog opens in when the system has no better idea.
  const std::wstring& DefaultFolder() const { return defaultFolder_; }
  void SetDefaultFolder(const std::wstring& folder) { defaultFolder_ = folder; }
  const std::wstring& OkButtonLabel() const { return okButtonLabel_; }
  void SetOkButtonLabel(const std::wstring& label) { okButtonLabel_ = label; }

  TNotifyEvent OnExecute;

 protected:
  TCustomFileDialog(TComponent* owner, bool save);

 private:
  bool save_;
  TFileDialogOptions options_;
  std::wstring fileName_;
  std::wstring title_;
  std::wstring defaultFolder_;
  std::wstring okButtonLabel_;
};

class TFileOpenDialog : public TCustomFileDialog {
  DESKTOP_PERSISTENT(TFileOpenDialog)

 public:
  explicit TFileOpenDialog(TComponent* owner) : TCustomFileDialog(owner, false) {}
};

class TFileSaveDialog : public TCustomFileDialog {
  DESKTOP_PERSISTENT(TFileSaveDialog)

 public:
  explicit TFileSaveDialog(TComponent* owner) : TCustomFileDialog(owner, true) {}
};

// A message box over the active form with the program's title.
void ShowMessage(const std::wstring& text);

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;
// A message box with an icon for the type and the buttons closest to those
// asked for (the system's fixed combinations); returns the modal result of the
// button chosen.
int MessageDlg(const std::wstring& text, TMsgDlgType type, TMsgDlgButtons buttons);

}  // namespace desktop
