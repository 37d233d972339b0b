/*
 * Exercises run-time properties: classes register their properties by name, and code then lists,
 * reads, writes and copies them without knowing the class. A few small classes are defined first,
 * each with a StaticClassInfo function that pairs names with fields or accessor methods and, where
 * there is one, a default. The tests then go through those names, following values from conversion
 * to the setter, nested objects by dotted path, and copies between unrelated classes. They also
 * fix the rules for which properties count as stored and which error each kind of misuse raises.
 */
#include "desktop/persistent.h"

#include <gtest/gtest.h>

#include <memory>

using namespace desktop;

namespace {

enum class TShape { shCircle, shSquare, shTriangle };
// The names are matched to the enumerators by position, so both lists must keep the same order.
// Writing the number 1 to a property of this type gives shSquare.
DESKTOP_ENUM(TShape, L"shCircle", L"shSquare", L"shTriangle")
enum class TSide { sdLeft, sdTop, sdRight, sdBottom };
DESKTOP_ENUM(TSide, L"sdLeft", L"sdTop", L"sdRight", L"sdBottom")

class TMargins : public TPersistent {
  // The macro declares StaticClassInfo for the class; the definition has to follow separately, as
  // it does below.
  DESKTOP_PERSISTENT(TMargins)
 public:
  int Left = 3;
  int Top = 0;
  void Assign(const TPersistent* source) override {
    // A null source or one of another class makes the cast return null, and the call then goes on
    // to the base class, which raises EConvertError.
    if (auto* m = dynamic_cast<const TMargins*>(source)) {
      Left = m->Left;
      Top = m->Top;
      return;
    }
    TPersistent::Assign(source);
  }
};

const TClassInfo& TMargins::StaticClassInfo() {
  // A local static is built once, on the first call, so the registration does not depend on the
  // order in which globals are initialised.
  static const TClassInfo info = DefineClass<TMargins, TPersistent>(L"TMargins", [](auto& p) {
    // The last argument is the default used to decide whether a value is stored. It has to match
    // the field's initialiser, 3, or a fresh object would count as changed.
    p.Integer(L"Left", &TMargins::Left, &TMargins::Left, 3);
    p.Integer(L"Top", &TMargins::Top, &TMargins::Top, 0);
  });
  return info;
}

class TWidget : public TPersistent {
  DESKTOP_PERSISTENT(TWidget)
 public:
  std::wstring caption = L"Widget";
  int width = 100;
  double opacity = 0.5;
  bool visible = true;
  TShape shape = TShape::shCircle;
  TSet<TSide> anchors{TSide::sdLeft, TSide::sdTop};
  std::uint32_t color = 0x00FF8040;
  TMargins margins;
  int setCalls = 0;

