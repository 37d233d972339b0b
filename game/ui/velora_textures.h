#pragma once
// The textures folder as files, before any picture is decoded: the check that
// a file is a whole PNG file, and the order in which the start-up decodes the
// pictures in the background (what the board area needs first, then the
// backdrop, the bottom bar's buttons last).
//
// Decoding the twelve pictures takes most of a second under Wine; the window
// shows its first frame while they are decoded and draws each group when it
// is there. A file that is missing, unreadable or not a whole PNG file is
// found before the window shows, as when the pictures were decoded at once.
//
// Portable.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/ui/velora_scene.h"

namespace quarn {

// The pictures, indexed as TTextureIndex with the backdrop picture last.
constexpr int BackgroundTexture = TextureCount;
constexpr int PictureCount = TextureCount + 1;

// Groups that are drawn together once all of their pictures are decoded.
enum class TTextureGroup { BoardArea, Backdrop, Buttons };
TTextureGroup GroupOf(int picture);
// The pictures in the order they are decoded: the board area's (the largest
// first), the backdrop, then the bottom bar's buttons.
const std::array<int, PictureCount>& DecodeOrder();

}  // namespace quarn
