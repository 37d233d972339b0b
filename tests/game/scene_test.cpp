// What the board area shows as values (the layers' looks and the rectangles
// to repaint when they change), and the background decoding order of the
// textures folder's pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/ui/velora_scene.h"
#include "game/ui/velora_textures.h"
#include "tests/game/screen_fake_port.h"

namespace quarn {
namespace {

long long TotalArea(const std::vector<TRect>& rects) {
  long long a = 0;
  for (const TRect& r : rects) a += RectArea(r);
  return a;
}

bool Covers(const std::vector<TRect>& rects, const TRect& r) {
  return std::any_of(rects.begin(), rects.end(), [&](const TRect& c) { return UnionRects(c, r) == c; });
}

TEST(SceneRects, MergeDamageJoinsNearbyRectanglesAndKeepsFarOnesApart) {
  const TRect a{0, 0, 100, 100};
  struct Case {
    const char* name;
    std::vector<TRect> in;
    std::size_t count;
  };
  const Case cases[] = {
      {"empty ones are dropped", {{}, {5, 5, 5, 9}, a}, 1},
      {"overlapping ones become one", {a, {50, 50, 150, 150}}, 1},
      {"a rectangle inside another", {a, {10, 10, 20, 20}}, 1},
      {"far apart they stay two", {a, {900, 900, 1000, 1000}}, 2},
      {"a merge that makes the next one cheap", {a, {100, 0, 200, 100}, {200, 0, 300, 100}}, 1},
      {"too many become their bounding box",
       {{0, 0, 10, 10}, {500, 0, 510, 10}, {1000, 0, 1010, 10}, {0, 500, 10, 510}, {500, 500, 510, 510}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TRect> out = MergeDamage(c.in);
    EXPECT_EQ(out.size(), c.count);
    // Whatever was asked for is still covered.
    for (const TRect& r : c.in) {
      if (r.IsEmpty()) continue;
      EXPECT_TRUE(Covers(out, r));
    }
  }
  // Two small squares far apart are not painted as the large area between them.
  const std::vector<TRect> apart = MergeDamage({{0, 0, 64, 64}, {600, 400, 664, 464}}, 0);
  EXPECT_EQ(TotalArea(apart), 2 * 64 * 64);
}

TEST(SceneRects, IntersectAndUnion) {
  EXPECT_EQ(IntersectRects({0, 0, 10, 10}, {5, 5, 20, 20}), (TRect{5, 5, 10, 10}));
  EXPECT_TRUE(IntersectRects({0, 0, 10, 10}, {10, 0, 20, 10}).IsEmpty());
  EXPECT_EQ(UnionRects({}, {1, 2, 3, 4}), (TRect{1, 2, 3, 4}));
  EXPECT_EQ(UnionRects({0, 0, 1, 1}, {5, 5, 6, 6}), (TRect{0, 0, 6, 6}));
}

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() : screen(port) {
    screen.ComputeSizes(738);
    screen.ComputeLayout(738, {0, 0, 1064, 606}, {0, 0, 1064, 52});
    screen.Game.NewGame();
  }
  static std::size_t Index(int ring, int position) { return static_cast<std::size_t>((ring - 1) * 8 + position - 1); }
  TPoint At(int ring, int position) const { return screen.Game.Rings[ring].Points[position].Center; }

  fakes::TFakeScreenPort port;
  TVeloraScreen screen;
};

TEST_F(SceneTest, PointLooksFollowPiecesHoverHighlightsAndTheHeldPiece) {
  TVeloraGame& g = screen.Game;
  g.SetCell({1, 1}, CellWhite);
  g.SetCell({2, 2}, CellBlack);
  g.Highlights.Add({2, 2});
  g.HighlightColor = desktop::RGBColor(255, 0, 0);
  g.HoverPoint = {3, 3};
  TPointLooks looks = PointLooks(screen);
  EXPECT_EQ(looks[Index(1, 1)].Picture, txWhite);
  EXPECT_EQ(looks[Index(2, 2)].Picture, txBlack);
  EXPECT_TRUE(looks[Index(2, 2)].Highlight);
  EXPECT_EQ(looks[Index(3, 3)].Picture, txPointActive);
  EXPECT_FALSE(looks[Index(3, 3)].HoverOverlay);
  EXPECT_EQ(looks[Index(1, 2)].Picture, txPoint);
  // Squares are in board-bitmap pixels.
  const TRect board = screen.Layout.BoardRect;
  EXPECT_EQ(looks[Index(1, 1)].Square, OffsetRect(screen.Layout.PointSquare(At(1, 1)), -board.Left, -board.Top));

  // Over a piece, the orange overlay; a highlight's colour matters only
  // while the point is highlighted.
  g.HoverPoint = {1, 1};
  looks = PointLooks(screen);
  EXPECT_TRUE(looks[Index(1, 1)].HoverOverlay);
  TPointLook a = looks[Index(1, 2)], b = a;
  b.HighlightColor = desktop::RGBColor(1, 2, 3);
  EXPECT_EQ(a, b);
  a.Highlight = b.Highlight = true;
  EXPECT_NE(a, b);

  // A piece taken from its point leaves the point empty.
  screen.DrawBoxMouseMove(At(1, 1).X, At(1, 1).Y);
  screen.DrawBoxMouseDown(At(1, 1).X, At(1, 1).Y);
  ASSERT_EQ(g.InteractState, TInteractState::Pressed);
  EXPECT_EQ(PointLooks(screen)[Index(1, 1)].Picture, txPointActive);
}

TEST_F(SceneTest, ChangedSquaresAreTheOldAndNewPlacesOfChangedPointsOnly) {
  TVeloraGame& g = screen.Game;
  const TPointLooks before = PointLooks(screen);
  EXPECT_TRUE(ChangedSquares(before, before).empty());

  // The hover moves from nowhere to (1, 3), then to (2, 6): two squares.
  g.HoverPoint = {1, 3};
  const TPointLooks first = PointLooks(screen);
  std::vector<TRect> changed = ChangedSquares(before, first);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], first[Index(1, 3)].Square);
  g.HoverPoint = {2, 6};
  changed = ChangedSquares(first, PointLooks(screen));
  EXPECT_EQ(changed.size(), 2u);
  EXPECT_EQ(TotalArea(changed), 2 * RectArea(first[Index(1, 3)].Square));

