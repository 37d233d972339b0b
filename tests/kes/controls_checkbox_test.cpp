// CCheckBox on real windows: the state cycle with and without the grayed
// state, keyboard and mouse toggling and their events, the indicator strokes
// and box colours at chosen points of the animation, hover darkening, the
// proportional box, presets and the parent's background around the box.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls_support.h"
#include "desktop/extctrls.h"
#include "kes/graphics.h"
#include "kes/visual/checkbox.h"

using namespace kes;
using desktop::clLime;
using desktop::clWhite;
using desktop::Rect;
using desktop::RGBColor;
using kestest::Near;
using kestest::PumpUntil;
using kestest::Snapshot;
using kestest::TestWindow;
using S = desktop::TCheckBoxState;

namespace {

constexpr TColor kAccent = 0xD77800;  // #0078D7, inside the readable band: the adjusted accent too

struct CheckBoxTest : ::testing::Test {
  kes::TAccentSource saved = kes::AccentSource();
  void SetUp() override {
    kes::ResetAccentColors();
    kes::AccentSource().ReadAccentValue = [] { return std::optional<std::uint32_t>(0xFF000000u | kAccent); };
  }
  void TearDown() override {
    kes::AccentSource() = saved;
    kes::ResetAccentColors();
  }
};

// A check box as the settings dialog has them: detailed style, 25 x 25 box,
// square, line width 3, on a white window.
struct BoxWindow {
  TestWindow window{300, 100};
  CCheckBox* box;
  explicit BoxWindow(bool show = false) {
    box = new CCheckBox(window.form.get());
    box->SetParent(window.form.get());
    box->SetBounds(10, 10, 200, 57);
    box->Options()->SetDrawStyle(CCheckBoxDrawMode::cdmDetalied);
    box->Options()->SetRoundness(0);
    box->BoxSize()->SetHorizontal(25);
    box->BoxSize()->SetVertical(25);
    box->Font()->SetHeight(-19);
    if (show) Show();
  }
  void Show() const {
    // The pointer rests away from the window, so that only the test's own
    // mouse messages change the interaction state.
    SetCursorPos(1000, 900);
    window->Show();
    SetForegroundWindow(window->Handle());
    EXPECT_TRUE(kestest::Settle(window.form.get(), true));
  }
  std::unique_ptr<Snapshot> Face() const {
    auto shot = std::make_unique<Snapshot>(box->Width(), box->Height());
    box->PaintTo(shot->DC(), 0, 0);
    return shot;
  }
};

// The box is at (3, 16, 28, 41); the indicator inside (4, 17, 27, 40).
constexpr int kFillX = 22, kFillY = 38;      // inside the box, away from every stroke
constexpr int kTickX = 8, kTickY = 30;       // the tick's first stroke
constexpr int kTick2X = 17, kTick2Y = 27;    // the tick's second stroke
constexpr int kCross2X = 11, kCross2Y = 31;  // the cross's second stroke

TEST_F(CheckBoxTest, StartsAsDocumented) {
  TestWindow w;
  CCheckBox c(w.form.get());
  EXPECT_EQ(c.Text(), L"Checkbox");
  EXPECT_EQ(c.Width(), 125);
  EXPECT_EQ(c.Height(), 35);
  EXPECT_TRUE(c.TabStop());
  EXPECT_FALSE(c.Checked());
  EXPECT_EQ(c.State(), S::cbUnchecked);
  EXPECT_EQ(c.Allignment(), desktop::TAlignment::taLeftJustify);
  EXPECT_TRUE(c.TrueTransparency());
  EXPECT_EQ(c.Progress(), 100);
  EXPECT_EQ(c.Interaction(), CCheckBoxState::csLeave);
  EXPECT_EQ(c.Options()->DrawStyle(), CCheckBoxDrawMode::cdmFluent);
  EXPECT_EQ(c.Colors()->Leave(), RGBColor(0xF2, 0xF7, 0xF7));
  EXPECT_EQ(c.ColorsBorder()->Down(), RGBColor(0xB9, 0xBD, 0xBD));
  EXPECT_EQ(c.Colors()->Checked(), kAccent);  // taken from the accent at construction
  EXPECT_EQ(c.ColorsBorder()->Checked(), kAccent);
  EXPECT_EQ(c.Version(), L"1.4");
  EXPECT_EQ(desktop::GetPropPath(c, L"Options.DrawStyle").AsString(), L"cdmFluent");
  desktop::SetPropValue(c, L"State", L"cbGrayed");
  EXPECT_EQ(c.State(), S::cbGrayed);
}

TEST_F(CheckBoxTest, ClicksCycleTheStatesAndFireChangeThenClick) {
  BoxWindow w;
  std::vector<std::string> events;
  w.box->OnChange = [&](desktop::TObject*, S s) { events.push_back("change " + std::to_string(int(s))); };
  w.box->OnClick = [&](desktop::TObject*) { events.push_back("click"); };
  w.box->Animation()->SetEnable(false);
  w.box->Click();
  EXPECT_EQ(w.box->State(), S::cbChecked);
  EXPECT_TRUE(w.box->Checked());
  w.box->Click();
  EXPECT_EQ(w.box->State(), S::cbUnchecked);
  EXPECT_FALSE(w.box->Checked());
  // With the grayed state: unchecked -> grayed -> checked -> unchecked.
  w.box->SetAllowGrayed(true);
  w.box->Click();
  EXPECT_EQ(w.box->State(), S::cbGrayed);
  EXPECT_FALSE(w.box->Checked());
  w.box->Click();
  EXPECT_EQ(w.box->State(), S::cbChecked);
  EXPECT_TRUE(w.box->Checked());
  w.box->Click();
  EXPECT_EQ(w.box->State(), S::cbUnchecked);
  EXPECT_EQ(events, (std::vector<std::string>{"change 1", "click", "change 0", "click", "change 2", "click",
                                              "change 1", "click", "change 0", "click"}));
  // Without the grayed state a grayed box clicks to unchecked.
  w.box->SetAllowGrayed(false);
  w.box->SetState(S::cbGrayed);
  w.box->Click();
  EXPECT_EQ(w.box->State(), S::cbUnchecked);
}

TEST_F(CheckBoxTest, CheckedSetsQuietlyAndStateFiresWithoutAnimation) {
  BoxWindow w;
  int changes = 0;
  w.box->OnChange = [&](desktop::TObject*, S) { ++changes; };
  w.box->SetChecked(true);
  EXPECT_EQ(w.box->State(), S::cbChecked);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(w.box->Progress(), 100);
  w.box->SetState(S::cbGrayed);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(w.box->Checked());
  EXPECT_EQ(w.box->Progress(), 100);
  EXPECT_FALSE(w.box->AnimationRunning());
  // While a form is being assembled no event fires.
  w.box->BeginLoading();
  w.box->SetState(S::cbChecked);
  w.box->EndLoading();
  EXPECT_EQ(changes, 1);
}

TEST_F(CheckBoxTest, KeyboardTogglesFireChangeButNotClick) {
  BoxWindow w(true);
  int changes = 0, clicks = 0;
  w.box->OnChange = [&](desktop::TObject*, S) { ++changes; };
  w.box->OnClick = [&](desktop::TObject*) { ++clicks; };
  w.box->SetFocus();
  EXPECT_EQ(w.box->Interaction(), CCheckBoxState::csEnter);
  PostMessageW(w.box->Handle(), WM_CHAR, L' ', 1);
  ASSERT_TRUE(PumpUntil([&] { return changes == 1; }));
  EXPECT_TRUE(w.box->Checked());
  PostMessageW(w.box->Handle(), WM_CHAR, L'\r', 1);
  ASSERT_TRUE(PumpUntil([&] { return changes == 2; }));
  EXPECT_FALSE(w.box->Checked());
  PostMessageW(w.box->Handle(), WM_CHAR, L'x', 1);
  ASSERT_TRUE(kestest::Flush());  // the key has been handled
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(clicks, 0);
  // The key toggle animates the indicator to its end.
  EXPECT_TRUE(PumpUntil([&] { return w.box->Progress() == 100 && !w.box->AnimationRunning(); }));
}

TEST_F(CheckBoxTest, TheMouseTogglesWithEventsInOrder) {
  BoxWindow w(true);
  std::vector<std::string> events;
  w.box->OnChange = [&](desktop::TObject*, S s) { events.push_back("change " + std::to_string(int(s))); };
  w.box->OnClick = [&](desktop::TObject*) { events.push_back("click"); };
  w.box->OnMouseDown = [&](desktop::TObject*, desktop::TMouseButton, desktop::TShiftState, int, int) {
    events.push_back("down");
  };
  w.box->OnMouseUp = [&](desktop::TObject*, desktop::TMouseButton, desktop::TShiftState, int, int) {
    events.push_back("up");
  };
  // The pointer is over the box, as it is for a real click (a release looks
  // where it rests).
  POINT screen{10, 20};
  ClientToScreen(w.box->Handle(), &screen);
  SetCursorPos(screen.x, screen.y);
  w.box->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
  EXPECT_EQ(w.box->Interaction(), CCheckBoxState::csDown);
  EXPECT_TRUE(w.box->Focused());
  w.box->Perform(WM_LBUTTONUP, 0, MAKELPARAM(10, 20));
  EXPECT_EQ(w.box->Interaction(), CCheckBoxState::csEnter);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "change 1", "click", "up"}));
  EXPECT_TRUE(w.box->Checked());
}

