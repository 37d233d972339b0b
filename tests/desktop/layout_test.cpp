/*
 * Checks the arithmetic that places child controls and pictures inside a parent, using plain
 * rectangles and no windows. Most of it is a table: each LayoutCase describes a parent and its
 * items, AlignItems computes one rectangle per item, and the results are compared by index with
 * the expected ones. Small helper functions build the items and can be nested, so a case states
 * just what differs from a default item. The remaining tests cover the size limits, the margin
 * objects with their change notifications, and the destination rectangle of an image.
 */
#include "desktop/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace desktop;

namespace {

// For an aligned item just one dimension of the bounds survives: a top item of 10 x 30 becomes 400
// x 30 in the 400 wide parent. The position still matters as the stacking order among items with
// the same alignment. Bounds() takes left, top, width and height, while Rect() takes the four
// edges.
TAlignItem Aligned(TAlign align, TRect bounds) {
  TAlignItem item;
  item.Align = align;
  item.Bounds = bounds;
  return item;
}

// The TRect is used as four distances, left, top, right and bottom, not as an area.
TAlignItem WithMargins(TAlignItem item, TRect margins) {
  item.AlignWithMargins = true;
  item.Margins = margins;
  return item;
}

// The limits are listed as minimum width, minimum height, maximum width, maximum height, and 0
// means no limit.
TAlignItem WithLimits(TAlignItem item, TSizeLimits limits) {
  item.Limits = limits;
  return item;
}

TAlignItem Hidden(TAlignItem item) {
  item.Visible = false;
  return item;
}

// An unaligned item placed at bounds while the parent was 400 x 300.
TAlignItem Anchored(TAnchors anchors, TRect bounds) {
  TAlignItem item;
  // An anchored edge keeps its distance to the parent's edge. When the parent grows from 400 x 300
  // to 500 x 400, the box (10, 10, 110, 60) with left, top and right anchors widens to 210, and
  // with right and bottom it moves by 100 both ways. Without anchors its centre scales: 60 * 500 /
  // 400 = 75, less half the width gives 25, and 35 * 400 / 300 - 25 rounds to 22.
  item.Anchors = anchors;
  item.Bounds = bounds;
  item.AnchorBounds = bounds;
  item.AnchorParentSize = {400, 300};
  item.HasAnchorOrigin = true;
  return item;
}

// The expected rectangles are in the order of the items, not in the order of placement. alignRect
// is what padding leaves for aligned children, while parentSize stays the full size.
struct LayoutCase {
  std::string name;
  TRect alignRect;
  TSize parentSize;
  std::vector<TAlignItem> items;
  std::vector<TRect> expected;
};

constexpr TAnchorKind L = TAnchorKind::akLeft;
constexpr TAnchorKind T = TAnchorKind::akTop;
constexpr TAnchorKind R = TAnchorKind::akRight;
constexpr TAnchorKind B = TAnchorKind::akBottom;

const TRect kParent = Rect(0, 0, 400, 300);
const TSize kSize{400, 300};

// The margins case shows how the space is used up. The bottom item goes first: 50 high with 40
// free on its right, it gets (0, 250, 360, 300). The left item starts at 10, ends at 40 and stops
// 5 above the bottom item, at 245; with its right margin it uses up 45. The client item takes the
// rest from 45 to 250, less its own margins of 80 above and 40 on the right.
std::vector<LayoutCase> Cases() {
  return {
      {"every alignment takes its share in the order top, bottom, left, right, client",
       kParent,
       kSize,
       {Aligned(TAlign::alClient, Bounds(7, 7, 10, 10)), Aligned(TAlign::alRight, Bounds(0, 0, 60, 10)),
        Aligned(TAlign::alLeft, Bounds(0, 0, 50, 10)), Aligned(TAlign::alBottom, Bounds(0, 0, 10, 20)),
        Aligned(TAlign::alTop, Bounds(0, 0, 10, 30))},
       {Rect(50, 30, 340, 280), Rect(340, 30, 400, 280), Rect(0, 30, 50, 280), Rect(0, 280, 400, 300),
        Rect(0, 0, 400, 30)}},
      {"top-aligned children stack by their current top, ties keep z-order",
       kParent,
       kSize,
       {Aligned(TAlign::alTop, Bounds(0, 100, 10, 10)), Aligned(TAlign::alTop, Bounds(0, 0, 10, 20)),
        Aligned(TAlign::alTop, Bounds(0, 0, 10, 5))},
       {Rect(0, 25, 400, 35), Rect(0, 0, 400, 20), Rect(0, 20, 400, 25)}},
      {"bottom-aligned children stack from the bottom edge upward",
       kParent,
       kSize,
       {Aligned(TAlign::alBottom, Bounds(0, 280, 10, 20)), Aligned(TAlign::alBottom, Bounds(0, 0, 10, 10))},
       {Rect(0, 280, 400, 300), Rect(0, 270, 400, 280)}},
      {"right-aligned children stack from the right edge inward",
       kParent,
       kSize,
       {Aligned(TAlign::alRight, Bounds(0, 0, 57, 31)), Aligned(TAlign::alRight, Bounds(343, 0, 57, 31)),
        Aligned(TAlign::alRight, Bounds(0, 0, 57, 31))},
       {Rect(286, 0, 343, 300), Rect(343, 0, 400, 300), Rect(229, 0, 286, 300)}},
      {"margins are kept free with AlignWithMargins",
       kParent,
       kSize,
       {WithMargins(Aligned(TAlign::alClient, Bounds(0, 0, 10, 10)), Rect(0, 80, 40, 0)),
        WithMargins(Aligned(TAlign::alBottom, Bounds(0, 0, 10, 50)), Rect(0, 0, 40, 0)),
        WithMargins(Aligned(TAlign::alLeft, Bounds(0, 0, 30, 10)), Rect(10, 5, 5, 5))},
       {Rect(45, 80, 360, 250), Rect(0, 250, 360, 300), Rect(10, 5, 40, 245)}},
      {"margins are ignored without AlignWithMargins",
       kParent,
       kSize,
       {[] {
         // AlignWithMargins is left alone here, so the margins of 9 are set but must have no
         // effect.
         TAlignItem item = Aligned(TAlign::alClient, Bounds(0, 0, 10, 10));
         item.Margins = Rect(9, 9, 9, 9);
         return item;
       }()},
       {Rect(0, 0, 400, 300)}},
      {"the parent's padding shrinks the rectangle aligned children share",
       Rect(5, 10, 395, 290),
       kSize,
       {Aligned(TAlign::alTop, Bounds(0, 0, 10, 20)), Aligned(TAlign::alClient, Bounds(0, 0, 10, 10))},
       {Rect(5, 10, 395, 30), Rect(5, 30, 395, 290)}},
      {"hidden children neither move nor take space",
       kParent,
       kSize,
       {Hidden(Aligned(TAlign::alTop, Bounds(3, 4, 10, 40))), Aligned(TAlign::alTop, Bounds(0, 0, 10, 20)),
        Aligned(TAlign::alClient, Bounds(0, 0, 10, 10))},
       {Bounds(3, 4, 10, 40), Rect(0, 0, 400, 20), Rect(0, 20, 400, 300)}},
      {"constraints clamp aligned sizes and the remaining space follows the clamped size",
       kParent,
       kSize,
       {WithLimits(Aligned(TAlign::alLeft, Bounds(0, 0, 500, 10)), {0, 0, 120, 200}),
        WithLimits(Aligned(TAlign::alClient, Bounds(0, 0, 10, 10)), {0, 0, 100, 0})},
       {Rect(0, 0, 120, 200), Rect(120, 0, 220, 300)}},
      {"children that do not fit leave an empty client area",
       kParent,
       kSize,
       {Aligned(TAlign::alTop, Bounds(0, 0, 10, 200)), Aligned(TAlign::alBottom, Bounds(0, 0, 10, 200)),
        Aligned(TAlign::alClient, Bounds(0, 0, 10, 10))},
       {Rect(0, 0, 400, 200), Rect(0, 100, 400, 300), Rect(0, 200, 400, 200)}},
      {"anchors follow a larger parent",
       Rect(0, 0, 500, 400),
       {500, 400},
       {Anchored({L, T}, Rect(10, 10, 110, 60)), Anchored({L, T, R}, Rect(10, 10, 110, 60)),
        Anchored({R, B}, Rect(10, 10, 110, 60)), Anchored({L, T, R, B}, Rect(10, 10, 110, 60)),
        Anchored({}, Rect(10, 10, 110, 60))},
       {Rect(10, 10, 110, 60), Rect(10, 10, 210, 60), Rect(110, 110, 210, 160), Rect(10, 10, 210, 160),
        Rect(25, 22, 125, 72)}},
      {"a stretched child shrinks to nothing or to its minimum in a small parent",
       Rect(0, 0, 200, 100),
       {200, 100},
       {Anchored({L, T, R, B}, Rect(10, 10, 110, 60)),
        WithLimits(Anchored({L, T, R, B}, Rect(10, 10, 110, 60)), {50, 20, 0, 0})},
       {Rect(10, 10, 10, 10), Rect(10, 10, 60, 30)}},
      {"anchors work from the recorded placement, not from the last anchored result",
       Rect(0, 0, 400, 300),
       {400, 300},
       {[] {
         // The recorded placement was made in a 400 x 300 parent, the size used again here, so the
         // full box must come back. Working from these collapsed bounds would keep the child
         // collapsed.
         TAlignItem item = Anchored({L, T, R, B}, Rect(10, 10, 110, 60));
         item.Bounds = Rect(10, 10, 5, 5);  // collapsed by an earlier, smaller parent
         return item;
       }()},
       {Rect(10, 10, 110, 60)}},
      {"a child never placed explicitly keeps its bounds",
       Rect(0, 0, 500, 400),
       {500, 400},
       {[] {
         // HasAnchorOrigin is not set, so there is no placement to measure from. Otherwise the
         // four anchors would stretch the item by the 100 the parent gained in each direction.
         TAlignItem item;
         item.Anchors = {L, T, R, B};
         item.Bounds = Rect(1, 2, 3, 4);
         return item;
       }()},
       {Rect(1, 2, 3, 4)}},
  };
}

TEST(Layout, AlignmentAnchorsMarginsAndConstraints) {
  for (const LayoutCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::vector<TRect> got = AlignItems(c.alignRect, c.parentSize, c.items);
    // Guards the indexing below. It also ends the whole test on a mismatch, and SCOPED_TRACE says
    // in which case.
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i], c.expected[i]) << "item " << i << ": got (" << got[i].Left << ", " << got[i].Top << ", "
                                       << got[i].Right << ", " << got[i].Bottom << ")";
    }
  }
}

