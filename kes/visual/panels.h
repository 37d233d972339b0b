#pragma once
// CPanel: the class library's panel without bevels, optionally painted in the
// system's accent colour (taken again at every invalidation and when the
// accent colours change, so that it follows a change of the system setting).
//
// Windows only.

#include "desktop/extctrls.h"
#include "desktop/propset.h"
#include "kes/components.h"

namespace kes {

class CPanel : public desktop::TPanel {
  DESKTOP_PERSISTENT(CPanel)

 public:
  explicit CPanel(desktop::TComponent* owner);
  ~CPanel() override;

  CAccentColor UseAccentColor() const { return accent_; }
  // Any choice but None makes the panel paint its own colour (not its
  // parent's) and takes the accent colour at once.
  void SetUseAccentColor(CAccentColor value);

  // Invalidates, then takes the accent colour when one is chosen.
  void Invalidate() override;

 private:
  CAccentColor accent_ = CAccentColor::None;
  int accentListener_ = 0;
};

}  // namespace kes