TEST_F(CheckBoxTest, TheTickGrowsAndTheColoursBlendWithProgress) {
  BoxWindow w;
  w.box->Animation()->SetStep(50);
  auto before = w.Face();
  EXPECT_EQ(before->Pixel(kFillX, kFillY), clWhite);  // the unchecked centre shows the background
  w.box->Click();  // progress 0; the timer is not served while the test runs
  EXPECT_EQ(w.box->Progress(), 0);
  EXPECT_EQ(w.Face()->Pixel(kFillX, kFillY), clWhite);  // still the colours from before
  w.box->AnimTick();
  ASSERT_EQ(w.box->Progress(), 50);
  auto half = w.Face();
  EXPECT_EQ(half->Pixel(kFillX, kFillY), BlendColors(clWhite, kAccent, 50));
  EXPECT_EQ(half->Pixel(kTickX, kTickY), clWhite);       // the first stroke is there
  EXPECT_NE(half->Pixel(kTick2X, kTick2Y), clWhite);     // the second is not yet
  w.box->AnimTick();
  ASSERT_EQ(w.box->Progress(), 100);
  EXPECT_FALSE(w.box->AnimationRunning());
  auto full = w.Face();
  EXPECT_EQ(full->Pixel(kFillX, kFillY), kAccent);  // exactly the new colours at the end
  EXPECT_EQ(full->Pixel(kTickX, kTickY), clWhite);
  EXPECT_EQ(full->Pixel(kTick2X, kTick2Y), clWhite);
}

