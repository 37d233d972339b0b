#pragma once
// Forms: the top-level windows of a program.
//
// A form is built in C++: its constructor creates the controls and sets their
// properties. It is shown with Show (modeless) or ShowModal, which runs a
// message loop until ModalResult is set (a button with a modal result, Close,
// the system close command, which gives mrCancel) and returns it; while a form
// is modal every other window of the program is disabled. Closing asks
// OnCloseQuery, then OnClose decides what happens (hide by default); closing the
// main form ends the program.
//
// Border style and alpha blending can change while the form is shown. The
// custom title bar lets the client area cover the caption: the form then has no
// system caption, the top GlassFrame.Top pixels stay glass (the frame's shadow
// and top resize edge), CustomTitleBar.Height pixels at the top drag the window,
// and CustomTitleBar.Control (a TTitleBarPanel) draws caption and window
// buttons. A form reports moves and resizes to its controls through
// OnMove-style broadcasts subclasses add.
//
// Windows only.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/controls.h"

namespace desktop {

class TCustomForm;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// The glass part of a form's frame: how far the system frame reaches into the
// client area on each side (SheetOfGlass: the whole window).
class TGlassFrame : public TPersistent {
  DESKTOP_PERSISTENT(TGlassFrame)

 public:
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { Set(enabled_, v); }
  int Left() const { return left_; }
  void SetLeft(int v) { Set(left_, v); }
  int Top() const { return top_; }
  void SetTop(int v) { Set(top_, v); }
  int Right() const { return right_; }
  void SetRight(int v) { Set(right_, v); }
  int Bottom() const { return bottom_; }
  void SetBottom(int v) { Set(bottom_, v); }
  bool SheetOfGlass() const { return sheetOfGlass_; }
  void SetSheetOfGlass(bool v) { Set(sheetOfGlass_, v); }

  void Assign(const TPersistent* source) override;
  TNotifyEvent OnChange;

 private:
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    if (OnChange) OnChange(this);
  }
  bool enabled_ = false;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  bool sheetOfGlass_ = false;
};

// The form's own title bar in place of the system caption.
class TCustomTitleBar : public TPersistent {
  DESKTOP_PERSISTENT(TCustomTitleBar)

 public:
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { Set(enabled_, v); }
  // Height of the dragging area at the top of the client area. With
  // SystemHeight the system's caption height is used instead.
  int Height() const;
  void SetHeight(int v) { Set(height_, v); }
  bool SystemHeight() const { return systemHeight_; }
  void SetSystemHeight(bool v) { Set(systemHeight_, v); }
  // Whether the system draws the window buttons (else the title-bar panel).
  bool SystemButtons() const { return systemButtons_; }
  void SetSystemButtons(bool v) { Set(systemButtons_, v); }
  // Whether the title-bar panel uses the system's caption colours.
  bool SystemColors() const { return systemColors_; }
  void SetSystemColors(bool v) { Set(systemColors_, v); }
  bool ShowCaption() const { return showCaption_; }
  void SetShowCaption(bool v) { Set(showCaption_, v); }
  bool ShowIcon() const { return showIcon_; }
  void SetShowIcon(bool v) { Set(showIcon_, v); }
  // The control drawn as the title bar (usually a TTitleBarPanel).
  TWinControl* Control() const { return control_; }
  void SetControl(TWinControl* control) { Set(control_, control); }

  // Colours used when SystemColors is off.
  TColor BackgroundColor = clWhite;
  TColor ForegroundColor = clBlack;
  TColor InactiveBackgroundColor = clWhite;
  TColor InactiveForegroundColor = clGray;
  TColor ButtonBackgroundColor = clWhite;
  TColor ButtonForegroundColor = clBlack;
  TColor ButtonHoverBackgroundColor = RGBColor(229, 229, 229);
  TColor ButtonHoverForegroundColor = clBlack;
  TColor ButtonPressedBackgroundColor = RGBColor(204, 204, 204);
  TColor ButtonPressedForegroundColor = clBlack;
  TColor ButtonInactiveBackgroundColor = clWhite;
  TColor ButtonInactiveForegroundColor = clGray;

  void Assign(const TPersistent* source) override;
  TNotifyEvent OnChange;

 private:
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    if (OnChange) OnChange(this);
  }
  bool enabled_ = false;
  int height_ = 31;
  bool systemHeight_ = true;
  bool systemButtons_ = true;
  bool systemColors_ = true;
  bool showCaption_ = true;
  bool showIcon_ = true;
  TWinControl* control_ = nullptr;
};

class TCustomForm : public TWinControl {
  DESKTOP_PERSISTENT(TCustomForm)

 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  // Runs OnCreate once; Application->CreateForm calls it after construction,
  // and the first Show does when nobody did. Subclasses that finish setting
  // themselves up once the whole constructor chain has run override it (and
  // call the base).
  virtual void AfterConstruction();

