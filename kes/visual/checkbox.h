#pragma once
// CCheckBox: the game's check box. A focusable control that paints a box with
// rounded corners, a caption beside it and an indicator (tick, cross, dot or
// bar) that grows over a few timer ticks when the state changes. With
// TrueTransparency only the box is painted over the parent's background, so
// the check box sits on pictures without a frame of its own colour.
//
// Like CButton it paints at once on every change, into an off-screen bitmap
// copied onto its window; the preset's look and the accent colours are taken
// when a setting or the accent colour changes, and painting only reads.
//
// Windows only.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "desktop/bitmap.h"
#include "desktop/controls.h"
#include "desktop/extctrls.h"
#include "desktop/propset.h"
#include "kes/components.h"
#include "kes/visual/checkbox_shapes.h"

namespace kes {

class CCheckBox;

// Base of the check box's sub-objects: plain value holders owned by it. A
// changed value brings the owner's look up to date (a preset or the accent
// colour may override it) without painting.
class CCheckBoxPart : public TMPersistent {
  DESKTOP_PERSISTENT(CCheckBoxPart)

 public:
  using TMPersistent::TMPersistent;

  // Whether a check box's sub-object is saved with a form description: when
  // its owner is a check box. Answering repaints that check box.
  static bool StoredWithCheckBox(const CCheckBoxPart* part);

 protected:
  CCheckBox* CheckBox() const;
  void Changed() override;
};

class CCheckBoxOptions : public CCheckBoxPart {
  DESKTOP_PERSISTENT(CCheckBoxOptions)

 public:
  using CCheckBoxPart::CCheckBoxPart;

  CCheckBoxDrawMode DrawStyle() const { return style_; }
  void SetDrawStyle(CCheckBoxDrawMode v) { Store(style_, v); }
  // Corner radius of the box.
  int Roundness() const { return roundness_; }
  void SetRoundness(int v) { Store(roundness_, v); }
  // Border pen width of the box, and its margin.
  int Width() const { return width_; }
  void SetWidth(int v) { Store(width_, v); }

 private:
  CCheckBoxDrawMode style_ = CCheckBoxDrawMode::cdmFluent;
  int roundness_ = 5;
  int width_ = 3;
};

class CCheckBoxAnimation : public CCheckBoxPart {
  DESKTOP_PERSISTENT(CCheckBoxAnimation)

 public:
  using CCheckBoxPart::CCheckBoxPart;

  bool Enable() const { return enable_; }
  void SetEnable(bool v) { Store(enable_, v); }
  // Timer interval in milliseconds.
  int Interval() const { return interval_; }
  void SetInterval(int v) { Store(interval_, v); }
  // Progress (of 100) added per tick.
  int Step() const { return step_; }
  void SetStep(int v) { Store(step_, v); }

 private:
  bool enable_ = true;
  int interval_ = 1;
  int step_ = 4;
};

// The box fills per state, the checked fill and the indicator colour.
class CCheckBoxColor : public CCheckBoxPart {
  DESKTOP_PERSISTENT(CCheckBoxColor)

 public:
  using CCheckBoxPart::CCheckBoxPart;

  TColor Leave() const { return leave_; }
  void SetLeave(TColor v) { Store(leave_, v); }
  TColor Enter() const { return enter_; }
  void SetEnter(TColor v) { Store(enter_, v); }
  TColor Down() const { return down_; }
  void SetDown(TColor v) { Store(down_, v); }
  TColor Checked() const { return checked_; }
  void SetChecked(TColor v) { Store(checked_, v); }
  TColor CheckIndicator() const { return indicator_; }
  void SetCheckIndicator(TColor v) { Store(indicator_, v); }
  bool AutomaticFontColor() const { return automaticFont_; }
  void SetAutomaticFontColor(bool v) { Store(automaticFont_, v); }
  // An unchecked box shows the background inside.
  bool TransparentCenter() const { return transparentCenter_; }
  void SetTransparentCenter(bool v) { Store(transparentCenter_, v); }

