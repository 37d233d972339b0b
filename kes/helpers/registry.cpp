#include "kes/helpers/registry.h"

#include <vector>

#include "desktop/sysutils.h"

namespace kes {

namespace {

constexpr REGSAM kViewFlags = KEY_WOW64_64KEY | KEY_WOW64_32KEY;

// The path of a key name from the registry's root, without leading or trailing
// delimiters.
std::wstring AbsolutePath(const desktop::TRegistry& registry, std::wstring_view name) {
  std::wstring path;
  if (!name.empty() && name.front() == L'\\') {
    path.assign(name.substr(1));
  } else if (registry.CurrentKey() != nullptr && !registry.CurrentPath().empty()) {
    path = registry.CurrentPath() + L"\\" + std::wstring(name);
  } else {
    path.assign(name);
  }
  while (!path.empty() && path.back() == L'\\') path.pop_back();
  while (!path.empty() && path.front() == L'\\') path.erase(0, 1);
  return path;
}

// One end of a copy: a root key, a view and the path below the root.
struct KeyPlace {
  HKEY Root;
  REGSAM View;
  std::wstring Path;
};

KeyPlace PlaceOf(const desktop::TRegistry& registry, std::wstring_view name) {
  return {registry.RootKey(), registry.Access() & kViewFlags, AbsolutePath(registry, name)};
}

bool SameOrInside(const KeyPlace& outer, const KeyPlace& inner) {
  if (outer.Root != inner.Root || outer.View != inner.View) return false;
  const std::wstring o = desktop::UpperCaseAscii(outer.Path);
  const std::wstring i = desktop::UpperCaseAscii(inner.Path);
  if (o.empty()) return true;
  return i == o || (i.size() > o.size() && i.compare(0, o.size(), o) == 0 && i[o.size()] == L'\\');
}

[[noreturn]] void Fail(const std::wstring& text) { throw desktop::ERegistryException(text); }

void CopyTree(const KeyPlace& from, const KeyPlace& to) {
  desktop::TRegistry source(KEY_READ | from.View);
  source.SetRootKey(from.Root);
  if (!source.OpenKeyReadOnly(L"\\" + from.Path)) Fail(L"Failed to open key " + from.Path);
  desktop::TRegistry target(KEY_ALL_ACCESS | to.View);
  target.SetRootKey(to.Root);
  if (!target.OpenKey(L"\\" + to.Path, true)) Fail(L"Failed to create key " + to.Path);
  for (const std::wstring& value : source.GetValueNames()) CopyValue(source, target, value);
  for (const std::wstring& sub : source.GetKeyNames()) {
    CopyTree({from.Root, from.View, from.Path + L"\\" + sub}, {to.Root, to.View, to.Path + L"\\" + sub});
  }
}

bool Exists(const KeyPlace& place) {
  desktop::TRegistry registry(KEY_READ | place.View);
  registry.SetRootKey(place.Root);
  return registry.KeyExists(L"\\" + place.Path);
}

}  // namespace

std::uint32_t ReadUnsignedInteger(desktop::TRegistry& registry, std::wstring_view name) {
  return static_cast<std::uint32_t>(registry.ReadInteger(name));
}

void CopyValue(desktop::TRegistry& source, desktop::TRegistry& target, std::wstring_view name) {
  desktop::TRegRawValue value;
  if (!source.ReadRawValue(name, value)) Fail(L"Failed to get data for '" + std::wstring(name) + L"'");
  target.WriteRawValue(name, value);
}

void MoveKey(desktop::TRegistry& source, std::wstring_view from, desktop::TRegistry& target, std::wstring_view to,
             bool deleteSource) {
  // An empty name would stand for the open key (or the root) itself.
  if (from.find_first_not_of(L'\\') == std::wstring_view::npos) Fail(L"No key to move");
  if (to.find_first_not_of(L'\\') == std::wstring_view::npos) Fail(L"No key to move to");
  const KeyPlace origin = PlaceOf(source, from);
  const KeyPlace destination = PlaceOf(target, to);
  if (!Exists(origin)) Fail(L"Key " + origin.Path + L" does not exist");
  if (SameOrInside(origin, destination)) Fail(L"Key " + origin.Path + L" cannot be copied into itself");
  const bool destinationExisted = Exists(destination);
  try {
    CopyTree(origin, destination);
  } catch (...) {
    if (!destinationExisted && !destination.Path.empty()) {
      desktop::TRegistry cleanup(KEY_ALL_ACCESS | destination.View);
      cleanup.SetRootKey(destination.Root);
      cleanup.DeleteKey(L"\\" + destination.Path);
    }
    throw;
  }
  if (deleteSource) {
    desktop::TRegistry remover(KEY_ALL_ACCESS | origin.View);
    remover.SetRootKey(origin.Root);
    if (!remover.DeleteKey(L"\\" + origin.Path)) Fail(L"Failed to delete key " + origin.Path);
  }
}

void MoveKey(desktop::TRegistry& registry, std::wstring_view from, std::wstring_view to, bool deleteSource) {
  MoveKey(registry, from, registry, to, deleteSource);
}

std::wstring CloneKey(desktop::TRegistry& registry, std::wstring_view name) {
  std::wstring base(name);
  while (!base.empty() && base.back() == L'\\') base.pop_back();
  // The free name is looked for next to the key, so it is formed from the key's
  // own name and placed in the key's parent.
  const std::size_t slash = base.rfind(L'\\');
  const std::wstring parent = slash == std::wstring::npos ? std::wstring() : base.substr(0, slash + 1);
  const std::wstring own = slash == std::wstring::npos ? base : base.substr(slash + 1);
  for (int n = 2;; ++n) {
    const std::wstring candidate = own + L"(" + std::to_wstring(n) + L")";
    if (registry.KeyExists(parent + candidate)) continue;
    MoveKey(registry, base, parent + candidate, false);
    return candidate;
  }
}

}  // namespace kes
