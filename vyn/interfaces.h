#pragma once
// The interfaces the framework queries at run time instead of testing classes.
// A window, control or component "supports" one when it derives from it:
// callers ask with dynamic_cast.
//
// Portable.

#include "desktop/types.h"

namespace vyn {

// Theme propagation: forms, controls and non-visual components (popup menus,
// image lists, animations) recompute their colours here and, with
// UpdateChildren, pass the update on to what they hold.
class IVyComponent {
 public:
  virtual ~IVyComponent() = default;
  virtual void UpdateTheme(bool UpdateChildren) = 0;
};

// A container that its children ask for the colour to show through.
class IVyControl {
 public:
  virtual ~IVyControl() = default;
  virtual bool IsContainer() = 0;
  virtual desktop::TColor Background() = 0;
  virtual void Redraw() = 0;
};

}  // namespace vyn