TEST(Layout, ConstrainSizeLetsTheMaximumWin) {
  // The minimum is applied first and the maximum after it: 50 is raised to 100, then cut to 80.
  // The height has no limits and stays 50.
  EXPECT_EQ(ConstrainSize({50, 50}, {100, 0, 80, 0}), (TSize{80, 50}));
  // A negative size becomes 0 even when no limits are given.
  EXPECT_EQ(ConstrainSize({-5, 10}, {}), (TSize{0, 10}));
  EXPECT_EQ(ConstrainSize({300, 5}, {300, 300, 0, 0}), (TSize{300, 300}));
}

TEST(Layout, ConstraintsKeepMinimumAndMaximumInAgreement) {
  TSizeConstraints c;
  c.SetMinWidth(300);
  c.SetMaxWidth(200);
  // The limit set last wins and pulls the other along: a maximum of 200 lowers the minimum from
  // 300. In the same way the minimum height of 90 below raises the maximum from 60.
  EXPECT_EQ(c.MinWidth(), 200);
  c.SetMinHeight(50);
  c.SetMaxHeight(60);
  c.SetMinHeight(90);
  EXPECT_EQ(c.MaxHeight(), 90);
  c.SetMaxWidth(0);  // no maximum: the minimum stays
  EXPECT_EQ(c.MinWidth(), 200);
}

