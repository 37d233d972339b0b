#pragma once
// Labels.
//
// Windows only.

#include "desktop/controls.h"

namespace desktop {

// Text painted by the parent. Transparent (the default) lets whatever lies
// beneath show around the letters. With AutoSize (the default) the label takes
// the size of its text (with WordWrap only its height follows, the width is the
// label's). Layout places the text vertically, Alignment horizontally. With
// ShowAccelChar an '&' underlines the next letter ("&&" is one '&').
class TLabel : public TGraphicControl {
  DESKTOP_PERSISTENT(TLabel)

 public:
  explicit TLabel(TComponent* owner);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool value);

  // The rectangle the text takes inside the label (client coordinates).
  TRect TextBounds();

 protected:
  void Paint() override;
  bool CanAutoSize(int& width, int& height) override;

 private:
  TTextFormat Format() const;
  // Measures the text in the label's font: the rectangle it needs when laid
  // out from (0, 0) within width (word wrap) or unbounded.
  TRect MeasureText(TCanvas& canvas, int width) const;

  TAlignment alignment_ = TAlignment::taLeftJustify;
  TTextLayout layout_ = TTextLayout::tlTop;
  bool wordWrap_ = false;
  bool transparent_ = true;
  bool showAccelChar_ = true;
};

}  // namespace desktop
