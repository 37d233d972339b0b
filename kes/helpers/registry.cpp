#include "kes/helpers/registry.h"

namespace kes {

std::uint32_t ReadUnsignedInteger(desktop::TRegistry& registry, std::wstring_view name) {
  return static_cast<std::uint32_t>(registry.ReadInteger(name));
}

}  // namespace kes