TEST(Layout, MarginsNotifyOnlyOnChangeAndAreReflected) {
  TMargins margins;
  int changes = 0;
  margins.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &margins);
    ++changes;
  };
  EXPECT_EQ(margins.AsRect(), Rect(3, 3, 3, 3));
  margins.SetLeft(3);
  // Left is 3 already, and setting an equal value does not notify.
  EXPECT_EQ(changes, 0);
  SetPropValue(margins, L"Top", 80);
  margins.SetBounds(0, 80, 40, 0);
  // One notification comes from setting Top by name and one from SetBounds, although SetBounds
  // changes three sides at once: left, right and bottom.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(margins.AsRect(), Rect(0, 80, 40, 0));

  TPadding padding;
  EXPECT_EQ(padding.AsRect(), Rect(0, 0, 0, 0));
  // The default registered for padding has to be 0, like its initial value, and not the 3 that
  // margins start with.
  EXPECT_EQ(GetPropInfo(padding, L"Left")->Default->AsInteger(), 0);
  padding.Assign(&margins);
  EXPECT_EQ(padding.AsRect(), Rect(0, 80, 40, 0));
}

TEST(Layout, ImagePlacement) {
  struct Case {
    TSize picture, client;
    // stretch allows enlarging, proportional keeps the aspect ratio, and center splits the space
    // left over.
    bool stretch, proportional, center;
    TRect expected;
  };
  const Case cases[] = {
      {{40, 20}, {100, 80}, false, false, false, Rect(0, 0, 40, 20)},    // natural size at the corner
      {{40, 20}, {100, 80}, false, false, true, Rect(30, 30, 70, 50)},   // centred
      {{40, 20}, {100, 80}, true, false, false, Rect(0, 0, 100, 80)},    // stretched
      {{40, 20}, {100, 80}, true, true, true, Rect(0, 15, 100, 65)},     // stretched keeping 2:1
      {{20, 40}, {100, 80}, true, true, true, Rect(30, 0, 70, 80)},      // tall picture
      {{40, 20}, {100, 80}, false, true, false, Rect(0, 0, 40, 20)},     // proportional never enlarges
      {{400, 100}, {100, 80}, false, true, true, Rect(0, 27, 100, 52)},  // but shrinks to fit
      {{300, 300}, {100, 80}, false, true, true, Rect(10, 0, 90, 80)},   // square into a wide area
  };
  for (const Case& c : cases) {
    // For a proportional fit the smaller scale decides. 40 x 20 in 100 x 80 allows 2.5 across and
    // 4 down, so it becomes 100 x 50 with (80 - 50) / 2 = 15 above. 400 x 100 shrinks to 100 x 25,
    // and the 27.5 above it is cut to 27.
    EXPECT_EQ(ImageDestRect(c.picture, c.client, c.stretch, c.proportional, c.center), c.expected)
        << c.picture.cx << "x" << c.picture.cy << " stretch " << c.stretch << " proportional " << c.proportional;
  }
}

}  // namespace