  const std::wstring& Caption() const { return caption; }
  void SetCaption(const std::wstring& v) {
    caption = v;
    ++setCalls;
  }
  int Width() const { return width; }
  void SetWidth(int v) { width = v; }
  std::wstring Version() const { return L"1.4"; }
  // The getter is const but hands out a pointer to the real member, so that a path such as
  // Margins.Top can write into it. That is what the const_cast is for.
  TMargins* Margins() const { return const_cast<TMargins*>(&margins); }
  // The widget holds its margins by value, so setting them copies the contents and does not take
  // over the caller's object.
  void SetMargins(TMargins* m) { margins.Assign(m); }
};

const TClassInfo& TWidget::StaticClassInfo() {
  static const TClassInfo info = DefineClass<TWidget, TPersistent>(L"TWidget", [](auto& p) {
    p.String(L"Caption", &TWidget::Caption, &TWidget::SetCaption, L"Widget");
    // Registered in lower case, while the tests also ask for Width and WIDTH: lookup ignores case,
    // but the listing shows the name as written here.
    p.Integer(L"width", &TWidget::Width, &TWidget::SetWidth, 100);
    // No default is given, so there is nothing to compare with and the property counts as stored
    // whatever its value.
    p.Float(L"Opacity", &TWidget::opacity, &TWidget::opacity);
    p.Boolean(L"Visible", &TWidget::visible, &TWidget::visible, true);
    // p has a deduced type, so the template keyword is needed for the compiler to read the < as
    // the start of template arguments.
    p.template Enum<TShape>(L"Shape", &TWidget::shape, &TWidget::shape, TShape::shCircle);
    p.template Set<TSide>(L"Anchors", &TWidget::anchors, &TWidget::anchors);
    p.Color(L"Color", &TWidget::color, &TWidget::color);
    p.Object(L"Margins", &TWidget::Margins, &TWidget::SetMargins);
    // With a getter and no setter the property is read-only: writing raises EPropertyError and it
    // does not count as stored.
    p.String(L"Version", &TWidget::Version);
    p.Event(L"OnClick");
  });
  return info;
}

// A descendant that republishes Width with another default and adds a property.
class TBigWidget : public TWidget {
  DESKTOP_PERSISTENT(TBigWidget)
 public:
  std::wstring hint;
};

const TClassInfo& TBigWidget::StaticClassInfo() {
  static const TClassInfo info = DefineClass<TBigWidget, TWidget>(L"TBigWidget", [](auto& p) {
    // The inherited property is called width. The match ignores case, so this entry takes its
    // place instead of adding a second one. The field itself still starts at 100, which differs
    // from the new default.
    p.Integer(L"Width", &TBigWidget::Width, &TBigWidget::SetWidth, 300);
    p.String(L"Hint", &TBigWidget::hint, &TBigWidget::hint);
  });
  return info;
}

// An unrelated class sharing some property names.
class TLabelLike : public TPersistent {
  DESKTOP_PERSISTENT(TLabelLike)
 public:
  std::wstring caption;
  std::wstring shape;  // a string where the widget has an enumeration
  bool visible = false;
  std::wstring version = L"unchanged";
};

const TClassInfo& TLabelLike::StaticClassInfo() {
  static const TClassInfo info = DefineClass<TLabelLike, TPersistent>(L"TLabelLike", [](auto& p) {
    p.String(L"Caption", &TLabelLike::caption, &TLabelLike::caption);
    p.String(L"Shape", &TLabelLike::shape, &TLabelLike::shape);
    p.Boolean(L"Visible", &TLabelLike::visible, &TLabelLike::visible);
    p.String(L"Version", &TLabelLike::version, &TLabelLike::version);
  });
  return info;
}

// A part whose values are saved only while something owns it, whatever they
// are; its depth by the default comparison.
class TTrim : public TPersistent {
  DESKTOP_PERSISTENT(TTrim)
 public:
  // Just a reference: nothing here deletes the owner, and null means that the part is unowned.
  TPersistent* owner = nullptr;
  int width = 2;
  int depth = 0;
  bool Owned() const { return owner != nullptr; }
};

const TClassInfo& TTrim::StaticClassInfo() {
  static const TClassInfo info = DefineClass<TTrim, TPersistent>(L"TTrim", [](auto& p) {
    p.Integer(L"Depth", &TTrim::depth, &TTrim::depth, 0);
    // The predicate replaces the comparison with the default of 2. Stored accepts a member
    // function, as here, or a callable taking the object, as on the next property.
    p.Integer(L"Width", &TTrim::width, &TTrim::width, 2).Stored(&TTrim::Owned);
    p.Object(L"Owner", &TTrim::owner, &TTrim::owner).Stored([](const TTrim& t) { return t.Owned(); });
  });
  return info;
}

std::vector<std::wstring> Names(const TPersistent& o) {
  std::vector<std::wstring> out;
  for (const TPropInfo* p : o.ClassInfo().Properties()) out.push_back(p->Name);
  return out;
}

}  // namespace

TEST(Reflection, PropertiesAreListedInNameOrderIgnoringCase) {
  TWidget w;
  EXPECT_EQ(Names(w), (std::vector<std::wstring>{L"Anchors", L"Caption", L"Color", L"Margins", L"OnClick",
                                                  L"Opacity", L"Shape", L"Version", L"Visible", L"width"}));
  EXPECT_EQ(w.ClassName(), L"TWidget");
}

