#include "kes/visual/panels.h"

namespace kes {

const desktop::TClassInfo& CPanel::StaticClassInfo() {
  static const desktop::TClassInfo info = desktop::DefineClass<CPanel, desktop::TPanel>(L"CPanel", [](auto& p) {
    p.template Enum<desktop::TBevelCut>(L"BevelOuter", &CPanel::BevelOuter, &CPanel::SetBevelOuter,
                                        desktop::TBevelCut::bvNone);
    p.template Enum<CAccentColor>(L"UseAccentColor", &CPanel::UseAccentColor, &CPanel::SetUseAccentColor,
                                  CAccentColor::None);
  });
  return info;
}

CPanel::CPanel(desktop::TComponent* owner) : TPanel(owner) {
  SetBevelKind(desktop::TBevelKind::bkNone);
  SetBevelOuter(desktop::TBevelCut::bvNone);
  // A new system accent colour is taken at once (Invalidate takes it).
  accentListener_ = AddAccentListener([this] {
    if (accent_ != CAccentColor::None) Invalidate();
  });
}

CPanel::~CPanel() { RemoveAccentListener(accentListener_); }

void CPanel::SetUseAccentColor(CAccentColor value) {
  if (!desktop::SetProp(accent_, value)) return;
  if (value != CAccentColor::None) {
    SetParentColor(false);
    SetParentBackground(false);
  }
  Invalidate();
}

void CPanel::Invalidate() {
  TPanel::Invalidate();
  // Setting the colour invalidates again; the second time the colour is the
  // same and nothing more happens.
  if (accent_ != CAccentColor::None) SetColor(GetAccentColor(accent_));
}

}  // namespace kes
