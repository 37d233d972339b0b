/*
 * Implements property access by name on top of per-class tables of getters and setters. A name is
 * looked up in the object's TClassInfo, and the TPropInfo found there reads or writes the value as
 * a TValue, which does the type conversions. Dotted paths walk through object properties to the
 * last holder and then use the same access functions. The tables hold pointers into each other, so
 * a parent's class information must outlive its descendants'. Failures are raised as exceptions,
 * except by the look-ups that return null or -1.
 */
#include "desktop/persistent.h"

#include "desktop/types.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace desktop {

std::wstring TypeKindName(TTypeKind kind) {
  switch (kind) {
    case TTypeKind::String: return L"String";
    case TTypeKind::Integer: return L"Integer";
    case TTypeKind::Int64: return L"Int64";
    case TTypeKind::Enumeration: return L"Enumeration";
    case TTypeKind::Set: return L"Set";
    case TTypeKind::Float: return L"Float";
    case TTypeKind::Boolean: return L"Boolean";
    case TTypeKind::Color: return L"Color";
    case TTypeKind::Object: return L"Object";
    case TTypeKind::Event: return L"Event";
  }
  // Reached only by a value outside the enumeration.
  return L"Unknown";
}

// ---------------------------------------------------------------- TValue

namespace {

const wchar_t* KindName(TValue::Kind kind) {
  switch (kind) {
    case TValue::Kind::Empty: return L"Empty";
    case TValue::Kind::String: return L"String";
    case TValue::Kind::Integer: return L"Int64";
    case TValue::Kind::Float: return L"Double";
    case TValue::Kind::Boolean: return L"Boolean";
    case TValue::Kind::Object: return L"Object";
  }
  return L"Unknown";
}

std::wstring FloatToText(double value) {
  // Whole numbers below 1e15 print without exponent or decimals. The magnitude test also keeps
  // infinity away from the integer cast; NaN already fails the equality.
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    return IntToStr(static_cast<std::int64_t>(value));
  }
  wchar_t buffer[64];
  // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3.
  std::swprintf(buffer, 64, L"%.15g", value);
  return buffer;
}

}  // namespace

void TValue::CastError(const wchar_t* target) const {
  // Always throws, so the As... methods can end with this call and need no return value after it.
  throw EVariantTypeCastError(std::wstring(L"Could not convert variant of type (") + KindName(kind_) +
                              L") into type (" + target + L")");
}

std::wstring TValue::AsString() const {
  switch (kind_) {
    case Kind::Empty: return L"";
    case Kind::String: return text_;
    case Kind::Integer: return IntToStr(integer_);
    case Kind::Float: return FloatToText(float_);
    case Kind::Boolean: return boolean_ ? L"True" : L"False";
    case Kind::Object: break;
  }
  CastError(L"String");
}

std::int64_t TValue::AsInt64() const {
  switch (kind_) {
    case Kind::Empty: return 0;
    case Kind::Integer: return integer_;
    case Kind::Float:
      // The bound lies just under 2^63, about 9.22e18, so the rounded value fits. NaN and infinity
      // fall through to the cast error.
      if (std::isfinite(float_) && std::fabs(float_) < 9.2e18) return Round64(float_);
      break;
    case Kind::Boolean: return boolean_ ? 1 : 0;
    case Kind::String: {
      std::int64_t value = 0;
      // Whole numbers are tried first, since going through double would lose digits above 2^53.
      // Fractional text is then rounded, and the Boolean words come last.
      if (TryStrToInt64(text_, value)) return value;
      double f = 0;
      if (TryStrToFloat(text_, f) && std::fabs(f) < 9.2e18) return Round64(f);
      if (SameText(Trim(text_), L"True")) return 1;
      if (SameText(Trim(text_), L"False")) return 0;
      break;
    }
    case Kind::Object: break;
  }
  CastError(L"Int64");
}

int TValue::AsInteger() const {
  const std::int64_t v = AsInt64();
  // Accepts -2147483648 up to 4294967295, the signed and unsigned 32-bit ranges together.
  // 4294967295 comes back as -1.
  if (v < INT32_MIN || v > static_cast<std::int64_t>(UINT32_MAX)) CastError(L"Integer");
  // Values between 2^31 and 2^32 are unsigned 32-bit quantities (colours);
  // they keep their bits.
  return static_cast<int>(static_cast<std::uint32_t>(v));
}

