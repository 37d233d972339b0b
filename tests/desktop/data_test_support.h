#pragma once
// Helpers of the data and system tests: fixture paths as the running program
// sees them, and a scratch folder that is removed afterwards.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

#include "desktop/sysutils.h"

namespace datatest {

// A file of the source tree. Under Wine the Unix path is reached through Z:.
inline std::wstring SourcePath(const std::string& relative) {
  std::wstring path = desktop::FromUtf8(std::string(PROJECT_SOURCE_ROOT) + "/" + relative);
#if defined(_WIN32)
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  path = L"Z:" + path;
#endif
  return path;
}

inline std::wstring Native(const std::filesystem::path& path) {
#if defined(_WIN32)
  return path.wstring();
#else
  return desktop::FromUtf8(path.string());
#endif
}

// A new empty folder under the system's temporary folder; removed with
// everything in it when the object goes away (by std::filesystem, not by the
// code under test).
class ScratchFolder {
 public:
  ScratchFolder() {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            ("ddata-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // Read-only entries left by a test must not keep the folder alive.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add |
                                       std::filesystem::perm_options::nofollow,
                                   ignored);
    }
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // A path inside the folder, in the form the desktop functions take.
  std::wstring operator/(const std::string& relative) const {
    return Native(path_ / std::filesystem::path(relative).make_preferred());
  }
  std::wstring Folder() const { return Native(path_); }

 private:
  std::filesystem::path path_;
};

}  // namespace datatest