 private:
  TColor leave_ = 0xF7F7F2;    // #F2F7F7
  TColor enter_ = 0xEEEEE9;    // #E9EEEE
  TColor down_ = 0xE5E5E1;     // #E1E5E5
  TColor checked_ = 0xC57517;  // #1775C5
  TColor indicator_ = 0xFFFFFF;
  bool automaticFont_ = true;
  bool transparentCenter_ = true;
};

// The box borders per state.
class CCheckBoxBorderColor : public CCheckBoxPart {
  DESKTOP_PERSISTENT(CCheckBoxBorderColor)

 public:
  using CCheckBoxPart::CCheckBoxPart;

  TColor Leave() const { return leave_; }
  void SetLeave(TColor v) { Store(leave_, v); }
  TColor Enter() const { return enter_; }
  void SetEnter(TColor v) { Store(enter_, v); }
  TColor Down() const { return down_; }
  void SetDown(TColor v) { Store(down_, v); }
  TColor Checked() const { return checked_; }
  void SetChecked(TColor v) { Store(checked_, v); }

 private:
  TColor leave_ = 0x898986;    // #868989
  TColor enter_ = 0x898986;    // #868989
  TColor down_ = 0xBDBDB9;     // #B9BDBD
  TColor checked_ = 0xC57517;  // #1775C5
};

class CCheckBoxSize : public CCheckBoxPart {
  DESKTOP_PERSISTENT(CCheckBoxSize)

 public:
  using CCheckBoxPart::CCheckBoxPart;

  int Horizontal() const { return horizontal_; }
  void SetHorizontal(int v) { Store(horizontal_, v); }
  int Vertical() const { return vertical_; }
  void SetVertical(int v) { Store(vertical_, v); }
  // Turning it on makes both sizes the larger one (each time it is set on).
  bool EnableProportional() const { return proportional_; }
  void SetEnableProportional(bool v);
  // Both sizes the larger one, when proportional.
  void MakeProportional();

 private:
  int horizontal_ = 16;
  int vertical_ = 16;
  bool proportional_ = true;
};

class CCheckBoxPreset : public CCheckBoxPart {
  DESKTOP_PERSISTENT(CCheckBoxPreset)

 public:
  using CCheckBoxPart::CCheckBoxPart;

  TColor Color() const { return color_; }
  void SetColor(TColor v) { Store(color_, v); }
  CCheckBoxPresets Kind() const { return kind_; }
  void SetKind(CCheckBoxPresets v) { Store(kind_, v); }
  // Presets set the state colours from Color.
  bool PenColorAuto() const { return penColorAuto_; }
  void SetPenColorAuto(bool v) { Store(penColorAuto_, v); }

 private:
  TColor color_ = 0xC57517;  // #1775C5
  CCheckBoxPresets kind_ = CCheckBoxPresets::ccpNone;
  bool penColorAuto_ = true;
};

using CCheckBoxChange = std::function<void(desktop::TObject* Sender, TCheckBoxState State)>;

class CCheckBox : public desktop::TCustomControl {
  DESKTOP_PERSISTENT(CCheckBox)

 public:
  explicit CCheckBox(desktop::TComponent* owner);
  ~CCheckBox() override;

  // The caption is the control's Text ("Checkbox" at first).
  // Left: the box on the left of the caption.
  desktop::TAlignment Allignment() const { return alignment_; }
  void SetAllignment(desktop::TAlignment v);
  bool Checked() const { return checked_; }
  // Checks or unchecks without an event or animation.
  void SetChecked(bool v);
  TCheckBoxState State() const { return state_; }
  // Changes the state without animation; fires OnChange.
  void SetState(TCheckBoxState v);
  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool v) { desktop::SetProp(allowGrayed_, v); }
  CAccentColor AccentColor() const { return accent_; }
  void SetAccentColor(CAccentColor v);
  bool TrueTransparency() const { return trueTransparency_; }
  void SetTrueTransparency(bool v);

