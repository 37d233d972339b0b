// TMPersistent's assignment by property name and the accent colour service
// over a fake clock and registry value.
#include <gtest/gtest.h>

#include "desktop/colors.h"
#include "kes/components.h"

using namespace kes;
using desktop::RGBColor;

namespace {

class TLineColors : public TMPersistent {
  DESKTOP_PERSISTENT(TLineColors)
 public:
  using TMPersistent::TMPersistent;
  TColor Enter = 1, Leave = 2, BLine = 3;
  std::wstring Caption = L"line";
  desktop::TNotifyEvent OnChange;
};

class TBoxColors : public TMPersistent {
  DESKTOP_PERSISTENT(TBoxColors)
 public:
  using TMPersistent::TMPersistent;
  TColor Enter = 10, Leave = 20, Checked = 30;
  int Width = 3;
  std::wstring Caption = L"box";
};

// A sub-object that counts how often it heard of a change.
class TCountingColors : public TMPersistent {
  DESKTOP_PERSISTENT(TCountingColors)
 public:
  using TMPersistent::TMPersistent;
  int changes = 0;
  TColor Enter() const { return enter_; }
  void SetEnter(TColor v) { Store(enter_, v); }
  TColor Leave() const { return leave_; }
  void SetLeave(TColor v) { Store(leave_, v); }

 protected:
  void Changed() override { ++changes; }

 private:
  TColor enter_ = 1, leave_ = 2;
};

}  // namespace

const desktop::TClassInfo& TCountingColors::StaticClassInfo() {
  static const desktop::TClassInfo info =
      desktop::DefineClass<TCountingColors, TMPersistent>(L"TCountingColors", [](auto& p) {
        p.Color(L"Enter", &TCountingColors::Enter, &TCountingColors::SetEnter);
        p.Color(L"Leave", &TCountingColors::Leave, &TCountingColors::SetLeave);
      });
  return info;
}

const desktop::TClassInfo& TLineColors::StaticClassInfo() {
  static const desktop::TClassInfo info = desktop::DefineClass<TLineColors, TMPersistent>(L"TLineColors", [](auto& p) {
    p.Color(L"Enter", &TLineColors::Enter, &TLineColors::Enter);
    p.Color(L"Leave", &TLineColors::Leave, &TLineColors::Leave);
    p.Color(L"BLine", &TLineColors::BLine, &TLineColors::BLine);
    p.String(L"Caption", &TLineColors::Caption, &TLineColors::Caption);
    p.Event(L"OnChange");
  });
  return info;
}

const desktop::TClassInfo& TBoxColors::StaticClassInfo() {
  static const desktop::TClassInfo info = desktop::DefineClass<TBoxColors, TMPersistent>(L"TBoxColors", [](auto& p) {
    p.Color(L"Enter", &TBoxColors::Enter, &TBoxColors::Enter);
    p.Color(L"Leave", &TBoxColors::Leave, &TBoxColors::Leave);
    p.Color(L"Checked", &TBoxColors::Checked, &TBoxColors::Checked);
    p.Integer(L"Width", &TBoxColors::Width, &TBoxColors::Width);
    p.String(L"Caption", &TBoxColors::Caption);  // read-only here
  });
  return info;
}

namespace {

TEST(MPersistent, AssignCopiesThePropertiesBothClassesHave) {
  desktop::TPersistent owner;
  TLineColors line(&owner);
  EXPECT_EQ(line.Owner(), &owner);
  line.Enter = 100;
  line.Leave = 200;
  TBoxColors box;
  EXPECT_EQ(box.Owner(), nullptr);
  box.Assign(&line);
  EXPECT_EQ(box.Enter, 100u);
  EXPECT_EQ(box.Leave, 200u);
  EXPECT_EQ(box.Checked, 30u);          // only the target has it
  EXPECT_EQ(box.Caption, L"box");       // read-only on the target: skipped
  TLineColors back;
  box.Checked = 7;
  back.Assign(&box);
  EXPECT_EQ(back.Enter, 100u);
  EXPECT_EQ(back.BLine, 3u);
  EXPECT_EQ(back.Caption, L"box");

  // Another kind of source gets the ordinary refusal.
  desktop::TPersistent plain;
  EXPECT_THROW(box.Assign(&plain), desktop::EConvertError);
}

TEST(MPersistent, AStoredValueReportsAChangeOnlyWhenItDiffersAndAnAssignmentOnce) {
  TCountingColors colors;
  colors.SetEnter(1);  // the value it has
  EXPECT_EQ(colors.changes, 0);
  colors.SetEnter(5);
  EXPECT_EQ(colors.changes, 1);
  TCountingColors source;
  source.SetEnter(7);
  source.SetLeave(8);
  colors.Assign(&source);  // two values change: one report, at the end
  EXPECT_EQ(colors.changes, 2);
  EXPECT_EQ(colors.Leave(), 8u);
  colors.Assign(&source);  // nothing new
  EXPECT_EQ(colors.changes, 2);
  // Quietly: whoever copies reacts itself.
  TCountingColors copy;
  EXPECT_TRUE(copy.AssignQuietly(&source));
  EXPECT_FALSE(copy.AssignQuietly(&source));
  EXPECT_EQ(copy.changes, 0);
  desktop::TPersistent plain;
  EXPECT_THROW(copy.AssignQuietly(&plain), desktop::EConvertError);
  copy.SetEnter(9);  // still reports after a failed copy
  EXPECT_EQ(copy.changes, 1);
}

TEST(ColorBrightness, IsTheTruncatedScaledMean) {
  EXPECT_EQ(GetColorBrightness(0xD77800, 255), 111);  // #0078D7
  EXPECT_EQ(GetColorBrightness(RGBColor(150, 150, 150), 255), 150);
  EXPECT_EQ(GetColorBrightness(RGBColor(255, 255, 254), 255), 254);
  EXPECT_EQ(GetColorBrightness(RGBColor(255, 255, 255), 100), 100);
  EXPECT_EQ(GetColorBrightness(RGBColor(255, 0, 0), 100), 33);
}

class AccentService : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = AccentSource();
    ResetAccentColors();
    AccentSource().NowMilliseconds = [this] { return now_; };
    AccentSource().ReadAccentValue = [this] {
      ++reads_;
      return value_;
    };
  }
  void TearDown() override {
    AccentSource() = saved_;
    ResetAccentColors();
  }

  TAccentSource saved_;
  std::int64_t now_ = 1000000;
  std::optional<std::uint32_t> value_;
  int reads_ = 0;
};

