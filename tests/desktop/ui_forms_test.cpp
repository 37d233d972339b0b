// Forms: layout of nested aligned controls at two sizes, modal results,
// dialog keys and focus, border styles, alpha blending, custom title bar and
// positions, on real windows.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "desktop/extctrls.h"
#include "desktop/forms.h"
#include "desktop/stdctrls.h"
#include "ui_support.h"

using namespace desktop;
using uitest::PumpUntil;
using uitest::TestButton;

namespace {

// A window like the game's: a title strip on top, a bottom bar kept clear of
// the right edge, a side column and a client area with padding that holds a
// client-aligned board, a right column and an anchored badge.
struct NestedForm {
  // Owns the form. The raw pointers below point at controls created with this form as their owner,
  // so nothing here deletes them, and they must not be used once the form is gone.
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  TPanel* top;
  TPanel* bottom;
  TPanel* left;
  TPanel* client;
  TPaintBox* board;
  TPanel* column;
  TLabel* badge;
  TPanel* stretched;

  // Builds the tree at 400 x 300. The strips leave the client panel 400 - 60 = 340 wide and 300 -
  // 30 - 40 = 230 high, and the badge's bounds below rely on exactly that size.
  NestedForm() {
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetBounds(50, 50, 400, 300);
    TForm* f = form.get();
    top = new TPanel(f);
    top->SetParent(f);
    top->SetHeight(30);
    top->SetAlign(TAlign::alTop);
    bottom = new TPanel(f);
    bottom->SetParent(f);
    bottom->SetHeight(40);
    bottom->SetAlignWithMargins(true);
    // The right margin holds the bar back from the edge: in a form 400 wide it ends at 360.
    bottom->Margins()->SetBounds(0, 0, 40, 0);
    bottom->SetAlign(TAlign::alBottom);
    left = new TPanel(f);
    left->SetParent(f);
    left->SetWidth(60);
    left->SetAlign(TAlign::alLeft);
    client = new TPanel(f);
    client->SetParent(f);
    // Padding insets the aligned children only. The column ends at 340 - 5 = 335, while the
    // anchored badge keeps the bounds it is given.
    client->Padding()->SetBounds(5, 5, 5, 5);
    client->SetBevelOuter(TBevelCut::bvNone);
    client->SetAlign(TAlign::alClient);
    column = new TPanel(f);
    column->SetParent(client);
    column->SetWidth(50);
    column->SetAlign(TAlign::alRight);
    board = new TPaintBox(f);
    board->SetParent(client);
    board->SetAlignWithMargins(true);
    // The margin adds to the parent's padding, so the board starts at 5 + 10 = 15 from the top of
    // the client panel.
    board->Margins()->SetBounds(0, 10, 0, 0);
    board->SetAlign(TAlign::alClient);
    badge = new TLabel(f);
    badge->SetParent(client);
    badge->SetAutoSize(false);
    // These bounds must be set while the client panel already measures 340 x 230, because the
    // anchors keep the distances to the right and bottom edges that hold at this size.
    badge->SetBounds(340 - 30, 230 - 20, 20, 15);  // 10 from the right and 5 from the bottom of 340 x 230
    badge->SetAnchors({TAnchorKind::akRight, TAnchorKind::akBottom});
    stretched = new TPanel(f);
    stretched->SetParent(f);
    stretched->SetBounds(100, 100, 200, 100);
    // With all four anchors the control grows with the form instead of moving. It starts 100 from
    // each edge, so at 600 x 500 it covers (100, 100) to (500, 400).
    stretched->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight, TAnchorKind::akBottom});
  }
};

