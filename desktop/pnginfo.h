#pragma once
// Reads what a PNG file says about its pixels (size, bit depth, colour type,
// palette and transparency chunk) without decoding the image. Drawing code
// uses it to decide how a picture's transparency is treated. Portable.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace desktop {

enum class TPngColorType : std::uint8_t {
  Gray = 0,
  RGB = 2,
  Palette = 3,
  GrayAlpha = 4,
  RGBAlpha = 6,
};

// No transparency, a transparent colour or palette entries that are either
// fully transparent or opaque, or partial (alpha values between).
enum class TPngTransparency { ptmNone, ptmBit, ptmPartial };

struct TPngInfo {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::uint8_t BitDepth = 0;
  TPngColorType ColorType = TPngColorType::RGB;
  bool Interlaced = false;
  int PaletteSize = 0;                      // entries of PLTE
  std::vector<std::uint8_t> PaletteAlpha;   // tRNS of a paletted image
  bool HasTransparencyChunk = false;
  TPngTransparency Transparency = TPngTransparency::ptmNone;
};

// True for data that starts with the PNG signature.
bool IsPngData(const void* data, std::size_t size);

// Parses the chunks before the image data. Returns false (and leaves info
// partly filled) for data that is not a well-formed PNG header: bad
// signature, IHDR missing or not first, a chunk running past the end, or
// impossible header values.
bool ReadPngInfo(const void* data, std::size_t size, TPngInfo& info);

// True for data that is a whole PNG file: the signature, then chunks whose
// lengths stay inside the data and whose checksums match, a well-formed image
// header first, image data, and the end chunk. Anything after the end chunk
// is ignored (decoders ignore it too).
bool IsWholePng(const void* data, std::size_t size);

}  // namespace desktop
