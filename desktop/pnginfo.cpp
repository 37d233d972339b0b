#include "desktop/pnginfo.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace desktop {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

bool ValidDepth(TPngColorType type, std::uint8_t depth) {
  switch (type) {
    case TPngColorType::Gray:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case TPngColorType::Palette:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case TPngColorType::RGB:
    case TPngColorType::GrayAlpha:
    case TPngColorType::RGBAlpha:
      return depth == 8 || depth == 16;
  }
  return false;
}

}  // namespace

bool IsPngData(const void* data, std::size_t size) {
  return data && size >= 8 && std::memcmp(data, kSignature, 8) == 0;
}

bool ReadPngInfo(const void* data, std::size_t size, TPngInfo& info) {
  info = TPngInfo{};
  if (!IsPngData(data, size)) return false;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::size_t at = 8;
  bool first = true;
  while (true) {
    if (size - at < 12) return false;  // length, type and CRC at least
    const std::uint32_t length = BigEndian32(bytes + at);
    const std::uint8_t* type = bytes + at + 4;
    if (length > size - at - 12) return false;
    const std::uint8_t* body = bytes + at + 8;
    if (first) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return false;
      info.Width = BigEndian32(body);
      info.Height = BigEndian32(body + 4);
      info.BitDepth = body[8];
      info.ColorType = static_cast<TPngColorType>(body[9]);
      info.Interlaced = body[12] == 1;
      const std::uint8_t ct = body[9];
      if (ct != 0 && ct != 2 && ct != 3 && ct != 4 && ct != 6) return false;
      if (!ValidDepth(info.ColorType, info.BitDepth)) return false;
      if (info.Width == 0 || info.Height == 0 || info.Width > 0x7FFFFFFF || info.Height > 0x7FFFFFFF) return false;
      if (body[12] > 1) return false;
      first = false;
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      if (length % 3 != 0 || length / 3 > 256) return false;
      info.PaletteSize = static_cast<int>(length / 3);
    } else if (std::memcmp(type, "tRNS", 4) == 0) {
      info.HasTransparencyChunk = true;
      if (info.ColorType == TPngColorType::Palette) {
        info.PaletteAlpha.assign(body, body + std::min<std::uint32_t>(length, 256));
      }
    } else if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) {
      break;
    }
    at += 12 + length;
  }
  if (info.ColorType == TPngColorType::Palette && info.PaletteSize == 0) return false;

  switch (info.ColorType) {
    case TPngColorType::GrayAlpha:
    case TPngColorType::RGBAlpha:
      info.Transparency = TPngTransparency::ptmPartial;
      break;
    case TPngColorType::Palette:
      if (info.HasTransparencyChunk) {
        const bool partial = std::any_of(info.PaletteAlpha.begin(), info.PaletteAlpha.end(),
                                         [](std::uint8_t a) { return a != 0 && a != 255; });
        info.Transparency = partial ? TPngTransparency::ptmPartial : TPngTransparency::ptmBit;
      }
      break;
    default:
      if (info.HasTransparencyChunk) info.Transparency = TPngTransparency::ptmBit;
      break;
  }
  return true;
}

bool IsWholePng(const void* data, std::size_t size) {
  desktop::TPngInfo info;
  if (!desktop::ReadPngInfo(data, size, info)) return false;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::size_t at = 8;
  bool imageData = false;
  while (size - at >= 12) {
    const std::uint32_t length = BigEndian32(bytes + at);
    if (length > 0x7FFFFFFFu || length > size - at - 12) return false;
    const std::uint8_t* type = bytes + at + 4;
    // The checksum covers the chunk's type and data.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, static_cast<uInt>(length + 4));
    if (crc != BigEndian32(type + 4 + length)) return false;
    if (std::memcmp(type, "IDAT", 4) == 0) imageData = true;
    if (std::memcmp(type, "IEND", 4) == 0) return imageData;
    at += 12 + length;
  }
  return false;  // no end chunk
}

}  // namespace desktop
