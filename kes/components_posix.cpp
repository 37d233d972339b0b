// Away from Windows there is no system accent colour: the default applies.
#include "kes/components.h"

namespace kes::detail {

std::optional<std::uint32_t> ReadSystemAccentValue() { return std::nullopt; }

}  // namespace kes::detail
