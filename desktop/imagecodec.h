#pragma once
// Decoding of picture files (PNG, JPEG, GIF, BMP) through the system's codecs
// (GDI+), into plain 32-bit pixels the graphic classes own. Windows only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace desktop {

struct TDecodedImage {
  int Width = 0;
  int Height = 0;
  // Top-down rows of B, G, R, A with straight (not premultiplied) alpha: the
  // first frame.
  std::vector<std::uint8_t> Pixels;
  // Every frame of an animated picture (the first included) and its delay in
  // milliseconds; empty for single-frame pictures or when not asked for.
  std::vector<std::vector<std::uint8_t>> Frames;
  std::vector<int> FrameDelays;
};

// EInvalidGraphic with a short reason when the data cannot be decoded.
TDecodedImage DecodeImage(const void* data, std::size_t size, bool allFrames = false);

}  // namespace desktop
