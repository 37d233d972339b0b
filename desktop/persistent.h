#pragma once
// TPersistent and the property reflection behind it.
//
// Every class that has published properties declares them once, in its
// StaticClassInfo(): name, kind, getter, setter and stored default. The class
// information answers by name (case-insensitively), lists all properties - own and
// inherited - in name order, and property values are read and written as a
// TValue (enumerations and sets by name). On top of that sit assignment by
// property name, the translation walk over string properties and the animation
// of a property given by a dotted path ("Margins.Left").
//
// Declaring a class:
//
//   class TFoo : public TBar {
//     DESKTOP_PERSISTENT(TFoo)
//    public:
//     ...
//   };
//
//   const desktop::TClassInfo& TFoo::StaticClassInfo() {
//     static const desktop::TClassInfo info = desktop::DefineClass<TFoo, TBar>(L"TFoo", [](auto& p) {
//       p.String(L"Caption", &TFoo::Caption, &TFoo::SetCaption, L"");
//       p.Integer(L"Width", &TFoo::Width, &TFoo::SetWidth);
//       p.template Enum<TAlign>(L"Align", &TFoo::Align, &TFoo::SetAlign, TAlign::alNone);
//       p.Object(L"Font", &TFoo::Font, &TFoo::SetFont);   // getter returns TFont*
//       p.Object(L"Pen", &TFoo::Pen, &TFoo::SetPen).Stored(&TFoo::PenStored);
//       p.Event(L"OnClick");
//     });
//     return info;
//   }
//
// Getters are callables taking the object (const member functions, data member
// pointers or lambdas); setters take the object and the value (member functions
// taking the value, data member pointers or lambdas; object properties: member
// functions or data members only). A property without setter is read-only.
//
// Whether a property's value is saved with a form description (IsStoredProp)
// is its stored default comparison - saved when it differs from the default -
// unless the class gives a predicate of its own with Stored(...) right after
// the declaration.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "desktop/sysutils.h"

namespace desktop {

class TPersistent;

enum class TTypeKind { String, Integer, Int64, Enumeration, Set, Float, Boolean, Color, Object, Event };

std::wstring TypeKindName(TTypeKind kind);

// A property value in transit: empty, text, integer, floating point, Boolean or
// an object reference. Conversions follow the usual variant rules: numbers and
// Booleans print as text, text parses as a number or as "True"/"False", and a
// conversion that cannot be made raises EVariantTypeCastError.
class TValue {
 public:
  enum class Kind { Empty, String, Integer, Float, Boolean, Object };

  TValue() = default;
  TValue(std::wstring text) : kind_(Kind::String), text_(std::move(text)) {}
  TValue(const wchar_t* text) : kind_(Kind::String), text_(text) {}
  TValue(int value) : kind_(Kind::Integer), integer_(value) {}
  TValue(unsigned value) : kind_(Kind::Integer), integer_(value) {}
  TValue(long value) : kind_(Kind::Integer), integer_(value) {}
  TValue(long long value) : kind_(Kind::Integer), integer_(value) {}
  TValue(unsigned long value) : kind_(Kind::Integer), integer_(static_cast<std::int64_t>(value)) {}
  TValue(unsigned long long value) : kind_(Kind::Integer), integer_(static_cast<std::int64_t>(value)) {}
  TValue(double value) : kind_(Kind::Float), float_(value) {}
  TValue(bool value) : kind_(Kind::Boolean), boolean_(value) {}
  TValue(TPersistent* object) : kind_(Kind::Object), object_(object) {}

  Kind GetKind() const { return kind_; }
  bool IsEmpty() const { return kind_ == Kind::Empty; }

  std::wstring AsString() const;
  std::int64_t AsInt64() const;
  int AsInteger() const;
  double AsFloat() const;
  bool AsBoolean() const;
  TPersistent* AsObject() const;

  friend bool operator==(const TValue& a, const TValue& b);

 private:
  [[noreturn]] void CastError(const wchar_t* target) const;

