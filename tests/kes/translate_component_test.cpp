// Translation of a component tree through the property reflection.
#include <gtest/gtest.h>

#include <map>

#include "desktop/component.h"
#include "kes/languages/app_localizations.h"
#include "kes/languages/app_localizations/objects.h"

using namespace kes;

namespace {

class TTextThing : public desktop::TComponent {
  DESKTOP_PERSISTENT(TTextThing)

 public:
  using desktop::TComponent::TComponent;
  std::wstring Caption() const { return caption_; }
  void SetCaption(const std::wstring& v) {
    caption_ = v;
    ++captionWrites;
  }
  std::wstring Hint;
  std::wstring Fixed = L"[[mainui@btn_next]]";  // read-only: never translated
  int Width = 0;
  std::vector<desktop::TComponent*> children;  // child controls not owned by it
  int captionWrites = 0;

 private:
  std::wstring caption_;
};

const desktop::TClassInfo& TTextThing::StaticClassInfo() {
  static const desktop::TClassInfo info =
      desktop::DefineClass<TTextThing, desktop::TComponent>(L"TTextThing", [](auto& p) {
        p.String(L"Caption", &TTextThing::Caption, &TTextThing::SetCaption);
        p.String(L"Hint", &TTextThing::Hint, &TTextThing::Hint);
        p.String(L"Fixed", [](const TTextThing& t) { return t.Fixed; });
        p.Integer(L"Width", &TTextThing::Width, &TTextThing::Width);
      });
  return info;
}

class PageReader : public TLanguageManagerReader {
 public:
  std::optional<std::vector<std::uint8_t>> ReadPage(const std::wstring& PageName,
                                                   TLanguageISO639) override {
    if (PageName != L"mainui") return std::nullopt;
    return WritePageFile({{L"btn_next", L"Next"}, {L"btn_close", L"Close"}, {L"caption", L"%s Uninstaller"}});
  }
  std::vector<TLanguageISO639> GetLanguages() override { return {ISO_en}; }
};

class TranslateComponentTest : public ::testing::Test {
 protected:
  void SetUp() override { manager.SetReader(std::make_unique<PageReader>()); }
  void TearDown() override { SetChildControlLister(nullptr); }
  TLanguageManager manager{ISO_en};
};

TEST_F(TranslateComponentTest, ReplacesPlaceholdersInWritableStringProperties) {
  TTextThing form(nullptr);
  form.SetCaption(L"[[mainui@caption]]");
  form.Hint = L"Press [[mainui@btn_next]]";  // not a whole placeholder
  form.captionWrites = 0;
  TranslateComponent(&form, &manager, false);
  EXPECT_EQ(form.Caption(), L"%s Uninstaller");
  EXPECT_EQ(form.Hint, L"Press [[mainui@btn_next]]");
  EXPECT_EQ(form.Fixed, L"[[mainui@btn_next]]");
  EXPECT_EQ(form.captionWrites, 1);

  // Texts without placeholders are not written back.
  TranslateComponent(&form, &manager, false);
  EXPECT_EQ(form.captionWrites, 1);
  TranslateComponent(nullptr, &manager, true);  // nothing to do, no crash
}

TEST_F(TranslateComponentTest, WalksOwnedComponentsAndChildControlsWhenRecursive) {
  TTextThing form(nullptr);
  auto* button = new TTextThing(&form);
  auto* nested = new TTextThing(button);
  TTextThing loose(nullptr);  // a child control that the form does not own
  form.children = {&loose, button};
  form.SetCaption(L"[[mainui@caption]]");
  button->SetCaption(L"[[mainui@btn_next]]");
  nested->Hint = L"[[mainui@btn_close]]";
  loose.SetCaption(L"[[mainui@btn_close]]");
  button->captionWrites = 0;

  TranslateComponent(button, &manager, false);
  EXPECT_EQ(button->Caption(), L"Next");
  EXPECT_EQ(nested->Hint, L"[[mainui@btn_close]]");  // not recursive: left alone

  SetChildControlLister([](desktop::TComponent* c) {
    return static_cast<TTextThing*>(c)->children;
  });
  TranslateComponent(&form, &manager, true);
  EXPECT_EQ(form.Caption(), L"%s Uninstaller");
  EXPECT_EQ(nested->Hint, L"Close");
  EXPECT_EQ(loose.Caption(), L"Close");
  // Reached as owned component and as child control: translated once in effect.
  EXPECT_EQ(button->Caption(), L"Next");
  EXPECT_EQ(button->captionWrites, 1);
}

}  // namespace
