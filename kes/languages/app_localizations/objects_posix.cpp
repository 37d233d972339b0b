// Without windows there are no windowed controls: only owned components are walked.
#include "kes/languages/app_localizations/objects.h"

namespace kes {

std::vector<desktop::TComponent*> ChildControls(desktop::TComponent*) { return {}; }

}  // namespace kes
