// CButton on real windows: the face painted at chosen states and checked at
// chosen pixels (body colours per state with and without the fade, presets,
// the disabled and flat looks, caption and icon positions, underline and
// corners), the press engines, the order of mouse and key events, dialog keys
// and the modal result a button gives its form.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "controls_support.h"
#include "desktop/bitmap.h"
#include "kes/graphics.h"
#include "kes/visual/button.h"

using namespace kes;
using desktop::clBlack;
using desktop::clBlue;
using desktop::clLime;
using desktop::clRed;
using desktop::clWhite;
using desktop::Rect;
using desktop::RGBColor;
using desktop::TBitmap;
using desktop::TRect;
using kestest::Near;
using kestest::PumpUntil;
using kestest::Snapshot;
using kestest::TestWindow;

namespace {

// A fixed system accent (#0078D7) for every test.
struct ButtonTest : ::testing::Test {
  kes::TAccentSource saved = kes::AccentSource();
  void SetUp() override {
    kes::ResetAccentColors();
    kes::AccentSource().ReadAccentValue = [] { return std::optional<std::uint32_t>(0xFFD77800u); };
  }
  void TearDown() override {
    kes::AccentSource() = saved;
    kes::ResetAccentColors();
  }
};

const TColor kLeave = RGBColor(200, 40, 40);
const TColor kEnter = RGBColor(40, 200, 40);
const TColor kDown = RGBColor(40, 40, 200);

// A button on a white window, with plain colours of its own and nothing that
// draws over the body's corners: no accent, no underline, no corners, no fade.
struct ButtonWindow {
  TestWindow window{240, 120};
  CButton* button;
  explicit ButtonWindow(bool show = false) {
    button = new CButton(window.form.get());
    button->SetParent(window.form.get());
    button->SetBounds(20, 20, 110, 40);
    button->SetUseAccentColor(CAccentColor::None);
    CButtonColors colors(nullptr, kEnter, kLeave, kDown, clBlue);
    button->SetColors(&colors);
    button->UnderLine()->SetEnable(false);
    button->SetRoundTransparent(false);
    button->Animations()->SetFadeAnimation(false);
    button->SetText(L"");
    if (show) {
      // The pointer rests away from the window, so that only the test's own
      // mouse messages change the button's state.
      SetCursorPos(1000, 900);
      window->Show();
      SetForegroundWindow(window->Handle());
      EXPECT_TRUE(kestest::Settle(window.form.get(), true));
    }
  }
  std::unique_ptr<Snapshot> Face() const {
    auto shot = std::make_unique<Snapshot>(button->Width(), button->Height());
    button->PaintTo(shot->DC(), 0, 0);
    return shot;
  }
};

TEST_F(ButtonTest, StartsAsDocumentedWithAccentColours) {
  TestWindow w;
  CButton b(w.form.get());
  EXPECT_EQ(b.Text(), L"Click me");
  EXPECT_EQ(b.SubText(), L"Hello World!");
  EXPECT_EQ(b.Width(), 110);
  EXPECT_EQ(b.Height(), 40);
  EXPECT_TRUE(b.TabStop());
  EXPECT_TRUE(b.ParentColor());
  EXPECT_EQ(b.Font()->Name(), L"Segoe UI Semibold");
  EXPECT_EQ(b.Font()->Size(), 12);
  EXPECT_EQ(b.SubTextFont()->Size(), 10);
  EXPECT_EQ(b.BSegoeIcon(), L"\uE734");
  EXPECT_EQ(b.UseAccentColor(), CAccentColor::AccentAdjust);
  // The state colours come from the accent at once: base = accent + 15.
  EXPECT_EQ(b.Colors()->Leave(), RGBColor(15, 135, 230));
  EXPECT_EQ(b.Colors()->Enter(), RGBColor(55, 175, 255));
  EXPECT_EQ(b.Colors()->Down(), RGBColor(0, 95, 190));
  EXPECT_EQ(b.Colors()->BLine(), RGBColor(0, 95, 190));
  EXPECT_EQ(b.TextColors()->BLine(), clBlack);
  EXPECT_EQ(b.Pen()->Color(), desktop::clWindow);
  EXPECT_EQ(b.Animations()->PADelay() * b.Animations()->PAShrinkAmount(), 12);
  EXPECT_EQ(b.Version(), L"1.3");
  // Published, sub-objects reachable by path.
  EXPECT_EQ(desktop::GetPropValue(b, L"Preset").AsObject(), b.Preset());
  EXPECT_EQ(desktop::GetPropPath(b, L"Preset.Kind").AsString(), L"cbprCustom");
  desktop::SetPropPath(b, L"Animations.FASpeed", 5);
  EXPECT_EQ(b.Animations()->FASpeed(), 5);
  EXPECT_EQ(desktop::GetPropValue(b, L"Text").AsString(), L"Click me");
  EXPECT_THROW(desktop::SetPropValue(b, L"Version", L"2"), desktop::EPropertyError);
  // Assigning a sub-object copies its values.
  CButtonColors colors(nullptr, kEnter, kLeave, kDown, clBlue);
  desktop::SetPropValue(b, L"TextColors", desktop::TValue(&colors));
  EXPECT_EQ(b.TextColors()->Down(), kDown);
  EXPECT_NE(b.TextColors(), &colors);
}

TEST_F(ButtonTest, BodyColourFollowsTheStateAtOnceWithoutTheFade) {
  ButtonWindow w;
  for (auto [state, colour] : {std::pair{CButtonState::mbsEnter, kEnter}, {CButtonState::mbsDown, kDown},
                               {CButtonState::mbsLeave, kLeave}}) {
    w.button->SetState(state);
    auto face = w.Face();
    EXPECT_EQ(face->Pixel(3, 3), colour);
    EXPECT_EQ(face->Pixel(106, 36), colour);
  }
}

TEST_F(ButtonTest, TheFadeBlendsFromThePreviousColoursAndSettlesShortOfTheNew) {
  ButtonWindow w(true);
  w.button->SetState(CButtonState::mbsLeave);  // shown focused: idle again, at once
  w.button->Animations()->SetFadeAnimation(true);
  ASSERT_TRUE(desktop::Application->Active());
  w.button->SetState(CButtonState::mbsEnter);
  EXPECT_EQ(w.button->Animations()->TimeProg, 0);
  EXPECT_TRUE(w.button->FadeRunning());
  EXPECT_EQ(w.Face()->Pixel(3, 3), kLeave);  // the fade starts at the old colour
  // Step by step: 25/255 of the way per tick.
  auto expected = [](int t) { return BlendColors(kLeave, kEnter, t * 25); };
  w.button->Animations()->TimeProg = 4;
  EXPECT_EQ(w.Face()->Pixel(3, 3), expected(4));
  // The timer runs it to the end: 10 ticks, 250/255 of the way.
  ASSERT_TRUE(PumpUntil([&] { return !w.button->FadeRunning(); }, 3000));
  EXPECT_EQ(w.button->Animations()->TimeProg, 10);
  EXPECT_EQ(w.Face()->Pixel(3, 3), expected(10));
  EXPECT_NE(expected(10), kEnter);
  // The caption colour fades alike.
  EXPECT_EQ(w.button->StateTextColor(CButtonState::mbsLeave, CButtonState::mbsDown, 10),
            BlendColors(clWhite, clWhite, 250));
}

TEST_F(ButtonTest, APresetAppliedOnceFallsBackToCustomAndKeepsItsLook) {
  ButtonWindow w;
  w.button->Preset()->SetKind(CButtonPreset::cbprMetro);
  w.button->Preset()->SetApplyOnce(true);
  w.Face();
  EXPECT_EQ(w.button->Preset()->Kind(), CButtonPreset::cbprCustom);
  EXPECT_EQ(w.button->Pen()->Width(), 2);
  EXPECT_EQ(w.button->RoundAmount(), 0);
  EXPECT_FALSE(w.button->UnderLine()->Enable());
  EXPECT_FALSE(w.button->Animations()->FadeAnimation());
  EXPECT_EQ(w.button->Colors()->BLine(), clWhite);
  // A later change sticks, as the preset is no longer applied.
  w.button->Pen()->SetWidth(5);
  w.Face();
  EXPECT_EQ(w.button->Pen()->Width(), 5);

  // Without ApplyOnce every change applies the preset again. (While ApplyOnce
  // is on, choosing the kind applies it once, at once.)
  w.button->Preset()->SetApplyOnce(false);
  w.button->Preset()->SetKind(CButtonPreset::cbprMetro);
  w.Face();
  w.button->Pen()->SetWidth(5);
  w.Face();
  EXPECT_EQ(w.button->Pen()->Width(), 2);
  EXPECT_EQ(w.button->Preset()->Kind(), CButtonPreset::cbprMetro);
}

TEST_F(ButtonTest, AWhitePresetGivesBlackCaptionsOnWhite) {
  ButtonWindow w;
  w.button->SetText(L"OK");
  w.button->Font()->SetSize(16);
  CButtonPresets preset;
  preset.SetColor(clWhite);
  preset.SetKind(CButtonPreset::cbprMetroSimple);  // no border, square, no fade
  w.button->SetPreset(&preset);
  EXPECT_EQ(w.button->Pen()->Color(), clBlack);
  const TRect body{2, 2, 108, 38};
  auto leave = w.Face();
  EXPECT_EQ(leave->Pixel(3, 3), clWhite);
  EXPECT_GT(leave->Count(body, clBlack), 20);  // the caption
  w.button->SetState(CButtonState::mbsEnter);
  auto enter = w.Face();
  EXPECT_EQ(enter->Pixel(3, 3), RGBColor(0xE6, 0xE6, 0xE6));
  EXPECT_GT(enter->Count(body, clBlack), 20);
  w.button->SetState(CButtonState::mbsDown);
  auto down = w.Face();
  EXPECT_EQ(down->Pixel(3, 3), clBlack);
  EXPECT_GT(down->Count(body, clWhite), 20);  // this kind writes white on the pressed black
}

TEST_F(ButtonTest, ADisabledButtonIsGrayAndItsPictureFaint) {
  ButtonWindow w;
  w.button->SetText(L"Go");
  const TColor yellow = RGBColor(255, 255, 0);
  CButtonColors captions(nullptr, yellow, yellow, yellow, clBlack);
  w.button->SetTextColors(&captions);
  TBitmap red(16, 16, desktop::TPixelFormat::pf24bit);
  red.Canvas()->Brush()->SetColor(clRed);
  red.Canvas()->FillRect(Rect(0, 0, 16, 16));
  w.button->BPicture()->SetGraphic(&red);
  w.button->SetAllignment(desktop::TAlignment::taLeftJustify);
  auto enabled = w.Face();
  // The picture is a square box as high as the caption, left of it.
  const TRect icon = enabled->BoundsNot(Rect(0, 0, 40, 40), kLeave);
  ASSERT_FALSE(icon.IsEmpty());
  const desktop::TPoint mid = icon.CenterPoint();
  EXPECT_EQ(enabled->Pixel(mid.X, mid.Y), clRed);
  EXPECT_NEAR(icon.Left, 16, 1);  // 1 + wall spacing + spacing (a smoothed edge may fade)

  w.button->SetEnabled(false);
  auto disabled = w.Face();
  const TColor gray = GrayColor(kLeave);
  EXPECT_EQ(disabled->Pixel(3, 3), gray);
  EXPECT_TRUE(Near(disabled->Pixel(mid.X, mid.Y), BlendColors(gray, clRed, 100), 3));  // opacity 100
  // The caption is gray too: its yellow is gone, the gray of yellow is there.
  EXPECT_GT(enabled->Count(Rect(40, 0, 110, 40), yellow), 10);
  EXPECT_EQ(disabled->Count(Rect(0, 0, 110, 40), yellow), 0);
  EXPECT_GT(disabled->Count(Rect(40, 0, 110, 40), GrayColor(yellow)), 10);
}

TEST_F(ButtonTest, FlatCompleteShowsTheBorderColourInEveryStateWithoutUnderline) {
  ButtonWindow w;
  w.button->UnderLine()->SetEnable(true);
  const TColor border = RGBColor(40, 80, 120);
  w.button->SetParentColor(false);
  w.button->Pen()->SetColor(border);
  w.button->SetFlatButton(true);
  auto flat = w.Face();
  EXPECT_EQ(flat->Pixel(3, 3), ChangeColorLight(border, -3));  // plain flat: a shade of the border
  w.button->SetFlatComplete(true);
  EXPECT_FALSE(w.button->UnderLine()->Enable());
  for (auto state : {CButtonState::mbsLeave, CButtonState::mbsEnter, CButtonState::mbsDown}) {
    w.button->SetState(state);
    auto face = w.Face();
    EXPECT_EQ(face->Pixel(3, 3), border);
    EXPECT_EQ(face->Pixel(55, 38), border);  // no underline
  }
}

TEST_F(ButtonTest, CaptionAndIconPositions) {
  ButtonWindow w;
  w.button->SetText(L"Hi");
  w.button->SetAllignment(desktop::TAlignment::taLeftJustify);
  auto plain = w.Face();
  // No icon: the caption starts 1 + TextWallSpacing from the left wall.
  const TRect text = plain->BoundsNot(Rect(0, 0, 110, 40), kLeave);
  EXPECT_NEAR(text.Left, 11, 2);
  EXPECT_LT(text.Right, 50);

  // An icon-only button centres its glyph both ways.
  w.button->SetText(L"");
  w.button->SetButtonIcon(CButtonIcon::cicSegoeFluent);
  auto icon = w.Face();
  const TRect glyph = icon->BoundsNot(Rect(0, 0, 110, 40), kLeave);
  ASSERT_FALSE(glyph.IsEmpty());
  EXPECT_NEAR((glyph.Left + glyph.Right) / 2.0, 55, 2.5);
  EXPECT_NEAR((glyph.Top + glyph.Bottom) / 2.0, 20, 2.5);
  EXPECT_GT(glyph.Height(), 15);  // fitted to most of the height

  // With a caption the glyph is centred in its box, a square as high as the
  // caption at 1 + wall spacing + spacing; the caption follows the box.
  w.button->SetText(L"Hi");
  auto both = w.Face();
  TBitmap measure(1, 1);
  measure.Canvas()->Font()->Assign(w.button->Font());
  const int th = measure.Canvas()->TextHeight(L"Hi");
  const TRect glyph2 = both->BoundsNot(Rect(0, 0, 16 + th, 40), kLeave);
  ASSERT_FALSE(glyph2.IsEmpty());
  EXPECT_GE(glyph2.Left, 16);
  EXPECT_NEAR((glyph2.Left + glyph2.Right) / 2.0, 16 + th / 2.0, 2.5);
  const TRect caption = both->BoundsNot(Rect(16 + th, 0, 110, 40), kLeave);
  EXPECT_NEAR(caption.Left, 1 + 10 + 2 * 5 + th, 2);

  // ShowCaption false hides the caption: the glyph alone, centred again.
  w.button->SetShowCaption(false);
  auto hidden = w.Face();
  const TRect only = hidden->BoundsNot(Rect(0, 0, 110, 40), kLeave);
  EXPECT_NEAR((only.Left + only.Right) / 2.0, 55, 2.5);
}

TEST_F(ButtonTest, UnderlineAndRoundedCorners) {
  ButtonWindow w;
  w.button->SetParentColor(false);
  w.button->Pen()->SetColor(clLime);
  w.button->UnderLine()->SetEnable(true);
  auto round = w.Face();
  EXPECT_EQ(round->Pixel(55, 38), clBlue);   // the curved underline's bottom edge
  EXPECT_EQ(round->Pixel(55, 30), kLeave);
  w.button->UnderLine()->SetUnderLineRound(false);
  auto bar = w.Face();
  EXPECT_EQ(bar->Pixel(55, 36), clBlue);  // Trunc(40 / 50 * 6) = 4 rows
  EXPECT_EQ(bar->Pixel(55, 35), kLeave);
  w.button->UnderLine()->SetEnable(false);
  w.button->SetRoundTransparent(true);
  auto corners = w.Face();
  EXPECT_EQ(corners->Pixel(0, 0), clLime);  // the corner in the border colour
  EXPECT_EQ(corners->Pixel(1, 1), clLime);
  EXPECT_EQ(corners->Pixel(10, 10), kLeave);
}

TEST_F(ButtonTest, ThePresetAppliesWhenChosenAndPaintingChangesNothing) {
  ButtonWindow w;
  w.button->SetSubTextEnabled(true);
  w.button->Preset()->SetKind(CButtonPreset::cbprMetro);
  // Taken at once, before anything paints.
  EXPECT_EQ(w.button->Pen()->Width(), 2);
  EXPECT_EQ(w.button->RoundAmount(), 0);
  EXPECT_EQ(w.button->Colors()->BLine(), clWhite);
  EXPECT_EQ(w.button->SubTextFont()->Color(), clWhite);  // the caption colour, given to the sub-text
  const std::wstring before = kestest::Published(*w.button);
  w.Face();
  w.button->SetState(CButtonState::mbsDown);
  const std::wstring down = kestest::Published(*w.button);
  w.Face();
  w.Face();
  EXPECT_EQ(kestest::Published(*w.button), down);
  EXPECT_NE(down, before);  // the state (and with it the sub-text colour) is published
}

TEST_F(ButtonTest, AccentColoursFollowARefreshWithoutAPaint) {
  TestWindow w;
  CButton b(w.form.get());
  b.SetParent(w.form.get());
  const TColor before = b.Colors()->Leave();
  EXPECT_EQ(before, RGBColor(15, 135, 230));
  // The system's accent becomes a dark green: lightened into the readable band.
  kes::AccentSource().ReadAccentValue = [] { return std::optional<std::uint32_t>(0xFF20A040u); };
  kes::RefreshAccentColor();
  const TColor base = ChangeColorLight(kes::GetAccentColor(CAccentColor::AccentAdjust), 15);
  EXPECT_NE(base, before);
  EXPECT_EQ(b.Colors()->Leave(), base);
  EXPECT_EQ(b.Colors()->Enter(), ChangeColorLight(base, 40));
}

TEST_F(ButtonTest, SettingTheValueAButtonHasDoesNotPaintAndTheStoredQueryAnswersForItsParts) {
  ButtonWindow w(true);
  const kestest::WindowProbe probe{w.button->Handle(), 3, 3};  // on the body
  probe.Blacken();
  ASSERT_FALSE(probe.Painted());
  // The same values: nothing to show, nothing painted.
  w.button->SetRoundAmount(w.button->RoundAmount());
  w.button->SetText(w.button->Text());
  w.button->UnderLine()->SetEnable(w.button->UnderLine()->Enable());
  CButtonColors same(nullptr, kEnter, kLeave, kDown, clBlue);
  w.button->SetColors(&same);
  EXPECT_FALSE(probe.Painted());
  // A new value paints at once.
  w.button->SetRoundAmount(w.button->RoundAmount() + 1);
  EXPECT_TRUE(probe.Painted());

  // The button's sub-objects are saved with a form; asking repaints it.
  for (const wchar_t* name : {L"Colors", L"TextColors", L"Pen", L"Preset", L"FontAutoSize", L"GradientOptions"}) {
    probe.Blacken();
    EXPECT_TRUE(desktop::IsStoredProp(*w.button, name)) << desktop::ToUtf8(name);
    EXPECT_TRUE(probe.Painted()) << desktop::ToUtf8(name);
  }
  // Plain values by their defaults; read-only ones never.
  EXPECT_FALSE(desktop::IsStoredProp(*w.button, L"SubText"));
  EXPECT_TRUE(desktop::IsStoredProp(*w.button, L"Text"));  // "" is not "Click me"
  EXPECT_FALSE(desktop::IsStoredProp(*w.button, L"Version"));
}

TEST_F(ButtonTest, GradientRunsFromTheStateColourToTheGradientColour) {
  ButtonWindow w;
  w.button->GradientOptions()->SetEnabled(true);
  w.button->GradientOptions()->SetLeave(clBlue);
  auto face = w.Face();
  EXPECT_TRUE(Near(face->Pixel(0, 20), kLeave, 3));
  EXPECT_TRUE(Near(face->Pixel(109, 20), clBlue, 5));
  EXPECT_TRUE(Near(face->Pixel(55, 20), BlendColors(kLeave, clBlue, 128), 5));
}

// Sends a mouse message to the button as the system would.
void Mouse(CButton* b, UINT msg, int x = 10, int y = 10) {
  // The pointer is where the message says (a release looks where it rests).
  POINT screen{x, y};
  ClientToScreen(b->Handle(), &screen);
  SetCursorPos(screen.x, screen.y);
  b->Perform(msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
}

TEST_F(ButtonTest, TheComponentPressEngineRestoresSizeAndPlace) {
  ButtonWindow w(true);
  w.button->Animations()->SetPressAnimation(true);
  w.button->Animations()->SetPAAnimateEngine(CButtonAnimateEngine::cbneComponent);
  w.button->SetBounds(20, 20, 121, 43);
  const TRect before = w.button->BoundsRect();
  const int fontHeight = w.button->Font()->Height();
  const auto start = std::chrono::steady_clock::now();
  Mouse(w.button, WM_LBUTTONDOWN);
  const auto pressed = std::chrono::steady_clock::now();
  EXPECT_EQ(w.button->Width(), 121 - 6 * 3);  // Trunc(121 / 40) per step
  EXPECT_EQ(w.button->Height(), 43 - 6 * 1);
  EXPECT_EQ(w.button->Left(), 20 + 6 * 2);    // Round(1.5) per step
  EXPECT_EQ(w.button->State(), CButtonState::mbsDown);
  Mouse(w.button, WM_LBUTTONUP);
  EXPECT_EQ(w.button->BoundsRect(), before);
  EXPECT_EQ(w.button->Font()->Height(), fontHeight);
  EXPECT_EQ(w.button->State(), CButtonState::mbsEnter);
  // Two presses without a release between shrink once; the release restores.
  Mouse(w.button, WM_LBUTTONDOWN);
  w.button->PressAnimate(false);
  Mouse(w.button, WM_LBUTTONUP);
  EXPECT_EQ(w.button->BoundsRect(), before);
  const double ms = std::chrono::duration<double, std::milli>(pressed - start).count();
  RecordProperty("press_ms", std::to_string(ms));
}

TEST_F(ButtonTest, TheDrawTimePressEngineShrinksTheFaceOnly) {
  ButtonWindow w(true);
  w.window->SetColor(clWhite);
  w.button->SetParentColor(false);
  w.button->SetColor(clWhite);
  w.button->Animations()->SetPressAnimation(true);
  const TRect before = w.button->BoundsRect();
  Mouse(w.button, WM_LBUTTONDOWN);
  EXPECT_EQ(w.button->ShX(), 6 * 2);  // Round(110 / 50) per step
  EXPECT_EQ(w.button->ShY(), 6 * 1);
  EXPECT_EQ(w.button->BoundsRect(), before);
  auto pressed = w.Face();
  EXPECT_EQ(pressed->Pixel(2, 1), clWhite);  // the button's colour shows around the shrunk face
  EXPECT_EQ(pressed->Pixel(10, 10), kDown);
  Mouse(w.button, WM_LBUTTONUP);
  EXPECT_EQ(w.button->ShX(), 0);
  EXPECT_EQ(w.button->ShY(), 0);
  EXPECT_EQ(w.Face()->Pixel(2, 1), kEnter);
}

// Records the events of a button in order.
struct Recorder {
  std::vector<std::string> events;
  void Watch(CButton* b) {
    b->OnMouseEnter = [this](desktop::TObject*) { events.push_back("enter"); };
    b->OnMouseLeave = [this](desktop::TObject*) { events.push_back("leave"); };
    b->OnMouseDown = [this](desktop::TObject*, desktop::TMouseButton, desktop::TShiftState, int, int) {
      events.push_back("down");
    };
    b->OnMouseUp = [this](desktop::TObject*, desktop::TMouseButton, desktop::TShiftState, int, int) {
      events.push_back("up");
    };
    b->OnClick = [this](desktop::TObject*) { events.push_back("click"); };
    b->OnKeyPress = [this](desktop::TObject*, wchar_t& k) { events.push_back("key " + std::to_string(int(k))); };
    b->OnStateChange = [this](desktop::TObject*, CButtonState s) {
      events.push_back("state " + std::string(s == CButtonState::mbsLeave   ? "leave"
                                              : s == CButtonState::mbsEnter ? "enter"
                                                                            : "down"));
    };
  }
  std::string Text() const {
    std::string s;
    for (const auto& e : events) s += (s.empty() ? "" : ", ") + e;
    return s;
  }
};

TEST_F(ButtonTest, MouseAndKeyEventsComeInOrder) {
  ButtonWindow w(true);
  auto* other = new CButton(w.window.form.get());
  other->SetParent(w.window.form.get());
  other->SetBounds(150, 20, 60, 40);
  Recorder r;
  r.Watch(w.button);
  desktop::TWinControl* form = w.window.form.get();
  auto post = [&](desktop::TWinControl* target, UINT msg, int x, int y, WPARAM keys, std::size_t count) {
    uitest::PostMouse(target, msg, x, y, keys);
    PumpUntil([&] { return r.events.size() >= count; }, 2000);
  };
  // Whatever the pointer did while the window appeared, it starts off the button.
  post(form, WM_MOUSEMOVE, 5, 100, 0, 0);
  kestest::Flush();
  r.events.clear();
  post(w.button, WM_MOUSEMOVE, 10, 10, 0, 2);
  post(w.button, WM_LBUTTONDOWN, 10, 10, MK_LBUTTON, 4);
  post(w.button, WM_LBUTTONUP, 10, 10, 0, 7);
  post(form, WM_MOUSEMOVE, 5, 100, 0, 9);
  EXPECT_EQ(r.Text(), "enter, state enter, down, state down, click, up, state enter, leave, state leave");
  EXPECT_TRUE(w.button->Focused());

  // Space and Enter press the button from the keyboard, with one state event.
  r.events.clear();
  PostMessageW(w.button->Handle(), WM_CHAR, L' ', 1);
  PumpUntil([&] { return r.events.size() >= 3; }, 2000);
  EXPECT_EQ(r.Text(), "key 32, state down, click");
  EXPECT_EQ(w.button->State(), CButtonState::mbsEnter);
  r.events.clear();
  PostMessageW(w.button->Handle(), WM_CHAR, L'a', 1);
  PumpUntil([&] { return !r.events.empty(); }, 2000);
  kestest::Flush();  // the key has been handled in full
  EXPECT_EQ(r.Text(), "key 97");
  // Focus moving away leaves the idle state (without an event).
  r.events.clear();
  other->SetFocus();
  EXPECT_EQ(w.button->State(), CButtonState::mbsLeave);
  EXPECT_TRUE(r.events.empty());
}

// A dialog with an OK (Default) and a Cancel (Cancel) button and a third
// button that has the focus.
struct Dialog {
  desktop::TForm form{nullptr};
  CButton* ok;
  CButton* cancel;
  CButton* focused;
  Dialog() {
    form.SetBounds(100, 100, 360, 120);
    ok = Add(10, desktop::mrOk);
    ok->SetDefault(true);
    cancel = Add(130, desktop::mrCancel);
    cancel->SetCancel(true);
    focused = Add(250, desktop::mrRetry);
    focused->SetTabOrder(0);
  }
  CButton* Add(int left, desktop::TModalResult result) {
    auto* b = new CButton(&form);
    b->SetParent(&form);
    b->SetBounds(left, 20, 100, 40);
    b->SetModalResult(result);
    return b;
  }
};

TEST_F(ButtonTest, DefaultAndCancelAnswerEnterAndEscapeWithoutModifiers) {
  struct Case {
    WPARAM key;
    BYTE modifier;
    bool taken;
  } cases[] = {{VK_RETURN, 0, true},        {VK_ESCAPE, 0, true},          {VK_RETURN, VK_CONTROL, false},
               {VK_RETURN, VK_SHIFT, false}, {VK_ESCAPE, VK_MENU, false},  {VK_SPACE, 0, false}};
  for (const Case& c : cases) {
    Dialog d;
    d.form.Show();
    BYTE state[256] = {};
    GetKeyboardState(state);
    BYTE held[256];
    std::copy(std::begin(state), std::end(state), std::begin(held));
    if (c.modifier) held[c.modifier] = 0x80;
    SetKeyboardState(held);
    const desktop::TShiftState shift = desktop::KeyboardShiftState();
    const bool taken = d.form.DialogKey(static_cast<std::uint16_t>(c.key), shift);
    SetKeyboardState(state);
    EXPECT_EQ(taken, c.taken) << c.key << " " << int(c.modifier);
    const desktop::TModalResult expected = !c.taken ? desktop::mrNone : c.key == VK_RETURN ? desktop::mrOk
                                                                                            : desktop::mrCancel;
    EXPECT_EQ(d.form.ModalResult(), expected);
  }
  // A disabled Default button does not take Enter.
  Dialog d;
  d.ok->SetEnabled(false);
  d.form.Show();
  EXPECT_FALSE(d.form.DialogKey(VK_RETURN, {}));
}

TEST_F(ButtonTest, ButtonsCloseAModalDialogWithTheirModalResult) {
  for (auto [key, expected] : {std::pair<WPARAM, desktop::TModalResult>{VK_RETURN, desktop::mrOk},
                               {VK_ESCAPE, desktop::mrCancel}}) {
    Dialog d;
    d.form.OnShow = [&](desktop::TObject*) { PostMessageW(d.focused->Handle(), WM_KEYDOWN, key, 1); };
    EXPECT_EQ(d.form.ShowModal(), expected);
  }
  // A click on the focused button gives its own result.
  Dialog d;
  d.form.OnShow = [&](desktop::TObject*) {
    PostMessageW(d.focused->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(d.focused->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  };
  EXPECT_EQ(d.form.ShowModal(), desktop::mrRetry);
  // Click sets the result even when it is none, and even outside a modal loop.
  d.form.SetModalResult(desktop::mrAbort);
  d.ok->SetModalResult(desktop::mrNone);
  d.ok->Click();
  EXPECT_EQ(d.form.ModalResult(), desktop::mrNone);
}

}  // namespace
