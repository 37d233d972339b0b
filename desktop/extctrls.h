#pragma once
// Panels, paint boxes, images and timers.
//
// Windows only.

#include <memory>

#include "desktop/controls.h"

namespace desktop {

// A windowed container with an optional caption (centred by default) and
// bevels. With ParentBackground (the default) it shows its parent's background
// instead of filling its Color.
class TPanel : public TCustomControl {
  DESKTOP_PERSISTENT(TPanel)

 public:
  explicit TPanel(TComponent* owner);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TVerticalAlignment VerticalAlignment() const { return verticalAlignment_; }
  void SetVerticalAlignment(TVerticalAlignment value);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut value);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut value);
  TBevelKind BevelKind() const { return bevelKind_; }
  void SetBevelKind(TBevelKind value);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int value);
  bool ShowCaption() const { return showCaption_; }
  void SetShowCaption(bool value);

  TRect AlignRect() const override;

 protected:
  void Paint() override;
  // The client area less the bevels.
  TRect InnerRect() const;

 private:
  TAlignment alignment_ = TAlignment::taCenter;
  TVerticalAlignment verticalAlignment_ = TVerticalAlignment::taVerticalCenter;
  TBevelCut bevelInner_ = TBevelCut::bvNone;
  TBevelCut bevelOuter_ = TBevelCut::bvRaised;
  TBevelKind bevelKind_ = TBevelKind::bkNone;
  int bevelWidth_ = 1;
  bool showCaption_ = true;
};

// A graphic control whose owner paints it in OnPaint. The canvas's clip
// rectangle tells which part needs painting.
class TPaintBox : public TGraphicControl {
  DESKTOP_PERSISTENT(TPaintBox)

 public:
  explicit TPaintBox(TComponent* owner);

  TNotifyEvent OnPaint;

 protected:
  void Paint() override;
};

// Calls OnTimer every Interval milliseconds while Enabled, on the
// user-interface thread. Enabling it again, or changing the interval, starts a
// new interval. An exception from OnTimer goes to Application's error
// handling; the timer keeps running.
class TTimer : public TComponent {
  DESKTOP_PERSISTENT(TTimer)

 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  int Interval() const { return interval_; }
  void SetInterval(int value);

  TNotifyEvent OnTimer;

  // Runs one tick now (what the system timer calls).
  virtual void Timer();

 protected:
  void Loaded() override;

 private:
  void UpdateTimer();

  bool enabled_ = true;
  int interval_ = 1000;
  bool running_ = false;
};

}  // namespace desktop