double TValue::AsFloat() const {
  switch (kind_) {
    case Kind::Empty: return 0.0;
    case Kind::Integer: return static_cast<double>(integer_);
    case Kind::Float: return float_;
    case Kind::Boolean: return boolean_ ? 1.0 : 0.0;
    case Kind::String: {
      double f = 0;
      // Only numeric text converts here; the words AsInt64 also understands are not tried.
      if (TryStrToFloat(text_, f)) return f;
      break;
    }
    case Kind::Object: break;
  }
  CastError(L"Double");
}

bool TValue::AsBoolean() const {
  switch (kind_) {
    case Kind::Empty: return false;
    case Kind::Integer: return integer_ != 0;
    case Kind::Float: return float_ != 0.0;
    case Kind::Boolean: return boolean_;
    case Kind::String: {
      const std::wstring t = Trim(text_);
      if (SameText(t, L"True")) return true;
      if (SameText(t, L"False")) return false;
      std::int64_t value = 0;
      // Text other than the two words must be a whole number, and non-zero means true. No
      // floating-point parse is attempted.
      if (TryStrToInt64(t, value)) return value != 0;
      break;
    }
    case Kind::Object: break;
  }
  CastError(L"Boolean");
}

TPersistent* TValue::AsObject() const {
  if (kind_ == Kind::Object) return object_;
  // An empty value counts as a null reference, so an object setter can receive null without a cast
  // error.
  if (kind_ == Kind::Empty) return nullptr;
  CastError(L"Object");
}

bool operator==(const TValue& a, const TValue& b) {
  // No conversion takes place: integer 1 differs from floating-point 1.0. Comparing a property
  // with its default works because the property builder produces both in the same kind.
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case TValue::Kind::Empty: return true;
    case TValue::Kind::String: return a.text_ == b.text_;
    case TValue::Kind::Integer: return a.integer_ == b.integer_;
    case TValue::Kind::Float: return a.float_ == b.float_;
    case TValue::Kind::Boolean: return a.boolean_ == b.boolean_;
    case TValue::Kind::Object: return a.object_ == b.object_;
  }
  return false;
}

// ---------------------------------------------------------------- enumerations and sets

TEnumInfo::TEnumInfo(std::wstring typeName, std::initializer_list<const wchar_t*> names)
    : typeName_(std::move(typeName)) {
  for (const wchar_t* n : names) names_.emplace_back(n);
}

const std::wstring& TEnumInfo::Name(int ordinal) const {
  // Raises instead of returning a placeholder, so an enumeration value without a declared name is
  // noticed as soon as it is read.
  if (ordinal < 0 || ordinal >= Count()) {
    throw EConvertError(L"Ordinal " + IntToStr(ordinal) + L" is out of range for " + typeName_);
  }
  return names_[static_cast<std::size_t>(ordinal)];
}

int TEnumInfo::Ordinal(std::wstring_view name) const {
  const std::wstring trimmed = Trim(name);
  for (std::size_t i = 0; i < names_.size(); ++i) {
    // The position in the list is the ordinal, so names must be declared in the order of the
    // enumeration values, starting at 0 without gaps.
    if (SameText(names_[i], trimmed)) return static_cast<int>(i);
  }
  return -1;
}

std::wstring SetToString(const TEnumInfo& info, std::uint64_t bits) {
  std::wstring out = L"[";
  bool first = true;
  // Shifting a 64-bit value by 64 or more is undefined, hence the second bound. Bits without a
  // name are left out. Names come out in ordinal order, so equal sets give equal text: bits 5 of
  // TAnchorKind give "[akLeft,akRight]".
  for (int i = 0; i < info.Count() && i < 64; ++i) {
    if ((bits >> i) & 1u) {
      if (!first) out += L',';
      out += info.Name(i);
      first = false;
    }
  }
  return out + L"]";
}

std::uint64_t SetFromString(const TEnumInfo& info, std::wstring_view text) {
  std::wstring s = Trim(text);
  if (!s.empty() && s.front() == L'[') s.erase(0, 1);
  if (!s.empty() && s.back() == L']') s.pop_back();
  std::uint64_t bits = 0;
  std::size_t start = 0;
  // The last part runs to the end of the text and sets start one past the size, which ends the
  // loop. Empty parts are skipped, so "" and "[]" both give 0, while "[akLeft, akTop]" gives 1 | 2
  // = 3.
  while (start <= s.size()) {
    std::size_t comma = s.find(L',', start);
    if (comma == std::wstring::npos) comma = s.size();
    const std::wstring name = Trim(std::wstring_view(s).substr(start, comma - start));
    if (!name.empty()) {
      const int ordinal = info.Ordinal(name);
      if (ordinal < 0) throw EPropertyError(L"Invalid property element: " + name);
      bits |= std::uint64_t{1} << ordinal;
    }
    start = comma + 1;
  }
  return bits;
}

