#include "desktop/extctrls.h"

#include <algorithm>
#include <unordered_set>

#include "desktop/application.h"

namespace desktop {

namespace {

std::unordered_set<const TTimer*>& LiveTimers() {
  static auto* set = new std::unordered_set<const TTimer*>;
  return *set;
}

void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  auto* timer = reinterpret_cast<TTimer*>(id);
  if (LiveTimers().count(timer) == 0) return;
  try {
    timer->Timer();
  } catch (...) {
    Application->HandleException(LiveTimers().count(timer) != 0 ? timer : nullptr);
  }
}

// The raised or lowered edge of a bevel, one pixel wide, drawn width times
// inward; returns the rectangle inside it.
TRect DrawBevel(TCanvas& canvas, TRect r, TBevelCut cut, int width) {
  if (cut == TBevelCut::bvNone) return r;
  for (int i = 0; i < width; ++i) {
    if (cut != TBevelCut::bvSpace) {
      const TColor topLeft = cut == TBevelCut::bvRaised ? clBtnHighlight : clBtnShadow;
      const TColor bottomRight = cut == TBevelCut::bvRaised ? clBtnShadow : clBtnHighlight;
      canvas.Pen()->SetWidth(1);
      canvas.Pen()->SetColor(topLeft);
      canvas.MoveTo(r.Left, r.Bottom - 1);
      canvas.LineTo(r.Left, r.Top);
      canvas.LineTo(r.Right - 1, r.Top);
      canvas.Pen()->SetColor(bottomRight);
      canvas.LineTo(r.Right - 1, r.Bottom - 1);
      canvas.LineTo(r.Left - 1, r.Bottom - 1);
    }
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
  return r;
}

}  // namespace

// ---------------------------------------------------------------- TPanel

const TClassInfo& TPanel::StaticClassInfo() {
  static const TClassInfo info = DefineClass<TPanel, TCustomControl>(L"TPanel", [](auto& p) {
    p.template Enum<TAlignment>(L"Alignment", &TPanel::Alignment, &TPanel::SetAlignment, TAlignment::taCenter);
    p.template Enum<TBevelCut>(L"BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, TBevelCut::bvNone);
    p.template Enum<TBevelKind>(L"BevelKind", &TPanel::BevelKind, &TPanel::SetBevelKind, TBevelKind::bkNone);
    p.template Enum<TBevelCut>(L"BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, TBevelCut::bvRaised);
    p.Integer(L"BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1);
    p.String(L"Caption", &TPanel::Caption, &TPanel::SetCaption, L"");
    p.Boolean(L"ParentBackground", &TPanel::ParentBackground, &TPanel::SetParentBackground, true);
    p.Boolean(L"ParentColor", &TPanel::ParentColor, &TPanel::SetParentColor, false);
    p.Boolean(L"ShowCaption", &TPanel::ShowCaption, &TPanel::SetShowCaption, true);
    p.template Enum<TVerticalAlignment>(L"VerticalAlignment", &TPanel::VerticalAlignment,
                                        &TPanel::SetVerticalAlignment, TVerticalAlignment::taVerticalCenter);
  });
  return info;
}

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
  controlStyle_.Include(TControlStyleFlag::csAcceptsControls);
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
  SetParentBackground(true);
}

void TPanel::SetAlignment(TAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  Invalidate();
}

void TPanel::SetVerticalAlignment(TVerticalAlignment value) {
  if (value == verticalAlignment_) return;
  verticalAlignment_ = value;
  Invalidate();
}

void TPanel::SetBevelInner(TBevelCut value) {
  if (value == bevelInner_) return;
  bevelInner_ = value;
  Realign();
  Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut value) {
  if (value == bevelOuter_) return;
  bevelOuter_ = value;
  Realign();
  Invalidate();
}

void TPanel::SetBevelKind(TBevelKind value) {
  if (value == bevelKind_) return;
  bevelKind_ = value;
  Invalidate();
}

void TPanel::SetBevelWidth(int value) {
  value = std::max(value, 1);
  if (value == bevelWidth_) return;
  bevelWidth_ = value;
  Realign();
  Invalidate();
}

void TPanel::SetShowCaption(bool value) {
  if (value == showCaption_) return;
  showCaption_ = value;
  Invalidate();
}

TRect TPanel::InnerRect() const {
  TRect r = ClientRect();
  int inset = 0;
  if (bevelOuter_ != TBevelCut::bvNone) inset += bevelWidth_;
  if (bevelInner_ != TBevelCut::bvNone) inset += bevelWidth_;
  return {r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset};
}

TRect TPanel::AlignRect() const {
  const TRect inner = InnerRect();
  const TRect pad = Padding()->AsRect();
  return {inner.Left + pad.Left, inner.Top + pad.Top, inner.Right - pad.Right, inner.Bottom - pad.Bottom};
}

void TPanel::Paint() {
  TCanvas& canvas = *Canvas();
  TRect r = DrawBevel(canvas, ClientRect(), bevelOuter_, bevelWidth_);
  r = DrawBevel(canvas, r, bevelInner_, bevelWidth_);
  if (!showCaption_ || Caption().empty()) return;
  TTextFormat format{TTextFormats::tfSingleLine, TTextFormats::tfNoPrefix};
  switch (alignment_) {
    case TAlignment::taLeftJustify: format.Include(TTextFormats::tfLeft); break;
    case TAlignment::taRightJustify: format.Include(TTextFormats::tfRight); break;
    case TAlignment::taCenter: format.Include(TTextFormats::tfCenter); break;
  }
  switch (verticalAlignment_) {
    case TVerticalAlignment::taAlignTop: format.Include(TTextFormats::tfTop); break;
    case TVerticalAlignment::taAlignBottom: format.Include(TTextFormats::tfBottom); break;
    case TVerticalAlignment::taVerticalCenter: format.Include(TTextFormats::tfVerticalCenter); break;
  }
  canvas.Brush()->SetStyle(TBrushStyle::bsClear);
  if (!Enabled()) canvas.Font()->SetColor(clGrayText);
  canvas.TextRect(r, Caption(), format);
}

// ---------------------------------------------------------------- TPaintBox

const TClassInfo& TPaintBox::StaticClassInfo() {
  static const TClassInfo info = DefineClass<TPaintBox, TGraphicControl>(L"TPaintBox", [](auto& p) {
    p.Event(L"OnPaint");
  });
  return info;
}

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 105, 105); }

void TPaintBox::Paint() {
  if (OnPaint) OnPaint(this);
}

// ---------------------------------------------------------------- TImage

const TClassInfo& TImage::StaticClassInfo() {
  static const TClassInfo info = DefineClass<TImage, TGraphicControl>(L"TImage", [](auto& p) {
    p.Boolean(L"Center", &TImage::Center, &TImage::SetCenter, false);
    p.Boolean(L"IncrementalDisplay", &TImage::IncrementalDisplay, &TImage::SetIncrementalDisplay, false);
    p.Object(L"Picture", &TImage::Picture, &TImage::SetPicture);
    p.Boolean(L"Proportional", &TImage::Proportional, &TImage::SetProportional, false);
    p.Boolean(L"Stretch", &TImage::Stretch, &TImage::SetStretch, false);
    p.Boolean(L"Transparent", &TImage::Transparent, &TImage::SetTransparent, false);
  });
  return info;
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(std::make_unique<TPicture>()) {
  picture_->OnChange = [this](TObject* s) { PictureChanged(s); };
  SetBounds(0, 0, 105, 105);
}

void TImage::SetStretch(bool value) {
  if (value == stretch_) return;
  stretch_ = value;
  Invalidate();
}

void TImage::SetProportional(bool value) {
  if (value == proportional_) return;
  proportional_ = value;
  Invalidate();
}

void TImage::SetCenter(bool value) {
  if (value == center_) return;
  center_ = value;
  Invalidate();
}

void TImage::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  PictureChanged(nullptr);
}

void TImage::PictureChanged(TObject*) {
  if (TGraphic* graphic = picture_->Graphic()) {
    if (graphic->Transparent() != transparent_) graphic->SetTransparent(transparent_);
  }
  AdjustSize();
  Invalidate();
}

bool TImage::CanAutoSize(int& width, int& height) {
  if (picture_->Width() <= 0 || picture_->Height() <= 0) return false;
  width = picture_->Width();
  height = picture_->Height();
  return true;
}

TRect TImage::DestRect() const {
  return ImageDestRect({picture_->Width(), picture_->Height()}, {Width(), Height()}, stretch_, proportional_,
                       center_);
}

TCanvas* TImage::Canvas() {
  if (picture_->Graphic() == nullptr) {
    TBitmap* bitmap = picture_->Bitmap();
    bitmap->SetSize(Width(), Height());
    return bitmap->Canvas();
  }
  if (auto* bitmap = dynamic_cast<TBitmap*>(picture_->Graphic())) return bitmap->Canvas();
  throw EInvalidOperation(L"Can only modify an image if it contains a bitmap");
}

void TImage::Paint() {
  TGraphic* graphic = picture_->Graphic();
  if (graphic == nullptr || graphic->Empty()) return;
  ControlCanvas()->StretchDraw(DestRect(), graphic);
}

// ---------------------------------------------------------------- TTimer

const TClassInfo& TTimer::StaticClassInfo() {
  static const TClassInfo info = DefineClass<TTimer, TComponent>(L"TTimer", [](auto& p) {
    p.Boolean(L"Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true);
    p.Integer(L"Interval", &TTimer::Interval, &TTimer::SetInterval, 1000);
    p.Event(L"OnTimer");
  });
  return info;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  LiveTimers().insert(this);
  UpdateTimer();
}

TTimer::~TTimer() {
  enabled_ = false;
  UpdateTimer();
  LiveTimers().erase(this);
}

void TTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  UpdateTimer();
}

void TTimer::SetInterval(int value) {
  if (value == interval_) return;
  interval_ = value;
  UpdateTimer();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  HWND window = Application->UtilityWindow();
  const auto id = reinterpret_cast<UINT_PTR>(this);
  if (running_) {
    KillTimer(window, id);
    running_ = false;
  }
  if (enabled_ && interval_ > 0 && !IsLoading() && !IsDestroying()) {
    if (SetTimer(window, id, static_cast<UINT>(interval_), TimerProc) == 0) {
      throw EOutOfResources(L"Not enough timers available");
    }
    running_ = true;
  }
}

void TTimer::Timer() {
  if (OnTimer) OnTimer(this);
}

}  // namespace desktop
