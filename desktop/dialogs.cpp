#include "desktop/dialogs.h"

#include <objbase.h>
#include <shobjidl.h>

#include "desktop/application.h"
#include "desktop/forms.h"
#include "desktop/uitypes.h"

namespace desktop {

namespace {

// Releases a COM interface when it goes out of scope.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (p_ != nullptr) p_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  T** operator&() { return &p_; }
  T* operator->() const { return p_; }
  T* get() const { return p_; }

 private:
  T* p_ = nullptr;
};

HWND ActiveOwner() {
  if (TCustomForm* form = Screen->ActiveForm()) return form->Handle();
  TCustomForm* main = Application->MainForm();
  return main != nullptr && main->HandleAllocated() ? main->Handle() : nullptr;
}

}  // namespace

DWORD FileDialogOptionBits(TFileDialogOptions options) {
  struct Pair {
    TFileDialogOption option;
    DWORD bit;
  };
  static const Pair kBits[] = {
      {TFileDialogOption::fdoOverWritePrompt, FOS_OVERWRITEPROMPT},
      {TFileDialogOption::fdoStrictFileTypes, FOS_STRICTFILETYPES},
      {TFileDialogOption::fdoNoChangeDir, FOS_NOCHANGEDIR},
      {TFileDialogOption::fdoPickFolders, FOS_PICKFOLDERS},
      {TFileDialogOption::fdoForceFileSystem, FOS_FORCEFILESYSTEM},
      {TFileDialogOption::fdoAllNonStorageItems, FOS_ALLNONSTORAGEITEMS},
      {TFileDialogOption::fdoNoValidate, FOS_NOVALIDATE},
      {TFileDialogOption::fdoAllowMultiSelect, FOS_ALLOWMULTISELECT},
      {TFileDialogOption::fdoPathMustExist, FOS_PATHMUSTEXIST},
      {TFileDialogOption::fdoFileMustExist, FOS_FILEMUSTEXIST},
      {TFileDialogOption::fdoCreatePrompt, FOS_CREATEPROMPT},
      {TFileDialogOption::fdoShareAware, FOS_SHAREAWARE},
      {TFileDialogOption::fdoNoReadOnlyReturn, FOS_NOREADONLYRETURN},
      {TFileDialogOption::fdoNoTestFileCreate, FOS_NOTESTFILECREATE},
      {TFileDialogOption::fdoHideMRUPlaces, FOS_HIDEMRUPLACES},
      {TFileDialogOption::fdoHidePinnedPlaces, FOS_HIDEPINNEDPLACES},
      {TFileDialogOption::fdoNoDereferenceLinks, FOS_NODEREFERENCELINKS},
      {TFileDialogOption::fdoDontAddToRecent, FOS_DONTADDTORECENT},
      {TFileDialogOption::fdoForceShowHidden, FOS_FORCESHOWHIDDEN},
      {TFileDialogOption::fdoDefaultNoMiniMode, FOS_DEFAULTNOMINIMODE},
      {TFileDialogOption::fdoForcePreviewPaneOn, FOS_FORCEPREVIEWPANEON},
  };
  DWORD bits = 0;
  for (const Pair& p : kBits) {
    if (options.Contains(p.option)) bits |= p.bit;
  }
  return bits;
}

// ---------------------------------------------------------------- TCustomFileDialog

const TClassInfo& TCustomFileDialog::StaticClassInfo() {
  static const TClassInfo info = DefineClass<TCustomFileDialog, TComponent>(L"TCustomFileDialog", [](auto& p) {
    p.String(L"DefaultFolder", &TCustomFileDialog::DefaultFolder, &TCustomFileDialog::SetDefaultFolder, L"");
    p.String(L"FileName", &TCustomFileDialog::FileName, &TCustomFileDialog::SetFileName, L"");
    p.String(L"OkButtonLabel", &TCustomFileDialog::OkButtonLabel, &TCustomFileDialog::SetOkButtonLabel, L"");
    p.template Set<TFileDialogOption>(L"Options", &TCustomFileDialog::Options, &TCustomFileDialog::SetOptions,
                                      TFileDialogOptions{});
    p.String(L"Title", &TCustomFileDialog::Title, &TCustomFileDialog::SetTitle, L"");
    p.Event(L"OnExecute");
  });
  return info;
}

const TClassInfo& TFileOpenDialog::StaticClassInfo() {
  static const TClassInfo info = DefineClass<TFileOpenDialog, TCustomFileDialog>(L"TFileOpenDialog", [](auto&) {});
  return info;
}

