#pragma once
// Translation of a component tree: the placeholders "[[page@key]]" in the
// string properties of components become their translated texts.

#include <functional>
#include <vector>

#include "desktop/component.h"
#include "kes/languages/app_localizations.h"

namespace kes {

// Replaces whole-string placeholders in every published, writable string
// property of Component (in name order) and, when Recursive, of every component
// it owns and of every child control of a windowed control, depth first. A
// component reached twice is translated twice; the second pass finds nothing
// left to replace. Properties of sub-objects (fonts, margins) are not examined.
void TranslateComponent(desktop::TComponent* Component, TLanguageManagerClass* Manager,
                        bool Recursive);

// The child controls of Component when it is a windowed control, else none.
std::vector<desktop::TComponent*> ChildControls(desktop::TComponent* Component);

// Replaces ChildControls for the walk (tests without windows); null restores it.
using TChildControlLister = std::function<std::vector<desktop::TComponent*>(desktop::TComponent*)>;
void SetChildControlLister(TChildControlLister lister);

}  // namespace kes
