#pragma once
// Panels, paint boxes, images and timers.
//
// Windows only.

#include <memory>

#include "desktop/controls.h"
#include "desktop/picture.h"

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

// A picture shown by a graphic control: at its own size, stretched, scaled
// keeping its proportions and/or centred (see ImageDestRect). With AutoSize the
// control takes the picture's size. Transparent draws the picture with its
// transparency (key colour or alpha) over what lies beneath.
class TImage : public TGraphicControl {
  DESKTOP_PERSISTENT(TImage)

 public:
  explicit TImage(TComponent* owner);

  TPicture* Picture() const { return picture_.get(); }
  void SetPicture(TPicture* picture) { picture_->Assign(picture); }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value);
  bool Proportional() const { return proportional_; }
  void SetProportional(bool value);
  bool Center() const { return center_; }
  void SetCenter(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  bool IncrementalDisplay() const { return incrementalDisplay_; }
  void SetIncrementalDisplay(bool value) { incrementalDisplay_ = value; }

  // Where the picture is drawn (client coordinates).
  TRect DestRect() const;
  // The picture's bitmap canvas, for drawing into the picture: an empty
  // picture gets a bitmap of the control's size; EInvalidOperation when the
  // picture holds another kind of graphic.
  TCanvas* Canvas();

 protected:
  void Paint() override;
  bool CanAutoSize(int& width, int& height) override;

 private:
  void PictureChanged(TObject*);

  std::unique_ptr<TPicture> picture_;
  bool stretch_ = false;
  bool proportional_ = false;
  bool center_ = false;
  bool transparent_ = false;
  bool incrementalDisplay_ = false;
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
