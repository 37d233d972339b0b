#pragma once
// A reader of ZIP archives held in memory: the central directory is read when
// the archive is opened, entries (stored or Deflate-compressed) are extracted
// by index or by exact, case-sensitive name. Every offset and size is checked
// against the archive's bytes; a truncated or corrupt archive raises
// EZipException and never reads outside the buffer.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/streams.h"

namespace desktop {

struct TZipHeader {
  std::wstring FileName;          // as stored, with "/" between folders
  std::uint16_t Flag = 0;         // general-purpose bits
  std::uint16_t CompressionMethod = 0;  // 0 stored, 8 Deflate
  std::uint32_t ModifiedDateTime = 0;   // DOS date (high word) and time (low word)
  std::uint32_t CRC32 = 0;
  std::uint32_t CompressedSize = 0;
  std::uint32_t UncompressedSize = 0;
  std::uint32_t LocalHeaderOffset = 0;
};

class TZipFile {
 public:
  TZipFile() = default;

  // Opens an archive from its bytes (kept by the reader).
  void Open(std::vector<std::uint8_t> archive);
  // Opens the archive that fills stream, reading it whole from its start.
  void Open(TStream& stream);
  void Close();
  bool IsOpen() const { return open_; }

  int FileCount() const { return static_cast<int>(entries_.size()); }
  // Entry names in archive order.
  std::vector<std::wstring> FileNames() const;
  const TZipHeader& FileInfo(int index) const;
  // Index of the entry with exactly this name; -1 when there is none.
  int IndexOf(std::wstring_view name) const;

  // The uncompressed bytes of an entry; EZipException for a bad index, a
  // missing name, an unsupported method, encryption or corrupt data.
  std::vector<std::uint8_t> Read(int index) const;
  std::vector<std::uint8_t> Read(std::wstring_view name) const;
  // The same in a new memory stream positioned at 0.
  std::unique_ptr<TMemoryStream> ReadStream(std::wstring_view name) const;

 private:
  void ReadCentralDirectory();

  std::vector<std::uint8_t> archive_;
  std::vector<TZipHeader> entries_;
  bool open_ = false;
};

}  // namespace desktop