// ---------------------------------------------------------------- class information

TClassInfo::TClassInfo(std::wstring name, const TClassInfo* parent, std::vector<TPropInfo> ownProperties)
    : name_(std::move(name)), parent_(parent), own_(std::move(ownProperties)) {
  // sorted_ points into own_ and into the parent's own list. own_ must therefore not change after
  // construction, and copying is deleted because a copy would point into the original.
  if (parent_ != nullptr) {
    for (const TPropInfo* inherited : parent_->Properties()) {
      // Leaving out a redeclared name lets the class replace an inherited getter, setter or
      // default, as TPadding does for its four sides.
      const bool redeclared = std::any_of(own_.begin(), own_.end(),
                                          [&](const TPropInfo& p) { return SameText(p.Name, inherited->Name); });
      if (!redeclared) sorted_.push_back(inherited);
    }
  }
  for (std::size_t i = 0; i < own_.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      // Two own properties whose names differ only in case are rejected too, since Find could not
      // tell them apart.
      if (SameText(own_[i].Name, own_[j].Name)) {
        throw EPropertyError(L"Property " + own_[i].Name + L" is declared twice in " + name_);
      }
    }
    sorted_.push_back(&own_[i]);
  }
  // Find searches this list by halving, so it must use the same CompareText order as the sort.
  std::stable_sort(sorted_.begin(), sorted_.end(),
                   [](const TPropInfo* a, const TPropInfo* b) { return CompareText(a->Name, b->Name) < 0; });
}

bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
  for (const TClassInfo* c = this; c != nullptr; c = c->parent_) {
    // Compares addresses, not names, which relies on each class having a single TClassInfo, the
    // static in its StaticClassInfo. A class counts as inheriting from itself.
    if (c == &other) return true;
  }
  return false;
}

const TPropInfo* TClassInfo::Find(std::wstring_view name) const {
  auto it = std::lower_bound(sorted_.begin(), sorted_.end(), name,
                             [](const TPropInfo* p, std::wstring_view n) { return CompareText(p->Name, n) < 0; });
  // lower_bound returns the first name not less than the wanted one, which may be a different
  // name, so the match has to be confirmed.
  if (it != sorted_.end() && SameText((*it)->Name, name)) return *it;
  return nullptr;
}

// ---------------------------------------------------------------- TPersistent

const TClassInfo& TPersistent::StaticClassInfo() {
  // The root of each parent chain: no parent and no properties.
  static const TClassInfo info(L"TPersistent", nullptr, {});
  return info;
}

void TPersistent::Assign(const TPersistent* source) {
  if (source == nullptr) AssignError(nullptr);
  // The second half of a two-way negotiation: a class that does not know the source lets the
  // source try through AssignTo. If that is not overridden either, the base version raises the
  // error, so an AssignTo override must not call back into Assign for the same pair.
  source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest) const { dest->AssignError(this); }

void TPersistent::AssignError(const TPersistent* source) const {
  // Called on the destination, so ClassName() names the target of the failed assignment.
  const std::wstring sourceName = source != nullptr ? source->ClassName() : std::wstring(L"nil");
  throw EConvertError(L"Cannot assign a " + sourceName + L" to a " + ClassName());
}

// ---------------------------------------------------------------- access

namespace {

const TPropInfo& RequireProp(const TPersistent& object, std::wstring_view name) {
  // ClassInfo() is virtual, so properties of the actual class are found even through a base
  // reference.
  const TPropInfo* p = object.ClassInfo().Find(name);
  if (p == nullptr) throw EPropertyError(L"Property " + std::wstring(name) + L" does not exist");
  return *p;
}

}  // namespace

const TPropInfo* GetPropInfo(const TPersistent& object, std::wstring_view name) {
  // Returns null for an unknown name, which makes it the way to test for a property without an
  // exception.
  return object.ClassInfo().Find(name);
}

TValue GetPropValue(const TPersistent& object, std::wstring_view name) {
  const TPropInfo& p = RequireProp(object, name);
  if (!p.Readable()) throw EPropertyError(L"Property " + p.Name + L" cannot be read");
  return p.Getter(object);
}

