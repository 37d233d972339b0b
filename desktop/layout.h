#pragma once
// Placement of child controls inside their parent: alignment (top, bottom,
// left, right, client), anchors, margins, padding and size constraints.
//
// The arithmetic here is independent of windows: a parent hands the list of its
// children (in their z-order) with their current bounds and settings to
// AlignItems and applies the bounds it returns.
//
// Rules:
// - Aligned children are placed group by group: all top-aligned ones, then
//   bottom, left, right, and last the client-aligned ones, each taking its share
//   off the remaining rectangle. Inside a group the children are stacked in the
//   order of their current positions (top-aligned by Top, left-aligned by Left,
//   bottom- and right-aligned from the outer edge inward); children at the same
//   position keep their z-order.
// - With AlignWithMargins a child keeps its margins free around itself.
// - Children that are not aligned follow their anchors when the parent's client
//   size changes, relative to the bounds and the parent size recorded when they
//   were last placed explicitly: anchored left and right they stretch; anchored
//   right only they move; anchored neither way they keep their centre at the
//   same proportion of the parent.
// - Constraints clamp every size a child receives.

#include <vector>

#include "desktop/persistent.h"
#include "desktop/types.h"

namespace desktop {

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
DESKTOP_ENUM(TAlign, L"alNone", L"alTop", L"alBottom", L"alLeft", L"alRight", L"alClient", L"alCustom")

enum class TAnchorKind { akLeft, akTop, akRight, akBottom };
DESKTOP_ENUM(TAnchorKind, L"akLeft", L"akTop", L"akRight", L"akBottom")
using TAnchors = TSet<TAnchorKind>;

constexpr TAnchors DefaultAnchors() { return TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop}; }

// Four side values with a change notification. As a control's Margins they
// default to 3 (used only with AlignWithMargins); TPadding defaults to 0.
class TMargins : public TPersistent {
  DESKTOP_PERSISTENT(TMargins)

 public:
  TMargins() : TMargins(3) {}
  explicit TMargins(int all) : left_(all), top_(all), right_(all), bottom_(all) {}

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Right() const { return right_; }
  int Bottom() const { return bottom_; }
  void SetLeft(int v) { Set(left_, v); }
  void SetTop(int v) { Set(top_, v); }
  void SetRight(int v) { Set(right_, v); }
  void SetBottom(int v) { Set(bottom_, v); }
  // Sets all four at once, with one notification.
  void SetBounds(int left, int top, int right, int bottom);
  // The four values as a rectangle of widths (Left, Top, Right, Bottom).
  TRect AsRect() const { return {left_, top_, right_, bottom_}; }

  void Assign(const TPersistent* source) override;

  TNotifyEvent OnChange;

 private:
  void Set(int& field, int value);
  void Changed();

  int left_, top_, right_, bottom_;
};

class TPadding : public TMargins {
  DESKTOP_PERSISTENT(TPadding)

 public:
  TPadding() : TMargins(0) {}
};

// Limits of a control's size; 0 means no limit.
struct TSizeLimits {
  int MinWidth = 0;
  int MinHeight = 0;
  int MaxWidth = 0;
  int MaxHeight = 0;
};

class TSizeConstraints : public TPersistent {
  DESKTOP_PERSISTENT(TSizeConstraints)

 public:
  int MinWidth() const { return limits_.MinWidth; }
  int MinHeight() const { return limits_.MinHeight; }
  int MaxWidth() const { return limits_.MaxWidth; }
  int MaxHeight() const { return limits_.MaxHeight; }
  void SetMinWidth(int v);
  void SetMinHeight(int v);
  void SetMaxWidth(int v);
  void SetMaxHeight(int v);
  const TSizeLimits& Limits() const { return limits_; }

  void Assign(const TPersistent* source) override;

  TNotifyEvent OnChange;

 private:
  void Set(int& field, int value);
  TSizeLimits limits_;
};

// Clamps a size to the limits (a maximum wins over a minimum); no size is
// negative.
TSize ConstrainSize(TSize size, const TSizeLimits& limits);

// One child as the layout sees it.
struct TAlignItem {
  TAlign Align = TAlign::alNone;
  TAnchors Anchors = DefaultAnchors();
  bool Visible = true;
  bool AlignWithMargins = false;
  TRect Margins{3, 3, 3, 3};  // widths on each side
  TRect Bounds{};             // current bounds in the parent's client coordinates
  TSizeLimits Limits{};
  // Where an unaligned child was last placed and the parent's client size at
  // that moment: the reference its anchors work from.
  TRect AnchorBounds{};
  TSize AnchorParentSize{};
  bool HasAnchorOrigin = false;
};

// Computes the bounds of every item (same order as the input). alignRect is the
// parent's client rectangle less its padding; parentSize the parent's whole
// client size, which anchors refer to. Invisible items keep their bounds.
std::vector<TRect> AlignItems(const TRect& alignRect, TSize parentSize, const std::vector<TAlignItem>& items);

// The bounds an unaligned item gets from its anchors when the parent's client
// size is parentSize.
TRect AnchoredBounds(const TAlignItem& item, TSize parentSize);

// Where an image control draws a picture of size `picture` in a client area of
// size `client`: at its own size from the top-left corner; stretched to the
// whole area with Stretch; with Proportional scaled to fit keeping its aspect
// (shrunk only, unless Stretch); with Center centred in the area.
TRect ImageDestRect(TSize picture, TSize client, bool stretch, bool proportional, bool center);

}  // namespace desktop