  Kind kind_ = Kind::Empty;
  std::wstring text_;
  std::int64_t integer_ = 0;
  double float_ = 0.0;
  bool boolean_ = false;
  TPersistent* object_ = nullptr;
};

// The value names of an enumeration type, in ordinal order (ordinals start at 0).
class TEnumInfo {
 public:
  TEnumInfo(std::wstring typeName, std::initializer_list<const wchar_t*> names);
  const std::wstring& TypeName() const { return typeName_; }
  int Count() const { return static_cast<int>(names_.size()); }
  const std::wstring& Name(int ordinal) const;   // EConvertError when out of range
  int Ordinal(std::wstring_view name) const;     // case-insensitive; -1 when unknown

 private:
  std::wstring typeName_;
  std::vector<std::wstring> names_;
};

// Declares the value names of an enumeration used as a property. Write it right
// after the enumeration, in the same namespace (the look-up finds it there).
#define DESKTOP_ENUM(E, ...)                                             \
  [[maybe_unused]] inline const ::desktop::TEnumInfo& DesktopEnumInfo(E*) { \
    static const ::desktop::TEnumInfo info(L## #E, {__VA_ARGS__});       \
    return info;                                                         \
  }

template <class E>
const TEnumInfo& EnumInfo() {
  return DesktopEnumInfo(static_cast<E*>(nullptr));
}

// A set of enumeration values (up to 64), as the published set properties use.
template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> values) {
    for (E v : values) bits_ |= Bit(v);
  }
  static constexpr TSet FromBits(std::uint64_t bits) {
    TSet s;
    s.bits_ = bits;
    return s;
  }
  constexpr std::uint64_t Bits() const { return bits_; }
  constexpr bool Contains(E v) const { return (bits_ & Bit(v)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr TSet& Include(E v) {
    bits_ |= Bit(v);
    return *this;
  }
  constexpr TSet& Exclude(E v) {
    bits_ &= ~Bit(v);
    return *this;
  }
  constexpr TSet operator+(TSet o) const { return FromBits(bits_ | o.bits_); }
  constexpr TSet operator-(TSet o) const { return FromBits(bits_ & ~o.bits_); }
  constexpr TSet operator*(TSet o) const { return FromBits(bits_ & o.bits_); }
  friend constexpr bool operator==(TSet a, TSet b) { return a.bits_ == b.bits_; }

 private:
  static constexpr std::uint64_t Bit(E v) { return std::uint64_t{1} << static_cast<unsigned>(v); }
  std::uint64_t bits_ = 0;
};

// "[a,b]" from a bit set and back; SetFromString accepts the names with or
// without brackets, separated by commas and blanks; an unknown name raises
// EPropertyError.
std::wstring SetToString(const TEnumInfo& info, std::uint64_t bits);
std::uint64_t SetFromString(const TEnumInfo& info, std::wstring_view text);

struct TPropInfo {
  std::wstring Name;
  TTypeKind Kind = TTypeKind::Integer;
  const TEnumInfo* Enum = nullptr;  // enumerations and sets
  std::function<TValue(const TPersistent&)> Getter;
  std::function<void(TPersistent&, const TValue&)> Setter;
  std::optional<TValue> Default;  // the stored default, when the property has one
  // Whether the value is saved with a form description, when the class
  // decides it itself (instead of the comparison with Default).
  std::function<bool(const TPersistent&)> Stored;

  bool Readable() const { return static_cast<bool>(Getter); }
  bool Writable() const { return static_cast<bool>(Setter); }
};

class TClassInfo {
 public:
  TClassInfo(std::wstring name, const TClassInfo* parent, std::vector<TPropInfo> ownProperties);
  TClassInfo(const TClassInfo&) = delete;
  TClassInfo& operator=(const TClassInfo&) = delete;

  const std::wstring& Name() const { return name_; }
  const TClassInfo* Parent() const { return parent_; }
  bool InheritsFrom(const TClassInfo& other) const;

  // Own and inherited properties sorted by name (case-insensitively); a
  // property redeclared by a class replaces the inherited one.
  const std::vector<const TPropInfo*>& Properties() const { return sorted_; }
  const TPropInfo* Find(std::wstring_view name) const;  // case-insensitive

 private:
  std::wstring name_;
  const TClassInfo* parent_;
  std::vector<TPropInfo> own_;
  std::vector<const TPropInfo*> sorted_;
};

#define DESKTOP_PERSISTENT(Class)                                                     \
 public:                                                                              \
  static const ::desktop::TClassInfo& StaticClassInfo();                              \
  const ::desktop::TClassInfo& ClassInfo() const override { return Class::StaticClassInfo(); }

class TPersistent {
 public:
  TPersistent() = default;
  TPersistent(const TPersistent&) = default;
  TPersistent& operator=(const TPersistent&) = default;
  virtual ~TPersistent() = default;

  static const TClassInfo& StaticClassInfo();
  virtual const TClassInfo& ClassInfo() const { return StaticClassInfo(); }
  const std::wstring& ClassName() const { return ClassInfo().Name(); }
  bool InheritsFrom(const TClassInfo& info) const { return ClassInfo().InheritsFrom(info); }

  // Copies the state of source into this object. The base asks the source to
  // assign itself (AssignTo); when neither side knows the other, EConvertError
  // "Cannot assign a X to a Y" is raised. A null source is an error too.
  virtual void Assign(const TPersistent* source);

 protected:
  virtual void AssignTo(TPersistent* dest) const;
  [[noreturn]] void AssignError(const TPersistent* source) const;
};

// The sender of events. Every class that raises events derives from
// TPersistent, so a persistent object is what handlers receive.
using TObject = TPersistent;
// The plain event: just the sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// ---------------------------------------------------------------- access

const TPropInfo* GetPropInfo(const TPersistent& object, std::wstring_view name);
// Reads a property; enumerations and sets come back as names, colours as
// integers. EPropertyError for an unknown or unreadable property.
TValue GetPropValue(const TPersistent& object, std::wstring_view name);
// Writes a property, converting the value to the property's kind.
// EPropertyError for an unknown or read-only property.
void SetPropValue(TPersistent& object, std::wstring_view name, const TValue& value);

// Follows a dotted path ("Margins.Left"): every part but the last names an
// object property, which is read; returns the object holding the last property
// and stores that property's name in lastName. EPropertyError when a part is
// missing or not an object, or an object on the way is null.
TPersistent& ResolvePropertyPath(TPersistent& object, std::wstring_view path, std::wstring& lastName);
TValue GetPropPath(TPersistent& object, std::wstring_view path);
void SetPropPath(TPersistent& object, std::wstring_view path, const TValue& value);
TTypeKind PropPathKind(TPersistent& object, std::wstring_view path);

// Whether the property's value is saved with a form description: the class's
// own predicate when it declared one; otherwise a readable property that is
// writable (or an object, whose values are saved inside it) is saved unless
// it holds its stored default. Events and read-only values are not saved.
// EPropertyError for an unknown property.
bool IsStoredProp(const TPersistent& object, const TPropInfo& prop);
bool IsStoredProp(const TPersistent& object, std::wstring_view name);

// The string-typed properties that have a setter, in name order.
std::vector<const TPropInfo*> WritableStringProperties(const TPersistent& object);

enum class TMissingProperty { Skip, Raise };
// Copies every readable property of source except events, in name order, into
// the property of the same name of dest. Properties dest lacks are skipped or
// raise EPropertyError; properties dest has but cannot write are skipped.
void AssignPropertiesByName(const TPersistent& source, TPersistent& dest, TMissingProperty missing);

// ---------------------------------------------------------------- declaring

namespace detail {

template <class T>
TValue ToValue(const T& v) {
  return TValue(v);
}
inline TValue ToValue(float v) { return TValue(static_cast<double>(v)); }
inline TValue ToValue(short v) { return TValue(static_cast<int>(v)); }
inline TValue ToValue(unsigned short v) { return TValue(static_cast<int>(v)); }
inline TValue ToValue(unsigned char v) { return TValue(static_cast<int>(v)); }

template <class T>
T FromValue(const TValue& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v.AsBoolean();
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(v.AsFloat());
  } else if constexpr (std::is_integral_v<T>) {
    return static_cast<T>(v.AsInt64());
  } else {
    return T(v.AsString());
  }
}

template <class Get, class C>
decltype(auto) CallGet(const Get& get, const C& object) {
  return std::invoke(get, object);
}

template <class Set, class C, class T>
void CallSet(const Set& set, C& object, T&& value) {
  if constexpr (std::is_member_object_pointer_v<Set>) {
    std::invoke(set, object) = std::forward<T>(value);
  } else {
    std::invoke(set, object, std::forward<T>(value));
  }
}

}  // namespace detail

template <class C>
class TPropertyBuilder {
 public:
  template <class G, class S = std::nullptr_t>
  TPropertyBuilder& String(const wchar_t* name, G get, S set = nullptr,
                           std::optional<std::wstring> def = std::nullopt) {
    return Scalar<std::wstring>(name, TTypeKind::String, get, set,
                                def ? std::optional<TValue>(*def) : std::nullopt);
  }
  template <class G, class S = std::nullptr_t>
  TPropertyBuilder& Integer(const wchar_t* name, G get, S set = nullptr,
                            std::optional<int> def = std::nullopt) {
    return Scalar<int>(name, TTypeKind::Integer, get, set, def ? std::optional<TValue>(*def) : std::nullopt);
  }
  template <class G, class S = std::nullptr_t>
  TPropertyBuilder& Int64(const wchar_t* name, G get, S set = nullptr,
                          std::optional<std::int64_t> def = std::nullopt) {
    return Scalar<std::int64_t>(name, TTypeKind::Int64, get, set,
                                def ? std::optional<TValue>(static_cast<long long>(*def)) : std::nullopt);
  }
  template <class G, class S = std::nullptr_t>
  TPropertyBuilder& Float(const wchar_t* name, G get, S set = nullptr,
                          std::optional<double> def = std::nullopt) {
    return Scalar<double>(name, TTypeKind::Float, get, set, def ? std::optional<TValue>(*def) : std::nullopt);
  }
  template <class G, class S = std::nullptr_t>
  TPropertyBuilder& Boolean(const wchar_t* name, G get, S set = nullptr,
                            std::optional<bool> def = std::nullopt) {
    return Scalar<bool>(name, TTypeKind::Boolean, get, set, def ? std::optional<TValue>(*def) : std::nullopt);
  }
  // Colours are 32-bit values read and written as integers.
  template <class G, class S = std::nullptr_t>
  TPropertyBuilder& Color(const wchar_t* name, G get, S set = nullptr,
                          std::optional<std::uint32_t> def = std::nullopt) {
    return Scalar<std::uint32_t>(name, TTypeKind::Color, get, set,
                                 def ? std::optional<TValue>(static_cast<long long>(*def)) : std::nullopt);
  }

