#pragma once
// Byte streams: the abstract TStream with position and size, a growable memory
// stream, a file stream and (Windows only) a read-only stream over a resource
// of the program. A read that cannot deliver the bytes asked for through
// ReadBuffer raises EReadError; Read itself returns what it could get.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
 public:
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;
  virtual ~TStream();

  // Reads up to count bytes at the position and advances it; returns the
  // number of bytes read (0 at the end).
  virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
  // Writes count bytes at the position; returns the number written.
  virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
  // Moves the position; returns the new position. Positions before the start
  // raise EStreamError; positions after the end are allowed (a later write
  // fills the gap with zero bytes in a memory stream).
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;

  virtual std::int64_t Size();
  virtual void SetSize(std::int64_t newSize);
  std::int64_t Position();
  void SetPosition(std::int64_t position);

  // Exactly count bytes or EReadError / EWriteError.
  void ReadBuffer(void* buffer, std::int64_t count);
  void WriteBuffer(const void* buffer, std::int64_t count);

  // Copies count bytes from source's position; count 0 copies the whole source
  // from its start. Returns the number of bytes copied.
  std::int64_t CopyFrom(TStream& source, std::int64_t count);

  // Little-endian fixed-size integers, as binary file formats store them.
  std::uint32_t ReadUInt32LE();
  void WriteUInt32LE(std::uint32_t value);

  // The bytes from the position to the end (the position moves to the end).
  std::vector<std::uint8_t> ReadRemaining();
};

// A stream over a block of memory that the derived class provides.
class TCustomMemoryStream : public TStream {
 public:
  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override { return size_; }

  const std::uint8_t* Memory() const { return memory_; }
  void SaveToStream(TStream& stream);
  void SaveToFile(const std::wstring& fileName);

 protected:
  void SetPointer(const std::uint8_t* memory, std::int64_t size);
  std::int64_t position_ = 0;

 private:
  const std::uint8_t* memory_ = nullptr;
  std::int64_t size_ = 0;
};

// A memory stream that owns and grows its buffer.
class TMemoryStream : public TCustomMemoryStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<std::uint8_t> bytes);

  std::int64_t Write(const void* buffer, std::int64_t count) override;
  void SetSize(std::int64_t newSize) override;

  std::uint8_t* Memory() { return bytes_.data(); }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  void Clear();
  // Replaces the content by the whole of stream (from its start) / the file;
  // the position goes to 0.
  void LoadFromStream(TStream& stream);
  void LoadFromFile(const std::wstring& fileName);

 private:
  void Sync();
  std::vector<std::uint8_t> bytes_;
};

// File modes, as the class library combines them: one open mode or fmCreate,
// optionally or-ed with one share mode.
enum : std::uint32_t {
  fmOpenRead = 0x0000,
  fmOpenWrite = 0x0001,
  fmOpenReadWrite = 0x0002,
  fmShareExclusive = 0x0010,
  fmShareDenyWrite = 0x0020,
  fmShareDenyNone = 0x0040,
  fmCreate = 0xFF00,  // create or truncate, read and write
};

// A stream over an operating-system file. Opening failures raise EFOpenError
// (or EFCreateError for fmCreate) naming the file and the system's reason.
class TFileStream : public TStream {
 public:
  TFileStream(const std::wstring& fileName, std::uint32_t mode);
  ~TFileStream() override;

  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  void SetSize(std::int64_t newSize) override;

  const std::wstring& FileName() const { return fileName_; }

  struct Handle;  // the platform's file handle

 private:
  std::wstring fileName_;
  std::unique_ptr<Handle> handle_;
};

#if defined(_WIN32)
// A read-only stream over a resource of a module (instance null: the program).
// Names are matched as the system matches resource names (without regard to
// case); a missing resource raises EResNotFound naming it.
class TResourceStream : public TCustomMemoryStream {
 public:
  // RCDATA resource by name.
  TResourceStream(void* instance, std::wstring_view name);
  // Resource by name and type name (for example L"PNG").
  TResourceStream(void* instance, std::wstring_view name, std::wstring_view type);
  // Resource by integer id and integer type (10 is RCDATA).
  static std::unique_ptr<TResourceStream> CreateFromID(void* instance, int id, int type = 10);

  std::int64_t Write(const void* buffer, std::int64_t count) override;

 private:
  TResourceStream() = default;
  void Initialize(void* instance, const wchar_t* name, const wchar_t* type, const std::wstring& shown);
};
#endif

}  // namespace desktop