const TClassInfo& TFileSaveDialog::StaticClassInfo() {
  static const TClassInfo info = DefineClass<TFileSaveDialog, TCustomFileDialog>(L"TFileSaveDialog", [](auto&) {});
  return info;
}

TCustomFileDialog::TCustomFileDialog(TComponent* owner, bool save) : TComponent(owner), save_(save) {}

bool TCustomFileDialog::Execute() { return Execute(ActiveOwner()); }

bool TCustomFileDialog::Execute(HWND owner) {
  // The dialogs are COM objects of the user-interface thread's apartment.
  const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  struct ComEnd {
    bool release;
    ~ComEnd() {
      if (release) CoUninitialize();
    }
  } comEnd{SUCCEEDED(init)};

  ComPtr<IFileDialog> dialog;
  HRESULT hr = CoCreateInstance(save_ ? CLSID_FileSaveDialog : CLSID_FileOpenDialog, nullptr,
                                CLSCTX_INPROC_SERVER, IID_IFileDialog, reinterpret_cast<void**>(&dialog));
  if (FAILED(hr)) throw EOSError(L"The file dialog is not available", static_cast<std::uint32_t>(hr));

  // The options go to the system as they are; a save dialog that refuses
  // picking folders stays a plain save dialog.
  dialog->SetOptions(FileDialogOptionBits(options_));
  if (!title_.empty()) dialog->SetTitle(title_.c_str());
  if (!okButtonLabel_.empty()) dialog->SetOkButtonLabel(okButtonLabel_.c_str());
  // A name with a folder (the item chosen last time) opens that folder with
  // the item selected; otherwise the dialog opens in DefaultFolder.
  std::wstring folder = defaultFolder_;
  std::wstring name = fileName_;
  if (const auto slash = name.find_last_of(L"\\/"); slash != std::wstring::npos) {
    folder = name.substr(0, slash);
    name = name.substr(slash + 1);
  }
  if (!folder.empty()) {
    ComPtr<IShellItem> item;
    if (SUCCEEDED(SHCreateItemFromParsingName(folder.c_str(), nullptr, IID_IShellItem,
                                              reinterpret_cast<void**>(&item)))) {
      dialog->SetFolder(item.get());
    }
  }
  if (!name.empty()) dialog->SetFileName(name.c_str());

  if (OnExecute) OnExecute(this);
  hr = dialog->Show(owner);
  if (hr == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return false;
  if (FAILED(hr)) throw EOSError(L"The file dialog failed", static_cast<std::uint32_t>(hr));
  ComPtr<IShellItem> result;
  if (FAILED(dialog->GetResult(&result))) return false;
  PWSTR path = nullptr;
  if (FAILED(result->GetDisplayName(SIGDN_FILESYSPATH, &path)) || path == nullptr) return false;
  fileName_ = path;
  CoTaskMemFree(path);
  return true;
}

// ---------------------------------------------------------------- message boxes

void ShowMessage(const std::wstring& text) {
  Application->ShowMessageBox(text, Application->Title(), MB_OK);
}

int MessageDlg(const std::wstring& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  UINT flags = 0;
  switch (type) {
    case TMsgDlgType::mtWarning: flags |= MB_ICONWARNING; break;
    case TMsgDlgType::mtError: flags |= MB_ICONERROR; break;
    case TMsgDlgType::mtInformation: flags |= MB_ICONINFORMATION; break;
    case TMsgDlgType::mtConfirmation: flags |= MB_ICONQUESTION; break;
    case TMsgDlgType::mtCustom: break;
  }
  auto has = [&](TMsgDlgBtn b) { return buttons.Contains(b); };
  if (has(TMsgDlgBtn::mbYes) && has(TMsgDlgBtn::mbNo)) {
    flags |= has(TMsgDlgBtn::mbCancel) ? MB_YESNOCANCEL : MB_YESNO;
  } else if (has(TMsgDlgBtn::mbAbort) || has(TMsgDlgBtn::mbIgnore)) {
    flags |= MB_ABORTRETRYIGNORE;
  } else if (has(TMsgDlgBtn::mbRetry)) {
    flags |= MB_RETRYCANCEL;
  } else if (has(TMsgDlgBtn::mbCancel)) {
    flags |= MB_OKCANCEL;
  } else {
    flags |= MB_OK;
  }
  // The system's button identifiers are the modal results.
  return Application->ShowMessageBox(text, Application->Title(), flags);
}

}  // namespace desktop
