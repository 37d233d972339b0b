/*
 * Stores the side values and size limits that controls publish, and computes child rectangles from
 * such settings by plain arithmetic. The property classes save a change before calling OnChange,
 * so a handler reads the new state. AlignItems starts from the current bounds, lets aligned items
 * eat into one shared rectangle group by group, and passes unaligned ones to AnchoredBounds, which
 * solves each axis through AnchorAxis. Sizes computed on both paths go through ConstrainSize.
 * ImageDestRect stands apart and applies no limits.
 */
#include "desktop/layout.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

namespace desktop {

// ---------------------------------------------------------------- TMargins

const TClassInfo& TMargins::StaticClassInfo() {
  // The local static is built on the first call and then shared. The default of 3 must match the
  // default constructor, because IsStoredProp compares the current value with it.
  static const TClassInfo info = DefineClass<TMargins, TPersistent>(L"TMargins", [](auto& p) {
    p.Integer(L"Left", &TMargins::Left, &TMargins::SetLeft, 3);
    p.Integer(L"Top", &TMargins::Top, &TMargins::SetTop, 3);
    p.Integer(L"Right", &TMargins::Right, &TMargins::SetRight, 3);
    p.Integer(L"Bottom", &TMargins::Bottom, &TMargins::SetBottom, 3);
  });
  return info;
}

const TClassInfo& TPadding::StaticClassInfo() {
  // Redeclares the four inherited properties only to change their default to 0. With the inherited
  // default of 3, a padding of 0 would count as changed and a padding of 3 would be left out when
  // saving.
  static const TClassInfo info = DefineClass<TPadding, TMargins>(L"TPadding", [](auto& p) {
    p.Integer(L"Left", &TPadding::Left, &TPadding::SetLeft, 0);
    p.Integer(L"Top", &TPadding::Top, &TPadding::SetTop, 0);
    p.Integer(L"Right", &TPadding::Right, &TPadding::SetRight, 0);
    p.Integer(L"Bottom", &TPadding::Bottom, &TPadding::SetBottom, 0);
  });
  return info;
}

void TMargins::Set(int& field, int value) {
  // Writing the value already held raises no notification.
  if (field == value) return;
  field = value;
  Changed();
}

void TMargins::SetBounds(int left, int top, int right, int bottom) {
  // Compares all four sides first and assigns them directly instead of through Set, so the handler
  // runs once and never sees a half-updated rectangle.
  if (left == left_ && top == top_ && right == right_ && bottom == bottom_) return;
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  Changed();
}

void TMargins::Changed() {
  // Calling an empty std::function throws, so a missing handler has to be tested for.
  if (OnChange) OnChange(this);
}

void TMargins::Assign(const TPersistent* source) {
  // The cast also accepts a TPadding, since it derives from TMargins. Only the side values are
  // copied; OnChange stays with its owner. A null source fails the cast and reaches the base,
  // which raises.
  if (auto* m = dynamic_cast<const TMargins*>(source)) {
    SetBounds(m->left_, m->top_, m->right_, m->bottom_);
    return;
  }
  TPersistent::Assign(source);
}

// ---------------------------------------------------------------- TSizeConstraints

const TClassInfo& TSizeConstraints::StaticClassInfo() {
  static const TClassInfo info = DefineClass<TSizeConstraints, TPersistent>(L"TSizeConstraints", [](auto& p) {
    p.Integer(L"MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight, 0);
    p.Integer(L"MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth, 0);
    p.Integer(L"MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight, 0);
    p.Integer(L"MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth, 0);
  });
  return info;
}

void TSizeConstraints::Set(int& field, int value) {
  // Negative limits become 0, which means no limit. This happens before the comparison, so setting
  // -5 on a limit of 0 changes nothing and notifies nobody.
  value = std::max(value, 0);
  if (field == value) return;
  field = value;
  if (OnChange) OnChange(this);
}

// A minimum above the maximum raises the maximum, and a maximum below the
// minimum lowers the minimum, so the limits always agree.
void TSizeConstraints::SetMinWidth(int v) {
  // The opposite limit is adjusted silently before Set notifies, so the handler sees a matching
  // pair. With limits 50 to 80, a new minimum of 100 gives 100 to 100. A maximum of 0 is no limit
  // and stays 0.
  if (limits_.MaxWidth > 0 && v > limits_.MaxWidth) limits_.MaxWidth = v;
  Set(limits_.MinWidth, v);
}
void TSizeConstraints::SetMinHeight(int v) {
  if (limits_.MaxHeight > 0 && v > limits_.MaxHeight) limits_.MaxHeight = v;
  Set(limits_.MinHeight, v);
}
void TSizeConstraints::SetMaxWidth(int v) {
  // With limits 50 to 80, a new maximum of 40 gives 40 to 40. A maximum of 0 lifts the limit and
  // leaves the minimum alone.
  if (v > 0 && v < limits_.MinWidth) limits_.MinWidth = v;
  Set(limits_.MaxWidth, v);
}
void TSizeConstraints::SetMaxHeight(int v) {
  if (v > 0 && v < limits_.MinHeight) limits_.MinHeight = v;
  Set(limits_.MaxHeight, v);
}

void TSizeConstraints::Assign(const TPersistent* source) {
  if (auto* c = dynamic_cast<const TSizeConstraints*>(source)) {
    // The limits are compared and copied as a whole rather than through the setters, which would
    // adjust each other and notify up to four times.
    if (std::tie(limits_.MinWidth, limits_.MinHeight, limits_.MaxWidth, limits_.MaxHeight) ==
        std::tie(c->limits_.MinWidth, c->limits_.MinHeight, c->limits_.MaxWidth, c->limits_.MaxHeight)) {
      return;
    }
    limits_ = c->limits_;
    if (OnChange) OnChange(this);
    return;
  }
  TPersistent::Assign(source);
}

// ---------------------------------------------------------------- arithmetic

TSize ConstrainSize(TSize size, const TSizeLimits& limits) {
  auto clamp = [](int v, int minimum, int maximum) {
    if (minimum > 0 && v < minimum) v = minimum;
    // The maximum is tested last, which is why it wins: a minimum of 100 with a maximum of 50
    // yields 50. The final max turns a negative size, such as the space left in a crowded parent,
    // into 0.
    if (maximum > 0 && v > maximum) v = maximum;
    return std::max(v, 0);
  };
  return {clamp(size.cx, limits.MinWidth, limits.MaxWidth), clamp(size.cy, limits.MinHeight, limits.MaxHeight)};
}

namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
  if (c == 0) return a;
  // The product is formed in 64 bits because two int factors can exceed 32 bits.
  const std::int64_t n = static_cast<std::int64_t>(a) * b;
  const bool negative = (n < 0) != (c < 0);
  const std::int64_t an = n < 0 ? -n : n;
  const std::int64_t ac = c < 0 ? -static_cast<std::int64_t>(c) : c;
  // Adding half the divisor to the magnitude rounds to nearest, and the sign is put back
  // afterwards: -7 * 1 / 2 becomes (7 + 1) / 2 = 4, then -4.
  const std::int64_t q = (an + ac / 2) / ac;
  return static_cast<int>(negative ? -q : q);
}

// One axis of the anchor rules. start/extent describe the recorded placement,
// current the present extent; before/after are the anchors on the near and far
// side. Returns the new start and extent.
std::pair<int, int> AnchorAxis(int start, int extent, int currentStart, int currentExtent, int oldParent,
                               int newParent, bool before, bool after) {
  const int delta = newParent - oldParent;
  // Stretching starts from the recorded extent, not the current one, so repeated resizing does not
  // pile up rounding or clamping. An extent of 20 recorded in a parent of 100 becomes 70 at 150.
  // It can turn negative here; ConstrainSize corrects that later.
  if (before && after) return {start, extent + delta};
  if (after) return {start + delta, currentExtent};
  if (before) return {currentStart, currentExtent};
  // Without a positive recorded parent size there is no proportion to keep, so the child stays
  // put.
  if (oldParent <= 0) return {currentStart, currentExtent};
  const int centre = start + extent / 2;
  // A child at 40 with extent 20 in a parent of 100 has its centre at 50. In a parent of 200 the
  // centre moves to 100 and the start to 90.
  return {MulDiv(centre, newParent, oldParent) - currentExtent / 2, currentExtent};
}

}  // namespace

TRect AnchoredBounds(const TAlignItem& item, TSize parentSize) {
  if (!item.HasAnchorOrigin) return item.Bounds;
  const TRect& base = item.AnchorBounds;
  const TRect& now = item.Bounds;
  auto [left, width] = AnchorAxis(base.Left, base.Width(), now.Left, now.Width(), item.AnchorParentSize.cx,
                                  parentSize.cx, item.Anchors.Contains(TAnchorKind::akLeft),
                                  item.Anchors.Contains(TAnchorKind::akRight));
  auto [top, height] = AnchorAxis(base.Top, base.Height(), now.Top, now.Height(), item.AnchorParentSize.cy,
                                  parentSize.cy, item.Anchors.Contains(TAnchorKind::akTop),
                                  item.Anchors.Contains(TAnchorKind::akBottom));
  // Limits are applied after the position is settled, so a clamped child keeps its left and top
  // and gives way at the right and bottom.
  const TSize size = ConstrainSize({width, height}, item.Limits);
  return Bounds(left, top, size.cx, size.cy);
}

std::vector<TRect> AlignItems(const TRect& alignRect, TSize parentSize, const std::vector<TAlignItem>& items) {
  std::vector<TRect> result;
  result.reserve(items.size());
  // Starting from the current bounds gives invisible items their result and keeps the output in
  // input order, whatever order the groups are placed in.
  for (const TAlignItem& item : items) result.push_back(item.Bounds);

  TRect rect = alignRect;
  static constexpr TAlign kOrder[] = {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight,
                                      TAlign::alClient};
  for (TAlign align : kOrder) {
    std::vector<std::size_t> group;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].Visible && items[i].Align == align) group.push_back(i);
    }
    // Bottom and right edges are negated so that the item nearest the outer edge sorts first:
    // bottoms at 100 and 80 give keys -100 and -80.
    auto key = [&](std::size_t i) {
      const TRect& b = items[i].Bounds;
      switch (align) {
        case TAlign::alTop: return b.Top;
        case TAlign::alBottom: return -b.Bottom;
        case TAlign::alLeft: return b.Left;
        case TAlign::alRight: return -b.Right;
        default: return 0;
      }
    };
    // The sort must be stable, because items with equal keys have to keep their input order.
    std::stable_sort(group.begin(), group.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });

    for (std::size_t i : group) {
      const TAlignItem& item = items[i];
      const TRect m = item.AlignWithMargins ? item.Margins : TRect{};
      const int availWidth = rect.Width() - m.Left - m.Right;
      const int availHeight = rect.Height() - m.Top - m.Bottom;
      TSize size;
      int x = rect.Left + m.Left;
      int y = rect.Top + m.Top;
      switch (align) {
        case TAlign::alTop:
          size = ConstrainSize({availWidth, item.Bounds.Height()}, item.Limits);
          // Each placed item shrinks the shared rectangle for those after it. In a 200 by 100
          // area, a top item 20 high without margins moves Top to 20. A bottom item 10 high with
          // margins of 3 then lands at y = 87 and moves Bottom to 84, leaving a height of 64 for
          // the left and right items.
          rect.Top += size.cy + m.Top + m.Bottom;
          break;
        case TAlign::alBottom:
          size = ConstrainSize({availWidth, item.Bounds.Height()}, item.Limits);
          y = rect.Bottom - m.Bottom - size.cy;
          rect.Bottom -= size.cy + m.Top + m.Bottom;
          break;
        case TAlign::alLeft:
          size = ConstrainSize({item.Bounds.Width(), availHeight}, item.Limits);
          rect.Left += size.cx + m.Left + m.Right;
          break;
        case TAlign::alRight:
          size = ConstrainSize({item.Bounds.Width(), availHeight}, item.Limits);
          x = rect.Right - m.Right - size.cx;
          rect.Right -= size.cx + m.Left + m.Right;
          break;
        default:
          // Client items do not shrink the rectangle, so several of them get the same area and
          // overlap, apart from their own margins and limits.
          size = ConstrainSize({availWidth, availHeight}, item.Limits);
          break;
      }
      result[i] = Bounds(x, y, size.cx, size.cy);
    }
  }

  for (std::size_t i = 0; i < items.size(); ++i) {
    const TAlignItem& item = items[i];
    if (!item.Visible) continue;
    if (item.Align == TAlign::alNone || item.Align == TAlign::alCustom) {
      // Anchors work from the parent's whole client size, not from what the aligned items left
      // over.
      result[i] = AnchoredBounds(item, parentSize);
    }
  }
  return result;
}