TEST(Reflection, DescendantRedeclarationReplacesTheInheritedProperty) {
  TBigWidget b;
  const auto names = Names(b);
  // std::count compares exactly, so together with the next check this shows one entry remains,
  // under the descendant's spelling.
  EXPECT_EQ(std::count(names.begin(), names.end(), L"Width"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), L"width"), 0);
  EXPECT_EQ(GetPropInfo(b, L"WIDTH")->Default, TValue(300));
  EXPECT_TRUE(b.InheritsFrom(TWidget::StaticClassInfo()));
  EXPECT_FALSE(TWidget().InheritsFrom(TBigWidget::StaticClassInfo()));
  SetPropValue(b, L"Hint", L"tip");
  EXPECT_EQ(b.hint, L"tip");
}

TEST(Reflection, APropertyIsStoredWhenItDiffersFromItsDefault) {
  TWidget w;
  TBigWidget big;
  struct Case {
    const TPersistent* object;
    const wchar_t* name;
    bool stored;
  };
  // Each row names one reason for being stored or not, tested on newly created objects before any
  // value is changed.
  const Case fresh[] = {
      {&w, L"Caption", false},  // at the default
      {&w, L"WIDTH", false},    {&w, L"Shape", false},  {&w, L"Visible", false},
      {&w, L"Opacity", true},   // no default: always
      {&w, L"Anchors", true},   {&w, L"Color", true},
      {&w, L"Margins", true},   // an object: its values are saved inside it
      {&w, L"Version", false},  // read-only
      {&w, L"OnClick", false},  // an event is no value
      {&big, L"Width", true},   // 100 is not the default a descendant declared
  };
  for (const Case& c : fresh) {
    EXPECT_EQ(IsStoredProp(*c.object, c.name), c.stored) << ToUtf8(c.name);
  }
  w.SetCaption(L"Other");
  w.shape = TShape::shTriangle;
  w.visible = false;
  big.SetWidth(300);
  EXPECT_TRUE(IsStoredProp(w, L"Caption"));
  EXPECT_TRUE(IsStoredProp(w, L"Shape"));
  EXPECT_TRUE(IsStoredProp(w, *GetPropInfo(w, L"Visible")));
  // 300 is the default TBigWidget registered, so the same property that was stored at 100 above is
  // now left out.
  EXPECT_FALSE(IsStoredProp(big, L"Width"));
  EXPECT_THROW(IsStoredProp(w, L"NoSuchProperty"), EPropertyError);
}

TEST(Reflection, AStoredPredicateDecidesInsteadOfTheDefault) {
  TTrim trim;
  TWidget owner;
  // Unowned: not saved, not even a width away from its default.
  trim.width = 7;
  // The comparison alone would say yes, because 7 is not the default of 2. The predicate says no,
  // and it wins.
  EXPECT_FALSE(IsStoredProp(trim, L"Width"));
  EXPECT_FALSE(IsStoredProp(trim, L"Owner"));
  // Owned: saved, even at the default.
  trim.owner = &owner;
  trim.width = 2;
  EXPECT_TRUE(IsStoredProp(trim, L"Width"));
  EXPECT_TRUE(IsStoredProp(trim, L"Owner"));
  // Properties without a predicate keep the comparison.
  EXPECT_FALSE(IsStoredProp(trim, L"Depth"));
  trim.depth = 1;
  EXPECT_TRUE(IsStoredProp(trim, L"Depth"));
  // Without a predicate the member is empty and tests as false, which is how a property shows that
  // the default comparison applies.
  EXPECT_FALSE(GetPropInfo(trim, L"Depth")->Stored);
}