TEST_F(CheckBoxTest, TheCrossOfTheDetailedStyleGrowsWhenUnchecked) {
  BoxWindow w;
  w.box->SetChecked(true);
  w.box->Animation()->SetStep(50);
  w.box->Click();
  w.box->AnimTick();
  auto half = w.Face();
  const TColor cross = w.box->ColorsBorder()->Leave();
  EXPECT_EQ(half->Pixel(15, 27), cross);  // the falling stroke, complete at 50
  EXPECT_NE(half->Pixel(kCross2X, kCross2Y), cross);
  w.box->AnimTick();
  auto full = w.Face();
  EXPECT_EQ(full->Pixel(kCross2X, kCross2Y), cross);
  EXPECT_EQ(full->Pixel(kFillX, kFillY), clWhite);  // the centre shows the background again
  // Without the animation the final indicator shows at once.
  w.box->Animation()->SetEnable(false);
  w.box->Click();
  EXPECT_EQ(w.box->Progress(), 100);
  EXPECT_EQ(w.Face()->Pixel(kTick2X, kTick2Y), clWhite);
}

TEST_F(CheckBoxTest, HoverDarkensACheckedBox) {
  BoxWindow w(true);
  w.box->SetChecked(true);
  auto* other = new CCheckBox(w.window.form.get());
  other->SetParent(w.window.form.get());
  other->SetBounds(220, 10, 60, 30);
  other->SetFocus();
  EXPECT_EQ(w.Face()->Pixel(kFillX, kFillY), kAccent);
  w.box->SetFocus();  // focused counts as hovered
  EXPECT_EQ(w.box->Interaction(), CCheckBoxState::csEnter);
  auto hovered = w.Face();
  EXPECT_EQ(hovered->Pixel(kFillX, kFillY), ChangeColorLight(kAccent, -15));
  EXPECT_EQ(hovered->Pixel(3, 28), ChangeColorLight(kAccent, -15));  // the border too
  other->SetFocus();
  EXPECT_EQ(w.Face()->Pixel(kFillX, kFillY), kAccent);
}