  template <class E, class G, class S = std::nullptr_t>
  TPropertyBuilder& Enum(const wchar_t* name, G get, S set = nullptr, std::optional<E> def = std::nullopt) {
    const TEnumInfo* info = &EnumInfo<E>();
    TPropInfo p;
    p.Name = name;
    p.Kind = TTypeKind::Enumeration;
    p.Enum = info;
    p.Getter = [get, info](const TPersistent& o) -> TValue {
      return TValue(info->Name(static_cast<int>(detail::CallGet(get, static_cast<const C&>(o)))));
    };
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      p.Setter = [set, info](TPersistent& o, const TValue& v) {
        detail::CallSet(set, static_cast<C&>(o), static_cast<E>(EnumOrdinal(*info, v)));
      };
    }
    if (def) p.Default = TValue(info->Name(static_cast<int>(*def)));
    return Add(std::move(p));
  }

  template <class E, class G, class S = std::nullptr_t>
  TPropertyBuilder& Set(const wchar_t* name, G get, S set = nullptr,
                        std::optional<TSet<E>> def = std::nullopt) {
    const TEnumInfo* info = &EnumInfo<E>();
    TPropInfo p;
    p.Name = name;
    p.Kind = TTypeKind::Set;
    p.Enum = info;
    p.Getter = [get, info](const TPersistent& o) -> TValue {
      const TSet<E> s = detail::CallGet(get, static_cast<const C&>(o));
      return TValue(SetToString(*info, s.Bits()));
    };
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      p.Setter = [set, info](TPersistent& o, const TValue& v) {
        const std::uint64_t bits = v.GetKind() == TValue::Kind::Integer
                                       ? static_cast<std::uint64_t>(v.AsInt64())
                                       : SetFromString(*info, v.AsString());
        detail::CallSet(set, static_cast<C&>(o), TSet<E>::FromBits(bits));
      };
    }
    if (def) p.Default = TValue(SetToString(*info, def->Bits()));
    return Add(std::move(p));
  }

  // An object-valued property: the getter returns a pointer to a TPersistent
  // descendant; the setter (usually copying into an owned sub-object) takes one.
  template <class G, class S = std::nullptr_t>
  TPropertyBuilder& Object(const wchar_t* name, G get, S set = nullptr) {
    TPropInfo p;
    p.Name = name;
    p.Kind = TTypeKind::Object;
    p.Getter = [get](const TPersistent& o) -> TValue {
      auto* object = detail::CallGet(get, static_cast<const C&>(o));
      return TValue(static_cast<TPersistent*>(const_cast<std::remove_const_t<std::remove_pointer_t<decltype(object)>>*>(object)));
    };
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      p.Setter = [set](TPersistent& o, const TValue& v) {
        using Param = typename SetterParam<S>::type;
        using Target = std::remove_const_t<std::remove_pointer_t<Param>>;
        TPersistent* source = v.AsObject();
        auto* typed = dynamic_cast<Target*>(source);
        if (source != nullptr && typed == nullptr) {
          throw EPropertyError(L"Invalid property value: a " + source->ClassName() + L" is not a " +
                               Target::StaticClassInfo().Name());
        }
        detail::CallSet(set, static_cast<C&>(o), typed);
      };
    }
    return Add(std::move(p));
  }

  // An event: listed (so that assignment and translation can skip it), not
  // readable or writable as a value.
  TPropertyBuilder& Event(const wchar_t* name) {
    TPropInfo p;
    p.Name = name;
    p.Kind = TTypeKind::Event;
    return Add(std::move(p));
  }

  TPropertyBuilder& Add(TPropInfo p) {
    properties_.push_back(std::move(p));
    return *this;
  }

  // Gives the property declared last a predicate deciding whether its value
  // is saved with a form description: a const member function returning bool
  // or a callable taking the object.
  template <class F>
  TPropertyBuilder& Stored(F stored) {
    if (properties_.empty()) throw EPropertyError(L"Stored without a property");
    properties_.back().Stored = [stored](const TPersistent& o) -> bool {
      return static_cast<bool>(std::invoke(stored, static_cast<const C&>(o)));
    };
    return *this;
  }

  std::vector<TPropInfo> Take() { return std::move(properties_); }

 private:
  template <class M>
  struct SetterParam;
  template <class R, class K, class A>
  struct SetterParam<R (K::*)(A)> {
    using type = A;
  };
  template <class K, class A>
  struct SetterParam<A* K::*> {
    using type = A*;
  };

  static int EnumOrdinal(const TEnumInfo& info, const TValue& v) {
    if (v.GetKind() == TValue::Kind::Integer) {
      const std::int64_t ordinal = v.AsInt64();
      if (ordinal < 0 || ordinal >= info.Count()) {
        throw EPropertyError(L"Invalid property value " + IntToStr(ordinal) + L" for " + info.TypeName());
      }
      return static_cast<int>(ordinal);
    }
    const int ordinal = info.Ordinal(v.AsString());
    if (ordinal < 0) throw EPropertyError(L"Invalid property value '" + v.AsString() + L"' for " + info.TypeName());
    return ordinal;
  }

  template <class T, class G, class S>
  TPropertyBuilder& Scalar(const wchar_t* name, TTypeKind kind, G get, S set, std::optional<TValue> def) {
    TPropInfo p;
    p.Name = name;
    p.Kind = kind;
    p.Getter = [get](const TPersistent& o) -> TValue {
      return detail::ToValue(static_cast<T>(detail::CallGet(get, static_cast<const C&>(o))));
    };
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      p.Setter = [set](TPersistent& o, const TValue& v) {
        detail::CallSet(set, static_cast<C&>(o), detail::FromValue<T>(v));
      };
    }
    p.Default = std::move(def);
    return Add(std::move(p));
  }

  std::vector<TPropInfo> properties_;
};

// Builds the class information of C, whose published ancestor is Base.
template <class C, class Base, class Declare>
TClassInfo DefineClass(const wchar_t* name, Declare declare) {
  TPropertyBuilder<C> builder;
  declare(builder);
  return TClassInfo(name, &Base::StaticClassInfo(), builder.Take());
}

}  // namespace desktop