TRect ImageDestRect(TSize picture, TSize client, bool stretch, bool proportional, bool center) {
  int w = picture.cx;
  int h = picture.cy;
  const int cw = client.cx;
  const int ch = client.cy;
  if (stretch || (proportional && (w > cw || h > ch))) {
    // The positive size test guards the division below. A stretched picture without width or
    // height takes the whole client area instead.
    if (proportional && w > 0 && h > 0) {
      const double aspect = static_cast<double>(w) / h;
      if (w > h) {
        w = cw;
        h = static_cast<int>(cw / aspect);
        // The longer side is fitted first, and if the other side overflows, that one decides. A
        // 200 by 100 picture in a 100 by 30 area first becomes 100 by 50, then 60 by 30.
        if (h > ch) {
          h = ch;
          w = static_cast<int>(ch * aspect);
        }
      } else {
        h = ch;
        w = static_cast<int>(ch * aspect);
        if (w > cw) {
          w = cw;
          h = static_cast<int>(cw / aspect);
        }
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  TRect r{0, 0, w, h};
  if (center) {
    // The offsets are negative for a picture larger than the area: a width of 200 in 100 gives
    // -50, so both sides overhang equally.
    const int dx = (cw - w) / 2;
    const int dy = (ch - h) / 2;
    r = {dx, dy, dx + w, dy + h};
  }
  return r;
}

}  // namespace desktop