  CCheckBoxOptions* Options() const { return options_.get(); }
  void SetOptions(const CCheckBoxOptions* v);
  CCheckBoxAnimation* Animation() const { return animation_.get(); }
  void SetAnimation(const CCheckBoxAnimation* v) { animation_->Assign(v); }
  CCheckBoxColor* Colors() const { return colors_.get(); }
  void SetColors(const CCheckBoxColor* v);
  CCheckBoxBorderColor* ColorsBorder() const { return colorsBorder_.get(); }
  void SetColorsBorder(const CCheckBoxBorderColor* v);
  CCheckBoxSize* BoxSize() const { return boxSize_.get(); }
  void SetBoxSize(const CCheckBoxSize* v);
  CCheckBoxPreset* Presets() const { return presets_.get(); }
  void SetPresets(const CCheckBoxPreset* v) { presets_->Assign(v); }

  std::wstring Author() const { return L"Kestrin Software"; }
  std::wstring Site() const { return L"https://kestrin-software.example"; }
  std::wstring Version() const { return L"1.4"; }

  CCheckBoxChange OnChange;

  // ------------------------------------------------------------ behaviour
  // Sets the state (explicit) or moves it one step along the cycle, fires
  // OnChange (unless loading), optionally animates the indicator, paints.
  void ChangeState(bool explicitValue, TCheckBoxState value, bool animate);
  // The state cycle and the ordinary click.
  void Click() override;
  // Invalidates, takes the accent colour, paints, then makes the box
  // proportional when asked to.
  void Invalidate() override;
  void SelfRedraw() { Redraw(); }
  // Brings what the check box derives from its settings up to date: the
  // accent colours and the preset's look. Every change runs it; painting
  // only reads. Does not paint.
  void UpdateLook();
  void UpdateAccentColors();
  void ApplyPreset(CCheckBoxPresets kind);
  void StartCheckAnimation();
  void AnimTick();
  // Paints the control now onto its window.
  void Redraw();

  CCheckBoxState Interaction() const { return interaction_; }
  // Indicator progress, 0..100.
  int Progress() const { return progress_; }
  bool AnimationRunning() const;
  // Where the box is (control coordinates) for the current settings.
  TRect BoxRect();

 protected:
  void Paint() override;
  void MouseDown(desktop::TMouseButton button, desktop::TShiftState shift, int x, int y) override;
  void MouseUp(desktop::TMouseButton button, desktop::TShiftState shift, int x, int y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void KeyPress(wchar_t& key) override;
  void DoEnter() override;
  void DoExit() override;
  void SetBoundsCore(int left, int top, int width, int height, bool fromLayout) override;

 private:
  void SetInteraction(CCheckBoxState v);
  // The box's border and fill for the current state and interaction, before
  // the blend of an animation and a disabled control's gray.
  void BoxColors(TColor& pen, TColor& brush) const;
  // Renders onto target; fromPaint: target already holds the parent's
  // background (a paint message or PaintTo).
  void Render(desktop::TCanvas& target, bool fromPaint);
  TCheckBoxPlacement Placement(desktop::TCanvas& canvas);

  desktop::TAlignment alignment_ = desktop::TAlignment::taLeftJustify;
  bool checked_ = false;
  TCheckBoxState state_ = TCheckBoxState::cbUnchecked;
  bool allowGrayed_ = false;
  CAccentColor accent_ = CAccentColor::AccentAdjust;
  bool trueTransparency_ = true;
  std::unique_ptr<CCheckBoxOptions> options_;
  std::unique_ptr<CCheckBoxAnimation> animation_;
  std::unique_ptr<CCheckBoxColor> colors_;
  std::unique_ptr<CCheckBoxBorderColor> colorsBorder_;
  std::unique_ptr<CCheckBoxSize> boxSize_;
  std::unique_ptr<CCheckBoxPreset> presets_;

  CCheckBoxState interaction_ = CCheckBoxState::csLeave;
  int progress_ = 100;
  // The box's colours when the state last changed with the indicator
  // complete: an animation blends from them.
  TColor previousPen_ = 0;
  TColor previousBrush_;
  std::unique_ptr<desktop::TTimer> timer_;
  // What lay under the control at its last full paint: immediate paints put
  // the box over it without repainting the parent.
  std::unique_ptr<desktop::TBitmap> background_;
  int accentListener_ = 0;
  bool painting_ = false;
  bool updatingLook_ = false;
  bool destroying_ = false;
};

}  // namespace kes
