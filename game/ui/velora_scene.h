#pragma once
// What the board area shows, as plain values, so that the window can keep its
// drawing in layers and repaint only what changed:
//
//   - the look of each of the 24 points on the board bitmap (picture, hover
//     overlay, highlight) and the squares to compose again when looks change;
//   - what the hand-panel bitmap shows, to render it only when that changes;
//   - the small things drawn over the bitmaps at every paint (the hand panel's
//     place while it slides, the carried piece, the notification) and the
//     rectangles that must be repainted when they move or change;
//   - rectangle arithmetic for the repaint: merging nearby rectangles so that
//     the window paints a few small areas rather than one large one.
//
// Portable.

#include <array>
#include <cstdint>
#include <vector>

#include "desktop/types.h"
#include "game/ui/velora_screen.h"

namespace quarn {

// The pictures of a textures folder, in the order the game keeps them.
enum TTextureIndex : int {
  txBoard,             // game_board.png
  txMenu,              // game_menu.png
  txPoint,             // holo_sphere.png
  txPointActive,       // holo_sphere_active.png
  txWhite,             // block_white.png
  txBlack,             // block_black.png
  txButtonMore,        // button_more.png
  txButtonLess,        // button_less.png
  txButtonAbout,       // button_about.png
  txButtonSettings,    // button_settings.png
  txButtonReload,      // button_reload.png
  TextureCount
};

// ---------------------------------------------------------------- rectangles

inline long long RectArea(const TRect& r) { return r.IsEmpty() ? 0 : 1LL * r.Width() * r.Height(); }
// The common part (empty when they do not meet).
TRect IntersectRects(const TRect& a, const TRect& b);
inline bool RectsMeet(const TRect& a, const TRect& b) { return !IntersectRects(a, b).IsEmpty(); }
// The smallest rectangle holding both; an empty one counts as nothing.
TRect UnionRects(const TRect& a, const TRect& b);

// Rectangles to repaint, merged where painting their union costs little more
// than painting them apart (the union is at most `slack` pixels larger than
// the two areas together, or a quarter more). Empty ones are dropped. When
// more than maxRects remain, they become their one bounding rectangle.
std::vector<TRect> MergeDamage(std::vector<TRect> rects, long long slack = 4096, std::size_t maxRects = 4);

// ---------------------------------------------------------------- board

constexpr int PointCount = 24;

// How one point is drawn on the board bitmap: its square (bitmap pixels), the
// picture stretched into it, the orange overlay of the point under the
// pointer, and the highlight overlay.
struct TPointLook {
  TRect Square;
  int Picture = -1;            // txPoint, txPointActive, txWhite or txBlack; -1 draws nothing
  bool HoverOverlay = false;
  bool Highlight = false;
  desktop::TColor HighlightColor = 0;  // only meaningful with Highlight
  friend bool operator==(const TPointLook& a, const TPointLook& b) {
    return a.Square == b.Square && a.Picture == b.Picture && a.HoverOverlay == b.HoverOverlay &&
           a.Highlight == b.Highlight && (!a.Highlight || a.HighlightColor == b.HighlightColor);
  }
};

// The 24 looks in drawing order (ring 1 to 3, position 1 to 8), with the
// squares moved into the board bitmap (minus the board's top-left corner).
using TPointLooks = std::array<TPointLook, PointCount>;
TPointLooks PointLooks(const TVeloraScreen& screen);

// The bitmap areas to compose again when the looks change from `before` to
// `after`: the old and the new square of every point whose look changed,
// merged where they touch.
std::vector<TRect> ChangedSquares(const TPointLooks& before, const TPointLooks& after);

// ---------------------------------------------------------------- hand panel

// Everything the hand-panel bitmap shows apart from the pictures themselves.
struct THandLook {
  desktop::TSize Size;
  int Player = 0;              // HandPlayer
  int Count = 0;               // pieces shown (before the carried one is left out)
  int CarriedSlot = 0;         // the slot left empty, or 0
  TRect SlotArea;
  int SlotSize = 0;
  int SlotRowGap = 0;
  int SlotColumnGap = 0;
  friend bool operator==(const THandLook&, const THandLook&) = default;
};
THandLook HandLook(const TVeloraScreen& screen);

// ---------------------------------------------------------------- overlays

// What is drawn over the two bitmaps at every paint, in board-area pixels.
struct TOverlayLook {
  TRect Hand;                  // where the hand-panel bitmap lies (it slides)
  int HandVersion = 0;         // counts the renderings of the hand bitmap
  TRect Board;
  TRect Carried;               // the carried piece's square, empty when none
  int CarriedPiece = 0;
  TRect Notification;          // empty when none shows
  int NotificationOpacity = 0;
  int NotificationVersion = 0; // counts the renderings of the notification bitmap
  friend bool operator==(const TOverlayLook&, const TOverlayLook&) = default;
};

// The overlays as the screen's state places them (the versions are the
// window's and are left 0).
TOverlayLook OverlayLook(const TVeloraScreen& screen, int notificationWidth, int notificationHeight);

// The rectangles to repaint when the overlays change from `before` to `after`:
// the old and new place of each one that moved or changed.
std::vector<TRect> OverlayDamage(const TOverlayLook& before, const TOverlayLook& after);

}  // namespace quarn