  // ------------------------------------------------------------ showing
  void Show();
  void Hide();
  // Shows the form modally and returns its modal result. EInvalidOperation
  // when the form is already visible or disabled.
  virtual TModalResult ShowModal();
  // Asks to close (see the header comment); a modal form just gets mrCancel.
  void Close();
  // Destroys the form once the current message is handled.
  void Release();
  // OnCloseQuery's answer.
  virtual bool CloseQuery();
  bool Modal() const { return modal_; }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult value) { modalResult_ = value; }
  // Whether this form's window is the active window.
  bool Active() const;
  void BringToFront();

  // ------------------------------------------------------------ settings
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons icons);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  TWindowState WindowState() const;
  void SetWindowState(TWindowState state);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle style);
  bool AlphaBlend() const { return alphaBlend_; }
  void SetAlphaBlend(bool value);
  int AlphaBlendValue() const { return alphaBlendValue_; }
  void SetAlphaBlendValue(int value);
  bool TransparentColor() const { return transparentColor_; }
  void SetTransparentColor(bool value);
  TColor TransparentColorValue() const { return transparentColorValue_; }
  void SetTransparentColorValue(TColor value);
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool value) { keyPreview_ = value; }
  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* control);
  TCustomTitleBar* CustomTitleBar() const { return titleBar_.get(); }
  TGlassFrame* GlassFrame() const { return glassFrame_.get(); }
  TCanvas* Canvas() const { return canvas_.get(); }

  // The form's bounds place its whole window (screen coordinates).
  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;
  bool Showing() const override;
  bool DialogKey(std::uint16_t key, TShiftState shift) override;
  void WndProc(TMessage& message) override;

  // ------------------------------------------------------------ events
  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void PaintWindow(HDC dc) override;
  void VisibleChanged() override;
  void TextChanged() override;
  virtual void DoClose(TCloseAction& action);
  virtual void DoShow();
  virtual void DoHide();
  virtual void Activate();
  virtual void Deactivate();
  // The window frame around a client area of the given size, for the current
  // styles (left/top/right/bottom widths).
  TRect FrameWidths() const;
  void UpdateBoundsFromWindow() override;

 private:
  friend class TWinControl;
  friend class TTitleBarPanel;

  void ApplyStyles();
  void ApplyLayered();
  void ApplyGlassFrame();
  void ApplyPosition();
  void CloseModal();
  void TitleBarChanged(TObject*);
  void FocusFirstControl();
  LRESULT HitTest(LPARAM lParam, LRESULT standard) const;
  HWND OwnerWindow() const;

  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  TBorderIcons borderIcons_{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize};
  TPosition position_ = TPosition::poDesigned;
  TWindowState windowState_ = TWindowState::wsNormal;
  TFormStyle formStyle_ = TFormStyle::fsNormal;
  bool alphaBlend_ = false;
  int alphaBlendValue_ = 255;
  bool transparentColor_ = false;
  TColor transparentColorValue_ = clBlack;
  bool keyPreview_ = false;
  TWinControl* activeControl_ = nullptr;
  std::unique_ptr<TCustomTitleBar> titleBar_;
  std::unique_ptr<TGlassFrame> glassFrame_;
  bool modal_ = false;
  TModalResult modalResult_ = mrNone;
  bool created_ = false;
  bool releasing_ = false;
  TSize lastClientSize_{};
};

class TForm : public TCustomForm {
  DESKTOP_PERSISTENT(TForm)

 public:
  explicit TForm(TComponent* owner);
};

// The caption bar a form shows with its custom title bar: the form's icon and
// caption and, unless the system draws them, the minimise, maximise and close
// buttons in the title bar's colours. Clicks on its empty parts drag the
// window, as on a system caption.
class TTitleBarPanel : public TCustomControl {
  DESKTOP_PERSISTENT(TTitleBarPanel)

 public:
  explicit TTitleBarPanel(TComponent* owner);

  // Which button is at x, y (client coordinates): SC_CLOSE, SC_MAXIMIZE or
  // SC_RESTORE, SC_MINIMIZE, or 0.
  WPARAM ButtonAt(int x, int y) const;
  void WndProc(TMessage& message) override;

 protected:
  // The caption's background and foreground for the form's active state:
  // the title bar's colours, or the system's light ones while it asks for
  // system colours. Subclasses with colours of their own override it.
  virtual void CaptionColors(bool active, TColor& background, TColor& foreground) const;
  void Paint() override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseLeave() override;

 private:
  struct ButtonRect {
    WPARAM command;
    TRect rect;
  };
  std::vector<ButtonRect> Buttons() const;
  TCustomForm* Form() const;

  WPARAM hover_ = 0;
  WPARAM pressed_ = 0;
};

// The screen: its size, the work area, the pointer shape that overrides every
// control's (crDefault: none), the active form.
class TScreen {
 public:
  static TScreen& Instance();

  int Width() const;
  int Height() const;
  TRect DesktopRect() const;
  TRect WorkAreaRect() const;
  // The monitor holding most of the window (its whole area / its work area).
  TRect MonitorRect(HWND window) const;
  TRect MonitorWorkArea(HWND window) const;
  int PixelsPerInch() const;

  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  TCustomForm* ActiveForm() const;

  // The program's forms (every TCustomForm that exists) in the screen's order:
  // top-level forms with a window from the topmost down, as the system stacks
  // them, then the others (no window yet, or placed in a parent) in creation
  // order. A copy: creating or freeing forms later does not change it.
  std::vector<TCustomForm*> Forms() const;
  int FormCount() const { return static_cast<int>(forms_.size()); }
  // Whether form still exists (walkers of a copy check before each call).
  bool HasForm(const TCustomForm* form) const;

 private:
  friend class TCustomForm;
  TScreen() = default;
  void AddForm(TCustomForm* form);
  void RemoveForm(TCustomForm* form);

  TCursor cursor_ = crDefault;
  std::vector<TCustomForm*> forms_;  // creation order
};

inline TScreen* const Screen = &TScreen::Instance();

}  // namespace desktop