TEST_F(AccentService, AdjustsLightAndDarkAccentsIntoTheBand) {
  struct Case {
    const char* what;
    std::optional<std::uint32_t> stored;
    TColor accent, adjusted;
  };
  const Case cases[] = {
      {"missing value", std::nullopt, 0xD77800, 0xD77800},
      {"#0078D7 stored", 0xFFD77800u, 0xD77800, 0xD77800},
      {"light #E6E6E6", 0xFFE6E6E6u, 0xE6E6E6, 0x9B9B9B},  // mean 230, darkened by 75
      {"dark #202020", 0xFF202020u, 0x202020, 0x6E6E6E},   // mean 32, lightened by 78
      {"yellow", 0xFF00FFFFu, RGBColor(255, 255, 0), RGBColor(240, 240, 0)},  // mean 170, -15; blue stays 0
  };
  for (const Case& c : cases) {
    ResetAccentColors();
    value_ = c.stored;
    AccentRefreshForced = true;
    EXPECT_EQ(GetAccentColor(CAccentColor::Accent), c.accent) << c.what;
    EXPECT_EQ(GetAccentColor(CAccentColor::AccentAdjust), c.adjusted) << c.what;
  }
}

TEST_F(AccentService, AlphaByteOfTheStoredValueIsMasked) {
  // An accent stored with a translucent alpha byte: only the colour bytes count.
  for (const std::uint32_t stored : {0x80D77800u, 0x00D77800u, 0x01D77800u, 0xFFD77800u}) {
    ResetAccentColors();
    value_ = stored;
    EXPECT_EQ(GetAccentColor(CAccentColor::Accent), 0xD77800u) << std::hex << stored;
    EXPECT_EQ(GetAccentColor(CAccentColor::AccentAdjust), 0xD77800u) << std::hex << stored;
  }
}

TEST_F(AccentService, ReadsTheRegistryAtMostEveryThirtySeconds) {
  value_ = 0xFFE6E6E6u;
  int refreshed = 0;
  OnAccentColorRefreshed = [&] { ++refreshed; };
  EXPECT_EQ(GetAccentColor(CAccentColor::Accent), 0xE6E6E6u);  // the first query refreshes
  EXPECT_EQ(reads_, 1);
  value_ = 0xFF202020u;
  now_ += 30999;  // 30 whole seconds: still inside the window
  EXPECT_EQ(GetAccentColor(CAccentColor::Accent), 0xE6E6E6u);
  EXPECT_EQ(reads_, 1);
  now_ += 1;  // 31 whole seconds
  EXPECT_EQ(GetAccentColor(CAccentColor::Accent), 0x202020u);
  EXPECT_EQ(reads_, 2);
  EXPECT_EQ(refreshed, 2);
  AccentRefreshForced = true;
  GetAccentColor(CAccentColor::Accent);
  GetAccentColor(CAccentColor::Accent);
  EXPECT_EQ(reads_, 4);
}

TEST_F(AccentService, ListenersHearOfOtherColoursOnly) {
  value_ = 0xFFE6E6E6u;
  int heard = 0;
  TColor seen = 0;
  const int id = AddAccentListener([&] {
    ++heard;
    seen = GetAccentColor(CAccentColor::AccentAdjust);  // the new colour is there to take
  });
  GetAccentColor(CAccentColor::Accent);  // the first refresh: black before
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(seen, 0x9B9B9Bu);
  RefreshAccentColor();  // the same colours again
  EXPECT_EQ(heard, 1);
  value_ = 0xFF202020u;
  RefreshAccentColor();
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(seen, 0x6E6E6Eu);
  AccentColorsChanged();  // as after a new CustomAccentColor
  EXPECT_EQ(heard, 3);
  // A listener that goes while the others are told is not called.
  int second = 0;
  int secondId = 0;
  const int remover = AddAccentListener([&] { RemoveAccentListener(secondId); });
  secondId = AddAccentListener([&] { ++second; });
  AccentColorsChanged();
  EXPECT_EQ(second, 0);
  RemoveAccentListener(remover);
  RemoveAccentListener(id);
  value_ = 0xFFE6E6E6u;
  RefreshAccentColor();
  EXPECT_EQ(heard, 4);  // told once more above, nothing after its removal
}

TEST_F(AccentService, NoneAndCustomChoices) {
  EXPECT_EQ(GetAccentColor(CAccentColor::None), 0xD47800u);  // #0078D4
  EXPECT_EQ(GetAccentColor(CAccentColor::AccentCustom), 0xC57517u);  // #1775C5
  CustomAccentColor = desktop::clRed;
  EXPECT_EQ(GetAccentColor(CAccentColor::AccentCustom), desktop::clRed);
}

}  // namespace