TEST_F(CheckBoxTest, TheBoxBecomesProportionalOnTheNextInvalidate) {
  BoxWindow w;
  w.box->BoxSize()->SetHorizontal(25);
  w.box->BoxSize()->SetVertical(16);
  EXPECT_EQ(w.box->BoxSize()->Vertical(), 16);  // the sizes store only
  w.box->Invalidate();
  EXPECT_EQ(w.box->BoxSize()->Horizontal(), 25);
  EXPECT_EQ(w.box->BoxSize()->Vertical(), 25);
  // Switching proportional on equalises at once; off keeps sizes apart.
  w.box->BoxSize()->SetEnableProportional(false);
  w.box->BoxSize()->SetVertical(10);
  w.box->Invalidate();
  EXPECT_EQ(w.box->BoxSize()->Vertical(), 10);
  EXPECT_EQ(w.box->BoxRect(), Rect(3, 23, 28, 33));
  w.box->BoxSize()->SetEnableProportional(true);
  EXPECT_EQ(w.box->BoxSize()->Vertical(), 25);
}

TEST_F(CheckBoxTest, MinimalStyleShowsOnlyTheFilledBox) {
  BoxWindow w;
  w.box->Options()->SetDrawStyle(CCheckBoxDrawMode::cdmMinimal);
  w.box->SetChecked(true);
  auto face = w.Face();
  EXPECT_EQ(face->Count(Rect(5, 18, 26, 39), kAccent), 21 * 21);
}

TEST_F(CheckBoxTest, PresetsSetStyleSizesAndColours) {
  BoxWindow w;
  w.box->SetAccentColor(CAccentColor::None);
  w.box->Presets()->SetColor(RGBColor(200, 0, 0));
  w.box->Presets()->SetKind(CCheckBoxPresets::ccpMetro);
  w.box->SetChecked(true);
  w.Face();  // the preset applied when chosen; the face shows it
  EXPECT_EQ(w.box->Options()->DrawStyle(), CCheckBoxDrawMode::cdmSharp);
  EXPECT_EQ(w.box->BoxSize()->Horizontal(), 20);
  EXPECT_EQ(w.box->Options()->Roundness(), 0);
  EXPECT_EQ(w.box->Font()->Size(), 10);
  EXPECT_EQ(w.box->Colors()->Checked(), RGBColor(200, 0, 0));
  const TRect box = w.box->BoxRect();
  EXPECT_EQ(box.Width(), 20);
  auto face = w.Face();
  EXPECT_EQ(face->Pixel(box.Left + 15, box.Top + 15), RGBColor(200, 0, 0));
  w.box->Presets()->SetKind(CCheckBoxPresets::ccpWin32);
  w.Face();
  EXPECT_EQ(w.box->Options()->DrawStyle(), CCheckBoxDrawMode::cdmWin32);
  EXPECT_EQ(w.box->Options()->Width(), 1);
  EXPECT_EQ(w.box->BoxSize()->Vertical(), 16);
}

TEST_F(CheckBoxTest, PresetsApplyWhenChosenAndPaintingChangesNothing) {
  BoxWindow w;
  w.box->SetAccentColor(CAccentColor::None);
  w.box->Presets()->SetColor(RGBColor(200, 0, 0));
  w.box->Presets()->SetKind(CCheckBoxPresets::ccpMetro);
  // Taken at once, before anything paints.
  EXPECT_EQ(w.box->Options()->DrawStyle(), CCheckBoxDrawMode::cdmSharp);
  EXPECT_EQ(w.box->BoxSize()->Horizontal(), 20);
  EXPECT_EQ(w.box->Colors()->Checked(), RGBColor(200, 0, 0));
  w.box->Animation()->SetStep(50);  // the preset keeps its step of 4
  EXPECT_EQ(w.box->Animation()->Step(), 4);
  w.box->Click();  // an animation half-way
  for (int i = 0; i < 12; ++i) w.box->AnimTick();
  ASSERT_EQ(w.box->Progress(), 48);
  const std::wstring before = kestest::Published(*w.box);
  auto first = w.Face();
  auto second = w.Face();
  EXPECT_EQ(kestest::Published(*w.box), before);
  const TRect box = w.box->BoxRect();
  EXPECT_EQ(second->Pixel(box.Right - 3, box.Bottom - 3), first->Pixel(box.Right - 3, box.Bottom - 3));
  EXPECT_EQ(second->Pixel(box.Right - 3, box.Bottom - 3), BlendColors(clWhite, RGBColor(200, 0, 0), 48));
}

