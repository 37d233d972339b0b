/*
 * Reads ZIP archives held wholly in memory. Open takes over the archive's bytes, finds the end
 * record by searching backwards, and turns the central directory into the list of entries that
 * lookups by name or index use. Read starts from such an entry, follows its offset to the local
 * header, extracts the data and checks its CRC-32 before returning it. Sizes, flags and checksum
 * come from the central directory; the local header only serves to locate the data. With nothing
 * open the entry list is empty, so lookups fail. Damaged and unsupported archives both raise
 * EZipException.
 */
#include "desktop/zip.h"

#include <zlib.h>

#include <climits>
#include <cstring>

#include "desktop/sysutils.h"

namespace desktop {

namespace {

// Signatures are compared as little-endian numbers: the bytes 50 4B 03 04 in the archive read as
// 0x04034B50.
constexpr std::uint32_t kLocalSignature = 0x04034B50;
constexpr std::uint32_t kCentralSignature = 0x02014B50;
constexpr std::uint32_t kEndSignature = 0x06054B50;
// These sizes cover only the fixed part of each record; names, extra fields and comments follow
// it.
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::uint16_t kFlagEncrypted = 0x0001;
constexpr std::uint16_t kFlagUtf8 = 0x0800;
constexpr std::uint16_t kExtraUnicodePath = 0x7075;
// Deflate cannot expand data by more than about 1032:1; a larger ratio in the
// headers means a corrupt archive (and must not size an allocation).
constexpr std::uint64_t kMaxDeflateRatio = 1100;

[[noreturn]] void Corrupt(const std::wstring& what) {
  throw EZipException(L"Corrupt or truncated ZIP archive: " + what);
}

// Bounds-checked little-endian reads over the archive's bytes.
class Reader {
 public:
  Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  bool Has(std::size_t offset, std::size_t count) const {
    // Subtracting instead of adding offset and count avoids wrap-around with huge values. With 100
    // bytes, offset 98 and count 4 fail because only 2 bytes remain.
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }
  std::uint16_t U16(std::size_t offset) const {
    if (!Has(offset, 2)) Corrupt(L"a header lies outside the archive");
    return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
  }
  std::uint32_t U32(std::size_t offset) const {
    if (!Has(offset, 4)) Corrupt(L"a header lies outside the archive");
    return static_cast<std::uint32_t>(bytes_[offset]) | (static_cast<std::uint32_t>(bytes_[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes_[offset + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes_[offset + 3]) << 24);
  }
  // Unlike U16 and U32 this does no bounds check; callers must first have shown that the range
  // they use lies inside the archive.
  const std::uint8_t* At(std::size_t offset) const { return bytes_.data() + offset; }
  std::size_t Size() const { return bytes_.size(); }

 private:
  const std::vector<std::uint8_t>& bytes_;
};

constexpr char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    if (c < 0x80) {
      // Lead bytes 0xC0 and 0xC1 fall through to the rejection below, since they could only start
      // overlong forms of ASCII characters.
      extra = 0;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is invalid. The subtraction cannot wrap because i
    // is below the size here.
    if (extra > text.size() - i - 1) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

// Names are UTF-8 when the archive says so (flag or Unicode-path field); names
// written without either are read as UTF-8 when they are valid UTF-8 (what
// tools on Linux and macOS write) and as code page 437 otherwise.
std::wstring DecodeName(std::string_view raw, bool utf8) {
  if (utf8 || IsValidUtf8(raw)) return FromUtf8(raw);
  std::wstring name;
  name.reserve(raw.size());
  for (const char ch : raw) {
    const unsigned char c = static_cast<unsigned char>(ch);
    // The table starts at byte 0x80, so byte 0x81 takes element 1, which is 0x00FC.
    name += c < 0x80 ? static_cast<wchar_t>(c) : static_cast<wchar_t>(kCp437High[c - 0x80]);
  }
  return name;
}

// Walks the extra fields, each a 2-byte id, a 2-byte size and then the payload, and returns the
// first Unicode path whose checksum matches the raw name. The result is a view into the archive's
// bytes; an empty one tells the caller to fall back to the raw name.
std::string_view UnicodePathField(const Reader& r, std::size_t extra, std::size_t extraLength,
                                  std::string_view rawName) {
  std::size_t pos = extra;
  const std::size_t end = extra + extraLength;
  while (pos + 4 <= end) {
    const std::uint16_t id = r.U16(pos);
    const std::uint16_t size = r.U16(pos + 2);
    // A field that overruns the area ends the search without an error, so a malformed extra area
    // costs only the Unicode name.
    if (pos + 4 + size > end) break;
    if (id == kExtraUnicodePath && size >= 5 && r.At(pos + 4)[0] == 1) {
      // Only valid while it still describes the stored name.
      const std::uint32_t crc = r.U32(pos + 5);
      const auto nameCrc = static_cast<std::uint32_t>(
          crc32(0, reinterpret_cast<const Bytef*>(rawName.data()), static_cast<uInt>(rawName.size())));
      if (crc == nameCrc) {
        // The payload is one version byte, four CRC bytes and then the name, so a size of 12
        // leaves a 7-byte name at pos + 9.
        return std::string_view(reinterpret_cast<const char*>(r.At(pos + 9)), size - 5);
      }
    }
    pos += 4 + size;
  }
  return {};
}

}  // namespace

void TZipFile::Open(std::vector<std::uint8_t> archive) {
  Close();
  archive_ = std::move(archive);
  try {
    ReadCentralDirectory();
  } catch (...) {
    // A failure can come after some entries were added, so everything is dropped and the object
    // ends up closed.
    Close();
    throw;
  }
  open_ = true;
}

void TZipFile::Open(TStream& stream) {
  // Reading starts at the beginning of the stream, wherever the caller had left its position.
  stream.SetPosition(0);
  Open(stream.ReadRemaining());
}

void TZipFile::Close() {
  archive_.clear();
  entries_.clear();
  open_ = false;
}

void TZipFile::ReadCentralDirectory() {
  const Reader r(archive_);
  if (r.Size() < kEndRecordSize) Corrupt(L"no end of central directory record");
  // The end record is the last 22 bytes plus a comment of up to 65535 bytes.
  std::size_t end = SIZE_MAX;
  // Lowest offset at which the record can start: for 100000 bytes it is 100000 - 22 - 65535 =
  // 34443.
  const std::size_t lowest = r.Size() > kEndRecordSize + 0xFFFF ? r.Size() - kEndRecordSize - 0xFFFF : 0;
  // The start is one too high because the condition decrements before the body runs. The first
  // offset tested is size - 22 and the last is lowest, and this also ends properly when lowest is
  // 0.
  for (std::size_t pos = r.Size() - kEndRecordSize + 1; pos-- > lowest;) {
    // The signature bytes may also occur by chance, so the comment length stored with them must
    // fit in the archive too. Bytes after the comment are tolerated.
    if (r.U32(pos) == kEndSignature && pos + kEndRecordSize + r.U16(pos + 20) <= r.Size()) {
      end = pos;
      break;
    }
  }
  if (end == SIZE_MAX) Corrupt(L"no end of central directory record");

  const std::uint16_t disk = r.U16(end + 4);
  const std::uint16_t directoryDisk = r.U16(end + 6);
  const std::uint16_t countOnDisk = r.U16(end + 8);
  const std::uint16_t count = r.U16(end + 10);
  const std::uint32_t directorySize = r.U32(end + 12);
  const std::uint32_t directoryOffset = r.U32(end + 16);
  // In ZIP these all-ones values mean that the real number is stored in a ZIP64 record.
  if (count == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) {
    throw EZipException(L"ZIP64 archives are not supported");
  }
  if (disk != 0 || directoryDisk != 0 || countOnDisk != count) {
    throw EZipException(L"Archives split over several files are not supported");
  }
  // The sum is made in 64 bits so that two large 32-bit values cannot wrap and pass the test.
  if (static_cast<std::uint64_t>(directoryOffset) + directorySize > end) {
    Corrupt(L"the central directory lies outside the archive");
  }

  std::size_t pos = directoryOffset;
  const std::size_t directoryEnd = static_cast<std::size_t>(directoryOffset) + directorySize;
  entries_.reserve(count);
  for (std::uint16_t i = 0; i < count; ++i) {
    if (pos + kCentralHeaderSize > directoryEnd || r.U32(pos) != kCentralSignature) {
      Corrupt(L"bad central directory entry " + IntToStr(i + 1));
    }
    TZipHeader h;
    h.Flag = r.U16(pos + 8);
    h.CompressionMethod = r.U16(pos + 10);
    // The DOS time goes into the low 16 bits and the DOS date into the high 16 bits.
    h.ModifiedDateTime = static_cast<std::uint32_t>(r.U16(pos + 12)) |
                         (static_cast<std::uint32_t>(r.U16(pos + 14)) << 16);
    h.CRC32 = r.U32(pos + 16);
    h.CompressedSize = r.U32(pos + 20);
    h.UncompressedSize = r.U32(pos + 24);
    const std::uint16_t nameLength = r.U16(pos + 28);
    const std::uint16_t extraLength = r.U16(pos + 30);
    const std::uint16_t commentLength = r.U16(pos + 32);
    h.LocalHeaderOffset = r.U32(pos + 42);
    const std::size_t next = pos + kCentralHeaderSize + nameLength + extraLength + commentLength;
    // This must come before the name and extra field are touched, because the views below are
    // built with the unchecked At.
    if (next > directoryEnd) Corrupt(L"bad central directory entry " + IntToStr(i + 1));
    const std::string_view rawName(reinterpret_cast<const char*>(r.At(pos + kCentralHeaderSize)), nameLength);
    const std::string_view unicode =
        UnicodePathField(r, pos + kCentralHeaderSize + nameLength, extraLength, rawName);
    // A matching Unicode path field wins over the stored name, whatever the UTF-8 flag says.
    h.FileName = unicode.empty() ? DecodeName(rawName, (h.Flag & kFlagUtf8) != 0) : FromUtf8(unicode);
    entries_.push_back(std::move(h));
    pos = next;
  }
}

std::vector<std::wstring> TZipFile::FileNames() const {
  std::vector<std::wstring> names;
  names.reserve(entries_.size());
  for (const TZipHeader& h : entries_) names.push_back(h.FileName);
  return names;
}

// The reference points into the entry list and becomes invalid when the archive is closed or
// another one is opened.
const TZipHeader& TZipFile::FileInfo(int index) const {
  if (index < 0 || index >= FileCount()) throw EZipException(L"Index out of bounds");
  return entries_[static_cast<std::size_t>(index)];
}

// Compares names exactly, including case. If a name occurs twice the first entry wins, and the
// later one can be reached only by index.
int TZipFile::IndexOf(std::wstring_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].FileName == name) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::uint8_t> TZipFile::Read(std::wstring_view name) const {
  const int index = IndexOf(name);
  if (index < 0) throw EZipException(L"File \"" + std::wstring(name) + L"\" not found in the archive");
  return Read(index);
}

std::unique_ptr<TMemoryStream> TZipFile::ReadStream(std::wstring_view name) const {
  return std::make_unique<TMemoryStream>(Read(name));
}

std::vector<std::uint8_t> TZipFile::Read(int index) const {
  const TZipHeader& h = FileInfo(index);
  const Reader r(archive_);
  const std::wstring who = L" (\"" + h.FileName + L"\")";
  if (h.Flag & kFlagEncrypted) throw EZipException(L"Encrypted entries are not supported" + who);

  const std::size_t local = h.LocalHeaderOffset;
  if (!r.Has(local, kLocalHeaderSize) || r.U32(local) != kLocalSignature) {
    Corrupt(L"bad local header" + who);
  }
  // The name and extra lengths are read again from the local header because its extra field may
  // differ in length from the central one. A header at 0 with an 8-byte name and no extra field
  // puts the data at 38.
  const std::size_t dataStart = local + kLocalHeaderSize + r.U16(local + 26) + r.U16(local + 28);
  if (!r.Has(dataStart, h.CompressedSize)) Corrupt(L"entry data lies outside the archive" + who);
  const std::uint8_t* data = r.At(dataStart);

  std::vector<std::uint8_t> out;
  if (h.CompressionMethod == 0) {
    if (h.CompressedSize != h.UncompressedSize) Corrupt(L"stored entry with two sizes" + who);
    out.assign(data, data + h.CompressedSize);
  } else if (h.CompressionMethod == 8) {
    // Checked before the buffer is allocated, in 64 bits so the product cannot overflow. Ten
    // compressed bytes allow at most 11 * 1100 = 12100 bytes of output.
    if (h.UncompressedSize > (static_cast<std::uint64_t>(h.CompressedSize) + 1) * kMaxDeflateRatio) {
      Corrupt(L"impossible uncompressed size" + who);
    }
    out.resize(h.UncompressedSize);
    z_stream z;
    std::memset(&z, 0, sizeof z);
    // Negative window bits select raw deflate data, as ZIP stores it without the zlib header and
    // trailer.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw EZipException(L"Cannot start decompression");
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = h.CompressedSize;
    // One spare byte: data that inflates beyond the declared size is caught.
    std::uint8_t spare = 0;
    // An empty vector may return a null pointer, which inflate rejects even with no output space,
    // so an empty entry points at the spare byte.
    z.next_out = out.empty() ? &spare : out.data();
    z.avail_out = static_cast<uInt>(out.size());
    int status = inflate(&z, Z_FINISH);
    // The output can be full before inflate has seen the end of the stream. The second call has
    // room for one byte: an entry of the declared size ends without using it, while a longer one
    // fills it and is rejected.
    if (status != Z_STREAM_END && status != Z_DATA_ERROR && z.avail_out == 0) {
      z.next_out = &spare;
      z.avail_out = 1;
      status = inflate(&z, Z_FINISH);
      if (z.avail_out == 0) status = Z_DATA_ERROR;  // more data than the header declares
    }
    const uLong produced = z.total_out;
    // Nothing between the successful inflateInit2 and this call throws, so zlib's state is
    // released on every path.
    inflateEnd(&z);
    // Truncated input never reaches Z_STREAM_END, and a stream that ends early is caught by the
    // byte count.
    if (status != Z_STREAM_END || produced != h.UncompressedSize) {
      Corrupt(L"compressed data is damaged" + who);
    }
  } else {
    throw EZipException(L"Unsupported compression method " + IntToStr(h.CompressionMethod) + who);
  }
  // For a null buffer crc32 returns 0, which is also the checksum of empty data, so an empty entry
  // must declare 0.
  const auto crc = static_cast<std::uint32_t>(
      crc32(0, out.empty() ? Z_NULL : out.data(), static_cast<uInt>(out.size())));
  if (crc != h.CRC32) Corrupt(L"checksum mismatch" + who);
  return out;
}

}  // namespace desktop
