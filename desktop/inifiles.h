#pragma once
// TIniFile: an INI file read and written key by key through the system's
// profile-string calls (GetPrivateProfileStringW / WritePrivateProfileStringW),
// so encoding, caching and the layout of new files are the system's.
// Windows only.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

class TIniFile {
 public:
  // fileName should be a full path: the system looks for bare names in the
  // Windows folder.
  explicit TIniFile(std::wstring fileName) : fileName_(std::move(fileName)) {}

  const std::wstring& FileName() const { return fileName_; }

  // The whole value, however long; the default when the key is missing.
  std::wstring ReadString(std::wstring_view section, std::wstring_view ident,
                          std::wstring_view defaultValue) const;
  // What one call of the system returns with a buffer of capacity characters:
  // at most capacity - 1 characters of the value.
  std::wstring ReadStringBuffered(std::wstring_view section, std::wstring_view ident,
                                  std::wstring_view defaultValue, std::size_t capacity) const;
  // A whole number (decimal, or hexadecimal written "0x.." or "$.."); the
  // default when the key is missing or its value is not a whole number.
  int ReadInteger(std::wstring_view section, std::wstring_view ident, int defaultValue) const;
  // ReadInteger with the default's 1 or 0, then non-zero means true.
  bool ReadBool(std::wstring_view section, std::wstring_view ident, bool defaultValue) const;

  // Raises EIniFileException ("Unable to write to <file>") when the system
  // cannot write the file. A file that does not exist yet is started as a
  // UTF-16 file, so that any text survives; existing files keep their encoding.
  void WriteString(std::wstring_view section, std::wstring_view ident, std::wstring_view value);
  void WriteInteger(std::wstring_view section, std::wstring_view ident, int value);
  void WriteBool(std::wstring_view section, std::wstring_view ident, bool value);  // "1" / "0"

  std::vector<std::wstring> ReadSections() const;
  std::vector<std::wstring> ReadSection(std::wstring_view section) const;  // key names
  bool SectionExists(std::wstring_view section) const;
  bool ValueExists(std::wstring_view section, std::wstring_view ident) const;
  void DeleteKey(std::wstring_view section, std::wstring_view ident);
  void EraseSection(std::wstring_view section);
  // Writes what the system may still hold in its cache for this file.
  void UpdateFile();

 private:
  std::vector<std::wstring> ReadList(const wchar_t* section) const;
  void CreateUnicodeFile();
  std::wstring fileName_;
};

}  // namespace desktop