TEST_F(CheckBoxTest, AccentColoursFollowARefreshWithoutAPaint) {
  TestWindow w;
  CCheckBox c(w.form.get());
  ASSERT_EQ(c.Colors()->Checked(), kAccent);
  kes::AccentSource().ReadAccentValue = [] { return std::optional<std::uint32_t>(0xFF20A040u); };
  kes::RefreshAccentColor();
  const TColor accent = kes::GetAccentColor(CAccentColor::AccentAdjust);
  EXPECT_NE(accent, kAccent);
  EXPECT_EQ(c.Colors()->Checked(), accent);
  EXPECT_EQ(c.ColorsBorder()->Checked(), accent);
}

TEST_F(CheckBoxTest, SettingTheValueItHasDoesNotPaintAndTheStoredQueryAnswersForItsParts) {
  BoxWindow w(true);
  const kestest::WindowProbe probe{w.box->Handle(), kFillX, kFillY};  // inside the box
  int changes = 0;
  w.box->OnChange = [&](desktop::TObject*, S) { ++changes; };
  probe.Blacken();
  ASSERT_FALSE(probe.Painted());
  // The same values: nothing to show, nothing painted, no event.
  w.box->SetChecked(false);
  w.box->SetState(S::cbUnchecked);
  w.box->SetAccentColor(CAccentColor::AccentAdjust);
  w.box->SetAllignment(desktop::TAlignment::taLeftJustify);
  EXPECT_FALSE(probe.Painted());
  EXPECT_EQ(changes, 0);
  // A new value paints at once.
  w.box->SetChecked(true);
  EXPECT_TRUE(probe.Painted());

  // The check box's sub-objects are saved with a form; asking repaints it.
  for (const wchar_t* name : {L"Colors", L"ColorsBorder", L"BoxSize", L"Options", L"Presets"}) {
    probe.Blacken();
    EXPECT_TRUE(desktop::IsStoredProp(*w.box, name)) << desktop::ToUtf8(name);
    EXPECT_TRUE(probe.Painted()) << desktop::ToUtf8(name);
  }
  EXPECT_TRUE(desktop::IsStoredProp(*w.box, L"Checked"));
  EXPECT_FALSE(desktop::IsStoredProp(*w.box, L"Text"));
  EXPECT_FALSE(desktop::IsStoredProp(*w.box, L"Version"));
}

TEST_F(CheckBoxTest, TrueTransparencyShowsTheParentsBackgroundAroundTheBox) {
  BoxWindow w;
  w.box->SetTabStop(false);  // not focused when shown: the box keeps its idle colours
  w.Show();
  ASSERT_EQ(w.box->Interaction(), CCheckBoxState::csLeave);
  // Something beneath the check box in its parent.
  auto* beneath = new desktop::TPaintBox(w.window.form.get());
  beneath->SetParent(w.window.form.get());
  beneath->SetBounds(0, 0, 300, 100);
  beneath->OnPaint = [beneath](desktop::TObject*) {
    beneath->Canvas()->Brush()->SetColor(clLime);
    beneath->Canvas()->FillRect(beneath->ClientRect());
  };
  beneath->SendToBack();
  w.box->SetChecked(true);
  auto shot = w.window.Paint();
  const int x = 10, y = 10;  // the check box's place in the window
  EXPECT_EQ(shot->Pixel(x + 190, y + 5), clLime);                  // beside the caption
  EXPECT_EQ(shot->Pixel(x + kFillX, y + kFillY), kAccent);         // the box itself
  EXPECT_GT(shot->Count(Rect(x + 30, y, x + 200, y + 57), clLime), 1000);
  // Without it the control's own colour (the window's white) is around the box.
  w.box->SetTrueTransparency(false);
  auto opaque = w.window.Paint();
  EXPECT_EQ(opaque->Pixel(x + 190, y + 5), clWhite);
  EXPECT_EQ(opaque->Pixel(x + kFillX, y + kFillY), kAccent);

  // Painted at once on the screen: a state change keeps the background.
  w.box->SetTrueTransparency(true);
  ASSERT_TRUE(kestest::Settle(w.window.form.get()));  // the window has painted what lies beneath
  w.box->SetChecked(false);
  HDC dc = GetDC(w.box->Handle());  // what the control's window holds now
  const COLORREF outside = GetPixel(dc, 190, 5);
  const COLORREF inside = GetPixel(dc, kFillX, kFillY);
  ReleaseDC(w.box->Handle(), dc);
  EXPECT_EQ(outside, clLime);
  EXPECT_EQ(inside, clWhite);  // the unchecked centre: the control's colour
}

}  // namespace
