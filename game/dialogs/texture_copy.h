#pragma once
// Copying the default textures folder somewhere else, so that players have a
// starting point for their own textures.
//
// Everything inside the source folder (files and subfolders) lands directly
// in the target folder, which is created with its missing parents. A file
// that cannot be copied is skipped and the copy goes on. A target inside the
// source folder (or the source itself) is refused: the copy would find its
// own new files and go on without end.
//
// Portable (std::filesystem).

#include <cstddef>
#include <string>

#include "desktop/sysutils.h"

namespace quarn {

// The copy cannot start: the source folder is missing, the target is inside
// it, or the target folder cannot be created. Message() says which, in the
// game's language.
class ETextureCopyError : public desktop::Exception {
  using desktop::Exception::Exception;
};

struct TTextureCopyResult {
  std::size_t Copied = 0;   // files copied
  std::size_t Skipped = 0;  // files (or folders) that could not be copied
};

// Whether target is source itself or lies somewhere inside it. Both are made
// absolute against the current folder and normalised ("." and ".." resolved,
// links followed where the path exists); on Windows the comparison ignores
// case.
bool IsSameOrInside(const std::wstring& target, const std::wstring& source);

// Copies the content of source into target as described above; raises
// ETextureCopyError when it cannot start.
TTextureCopyResult CopyTexturesFolder(const std::wstring& source, const std::wstring& target);

namespace texts {
inline const std::wstring CopyInsideDefaultText =
    L"Texturile nu pot fi copiate în folderul lor implicit sau într-un folder din interiorul lui.";
inline const std::wstring CopyNoSourceText = L"Folderul texturilor implicite nu a fost găsit: ";
inline const std::wstring CopyNoTargetText = L"Folderul ales nu a putut fi creat: ";
}  // namespace texts

}  // namespace quarn