bool IsStoredProp(const TPersistent& object, const TPropInfo& prop) {
  if (prop.Kind == TTypeKind::Event) return false;
  // The class's own predicate outranks the default and the read and write checks below, though not
  // the event test above.
  if (prop.Stored) return prop.Stored(object);
  if (!prop.Readable()) return false;
  // An object property without a setter still counts, because its contents can be changed through
  // the object itself.
  if (prop.Kind != TTypeKind::Object && !prop.Writable()) return false;
  // A margin of 3 equals its default and is not saved, while 5 is. Properties declared without a
  // default are saved whatever they hold.
  if (prop.Default) return !(prop.Getter(object) == *prop.Default);
  return true;
}

bool IsStoredProp(const TPersistent& object, std::wstring_view name) {
  return IsStoredProp(object, RequireProp(object, name));
}

void SetPropValue(TPersistent& object, std::wstring_view name, const TValue& value) {
  const TPropInfo& p = RequireProp(object, name);
  if (!p.Writable()) throw EPropertyError(L"Property " + p.Name + L" is read-only");
  // The conversion happens inside the setter, so a value of the wrong type raises from here,
  // before the object's own setter is called.
  p.Setter(object, value);
}

TPersistent& ResolvePropertyPath(TPersistent& object, std::wstring_view path, std::wstring& lastName) {
  TPersistent* current = &object;
  std::wstring_view rest = path;
  for (;;) {
    const std::size_t dot = rest.find(L'.');
    if (dot == std::wstring_view::npos) {
      // The last name is passed on unchecked; the caller's look-up raises if it does not exist.
      // For "Margins.Left" the loop reads Margins and returns that object with "Left"; a path
      // without a dot returns the starting object.
      lastName = std::wstring(rest);
      return *current;
    }
    const std::wstring_view part = rest.substr(0, dot);
    const TPropInfo& p = RequireProp(*current, part);
    if (p.Kind != TTypeKind::Object || !p.Readable()) {
      throw EPropertyError(L"Property " + p.Name + L" is not an object");
    }
    TPersistent* next = p.Getter(*current).AsObject();
    // Checked before stepping on, because the next round dereferences the pointer.
    if (next == nullptr) throw EPropertyError(L"Property " + p.Name + L" holds no object");
    current = next;
    rest = rest.substr(dot + 1);
  }
}

TValue GetPropPath(TPersistent& object, std::wstring_view path) {
  std::wstring last;
  TPersistent& holder = ResolvePropertyPath(object, path, last);
  return GetPropValue(holder, last);
}

void SetPropPath(TPersistent& object, std::wstring_view path, const TValue& value) {
  std::wstring last;
  TPersistent& holder = ResolvePropertyPath(object, path, last);
  SetPropValue(holder, last, value);
}

TTypeKind PropPathKind(TPersistent& object, std::wstring_view path) {
  std::wstring last;
  TPersistent& holder = ResolvePropertyPath(object, path, last);
  return RequireProp(holder, last).Kind;
}

std::vector<const TPropInfo*> WritableStringProperties(const TPersistent& object) {
  std::vector<const TPropInfo*> out;
  for (const TPropInfo* p : object.ClassInfo().Properties()) {
    // The pointers lead into the class information, not into the object, so they do not depend on
    // the object's lifetime.
    if (p->Kind == TTypeKind::String && p->Writable() && p->Readable()) out.push_back(p);
  }
  return out;
}

void AssignPropertiesByName(const TPersistent& source, TPersistent& dest, TMissingProperty missing) {
  for (const TPropInfo* p : source.ClassInfo().Properties()) {
    // Events and unreadable properties are passed over before the look-up, so their absence in
    // dest never raises.
    if (p->Kind == TTypeKind::Event || !p->Readable()) continue;
    const TPropInfo* target = dest.ClassInfo().Find(p->Name);
    if (target == nullptr) {
      if (missing == TMissingProperty::Raise) {
        throw EPropertyError(L"Property " + p->Name + L" does not exist");
      }
      continue;
    }
    if (!target->Writable()) continue;
    // The value travels as a TValue, so the two properties may differ in kind as long as it
    // converts; enumerations match by name. If a conversion raises, the properties copied earlier
    // keep their new values.
    target->Setter(dest, p->Getter(source));
  }
}

}  // namespace desktop
