// The settings rules over a store that behaves like the system's profile calls.
#include <gtest/gtest.h>

#include <map>

#include "desktop/sysutils.h"
#include "game/settings/settings.h"

using namespace quarn;

namespace {

class FakeStore : public TProfileStore {
 public:
  std::map<std::pair<std::wstring, std::wstring>, std::wstring> values;
  std::vector<std::size_t> capacities;
  std::vector<std::wstring> writes;  // "section|key=value" in order

  std::wstring ReadBuffered(std::wstring_view section, std::wstring_view key, std::wstring_view defaultValue,
                            std::size_t capacity) override {
    capacities.push_back(capacity);
    const auto it = values.find({std::wstring(section), std::wstring(key)});
    const std::wstring value = it == values.end() ? std::wstring(defaultValue) : it->second;
    return value.substr(0, capacity - 1);
  }
  void Write(std::wstring_view section, std::wstring_view key, std::wstring_view value) override {
    writes.push_back(std::wstring(section) + L"|" + std::wstring(key) + L"=" + std::wstring(value));
    values[{std::wstring(section), std::wstring(key)}] = std::wstring(value);
  }
};

}  // namespace

TEST(SettingsStore, ReadLongStringAsksAgainWhileTheBufferWasFull) {
  struct Case { std::size_t length; std::vector<std::size_t> asked; };
  const Case cases[] = {
      {0, {2047}},
      {2045, {2047}},
      {2046, {2047, 4094}},  // exactly filled: cannot tell it was whole
      {5000, {2047, 4094, 8188}},
  };
  for (const Case& c : cases) {
    FakeStore store;
    std::wstring value;
    for (std::size_t i = 0; i < c.length; ++i) value += static_cast<wchar_t>(L'a' + i % 26);
    store.values[{L"Options", L"Textures Folder"}] = value;
    EXPECT_EQ(ReadLongString(store, L"Options", L"Textures Folder", L"x"), value) << c.length;
    EXPECT_EQ(store.capacities, c.asked) << c.length;
  }
  FakeStore empty;
  EXPECT_EQ(ReadLongString(empty, L"Options", L"Missing", L".\\Assets"), L".\\Assets");
}

TEST(SettingsStore, BooleansAreWholeNumbers) {
  struct Case { const wchar_t* text; bool withTrue; bool withFalse; };
  const Case cases[] = {
      {L"1", true, true},     {L"0", false, false},   {L"2", true, true},       {L"-1", true, true},
      {L" 7 ", true, true},   {L"0x10", true, true},  {L"$0", false, false},    {L"da", true, false},
      {L"true", true, false}, {L"", true, false},     {L"1.5", true, false},    {L"1a", true, false},
      {L"99999999999", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseBoolean(c.text, true), c.withTrue) << desktop::ToUtf8(c.text);
    EXPECT_EQ(ParseBoolean(c.text, false), c.withFalse) << desktop::ToUtf8(c.text);
  }
}

TEST(SettingsStore, MissingFileGivesTheDefaults) {
  FakeStore store;
  TGameSettings settings;
  int toggles = 0;
  ReadSettings(settings, store, [&] { ++toggles; });
  EXPECT_EQ(toggles, 0);
  EXPECT_FALSE(settings.FullScreen);
  EXPECT_TRUE(settings.AnimationsEnabled);
  EXPECT_TRUE(settings.SoundsEnabled);
  EXPECT_TRUE(settings.Draw50Enabled);
  EXPECT_EQ(settings.TexturesFolder, L".\\Assets");
}

TEST(SettingsStore, StoredValuesAndFullScreenThroughTheWindow) {
  FakeStore store;
  store.values[{L"Application", L"Fullscreen"}] = L"2";
  store.values[{L"Options", L"Enable Animations"}] = L"0";
  store.values[{L"Options", L"Enable Sound Effects"}] = L"nu";  // not a number: default stays
  store.values[{L"Options", L"Draw 50 moves after mill"}] = L"0";
  store.values[{L"Options", L"Textures Folder"}] = L"D:\\Texturi noi";
  TGameSettings settings;
  int toggles = 0;
  ReadSettings(settings, store, [&] {
    ++toggles;
    settings.FullScreen = !settings.FullScreen;
  });
  EXPECT_EQ(toggles, 1);
  EXPECT_TRUE(settings.FullScreen);
  EXPECT_FALSE(settings.AnimationsEnabled);
  EXPECT_TRUE(settings.SoundsEnabled);
  EXPECT_FALSE(settings.Draw50Enabled);
  EXPECT_EQ(settings.TexturesFolder, L"D:\\Texturi noi");

  store.values[{L"Application", L"Fullscreen"}] = L"full";
  TGameSettings windowed;
  ReadSettings(windowed, store, {});
  EXPECT_FALSE(windowed.FullScreen);
  store.values[{L"Application", L"Fullscreen"}] = L"1";
  ReadSettings(windowed, store, {});  // no window: the option itself is set
  EXPECT_TRUE(windowed.FullScreen);
}

TEST(SettingsStore, WritesTheFiveKeysInOrder) {
  FakeStore store;
  TGameSettings settings;
  settings.FullScreen = true;
  settings.SoundsEnabled = false;
  settings.TexturesFolder = L"C:\\Jocuri\\Texturi ăîșț";
  WriteSettings(settings, store);
  EXPECT_EQ(store.writes, (std::vector<std::wstring>{
                              L"Application|Fullscreen=1",
                              L"Options|Enable Animations=1",
                              L"Options|Enable Sound Effects=0",
                              L"Options|Draw 50 moves after mill=1",
                              L"Options|Textures Folder=C:\\Jocuri\\Texturi ăîșț",
                          }));
  TGameSettings back;
  ReadSettings(back, store, {});
  EXPECT_TRUE(back.FullScreen);
  EXPECT_FALSE(back.SoundsEnabled);
  EXPECT_EQ(back.TexturesFolder, settings.TexturesFolder);
}