  // A falling piece: its old and new squares, which overlap, become one.
  const TPointLooks resting = PointLooks(screen);
  g.SetCell({1, 1}, CellWhite);
  const TPointLooks placed = PointLooks(screen);
  g.Rings[1].Points[1].Center.Y += 20;
  changed = ChangedSquares(placed, PointLooks(screen));
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_TRUE(Covers(changed, placed[Index(1, 1)].Square));
  EXPECT_EQ(ChangedSquares(resting, placed).size(), 1u);
}

TEST_F(SceneTest, OverlayDamageNamesWhatMovedOrChanged) {
  const TOverlayLook rest = OverlayLook(screen, 0, 0);
  EXPECT_TRUE(OverlayDamage(rest, rest).empty());

  // The hand panel slides: its old and new places.
  screen.Slide.Offset = -40;
  const TOverlayLook slid = OverlayLook(screen, 0, 0);
  std::vector<TRect> damage = OverlayDamage(rest, slid);
  ASSERT_EQ(damage.size(), 2u);
  EXPECT_EQ(damage[0], screen.Layout.HandRect);
  EXPECT_EQ(damage[1], OffsetRect(screen.Layout.HandRect, -40, 0));
  // A new rendering of the hand bitmap where it lies.
  TOverlayLook rendered = slid;
  rendered.HandVersion = 1;
  EXPECT_EQ(OverlayDamage(slid, rendered).size(), 2u);

  // A carried piece follows the pointer.
  screen.Game.SetCell({2, 4}, CellWhite);
  const TPoint from = At(2, 4);
  screen.DrawBoxMouseMove(from.X, from.Y);
  screen.DrawBoxMouseDown(from.X, from.Y);
  screen.DrawBoxMouseMove(from.X + 30, from.Y);
  const TOverlayLook carried = OverlayLook(screen, 0, 0);
  ASSERT_FALSE(carried.Carried.IsEmpty());
  screen.DrawBoxMouseMove(from.X + 40, from.Y);
  damage = OverlayDamage(carried, OverlayLook(screen, 0, 0));
  ASSERT_EQ(damage.size(), 2u);
  EXPECT_EQ(damage[0], carried.Carried);
  EXPECT_EQ(damage[1], OffsetRect(carried.Carried, 10, 0));

  // A notification shows, then fades.
  screen.FormKeyPress(27);
  const TOverlayLook quiet = OverlayLook(screen, 229, 81);
  screen.Notify(L"Test");
  const TOverlayLook shown = OverlayLook(screen, 229, 81);
  damage = OverlayDamage(quiet, shown);
  ASSERT_EQ(damage.size(), 2u);
  EXPECT_TRUE(damage[0].IsEmpty());
  EXPECT_EQ(damage[1], RectAt(screen.NotificationRect.TopLeft(), 229, 81));
  screen.Notification.Life = 200;
  EXPECT_EQ(OverlayDamage(shown, OverlayLook(screen, 229, 81)).size(), 2u);
}

TEST_F(SceneTest, HandLookChangesWithWhatThePanelShows) {
  const THandLook rest = HandLook(screen);
  EXPECT_EQ(rest.Count, 9);
  EXPECT_EQ(rest.CarriedSlot, 0);
  EXPECT_EQ(HandLook(screen), rest);
  // A piece taken from slot 4: the slot is left empty.
  const TPoint slot = screen.Layout.SlotRect(4).CenterPoint();
  screen.DrawBoxMouseMove(slot.X, slot.Y);
  screen.DrawBoxMouseDown(slot.X, slot.Y);
  EXPECT_EQ(HandLook(screen).CarriedSlot, 4);
  screen.FormKeyPress(27);
  screen.Game.HandPlayer = PlayerBlack;
  EXPECT_NE(HandLook(screen), rest);
}

TEST(TextureFiles, EveryPictureIsDecodedOnceAndBelongsToOneGroup) {
  const auto& order = DecodeOrder();
  const std::set<int> seen(order.begin(), order.end());
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(PictureCount));
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), PictureCount - 1);
  // The board area first: its largest picture leads.
  EXPECT_EQ(order.front(), txBoard);
  for (int p : {txBoard, txMenu, txPoint, txPointActive, txWhite, txBlack})
    EXPECT_EQ(GroupOf(p), TTextureGroup::BoardArea) << p;
  EXPECT_EQ(GroupOf(BackgroundTexture), TTextureGroup::Backdrop);
  for (int p = txButtonMore; p <= txButtonReload; ++p) EXPECT_EQ(GroupOf(p), TTextureGroup::Buttons) << p;
}

}  // namespace
}  // namespace quarn