TEST(Reflection, ValuesReadAndWriteByKind) {
  TWidget w;
  EXPECT_EQ(GetPropValue(w, L"caption"), TValue(L"Widget"));
  EXPECT_EQ(GetPropValue(w, L"Shape"), TValue(L"shCircle"));
  // Sets read as element names in brackets without spaces. Writing is more lenient: the spaces in
  // the text further down are accepted.
  EXPECT_EQ(GetPropValue(w, L"Anchors"), TValue(L"[sdLeft,sdTop]"));
  EXPECT_EQ(GetPropValue(w, L"Color").AsInt64(), 0x00FF8040);
  EXPECT_EQ(GetPropValue(w, L"Visible"), TValue(true));

  SetPropValue(w, L"Shape", L"SHTRIANGLE");
  EXPECT_EQ(w.shape, TShape::shTriangle);
  // A number is taken as the position in the enumeration, so 1 selects shSquare.
  SetPropValue(w, L"Shape", 1);
  EXPECT_EQ(w.shape, TShape::shSquare);
  SetPropValue(w, L"Anchors", L"[sdRight, sdBottom]");
  EXPECT_EQ(w.anchors, (TSet<TSide>{TSide::sdRight, TSide::sdBottom}));
  SetPropValue(w, L"Anchors", L"[]");
  EXPECT_TRUE(w.anchors.Empty());
  SetPropValue(w, L"Width", L"250");  // text converts to a number
  EXPECT_EQ(w.width, 250);
  SetPropValue(w, L"Opacity", 2);
  EXPECT_DOUBLE_EQ(w.opacity, 2.0);
  SetPropValue(w, L"Visible", L"False");
  EXPECT_FALSE(w.visible);
  // The value does not fit a signed 32-bit integer, so a conversion through int would turn it
  // negative.
  SetPropValue(w, L"Color", 0xFF000005u);  // a system colour keeps all 32 bits
  EXPECT_EQ(w.color, 0xFF000005u);
}

TEST(Reflection, BadAccessRaisesPropertyErrors) {
  TWidget w;
  EXPECT_THROW(GetPropValue(w, L"Nope"), EPropertyError);
  EXPECT_THROW(SetPropValue(w, L"Version", L"2.0"), EPropertyError);  // read-only
  EXPECT_THROW(GetPropValue(w, L"OnClick"), EPropertyError);          // events are not values
  EXPECT_THROW(SetPropValue(w, L"Shape", L"shHexagon"), EPropertyError);
  // TShape has the positions 0 to 2, so 7 names no enumerator.
  EXPECT_THROW(SetPropValue(w, L"Shape", 7), EPropertyError);
  // One unknown element rejects the text, although sdLeft is valid.
  EXPECT_THROW(SetPropValue(w, L"Anchors", L"[sdLeft,sdMiddle]"), EPropertyError);
  // The text fails while being converted to a number, before it concerns the property, hence the
  // other exception type.
  EXPECT_THROW(SetPropValue(w, L"Width", L"wide"), EVariantTypeCastError);
  // A refused write must leave the old value in place: both fields still have their initial
  // values.
  EXPECT_EQ(w.width, 100);
  EXPECT_EQ(w.shape, TShape::shCircle);
}

TEST(Reflection, DottedPathsWalkObjectProperties) {
  TWidget w;
  EXPECT_EQ(GetPropPath(w, L"Margins.Left"), TValue(3));
  SetPropPath(w, L"Margins.Top", 12);
  EXPECT_EQ(w.margins.Top, 12);
  EXPECT_EQ(PropPathKind(w, L"Margins.Top"), TTypeKind::Integer);
  EXPECT_EQ(PropPathKind(w, L"Margins"), TTypeKind::Object);
  std::wstring last;
  // The path is followed up to its last step. The result is the object that owns the final
  // property, and the name of that property goes into last.
  EXPECT_EQ(&ResolvePropertyPath(w, L"Margins.Left", last), &w.margins);
  EXPECT_EQ(last, L"Left");
  EXPECT_THROW(GetPropPath(w, L"Caption.Length"), EPropertyError);  // not an object
  EXPECT_THROW(GetPropPath(w, L"Margins.Right"), EPropertyError);
}

TEST(Reflection, ObjectPropertiesAssignThroughTheirSetter) {
  TWidget a, b;
  a.margins.Left = 40;
  // The value read from a is a pointer to its margins. The setter of b copies from that pointer,
  // so Left arrives as 40 while each widget keeps its own object.
  SetPropValue(b, L"Margins", GetPropValue(a, L"Margins"));
  EXPECT_EQ(b.margins.Left, 40);
  EXPECT_NE(&b.margins, &a.margins);  // copied, not shared
  TLabelLike other;
  // The value is an object, but not a TMargins, so the write is refused before the widget's
  // margins change.
  EXPECT_THROW(SetPropValue(b, L"Margins", TValue(&other)), EPropertyError);
}

