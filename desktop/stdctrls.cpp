#include "desktop/stdctrls.h"

namespace desktop {

namespace {

// A canvas over a screen-compatible memory context, for measuring text
// outside painting.
class MeasuringCanvas {
 public:
  MeasuringCanvas() : dc_(CreateCompatibleDC(nullptr)), canvas_(dc_) {}
  ~MeasuringCanvas() {
    canvas_.SetHandle(nullptr);
    DeleteDC(dc_);
  }
  MeasuringCanvas(const MeasuringCanvas&) = delete;
  MeasuringCanvas& operator=(const MeasuringCanvas&) = delete;
  TCanvas& Canvas() { return canvas_; }

 private:
  HDC dc_;
  TCanvas canvas_;
};

}  // namespace

const TClassInfo& TLabel::StaticClassInfo() {
  static const TClassInfo info = DefineClass<TLabel, TGraphicControl>(L"TLabel", [](auto& p) {
    p.template Enum<TAlignment>(L"Alignment", &TLabel::Alignment, &TLabel::SetAlignment,
                                TAlignment::taLeftJustify);
    p.Boolean(L"AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true);
    p.String(L"Caption", &TLabel::Caption, &TLabel::SetCaption, L"");
    p.template Enum<TTextLayout>(L"Layout", &TLabel::Layout, &TLabel::SetLayout, TTextLayout::tlTop);
    p.Boolean(L"ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar, true);
    p.Boolean(L"Transparent", &TLabel::Transparent, &TLabel::SetTransparent, true);
    p.Boolean(L"WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false);
  });
  return info;
}

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 65, 17);
  SetAutoSize(true);
}

void TLabel::SetAlignment(TAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  Invalidate();
}

void TLabel::SetLayout(TTextLayout value) {
  if (value == layout_) return;
  layout_ = value;
  Invalidate();
}

void TLabel::SetWordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  AdjustSize();
  Invalidate();
}

void TLabel::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  if (value) {
    controlStyle_.Exclude(TControlStyleFlag::csOpaque);
  } else {
    controlStyle_.Include(TControlStyleFlag::csOpaque);
  }
  Invalidate();
}

void TLabel::SetShowAccelChar(bool value) {
  if (value == showAccelChar_) return;
  showAccelChar_ = value;
  AdjustSize();
  Invalidate();
}

TTextFormat TLabel::Format() const {
  TTextFormat format{TTextFormats::tfExpandTabs};
  if (wordWrap_) format.Include(TTextFormats::tfWordBreak);
  if (!showAccelChar_) format.Include(TTextFormats::tfNoPrefix);
  switch (alignment_) {
    case TAlignment::taLeftJustify: format.Include(TTextFormats::tfLeft); break;
    case TAlignment::taRightJustify: format.Include(TTextFormats::tfRight); break;
    case TAlignment::taCenter: format.Include(TTextFormats::tfCenter); break;
  }
  return format;
}

TRect TLabel::MeasureText(TCanvas& canvas, int width) const {
  canvas.Font()->Assign(Font());
  // An empty caption still takes a line's height.
  const std::wstring text = Caption().empty() ? std::wstring(L" ") : Caption();
  TRect r{0, 0, wordWrap_ ? std::max(width, 1) : 0x3FFF, 0};
  TTextFormat format = Format();
  format.Include(TTextFormats::tfCalcRect);
  canvas.TextRect(r, text, format);
  return r;
}

bool TLabel::CanAutoSize(int& width, int& height) {
  MeasuringCanvas measuring;
  const TRect r = MeasureText(measuring.Canvas(), Width());
  if (!wordWrap_) width = r.Width();
  height = r.Height();
  // A right-aligned label grows to the left, keeping its right edge.
  if (alignment_ == TAlignment::taRightJustify && !wordWrap_ && Align() == TAlign::alNone) {
    const int right = Left() + Width();
    SetBounds(right - width, Top(), width, height);
  }
  return true;
}

TRect TLabel::TextBounds() {
  MeasuringCanvas measuring;
  TRect measured = MeasureText(measuring.Canvas(), Width());
  const int height = measured.Height();
  int top = 0;
  if (layout_ == TTextLayout::tlCenter) top = (Height() - height) / 2;
  if (layout_ == TTextLayout::tlBottom) top = Height() - height;
  return {0, top, Width(), top + height};
}

void TLabel::Paint() {
  TCanvas& canvas = *Canvas();
  if (!transparent_) {
    canvas.Brush()->SetColor(Color());
    canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    canvas.FillRect(ClientRect());
  }
  canvas.Brush()->SetStyle(TBrushStyle::bsClear);
  if (!Enabled()) canvas.Font()->SetColor(clGrayText);
  TRect r = ClientRect();
  if (layout_ != TTextLayout::tlTop) {
    TRect measured = MeasureText(canvas, Width());
    canvas.Font()->Assign(Font());
    if (!Enabled()) canvas.Font()->SetColor(clGrayText);
    const int height = measured.Height();
    if (layout_ == TTextLayout::tlCenter) r.Top = (Height() - height) / 2;
    if (layout_ == TTextLayout::tlBottom) r.Top = Height() - height;
    r.Bottom = r.Top + height;
  }
  canvas.TextRect(r, Caption(), Format());
}

}  // namespace desktop
