#pragma once
// Storing a property: setters keep a value only when it differs, say whether
// it did, and only then repaint or tell others. Setting a property to the
// value it has is free: no repaint, no event.
//
//   void TFoo::SetCaption(const std::wstring& value) {
//     if (SetProp(caption_, value)) CaptionChanged();
//   }
//   void TFoo::SetMargin(int value) { SetProp(this, margin_, value); }  // repaints when changed
//
// Portable: the control only needs an Invalidate() member.

#include <utility>

namespace desktop {

// Stores value into field when they differ; returns whether it did.
template <class T, class U>
bool SetProp(T& field, U&& value) {
  if (field == value) return false;
  field = std::forward<U>(value);
  return true;
}

// The same, and asks control for a repaint (its Invalidate) when the value
// changed.
template <class Control, class T, class U>
bool SetProp(Control* control, T& field, U&& value) {
  if (!SetProp(field, std::forward<U>(value))) return false;
  control->Invalidate();
  return true;
}

}  // namespace desktop
