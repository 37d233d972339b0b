#include "uninstaller/path_guard.h"

#include "desktop/sysutils.h"
#include "uninstaller/installer_config.h"

namespace removix {

const wchar_t* VerdictName(TFolderVerdict verdict) {
  switch (verdict) {
    case TFolderVerdict::Safe: return L"safe";
    case TFolderVerdict::NotAbsolute: return L"not an absolute path";
    case TFolderVerdict::NotLocal: return L"not a local path";
    case TFolderVerdict::InvalidPath: return L"not a valid folder path";
    case TFolderVerdict::DriveRoot: return L"a drive root";
    case TFolderVerdict::ProtectedFolder: return L"a system or user folder";
    case TFolderVerdict::ContainsProtectedFolder: return L"contains a system or user folder";
    case TFolderVerdict::Link: return L"a link";
    case TFolderVerdict::NoGameExecutable: return L"does not hold the game";
    case TFolderVerdict::OutsideAppData: return L"not below the application-data folder";
  }
  return L"?";
}

namespace {

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

bool ValidPart(const std::wstring& part) {
  if (part == L"." || part == L"..") return false;
  // Windows drops trailing dots and blanks: "Windows." names the Windows folder.
  if (part.back() == L'.' || part.back() == L' ') return false;
  for (wchar_t c : part) {
    if (c < 0x20) return false;
    switch (c) {
      case L'<': case L'>': case L':': case L'"': case L'|': case L'?': case L'*':
        return false;
      default:
        break;
    }
  }
  return true;
}

}  // namespace

TNormalizedPath NormalizeFolderPath(const std::wstring& path) {
  std::wstring p = path;
  for (wchar_t& c : p) {
    if (c == L'/') c = L'\\';
  }
  if (p.size() >= 2 && p[0] == L'\\' && p[1] == L'\\') return {L"", TFolderVerdict::NotLocal};
  if (p.size() < 3 || !IsDriveLetter(p[0]) || p[1] != L':' || p[2] != L'\\') {
    return {L"", TFolderVerdict::NotAbsolute};
  }
  std::wstring result;
  result.push_back(desktop::UpCaseAscii(p[0]));
  result.push_back(L':');
  std::size_t start = 3;
  bool any = false;
  while (start <= p.size()) {
    std::size_t end = p.find(L'\\', start);
    if (end == std::wstring::npos) end = p.size();
    const std::wstring part = p.substr(start, end - start);
    if (!part.empty()) {
      if (!ValidPart(part)) return {L"", TFolderVerdict::InvalidPath};
      result += L"\\" + part;
      any = true;
    }
    start = end + 1;
  }
  if (!any) return {result + L"\\", TFolderVerdict::DriveRoot};
  return {result, TFolderVerdict::Safe};
}

bool IsSameOrInside(const std::wstring& inner, const std::wstring& outer) {
  if (outer.empty() || inner.size() < outer.size()) return false;
  if (!desktop::SameText(inner.substr(0, outer.size()), outer)) return false;
  return inner.size() == outer.size() || inner[outer.size()] == L'\\';
}

namespace {

// The protected folders, normalized, with their resolved forms.
std::vector<std::wstring> NormalizedProtected(IFileSystemPort& files,
                                              const std::vector<std::wstring>& folders) {
  std::vector<std::wstring> out;
  for (const std::wstring& f : folders) {
    const TNormalizedPath n = NormalizeFolderPath(f);
    if (n.Verdict != TFolderVerdict::Safe) continue;
    out.push_back(n.Path);
    const TNormalizedPath r = NormalizeFolderPath(files.ResolvePath(n.Path));
    if (r.Verdict == TFolderVerdict::Safe && r.Path != n.Path) out.push_back(r.Path);
  }
  return out;
}

TFolderVerdict CheckAgainstProtected(const std::wstring& path,
                                     const std::vector<std::wstring>& protectedFolders) {
  for (const std::wstring& p : protectedFolders) {
    if (desktop::SameText(path, p)) return TFolderVerdict::ProtectedFolder;
  }
  for (const std::wstring& p : protectedFolders) {
    if (IsSameOrInside(p, path)) return TFolderVerdict::ContainsProtectedFolder;
  }
  return TFolderVerdict::Safe;
}

// The tests both folders share; on success `normalized` and `resolved` hold the
// two forms of the folder.
TFolderVerdict CheckCommon(const std::wstring& path, IFileSystemPort& files,
                           const std::vector<std::wstring>& protectedFolders,
                           std::wstring& normalized, std::wstring& resolved) {
  const TNormalizedPath n = NormalizeFolderPath(path);
  if (n.Verdict != TFolderVerdict::Safe) return n.Verdict;
  const std::vector<std::wstring> guarded = NormalizedProtected(files, protectedFolders);
  if (TFolderVerdict v = CheckAgainstProtected(n.Path, guarded); v != TFolderVerdict::Safe) return v;
  if (files.IsLink(n.Path)) return TFolderVerdict::Link;
  // A link further up the path (or a short 8.3 name) can make an innocent
  // looking path name a protected folder: test the resolved form too.
  const TNormalizedPath r = NormalizeFolderPath(files.ResolvePath(n.Path));
  if (r.Verdict != TFolderVerdict::Safe) return r.Verdict;
  if (TFolderVerdict v = CheckAgainstProtected(r.Path, guarded); v != TFolderVerdict::Safe) return v;
  normalized = n.Path;
  resolved = r.Path;
  return TFolderVerdict::Safe;
}

}  // namespace

TFolderVerdict CheckInstallFolder(const std::wstring& path, IFileSystemPort& files,
                                  const std::vector<std::wstring>& protectedFolders) {
  std::wstring normalized, resolved;
  const TFolderVerdict v = CheckCommon(path, files, protectedFolders, normalized, resolved);
  if (v != TFolderVerdict::Safe) return v;
  for (const wchar_t* name : InstallProcessNames) {
    if (files.FileExists(normalized + L"\\" + name)) return TFolderVerdict::Safe;
  }
  // Nothing can be lost by removing a folder with nothing in it. It is what a
  // deletion cut short between the game's executable, which goes last, and the
  // folder itself leaves behind. A folder holding only empty subfolders is not
  // taken for empty: the deletion never leaves one, and someone else's layout
  // of folders is no business of the uninstaller.
  if (files.IsEmptyFolder(normalized)) return TFolderVerdict::Safe;
  return TFolderVerdict::NoGameExecutable;
}

TFolderVerdict CheckDataFolder(const std::wstring& path, IFileSystemPort& files,
                               const std::vector<std::wstring>& protectedFolders,
                               const std::wstring& appDataRoot) {
  std::wstring normalized, resolved;
  const TFolderVerdict v = CheckCommon(path, files, protectedFolders, normalized, resolved);
  if (v != TFolderVerdict::Safe) return v;
  const TNormalizedPath root = NormalizeFolderPath(appDataRoot);
  if (root.Verdict != TFolderVerdict::Safe) return TFolderVerdict::OutsideAppData;
  const TNormalizedPath rootResolved = NormalizeFolderPath(files.ResolvePath(root.Path));
  const auto strictlyInside = [](const std::wstring& inner, const std::wstring& outer) {
    return inner.size() > outer.size() && IsSameOrInside(inner, outer);
  };
  if (!strictlyInside(normalized, root.Path)) return TFolderVerdict::OutsideAppData;
  if (rootResolved.Verdict == TFolderVerdict::Safe && !strictlyInside(resolved, rootResolved.Path)) {
    return TFolderVerdict::OutsideAppData;
  }
  return TFolderVerdict::Safe;
}

}  // namespace removix