TEST(Forms, NestedAlignedControlsLayOutAtTwoSizes) {
  NestedForm w;
  // Derives every expected rectangle from the form's client size alone, so the same formulas serve
  // all sizes. They restate the constants of the NestedForm constructor and have to change
  // together with them.
  auto check = [&](int width, int height) {
    SCOPED_TRACE("client " + std::to_string(width) + " x " + std::to_string(height));
    EXPECT_EQ(w.form->ClientWidth(), width);
    EXPECT_EQ(w.form->ClientHeight(), height);
    EXPECT_EQ(w.top->BoundsRect(), Rect(0, 0, width, 30));
    EXPECT_EQ(w.bottom->BoundsRect(), Rect(0, height - 40, width - 40, height));
    EXPECT_EQ(w.left->BoundsRect(), Rect(0, 30, 60, height - 40));
    EXPECT_EQ(w.client->BoundsRect(), Rect(60, 30, width, height - 40));
    // Size of the client panel, in whose coordinates the column, board and badge are expressed:
    // the form less the left column (60) across, and less the top strip and bottom bar (30 + 40)
    // down.
    const int cw = width - 60;
    const int ch = height - 70;
    EXPECT_EQ(w.column->BoundsRect(), Rect(cw - 5 - 50, 5, cw - 5, ch - 5));
    EXPECT_EQ(w.board->BoundsRect(), Rect(5, 15, cw - 55, ch - 5));
    EXPECT_EQ(w.badge->BoundsRect(), Rect(cw - 30, ch - 20, cw - 10, ch - 5));
    EXPECT_EQ(w.stretched->BoundsRect(), Rect(100, 100, width - 100, height - 100));
  };
  check(400, 300);  // before the window exists
  w.form->Show();
  // The SetWindowPos call further down needs a real window, so the test stops here without one.
  ASSERT_TRUE(w.form->HandleAllocated());
  check(400, 300);
  // A resize by the program ...
  w.form->SetClientSize(600, 500);
  check(600, 500);
  // ... and one by the system, as when the user drags the frame.
  SetWindowPos(w.form->Handle(), nullptr, 0, 0, 500, 350, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // No messages are pumped first: SetWindowPos sends its size messages to a window of the same
  // thread before it returns, so the layout must already be up to date.
  check(500, 350);
  // Back to the first size: anchored controls return exactly.
  w.form->SetClientSize(400, 300);
  check(400, 300);
}

TEST(Forms, ResizeEventFollowsTheLayoutAndMayChangeIt) {
  TForm form(nullptr);
  form.SetBorderStyle(TFormBorderStyle::bsNone);
  form.SetBounds(0, 0, 300, 200);
  auto* bar = new TPaintBox(&form);
  bar->SetParent(&form);
  bar->SetAlign(TAlign::alBottom);
  auto* board = new TPaintBox(&form);
  board->SetParent(&form);
  board->SetAlign(TAlign::alClient);
  std::vector<TRect> seen;
  int resizes = 0;
  // The board's rectangle is recorded before the bar's height changes, so it shows the layout as
  // it stood when the event was raised. Changing the height then causes another alignment from
  // inside the handler.
  form.OnResize = [&](TObject*) {
    ++resizes;
    seen.push_back(board->BoundsRect());
    bar->SetHeight(form.ClientHeight() / 10);  // the handler sizes the bar, as the game's does
  };
  form.Show();
  // Drops whatever showing the form reported, so that only the next change is counted.
  resizes = 0;
  form.SetBounds(0, 0, 400, 500);
  // Width and height change together and the handler alters the layout itself, yet a single event
  // is expected.
  EXPECT_EQ(resizes, 1);
  ASSERT_FALSE(seen.empty());
  // Only the right edge is compared, since at that moment the bar still had its earlier height and
  // the board's bottom depended on it.
  EXPECT_EQ(seen.back().Right, 400);  // the children were aligned before the event
  // The handler made the bar 500 / 10 = 50 high, and the board was aligned again to fill the 450
  // rows above it.
  EXPECT_EQ(bar->BoundsRect(), Rect(0, 450, 400, 500));
  EXPECT_EQ(board->BoundsRect(), Rect(0, 0, 400, 450));
  // A resize by the system (the user dragging the frame) is reported once too.
  resizes = 0;
  SetWindowPos(form.Handle(), nullptr, 0, 0, 300, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(bar->BoundsRect(), Rect(0, 270, 300, 300));
}

TEST(Forms, ControlsAlignedInCodeStackInTheOrderTheyWereMade) {
  TForm form(nullptr);
  form.SetBorderStyle(TFormBorderStyle::bsNone);
  form.SetBounds(0, 0, 300, 200);
  // Every panel gets the same position before it is aligned, so position cannot decide the
  // stacking and the order of creation has to. Margins of 2 make each panel take up 24 rows or 44
  // columns.
  auto make = [&](TAlign align) {
    auto* p = new TPanel(&form);
    p->SetParent(&form);
    p->SetBounds(0, 0, 40, 20);
    p->SetAlignWithMargins(true);
    p->Margins()->SetBounds(2, 2, 2, 2);
    p->SetAlign(align);
    return p;
  };
  TPanel* top1 = make(TAlign::alTop);
  TPanel* top2 = make(TAlign::alTop);
  TPanel* left1 = make(TAlign::alLeft);
  TPanel* left2 = make(TAlign::alLeft);
  TPanel* right1 = make(TAlign::alRight);
  TPanel* right2 = make(TAlign::alRight);
  TPanel* bottom1 = make(TAlign::alBottom);
  TPanel* bottom2 = make(TAlign::alBottom);
  EXPECT_EQ(top1->Top(), 2);
  // The first panel ends at 2 + 20 = 22; its bottom margin and this panel's top margin add 2 + 2.
  EXPECT_EQ(top2->Top(), 26);
  EXPECT_EQ(bottom1->BoundsRect().Bottom, 198);
  // Bottom panels stack upwards: the first ends at 200 - 2 = 198, and the next one 24 higher.
  EXPECT_EQ(bottom2->BoundsRect().Bottom, 174);
  EXPECT_EQ(left1->Left(), 2);
  EXPECT_EQ(left2->Left(), 46);
  EXPECT_EQ(right1->BoundsRect().Right, 298);
  // Right panels stack leftwards from 300 - 2 = 298, each 40 + 2 + 2 = 44 further in.
  EXPECT_EQ(right2->BoundsRect().Right, 254);
  // A position set afterwards moves a control within its group.
  top2->SetTop(0);
  // Top 0 lies before the other panel's 2, so the two swap places, and alignment then moves this
  // one to its margin at 2.
  EXPECT_EQ(top2->Top(), 2);
  EXPECT_EQ(top1->Top(), 26);
}

// ---------------------------------------------------------------- modal

struct ModalCase {
  // Given to the button and also expected back from ShowModal.
  TModalResult result;
  const char* name;
};

TEST(Forms, ShowModalReturnsTheResultOfTheButtonAndDisablesTheOtherWindows) {
  TForm owner(nullptr);
  owner.SetBounds(10, 10, 300, 200);
  owner.Show();
  const ModalCase cases[] = {{mrOk, "OK"},         {mrCancel, "Cancel"},   {mrClose, "Close"},
                             {mrYes, "Yes"},       {mrNo, "No"},           {mrAbort, "Abort"},
                             {mrRetry, "Retry"},   {mrIgnore, "Ignore"},   {mrAll, "All"},
                             {mrNoToAll, "NoToAll"}, {mrYesToAll, "YesToAll"}, {mrHelp, "Help"}};
  // One dialog shown again and again: a hidden form can become modal anew.
  TForm dialog(&owner);
  dialog.SetBounds(0, 0, 200, 100);
  dialog.SetPosition(TPosition::poOwnerFormCenter);
  auto* button = new TestButton(&dialog);
  button->SetParent(&dialog);
  bool ownerDisabledWhileModal = false;
  // The owner's state has to be sampled inside the click, while the modal loop still runs; once
  // ShowModal has returned the owner is enabled again.
  button->OnClick = [&](TObject*) { ownerDisabledWhileModal = !IsWindowEnabled(owner.Handle()); };
  dialog.OnShow = [&](TObject*) {
    // Clicked once the loop runs.
    PostMessageW(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The messages are posted, not sent, so they wait in the queue until the modal loop fetches
    // them. The point (5, 5) lies inside the button's default 80 x 30, and TestButton::Click then
    // sets the form's modal result, which ends the loop.
    PostMessageW(button->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  };
  for (const ModalCase& c : cases) {
    SCOPED_TRACE(c.name);
    button->ModalResult = c.result;
    // Reset for each case, otherwise a true left by an earlier dialog would hide a failure.
    ownerDisabledWhileModal = false;
    EXPECT_EQ(dialog.ShowModal(), c.result);
    EXPECT_TRUE(ownerDisabledWhileModal);
    EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
    EXPECT_FALSE(dialog.Visible());
    // Centred on its owner form.
    EXPECT_EQ(dialog.Left(), 10 + (300 - 200) / 2);
    EXPECT_EQ(dialog.Top(), 10 + (200 - 100) / 2);
  }
}

TEST(Forms, TheSystemCloseCommandGivesCancelAfterAskingTheForm) {
  TForm dialog(nullptr);
  dialog.SetBounds(0, 0, 200, 100);
  int queries = 0;
  std::vector<TCloseAction> closes;
  // Runs twice: the first close command is refused and posts another, the second is accepted.
  // Posting lets the refused attempt finish before the next begins.
  dialog.OnCloseQuery = [&](TObject*, bool& canClose) {
    ++queries;
    canClose = queries > 1;  // the first attempt is refused
    if (!canClose) PostMessageW(dialog.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  };
  // Records the action as the form proposes it and leaves it unchanged. The refused attempt must
  // not get this far, hence the single entry checked below.
  dialog.OnClose = [&](TObject*, TCloseAction& action) { closes.push_back(action); };
  dialog.OnShow = [&](TObject*) { PostMessageW(dialog.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); };
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  EXPECT_EQ(queries, 2);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0], TCloseAction::caHide);
  // A visible form cannot become modal.
  dialog.Show();
  EXPECT_THROW(dialog.ShowModal(), EInvalidOperation);
}

TEST(Forms, EnterAndEscapeGoToTheDefaultAndCancelButtons) {
  // Each key gets a fresh dialog. The focused button is neither Default nor Cancel and carries
  // mrRetry, so a key that clicked it by mistake would give a result that neither case expects.
  for (const auto& [key, expected] : {std::pair<WPARAM, TModalResult>{VK_RETURN, mrOk}, {VK_ESCAPE, mrCancel}}) {
    TForm dialog(nullptr);
    dialog.SetBounds(0, 0, 300, 120);
    auto* ok = new TestButton(&dialog);
    ok->SetParent(&dialog);
    ok->ModalResult = mrOk;
    ok->Default = true;
    auto* cancel = new TestButton(&dialog);
    cancel->SetParent(&dialog);
    cancel->SetLeft(100);
    cancel->ModalResult = mrCancel;
    cancel->Cancel = true;
    auto* other = new TestButton(&dialog);
    other->SetParent(&dialog);
    other->SetLeft(200);
    other->ModalResult = mrRetry;
    other->SetTabOrder(0);  // focused first
    std::vector<std::wstring> keyDowns;
    other->OnKeyDown = [&](TObject*, std::uint16_t& k, TShiftState) { keyDowns.push_back(std::to_wstring(k)); };
    // The key goes to the focused button's window, as real keyboard input would; the form has to
    // offer it to the other buttons from there.
    dialog.OnShow = [&](TObject*) { PostMessageW(other->Handle(), WM_KEYDOWN, key, 1); };
    EXPECT_EQ(dialog.ShowModal(), expected);
    EXPECT_EQ(dialog.ActiveControl(), other);
    // A dialog key taken by a button never reaches the focused control.
    EXPECT_TRUE(keyDowns.empty());
  }
}

TEST(Forms, TabMovesTheFocusInTabOrderAndKeyPreviewSeesKeysFirst) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 120);
  form.SetKeyPreview(true);
  std::vector<TestButton*> buttons;
  for (int i = 0; i < 3; ++i) {
    auto* b = new TestButton(&form);
    b->SetParent(&form);
    b->SetLeft(i * 90);
    buttons.push_back(b);
  }
  // Moving the last button to the front shifts the other two back by one.
  buttons[2]->SetTabOrder(0);  // order: 2, 0, 1
  buttons[1]->SetTabStop(false);
  std::wstring log;
  // The key is passed by reference, so setting it to 0 here keeps it from the button's own
  // handler.
  form.OnKeyPress = [&](TObject*, wchar_t& key) {
    log += L"form:" + std::wstring(1, key) + L" ";
    if (key == L'x') key = 0;  // swallowed
  };
  buttons[2]->OnKeyPress = [&](TObject*, wchar_t& key) { log += L"button:" + std::wstring(1, key) + L" "; };
  form.Show();
  ASSERT_TRUE(PumpUntil([&] { return buttons[2]->Focused(); }));
  PostMessageW(buttons[2]->Handle(), WM_CHAR, L'a', 1);
  PostMessageW(buttons[2]->Handle(), WM_CHAR, L'x', 1);
  // The length tells when to stop waiting, and the exact comparison follows. Had the button seen
  // the x as well, its entry would have been added while the same message was handled, and the log
  // would differ.
  ASSERT_TRUE(PumpUntil([&] { return log.size() >= std::wstring(L"form:a button:a form:x ").size(); }));
  EXPECT_EQ(log, L"form:a button:a form:x ");
  PostMessageW(buttons[2]->Handle(), WM_KEYDOWN, VK_TAB, 1);
  ASSERT_TRUE(PumpUntil([&] { return buttons[0]->Focused(); }));
  // Button 1 is no tab stop: the next Tab wraps around to button 2.
  PostMessageW(buttons[0]->Handle(), WM_KEYDOWN, VK_TAB, 1);
  ASSERT_TRUE(PumpUntil([&] { return buttons[2]->Focused(); }));
  EXPECT_EQ(form.ActiveControl(), buttons[2]);
  buttons[0]->SetEnabled(false);
  // A disabled control refuses the focus with an exception instead of ignoring the call.
  EXPECT_THROW(buttons[0]->SetFocus(), EInvalidOperation);
}

// ---------------------------------------------------------------- frame

TEST(Forms, BorderStyleAndAlphaBlendingChangeWhileShown) {
  TForm form(nullptr);
  form.SetBounds(20, 20, 320, 240);
  auto* fill = new TPanel(&form);
  fill->SetParent(&form);
  fill->SetAlign(TAlign::alClient);
  form.Show();
  const TRect sizeable = form.ClientRect();
  EXPECT_LT(sizeable.Width(), 320);
  EXPECT_NE(GetWindowLongPtrW(form.Handle(), GWL_STYLE) & WS_THICKFRAME, 0);

  form.SetBorderStyle(TFormBorderStyle::bsNone);
  // WS_CAPTION consists of two style bits, so comparing with 0 demands that both are gone along
  // with the sizing frame.
  EXPECT_EQ(GetWindowLongPtrW(form.Handle(), GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
  EXPECT_EQ(form.ClientRect(), Rect(0, 0, 320, 240));
  EXPECT_EQ(fill->BoundsRect(), Rect(0, 0, 320, 240));  // the layout followed the client area
  // The outer bounds stay put when the frame goes; its space passes to the client area. Bounds
  // takes a width and height where Rect takes right and bottom, so this equals Rect(20, 20, 340,
  // 260).
  EXPECT_EQ(form.BoundsRect(), Bounds(20, 20, 320, 240));

  form.SetBorderStyle(TFormBorderStyle::bsSingle);
  const LONG_PTR single = GetWindowLongPtrW(form.Handle(), GWL_STYLE);
  EXPECT_NE(single & WS_CAPTION, 0);
  EXPECT_EQ(single & WS_THICKFRAME, 0);
  EXPECT_EQ(fill->BoundsRect(), form.ClientRect());

  form.SetAlphaBlendValue(200);
  // The value is only stored while blending is off; the window becomes layered with SetAlphaBlend.
  EXPECT_EQ(GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);  // not blending yet
  form.SetAlphaBlend(true);
  ASSERT_NE(GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(form.Handle(), nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 200);
  EXPECT_NE(flags & LWA_ALPHA, 0u);
  // While blending is on, a new value must reach the window at once.
  form.SetAlphaBlendValue(235);
  ASSERT_TRUE(GetLayeredWindowAttributes(form.Handle(), nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 235);
  form.SetAlphaBlend(false);
  EXPECT_EQ(GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
}

TEST(Forms, CustomTitleBarGivesTheCaptionToTheClientAreaAndDragsFromItsHeight) {
  TForm form(nullptr);
  form.SetBounds(30, 30, 400, 300);
  form.GlassFrame()->SetEnabled(true);
  form.GlassFrame()->SetTop(1);
  // With the system height switched off, the 24 set next decides how far down the window can be
  // dragged.
  form.CustomTitleBar()->SetSystemHeight(false);
  form.CustomTitleBar()->SetHeight(24);
  form.Show();
  // Measured with the ordinary caption in place, to compare with after the custom bar has been
  // switched on and off again.
  const int captionedTop = form.ClientOrigin().Y;
  EXPECT_GT(captionedTop, 30);  // below a system caption
  form.CustomTitleBar()->SetEnabled(true);
  EXPECT_EQ(form.ClientOrigin().Y, 30);  // the caption belongs to the client area now
  EXPECT_EQ(form.Height(), 300);
  // The top rows drag the window; below the title bar height is the client.
  const TPoint origin = form.ClientOrigin();
  // WM_NCHITTEST carries screen coordinates, so the client offset is added to the client origin.
  auto hit = [&](int x, int y) {
    return SendMessageW(form.Handle(), WM_NCHITTEST, 0, MAKELPARAM(origin.X + x, origin.Y + y));
  };
  // With a bar 24 high, row 0 belongs to the sizing edge, row 15 lies below that edge but inside
  // the bar, and row 30 is past it.
  EXPECT_EQ(hit(200, 0), HTTOP);
  EXPECT_EQ(hit(200, 15), HTCAPTION);
  EXPECT_EQ(hit(200, 30), HTCLIENT);
  form.CustomTitleBar()->SetEnabled(false);
  EXPECT_EQ(form.ClientOrigin().Y, captionedTop);
}

TEST(Forms, TitleBarPanelClicksWindowButtonsAndLetsTheRestDrag) {
  TForm form(nullptr);
  form.SetBounds(40, 40, 400, 200);
  // Leaves out the minimize and maximize icons, so the bar has a single button to find.
  form.SetBorderIcons({TBorderIcon::biSystemMenu});
  form.SetBorderStyle(TFormBorderStyle::bsSingle);
  form.SetCaption(L"Panel caption");
  auto* bar = new TTitleBarPanel(&form);
  bar->SetParent(&form);
  bar->SetHeight(40);
  form.CustomTitleBar()->SetSystemHeight(false);
  form.CustomTitleBar()->SetHeight(40);
  form.CustomTitleBar()->SetSystemButtons(false);
  form.CustomTitleBar()->SetControl(bar);
  form.CustomTitleBar()->SetEnabled(true);
  bool closed = false;
  form.OnClose = [&](TObject*, TCloseAction&) { closed = true; };
  form.Show();
  EXPECT_EQ(bar->BoundsRect(), Rect(0, 0, form.ClientWidth(), 40));
  // Only a close button: at the right end, 46 wide.
  EXPECT_EQ(bar->ButtonAt(bar->Width() - 10, 20), static_cast<WPARAM>(SC_CLOSE));
  // 60 from the right end is 14 beyond the 46 wide button, and 0 means that no button is there.
  EXPECT_EQ(bar->ButtonAt(bar->Width() - 60, 20), 0u);
  POINT p{100, 20};
  ClientToScreen(bar->Handle(), &p);
  // HTTRANSPARENT makes Windows ask the window underneath in the same thread, here the form, which
  // can then treat the point as its caption.
  EXPECT_EQ(SendMessageW(bar->Handle(), WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTTRANSPARENT);
  PostMessageW(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar->Width() - 10, 20));
  PostMessageW(bar->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(bar->Width() - 10, 20));
  // The click is only queued at this point, so the close has to be waited for.
  EXPECT_TRUE(PumpUntil([&] { return closed; }));
}

TEST(Forms, PositionsCentreOnTheScreenOrTheMainFormAndMinimumSizeHolds) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  form.SetPosition(TPosition::poScreenCenter);
  form.Constraints()->SetMinWidth(250);
  form.Constraints()->SetMinHeight(150);
  form.Show();
  // The position is worked out when the form is shown and replaces the 0, 0 set above.
  EXPECT_EQ(form.Left(), (Screen->Width() - 300) / 2);
  EXPECT_EQ(form.Top(), (Screen->Height() - 200) / 2);
  // Both sizes are below the minimum and must be raised to it, not refused.
  form.SetBounds(form.Left(), form.Top(), 100, 100);
  EXPECT_EQ(form.Width(), 250);
  EXPECT_EQ(form.Height(), 150);
  MINMAXINFO info{};
  // The system asks this before the user drags a frame, so the limits must be reported here as
  // well as applied by SetBounds.
  SendMessageW(form.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 250);
  EXPECT_EQ(info.ptMinTrackSize.y, 150);
}

// ---------------------------------------------------------------- reflection

TEST(Forms, ControlsPublishTheirPropertiesForTranslationAndAssignment) {
  TForm form(nullptr);
  auto* label = new TLabel(&form);
  label->SetName(L"Title");
  label->SetParent(&form);
  // Dotted paths reach the owned sub-objects; setting them lays out again.
  SetPropValue(*label, L"Align", L"alTop");
  SetPropValue(*label, L"AlignWithMargins", true);
  SetPropPath(*label, L"Margins.Top", 12);
  // Nothing else is aligned to the top, so the label's position is just its top margin.
  EXPECT_EQ(label->Top(), 12);
  SetPropPath(*label, L"Font.Height", -30);
  EXPECT_EQ(label->Font()->Height(), -30);
  // Giving the label a font height of its own ends its following of the parent's font.
  EXPECT_FALSE(label->ParentFont());
  EXPECT_EQ(GetPropValue(*label, L"Anchors").AsString(), L"[akLeft,akTop]");

  // The translation walk finds the texts a form shows.
  std::vector<std::wstring> names;
  for (const TPropInfo* p : WritableStringProperties(*label)) names.push_back(p->Name);
  // The whole list is compared, order included, so a new writable string property on the label
  // will fail here.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Caption", L"Hint", L"Name"}));
  names.clear();
  for (const TPropInfo* p : WritableStringProperties(form)) names.push_back(p->Name);
  EXPECT_NE(std::find(names.begin(), names.end(), L"Caption"), names.end());

  // Properties copy by name between different classes.
  auto* panel = new TPanel(&form);
  panel->SetCaption(L"Panel text");
  panel->SetColor(clRed);
  TLabel copy(nullptr);
  // Skip passes over the panel's properties that a label does not have.
  AssignPropertiesByName(*panel, copy, TMissingProperty::Skip);
  EXPECT_EQ(copy.Caption(), L"Panel text");
  EXPECT_EQ(copy.Color(), clRed);
  // Stored defaults are declared where they differ from the base.
  EXPECT_EQ(GetPropInfo(*panel, L"ParentBackground")->Default->AsBoolean(), true);
  EXPECT_EQ(GetPropInfo(*label, L"AutoSize")->Default->AsBoolean(), true);
  EXPECT_EQ(GetPropInfo(form, L"BorderStyle")->Default->AsString(), L"bsSizeable");
}

}  // namespace
