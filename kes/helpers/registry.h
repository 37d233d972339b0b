#pragma once
// Registry helpers of the Kes library. Windows only.

#include <cstdint>
#include <string_view>

#include "desktop/registry.h"

namespace kes {

// The named 32-bit integer value of the registry's open key as an unsigned
// bit pattern (negative integers become their two's-complement value). Fails
// like the registry's own integer read when the value is missing or not an
// integer.
std::uint32_t ReadUnsignedInteger(desktop::TRegistry& registry, std::wstring_view name);

}  // namespace kes
