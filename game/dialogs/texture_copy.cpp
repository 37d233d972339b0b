#include "game/dialogs/texture_copy.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <system_error>

namespace quarn {

namespace fs = std::filesystem;

namespace {

fs::path Resolved(const std::wstring& text) {
  std::error_code ec;
  fs::path path = fs::absolute(fs::path(text), ec);
  if (ec) path = fs::path(text);
  // weakly_canonical follows links for the part that exists and normalises
  // the rest lexically.
  fs::path canonical = fs::weakly_canonical(path, ec);
  if (ec) canonical = path.lexically_normal();
  // "C:\a\" and "C:\a" name the same folder.
  std::wstring s = canonical.wstring();
  while (s.size() > 1 && (s.back() == L'\\' || s.back() == L'/') &&
         !(s.size() == 3 && s[1] == L':'))
    s.pop_back();
  return fs::path(s);
}

bool SameName(const fs::path& a, const fs::path& b) {
#if defined(_WIN32)
  const std::wstring x = a.wstring(), y = b.wstring();
  return x.size() == y.size() &&
         std::equal(x.begin(), x.end(), y.begin(), [](wchar_t l, wchar_t r) { return std::towupper(l) == std::towupper(r); });
#else
  return a == b;
#endif
}

// Copies a file over an existing one. Some standard libraries refuse to
// overwrite (MinGW's reports an error for an existing target), so an existing
// regular file is removed first and the copy tried again.
bool CopyOneFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec)) return true;
  if (!fs::is_regular_file(to, ec)) return false;
  if (!fs::remove(to, ec)) return false;
  return fs::copy_file(from, to, ec);
}

}  // namespace

bool IsSameOrInside(const std::wstring& target, const std::wstring& source) {
  const fs::path t = Resolved(target);
  const fs::path s = Resolved(source);
  // Walk up from the target: inside means one of its ancestors is the source.
  for (fs::path p = t;; p = p.parent_path()) {
    if (SameName(p, s)) return true;
    if (!p.has_relative_path() || p.parent_path() == p) return false;
  }
}

TTextureCopyResult CopyTexturesFolder(const std::wstring& source, const std::wstring& target) {
  std::error_code ec;
  if (!fs::is_directory(fs::path(source), ec)) throw ETextureCopyError(texts::CopyNoSourceText + source);
  if (IsSameOrInside(target, source)) throw ETextureCopyError(texts::CopyInsideDefaultText);
  fs::create_directories(fs::path(target), ec);
  if (!fs::is_directory(fs::path(target), ec)) throw ETextureCopyError(texts::CopyNoTargetText + target);

  TTextureCopyResult result;
  const fs::path from(source), to(target);
  fs::recursive_directory_iterator it(from, fs::directory_options::skip_permission_denied, ec);
  if (ec) throw ETextureCopyError(texts::CopyNoSourceText + source);
  for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
    if (ec) {
      ++result.Skipped;
      break;  // the walk itself failed; what was copied stays
    }
    const fs::directory_entry& entry = *it;
    const fs::path relative = entry.path().lexically_relative(from);
    const fs::path destination = to / relative;
    std::error_code one;
    if (entry.is_directory(one)) {
      fs::create_directories(destination, one);
      if (one) {
        ++result.Skipped;
        it.disable_recursion_pending();
      }
    } else if (entry.is_regular_file(one)) {
      if (!CopyOneFile(entry.path(), destination))
        ++result.Skipped;
      else
        ++result.Copied;
    }
  }
  return result;
}

}  // namespace quarn
