#include "game/ui/velora_textures.h"

namespace quarn {

TTextureGroup GroupOf(int picture) {
  switch (picture) {
    case txBoard:
    case txMenu:
    case txPoint:
    case txPointActive:
    case txWhite:
    case txBlack:
      return TTextureGroup::BoardArea;
    case BackgroundTexture:
      return TTextureGroup::Backdrop;
    default:
      return TTextureGroup::Buttons;
  }
}

const std::array<int, PictureCount>& DecodeOrder() {
  static const std::array<int, PictureCount> order{
      txBoard,      txMenu,           txWhite,          txBlack,          txPoint,        txPointActive,
      BackgroundTexture, txButtonMore, txButtonLess,    txButtonReload,   txButtonSettings, txButtonAbout};
  return order;
}

}  // namespace quarn