TEST(Reflection, WritableStringPropertiesSkipReadOnlyOnes) {
  TWidget w;
  std::vector<std::wstring> names;
  for (const TPropInfo* p : WritableStringProperties(w)) names.push_back(p->Name);
  // Version is a string as well but has no setter, so it is left out. The other properties are not
  // strings.
  EXPECT_EQ(names, std::vector<std::wstring>{L"Caption"});
}

TEST(Reflection, AssignByNameBetweenDifferentClasses) {
  TWidget w;
  w.caption = L"Joacă";
  w.shape = TShape::shSquare;
  w.visible = true;
  TLabelLike l;
  // Copies the names both classes have: Caption, Shape, Version and Visible. The widget's other
  // properties have no counterpart in the label and are passed over because of Skip.
  AssignPropertiesByName(w, l, TMissingProperty::Skip);
  EXPECT_EQ(l.caption, L"Joacă");
  EXPECT_EQ(l.shape, L"shSquare");    // the enumeration arrives by its name
  EXPECT_TRUE(l.visible);
  EXPECT_EQ(l.version, L"1.4");       // read-only on the source, writable here

  // Back the other way: the widget lacks nothing but has a read-only Version.
  l.caption = L"Back";
  l.shape = L"shTriangle";
  l.version = L"9";
  // Raise concerns names the target lacks. Version exists in the widget but is read-only, so it is
  // passed over without an error and stays 1.4.
  AssignPropertiesByName(l, w, TMissingProperty::Raise);
  EXPECT_EQ(w.caption, L"Back");
  EXPECT_EQ(w.shape, TShape::shTriangle);
  EXPECT_EQ(w.Version(), L"1.4");

  // A property the target lacks: skipped or an error, as asked.
  TBigWidget big;
  big.hint = L"extra";
  TWidget plain;
  EXPECT_NO_THROW(AssignPropertiesByName(big, plain, TMissingProperty::Skip));
  // Hint is the property that TWidget does not have. The remaining ones are shared through
  // inheritance.
  EXPECT_THROW(AssignPropertiesByName(big, plain, TMissingProperty::Raise), EPropertyError);
}

TEST(Reflection, PlainAssignRefusesUnknownCombinations) {
  TWidget w;
  TMargins m;
  try {
    m.Assign(&w);
    FAIL() << "expected EConvertError";
  } catch (const EConvertError& e) {
    // The source is named first and the target second, both by their registered class names.
    EXPECT_EQ(e.Message(), L"Cannot assign a TWidget to a TMargins");
  }
  EXPECT_THROW(m.Assign(nullptr), EConvertError);
}

TEST(Reflection, ValueConversions) {
  EXPECT_EQ(TValue(L" 42 ").AsInt64(), 42);
  // A leading $ marks hexadecimal: 1F is 16 + 15 = 31.
  EXPECT_EQ(TValue(L"$1F").AsInt64(), 31);
  EXPECT_EQ(TValue(2.5).AsInt64(), 2);  // halves to even
  EXPECT_EQ(TValue(3.5).AsInt64(), 4);
  EXPECT_EQ(TValue(1.25).AsString(), L"1.25");
  EXPECT_EQ(TValue(7.0).AsString(), L"7");
  EXPECT_TRUE(TValue(L"true").AsBoolean());
  EXPECT_TRUE(TValue(L"1").AsBoolean());
  EXPECT_EQ(TValue(false).AsString(), L"False");
  EXPECT_THROW(TValue(L"maybe").AsBoolean(), EVariantTypeCastError);
  // The whole text has to be a number. The leading 1.5 is not accepted on its own when other
  // characters follow.
  EXPECT_THROW(TValue(L"1.5x").AsFloat(), EVariantTypeCastError);
  EXPECT_THROW(TValue(5).AsObject(), EVariantTypeCastError);
  // An empty value counts as a null object, whereas the number 5 above cannot be turned into one.
  EXPECT_EQ(TValue().AsObject(), nullptr);
}
