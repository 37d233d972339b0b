#include "desktop/inifiles.h"

#include <windows.h>

#include <climits>

#include "desktop/sysutils.h"

namespace desktop {

namespace {
std::wstring Z(std::wstring_view text) { return std::wstring(text); }
}  // namespace

std::wstring TIniFile::ReadStringBuffered(std::wstring_view section, std::wstring_view ident,
                                          std::wstring_view defaultValue, std::size_t capacity) const {
  if (capacity < 2) capacity = 2;
  std::wstring buffer(capacity, L'\0');
  const DWORD n = GetPrivateProfileStringW(Z(section).c_str(), Z(ident).c_str(), Z(defaultValue).c_str(),
                                           buffer.data(), static_cast<DWORD>(capacity), fileName_.c_str());
  buffer.resize(n);
  return buffer;
}

std::wstring TIniFile::ReadString(std::wstring_view section, std::wstring_view ident,
                                  std::wstring_view defaultValue) const {
  // A value that filled the buffer may have been cut: ask again with more room.
  std::size_t capacity = 2048;
  while (true) {
    std::wstring value = ReadStringBuffered(section, ident, defaultValue, capacity);
    if (value.size() < capacity - 1) return value;
    capacity *= 2;
  }
}

int TIniFile::ReadInteger(std::wstring_view section, std::wstring_view ident, int defaultValue) const {
  const std::wstring text = ReadString(section, ident, L"");
  std::int64_t value = 0;
  if (!TryStrToInt64(text, value) || value < INT_MIN || value > INT_MAX) return defaultValue;
  return static_cast<int>(value);
}

bool TIniFile::ReadBool(std::wstring_view section, std::wstring_view ident, bool defaultValue) const {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TIniFile::CreateUnicodeFile() {
  // The system writes a new profile file in the ANSI code page, which has no
  // room for most non-Western letters ("ș", "ț"); a file that starts with a
  // UTF-16 byte-order mark is kept in UTF-16 by every later write.
  HANDLE file = CreateFileW(fileName_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;  // it exists, or the write below reports the failure
  const unsigned char bom[2] = {0xFF, 0xFE};
  DWORD written = 0;
  WriteFile(file, bom, sizeof bom, &written, nullptr);
  CloseHandle(file);
}

void TIniFile::WriteString(std::wstring_view section, std::wstring_view ident, std::wstring_view value) {
  if (GetFileAttributesW(fileName_.c_str()) == INVALID_FILE_ATTRIBUTES) CreateUnicodeFile();
  if (!WritePrivateProfileStringW(Z(section).c_str(), Z(ident).c_str(), Z(value).c_str(), fileName_.c_str())) {
    throw EIniFileException(L"Unable to write to " + fileName_);
  }
}

void TIniFile::WriteInteger(std::wstring_view section, std::wstring_view ident, int value) {
  WriteString(section, ident, IntToStr(value));
}

void TIniFile::WriteBool(std::wstring_view section, std::wstring_view ident, bool value) {
  WriteString(section, ident, value ? L"1" : L"0");
}

std::vector<std::wstring> TIniFile::ReadList(const wchar_t* section) const {
  // The system returns names separated by zero characters; a result two short
  // of the buffer size means the list was cut.
  std::size_t capacity = 4096;
  std::wstring buffer;
  DWORD n = 0;
  while (true) {
    buffer.assign(capacity, L'\0');
    n = section ? GetPrivateProfileStringW(section, nullptr, L"", buffer.data(), static_cast<DWORD>(capacity),
                                           fileName_.c_str())
                : GetPrivateProfileSectionNamesW(buffer.data(), static_cast<DWORD>(capacity), fileName_.c_str());
    if (n < capacity - 2) break;
    capacity *= 2;
  }
  std::vector<std::wstring> names;
  std::size_t start = 0;
  while (start < n) {
    const std::size_t end = buffer.find(L'\0', start);
    if (end == start || end == std::wstring::npos) break;
    names.push_back(buffer.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

std::vector<std::wstring> TIniFile::ReadSections() const { return ReadList(nullptr); }

std::vector<std::wstring> TIniFile::ReadSection(std::wstring_view section) const {
  return ReadList(Z(section).c_str());
}

bool TIniFile::SectionExists(std::wstring_view section) const {
  for (const std::wstring& name : ReadSections()) {
    if (SameText(name, section)) return true;
  }
  return false;
}

bool TIniFile::ValueExists(std::wstring_view section, std::wstring_view ident) const {
  for (const std::wstring& name : ReadSection(section)) {
    if (SameText(name, ident)) return true;
  }
  return false;
}

void TIniFile::DeleteKey(std::wstring_view section, std::wstring_view ident) {
  WritePrivateProfileStringW(Z(section).c_str(), Z(ident).c_str(), nullptr, fileName_.c_str());
}

void TIniFile::EraseSection(std::wstring_view section) {
  if (!WritePrivateProfileStringW(Z(section).c_str(), nullptr, nullptr, fileName_.c_str())) {
    throw EIniFileException(L"Unable to write to " + fileName_);
  }
}

void TIniFile::UpdateFile() { WritePrivateProfileStringW(nullptr, nullptr, nullptr, fileName_.c_str()); }

}  // namespace desktop
