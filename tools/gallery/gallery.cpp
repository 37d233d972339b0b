// The desktop library's gallery: one window showing each control and each
// drawing operation of the canvas, to look at (./dev shot --window
// "Desktop gallery" gallery.exe) and to try by hand.

#include <windows.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "desktop/application.h"
#include "desktop/dialogs.h"
#include "desktop/extctrls.h"
#include "desktop/forms.h"
#include "desktop/stdctrls.h"

using namespace desktop;

namespace {

const TColor kBackground = RGBColor(243, 243, 243);
const TColor kCard = clWhite;
const TColor kBorder = RGBColor(224, 224, 224);
const TColor kAccent = RGBColor(0, 103, 192);
const TColor kText = RGBColor(28, 28, 28);
const TColor kSubtle = RGBColor(110, 110, 110);
const TColor kTitleBar = RGBColor(32, 32, 32);

std::wstring AssetPath(const std::wstring& name) {
  const std::wstring exe = Application->ExeName();
  return exe.substr(0, exe.find_last_of(L"\\/") + 1) + L"Assets\\" + name;
}

void StyleFont(TFont* font, int height, TColor color, bool bold = false) {
  font->SetName(bold ? L"Segoe UI Semibold" : L"Segoe UI");
  font->SetHeight(height);
  font->SetColor(color);
  font->SetStyle(bold ? TFontStyles{TFontStyle::fsBold} : TFontStyles{});
}

// A white card with a thin border and a title; its children lie below the
// title.
class TCard : public TPanel {
 public:
  TCard(TComponent* owner, TWinControl* parent, const std::wstring& title, TAlign align, int size)
      : TPanel(owner), title_(title) {
    SetParent(parent);
    SetBevelOuter(TBevelCut::bvNone);
    SetParentBackground(false);
    SetColor(kCard);
    SetShowCaption(false);
    SetAlignWithMargins(true);
    Margins()->SetBounds(6, 6, 6, 6);
    Padding()->SetBounds(16, 42, 16, 14);
    if (align == TAlign::alLeft) SetWidth(size);
    if (align == TAlign::alTop) SetHeight(size);
    SetAlign(align);
  }

 protected:
  void Paint() override {
    TCanvas& c = *Canvas();
    c.Pen()->SetColor(kBorder);
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    c.Rectangle(ClientRect());
    StyleFont(c.Font(), -15, kText, true);
    c.TextOut(16, 12, title_);
  }

 private:
  std::wstring title_;
};

// A flat push button: filled with the accent colour (or white with a border
// for a secondary one), lighter under the pointer, darker while pressed.
class TGalleryButton : public TCustomControl {
 public:
  TGalleryButton(TComponent* owner, TWinControl* parent, const std::wstring& caption, int x, int y, int width,
                 bool primary = true)
      : TCustomControl(owner), primary_(primary) {
    SetParent(parent);
    SetBounds(x, y, width, 32);
    SetCaption(caption);
    SetTabStop(true);
    SetCursor(crHandPoint);
    StyleFont(Font(), -14, primary ? clWhite : kText);
  }
  TModalResult ModalResult = mrNone;
  bool Default = false;
  bool Cancel = false;

  void Click() override {
    // The click may open a modal window before the release arrives: the
    // button looks released from here on.
    down_ = false;
    Repaint();
    TCustomControl::Click();
    if (ModalResult != mrNone) {
      if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(ModalResult);
    }
  }
  bool DialogKey(std::uint16_t key, TShiftState shift) override {
    if (shift.Empty() && CanFocus() && ((key == VK_RETURN && Default) || (key == VK_ESCAPE && Cancel))) {
      Click();
      return true;
    }
    return false;
  }

 protected:
  void MouseEnter() override {
    hover_ = true;
    Invalidate();
    TCustomControl::MouseEnter();
  }
  void MouseLeave() override {
    hover_ = false;
    Invalidate();
    TCustomControl::MouseLeave();
  }
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
    down_ = true;
    if (CanFocus()) SetFocus();
    Invalidate();
    TCustomControl::MouseDown(button, shift, x, y);
  }
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
    down_ = false;
    Invalidate();
    TCustomControl::MouseUp(button, shift, x, y);
  }
  void DoEnter() override {
    Invalidate();
    TCustomControl::DoEnter();
  }
  void DoExit() override {
    Invalidate();
    TCustomControl::DoExit();
  }
  void Paint() override {
    TCanvas& c = *Canvas();
    const TRect r = ClientRect();
    c.Brush()->SetColor(Parent() != nullptr ? Parent()->Color() : kCard);
    c.FillRect(r);
    TColor fill = primary_ ? kAccent : clWhite;
    if (primary_) {
      if (down_) fill = RGBColor(0, 84, 153);
      else if (hover_) fill = RGBColor(26, 128, 220);
    } else {
      if (down_) fill = RGBColor(230, 230, 230);
      else if (hover_) fill = RGBColor(246, 246, 246);
    }
    c.Brush()->SetColor(fill);
    c.Pen()->SetColor(primary_ ? fill : RGBColor(200, 200, 200));
    c.RoundRect(r, 8, 8);
    if (Focused()) {
      c.Brush()->SetStyle(TBrushStyle::bsClear);
      c.Pen()->SetColor(primary_ ? clWhite : kAccent);
      c.RoundRect(Rect(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2), 6, 6);
    }
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    TRect text = r;
    c.TextRect(text, Caption(),
               TTextFormat{TTextFormats::tfCenter, TTextFormats::tfVerticalCenter, TTextFormats::tfSingleLine});
  }

 private:
  bool primary_;
  bool hover_ = false;
  bool down_ = false;
};

TLabel* MakeLabel(TComponent* owner, TWinControl* parent, const std::wstring& text, int x, int y,
                  TColor color = kText, int height = -14) {
  auto* label = new TLabel(owner);
  label->SetParent(parent);
  StyleFont(label->Font(), height, color);
  label->SetLeft(x);
  label->SetTop(y);
  label->SetCaption(text);
  return label;
}

// A small dialog shown modally from the gallery.
class TQuestionDialog : public TForm {
 public:
  explicit TQuestionDialog(TComponent* owner) : TForm(owner) {
    SetCaption(L"A modal dialog");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetPosition(TPosition::poMainFormCenter);
    SetClientSize(360, 150);
    SetColor(kCard);
    StyleFont(Font(), -14, kText);
    auto* question = MakeLabel(this, this, L"Keep the changes made in the gallery?", 20, 20);
    question->SetWordWrap(true);
    auto* hint = MakeLabel(this, this, L"Enter answers Yes, Esc answers Cancel.", 20, 48, kSubtle, -12);
    (void)hint;
    auto* yes = new TGalleryButton(this, this, L"Yes", 20, 100, 96);
    yes->ModalResult = mrYes;
    yes->Default = true;
    auto* no = new TGalleryButton(this, this, L"No", 126, 100, 96, false);
    no->ModalResult = mrNo;
    auto* cancel = new TGalleryButton(this, this, L"Cancel", 244, 100, 96, false);
    cancel->ModalResult = mrCancel;
    cancel->Cancel = true;
    for (auto* b : {yes, no, cancel}) b->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akBottom});
  }
};

std::wstring ModalResultName(TModalResult r) {
  switch (r) {
    case mrOk: return L"OK";
    case mrCancel: return L"Cancel";
    case mrYes: return L"Yes";
    case mrNo: return L"No";
    case mrClose: return L"Close";
    default: return std::to_wstring(r);
  }
}

class TGalleryForm : public TForm {
 public:
  explicit TGalleryForm(TComponent* owner) : TForm(owner) {
    SetCaption(L"Desktop gallery");
    SetClientSize(1140, 800);
    SetPosition(TPosition::poScreenCenter);
    SetColor(kBackground);
    SetKeyPreview(true);
    SetShowHint(true);
    // A layered window, fully opaque until the alpha button is pressed. (Wine
    // without a window manager also shows a layered window whole, custom
    // title bar included, where it would leave room for a manager's frame.)
    SetAlphaBlend(true);
    SetAlphaBlendValue(255);
    Constraints()->SetMinWidth(900);
    Constraints()->SetMinHeight(640);
    StyleFont(Font(), -14, kText);
    BuildTitleBar();

    auto* body = new TPanel(this);
    body->SetParent(this);
    body->SetBevelOuter(TBevelCut::bvNone);
    body->SetShowCaption(false);
    body->Padding()->SetBounds(8, 8, 8, 8);
    body->SetAlign(TAlign::alClient);

    auto* row1 = Row(body, 232);
    BuildLabels(new TCard(this, row1, L"Labels", TAlign::alLeft, 340));
    BuildPanels(new TCard(this, row1, L"Panels and alignment", TAlign::alLeft, 340));
    BuildImages(new TCard(this, row1, L"Images", TAlign::alClient, 0));

    auto* row2 = Row(body, 292);
    BuildCanvas(new TCard(this, row2, L"Canvas drawing", TAlign::alLeft, 590));
    BuildText(new TCard(this, row2, L"Text layout", TAlign::alClient, 0));

    auto* row3 = new TPanel(this);
    row3->SetParent(body);
    row3->SetBevelOuter(TBevelCut::bvNone);
    row3->SetShowCaption(false);
    row3->SetAlign(TAlign::alClient);
    BuildTimers(new TCard(this, row3, L"Timers", TAlign::alLeft, 340));
    BuildForms(new TCard(this, row3, L"Forms, dialogs and cursors", TAlign::alClient, 0));

    OnKeyPress = [this](TObject*, wchar_t& key) {
      if (key == 27) Close();
    };
  }

 private:
  TPanel* Row(TWinControl* parent, int height) {
    auto* row = new TPanel(this);
    row->SetParent(parent);
    row->SetBevelOuter(TBevelCut::bvNone);
    row->SetShowCaption(false);
    row->SetHeight(height);
    row->SetAlign(TAlign::alTop);
    return row;
  }

  void BuildTitleBar() {
    auto* bar = new TTitleBarPanel(this);
    bar->SetParent(this);
    bar->SetHeight(36);
    bar->SetFont(Font());
    TCustomTitleBar* t = CustomTitleBar();
    t->SetSystemHeight(false);
    t->SetHeight(36);
    t->SetSystemButtons(false);
    t->SetSystemColors(false);
    t->BackgroundColor = kTitleBar;
    t->InactiveBackgroundColor = kTitleBar;
    t->ForegroundColor = clWhite;
    t->InactiveForegroundColor = RGBColor(170, 170, 170);
    t->ButtonBackgroundColor = kTitleBar;
    t->ButtonInactiveBackgroundColor = kTitleBar;
    t->ButtonForegroundColor = clWhite;
    t->ButtonInactiveForegroundColor = RGBColor(170, 170, 170);
    t->ButtonHoverBackgroundColor = RGBColor(60, 60, 60);
    t->ButtonHoverForegroundColor = clWhite;
    t->ButtonPressedBackgroundColor = RGBColor(80, 80, 80);
    t->ButtonPressedForegroundColor = clWhite;
    t->SetControl(bar);
    GlassFrame()->SetEnabled(true);
    GlassFrame()->SetTop(1);
    t->SetEnabled(true);
  }

  void BuildLabels(TCard* card) {
    MakeLabel(this, card, L"A label sizes itself to its text.", 16, 42);
    auto* right = MakeLabel(this, card, L"Right-aligned, it grows to the left.", 0, 68, kSubtle);
    right->SetAlignment(TAlignment::taRightJustify);
    right->SetLeft(340 - 16 - right->Width());
    auto* wrapped = MakeLabel(this, card,
                              L"With word wrap a label keeps its width and takes as many lines as its text needs.",
                              16, 94);
    wrapped->SetWordWrap(true);
    wrapped->SetAutoSize(false);
    wrapped->SetBounds(16, 94, 190, 60);
    wrapped->SetAutoSize(true);

    auto* box = new TPanel(this);
    box->SetParent(card);
    box->SetBounds(218, 96, 106, 56);
    box->SetBevelOuter(TBevelCut::bvNone);
    box->SetParentBackground(false);
    box->SetColor(RGBColor(232, 240, 250));
    box->SetShowCaption(false);
    auto* centred = MakeLabel(this, box, L"Centred both ways", 0, 0, kAccent);
    centred->SetAutoSize(false);
    centred->SetWordWrap(true);
    centred->SetAlign(TAlign::alClient);
    centred->SetAlignment(TAlignment::taCenter);
    centred->SetLayout(TTextLayout::tlCenter);

    auto* glyphs = MakeLabel(this, card, L"\u2714 \u2718 \u2605 \u263A \u2191", 16, 166, kAccent, -22);
    (void)glyphs;
    MakeLabel(this, card, L"glyph captions", 130, 174, kSubtle, -12);
  }

  void BuildPanels(TCard* card) {
    auto* frame = new TPanel(this);
    frame->SetParent(card);
    frame->SetBevelOuter(TBevelCut::bvLowered);
    frame->SetShowCaption(false);
    frame->SetParentBackground(false);
    frame->SetColor(RGBColor(240, 240, 240));
    frame->Padding()->SetBounds(4, 4, 4, 4);
    frame->SetAlign(TAlign::alClient);
    struct Part {
      const wchar_t* caption;
      TAlign align;
      int size;
      TColor color;
    };
    const Part parts[] = {{L"Top", TAlign::alTop, 30, RGBColor(191, 219, 254)},
                          {L"Bottom", TAlign::alBottom, 30, RGBColor(187, 247, 208)},
                          {L"Left", TAlign::alLeft, 62, RGBColor(254, 215, 170)},
                          {L"Right", TAlign::alRight, 62, RGBColor(233, 213, 255)},
                          {L"Client", TAlign::alClient, 0, RGBColor(254, 240, 138)}};
    for (const Part& p : parts) {
      auto* panel = new TPanel(this);
      panel->SetParent(frame);
      panel->SetBevelOuter(TBevelCut::bvNone);
      panel->SetParentBackground(false);
      panel->SetColor(p.color);
      panel->SetCaption(p.caption);
      StyleFont(panel->Font(), -13, kText);
      panel->SetAlignWithMargins(true);
      panel->Margins()->SetBounds(2, 2, 2, 2);
      if (p.align == TAlign::alTop || p.align == TAlign::alBottom) panel->SetHeight(p.size);
      if (p.align == TAlign::alLeft || p.align == TAlign::alRight) panel->SetWidth(p.size);
      panel->SetAlign(p.align);
    }
  }

  void BuildImages(TCard* card) {
    struct Shown {
      const wchar_t* file;
      const wchar_t* caption;
      bool dark;
    };
    const Shown shown[] = {{L"background.png", L"stretched, proportional", false},
                           {L"holo_sphere.png", L"PNG with alpha", false},
                           {L"block_white.png", L"alpha over a panel", true}};
    int x = 16;
    for (const Shown& s : shown) {
      TWinControl* host = card;
      int left = x;
      int top = 44;
      if (s.dark) {
        auto* back = new TPanel(this);
        back->SetParent(card);
        back->SetBevelOuter(TBevelCut::bvNone);
        back->SetParentBackground(false);
        back->SetColor(RGBColor(45, 62, 80));
        back->SetShowCaption(false);
        back->SetBounds(x, 44, 120, 120);
        host = back;
        left = 0;
        top = 0;
      }
      auto* image = new TImage(this);
      image->SetParent(host);
      image->SetBounds(left, top, 120, 120);
      image->SetStretch(true);
      image->SetProportional(true);
      image->SetCenter(true);
      image->SetTransparent(true);
      try {
        image->Picture()->LoadFromFile(AssetPath(s.file));
      } catch (const std::exception& e) {
        MakeLabel(this, card, L"(missing)", x + 30, 90, clRed, -12);
      }
      if (!s.dark) {
        auto* frame = new TPaintBox(this);
        frame->SetParent(card);
        frame->SetBounds(x - 1, 43, 122, 122);
        frame->SendToBack();
        frame->OnPaint = [frame](TObject*) {
          frame->Canvas()->Brush()->SetColor(RGBColor(248, 248, 248));
          frame->Canvas()->FillRect(frame->ClientRect());
          frame->Canvas()->Brush()->SetColor(kBorder);
          frame->Canvas()->FrameRect(frame->ClientRect());
        };
      }
      MakeLabel(this, card, s.caption, x, 172, kSubtle, -12);
      x += 132;
    }
  }

  void BuildCanvas(TCard* card) {
    auto* box = new TPaintBox(this);
    box->SetParent(card);
    box->SetAlign(TAlign::alClient);
    try {
      piece_.LoadFromFile(AssetPath(L"block_black.png"));
    } catch (const std::exception&) {
    }
    box->OnPaint = [this, box](TObject*) { PaintShapes(*box->Canvas()); };
  }

  void Note(TCanvas& c, int x, int y, const wchar_t* text) {
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    StyleFont(c.Font(), -12, kSubtle);
    c.TextOut(x, y, text);
  }

  void PaintShapes(TCanvas& c) {
    const int cell = 138;
    const int top = 0;
    // Lines: widths and styles.
    for (int i = 0; i < 4; ++i) {
      c.Pen()->SetStyle(TPenStyle::psSolid);
      c.Pen()->SetColor(kAccent);
      c.Pen()->SetWidth(i + 1);
      c.MoveTo(4, top + 8 + i * 14);
      c.LineTo(118, top + 8 + i * 14);
    }
    c.Pen()->SetWidth(1);
    c.Pen()->SetColor(kText);
    c.Pen()->SetStyle(TPenStyle::psDash);
    c.MoveTo(4, top + 66);
    c.LineTo(118, top + 66);
    c.Pen()->SetStyle(TPenStyle::psDot);
    c.MoveTo(4, top + 76);
    c.LineTo(118, top + 76);
    c.Pen()->SetStyle(TPenStyle::psSolid);
    Note(c, 4, top + 86, L"pens: widths, dash, dot");

    // Rectangle and rounded rectangle.
    int x = cell;
    c.Pen()->SetColor(RGBColor(220, 38, 38));
    c.Pen()->SetWidth(2);
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(RGBColor(254, 202, 202));
    c.Rectangle(x + 4, top + 6, x + 60, top + 76);
    c.Pen()->SetColor(RGBColor(22, 163, 74));
    c.Brush()->SetColor(RGBColor(187, 247, 208));
    c.RoundRect(x + 66, top + 6, x + 122, top + 76, 20, 20);
    Note(c, x + 4, top + 86, L"rectangle, round rect");

    // Ellipse.
    x += cell;
    c.Pen()->SetColor(RGBColor(147, 51, 234));
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(RGBColor(233, 213, 255));
    c.Ellipse(x + 10, top + 6, x + 116, top + 76);
    Note(c, x + 4, top + 86, L"ellipse");

    // Polygon and polyline.
    x += cell;
    std::vector<TPoint> star;
    for (int i = 0; i < 10; ++i) {
      const double angle = -3.14159265358979 / 2 + i * 3.14159265358979 / 5;
      const double radius = i % 2 == 0 ? 36 : 15;
      star.push_back({x + 40 + static_cast<int>(std::lround(radius * std::cos(angle))),
                      top + 42 + static_cast<int>(std::lround(radius * std::sin(angle)))});
    }
    c.Pen()->SetColor(RGBColor(202, 138, 4));
    c.Brush()->SetColor(RGBColor(254, 240, 138));
    c.Polygon(star);
    c.Pen()->SetColor(kAccent);
    c.Pen()->SetWidth(2);
    const std::vector<TPoint> zigzag = {{x + 84, top + 70}, {x + 94, top + 14}, {x + 104, top + 70}, {x + 114, top + 14},
                                        {x + 124, top + 70}};
    c.Polyline(zigzag);
    c.Pen()->SetWidth(1);
    Note(c, x + 4, top + 86, L"polygon, polyline");

    // Second row.
    const int top2 = 118;
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(RGBColor(191, 219, 254));
    c.FillRect(Rect(4, top2 + 6, 60, top2 + 76));
    c.Brush()->SetColor(kAccent);
    c.FrameRect(Rect(66, top2 + 6, 122, top2 + 76));
    c.FrameRect(Rect(72, top2 + 12, 116, top2 + 70));
    Note(c, 4, top2 + 86, L"fill rect, frame rect");

    x = cell;
    for (int py = 0; py < 70; py += 2) {
      for (int px = (py / 2) % 2 * 2; px < 116; px += 4) c.SetPixel(x + 4 + px, top2 + 6 + py, kText);
    }
    Note(c, x + 4, top2 + 86, L"pixels");

    x += cell;
    if (!piece_.Empty()) {
      c.StretchDraw(Rect(x + 4, top2 + 6, x + 64, top2 + 66), &piece_);
      c.StretchDraw(Rect(x + 64, top2 + 6, x + 124, top2 + 66), &piece_, 96);
    }
    Note(c, x + 4, top2 + 86, L"picture, at opacity 96");

    // A copy of the ellipse, stretched.
    x += cell;
    c.CopyRect(Rect(x + 4, top2 + 6, x + 124, top2 + 76), c, Rect(2 * cell + 4, top + 2, 2 * cell + 122, top + 80));
    Note(c, x + 4, top2 + 86, L"copy rect (stretched)");
  }

  void BuildText(TCard* card) {
    auto* box = new TPaintBox(this);
    box->SetParent(card);
    box->SetAlign(TAlign::alClient);
    box->OnPaint = [box](TObject*) {
      TCanvas& c = *box->Canvas();
      const int w = (box->Width() - 12) / 2;
      auto frame = [&](const TRect& r, const wchar_t* caption) {
        c.Brush()->SetStyle(TBrushStyle::bsSolid);
        c.Brush()->SetColor(RGBColor(248, 248, 248));
        c.FillRect(r);
        c.Brush()->SetColor(kBorder);
        c.FrameRect(r);
        c.Brush()->SetStyle(TBrushStyle::bsClear);
        StyleFont(c.Font(), -12, kSubtle);
        c.TextOut(r.Left, r.Bottom + 4, caption);
        StyleFont(c.Font(), -14, kText);
      };
      TRect a = Rect(0, 0, w, 80);
      frame(a, L"word break, centred");
      TRect ta = Rect(a.Left + 6, a.Top + 4, a.Right - 6, a.Bottom - 4);
      c.TextRect(ta, L"Text in a rectangle breaks between words and each line is centred.",
                 TTextFormat{TTextFormats::tfWordBreak, TTextFormats::tfCenter});
      TRect b = Rect(w + 12, 0, 2 * w + 12, 80);
      frame(b, L"single line, vertical centre");
      TRect tb = Rect(b.Left + 6, b.Top, b.Right - 6, b.Bottom);
      c.TextRect(tb, L"In the middle", TTextFormat{TTextFormats::tfSingleLine, TTextFormats::tfVerticalCenter});
      TRect d = Rect(0, 110, w, 150);
      frame(d, L"end ellipsis");
      TRect td = Rect(d.Left + 6, d.Top, d.Right - 6, d.Bottom);
      c.TextRect(td, L"A line far too long for its box ends with an ellipsis",
                 TTextFormat{TTextFormats::tfSingleLine, TTextFormats::tfVerticalCenter, TTextFormats::tfEndEllipsis});
      TRect e = Rect(w + 12, 110, 2 * w + 12, 150);
      frame(e, L"measured (calc rect)");
      TRect measured = Rect(e.Left + 10, e.Top + 8, e.Right - 10, e.Top + 8);
      const std::wstring sample = L"Measured text";
      c.TextRect(measured, sample, TTextFormat{TTextFormats::tfCalcRect, TTextFormats::tfSingleLine});
      c.TextRect(measured, sample, TTextFormat{TTextFormats::tfSingleLine});
      c.Brush()->SetColor(kAccent);
      c.FrameRect(Rect(measured.Left - 2, measured.Top - 1, measured.Right + 2, measured.Bottom + 1));
      const TSize extent = c.TextExtent(sample);
      c.Brush()->SetStyle(TBrushStyle::bsClear);
      StyleFont(c.Font(), -12, kSubtle);
      c.TextOut(measured.Right + 10, measured.Top + 2,
                std::to_wstring(extent.cx) + L" \u00D7 " + std::to_wstring(extent.cy) + L" px");
    };
  }

  void BuildTimers(TCard* card) {
    ticksLabel_ = MakeLabel(this, card, L"Ticks: 0", 16, 44);
    StyleFont(ticksLabel_->Font(), -26, kText, true);
    MakeLabel(this, card, L"a 500 ms timer counts", 16, 82, kSubtle, -12);

    auto* bar = new TPaintBox(this);
    bar->SetParent(card);
    bar->SetBounds(16, 112, 306, 14);
    bar->OnPaint = [this, bar](TObject*) {
      TCanvas& c = *bar->Canvas();
      c.Brush()->SetColor(RGBColor(229, 229, 229));
      c.FillRect(bar->ClientRect());
      const int w = bar->Width();
      const int left = (phase_ * 6) % (w + 80) - 80;
      c.Brush()->SetColor(kAccent);
      c.FillRect(Rect(std::max(left, 0), 0, std::min(left + 80, w), bar->Height()));
    };
    MakeLabel(this, card, L"a 40 ms timer moves the bar", 16, 132, kSubtle, -12);

    auto* slow = new TTimer(this);
    slow->SetInterval(500);
    slow->OnTimer = [this](TObject*) { ticksLabel_->SetCaption(L"Ticks: " + std::to_wstring(++ticks_)); };
    auto* fast = new TTimer(this);
    fast->SetInterval(40);
    fast->OnTimer = [this, bar](TObject*) {
      ++phase_;
      bar->Invalidate();
    };
    auto* pause = new TGalleryButton(this, card, L"Pause timers", 16, 160, 140, false);
    pause->OnClick = [slow, fast, pause](TObject*) {
      const bool run = !slow->Enabled();
      slow->SetEnabled(run);
      fast->SetEnabled(run);
      pause->SetCaption(run ? L"Pause timers" : L"Run timers");
    };
  }

  void BuildForms(TCard* card) {
    resultLabel_ = MakeLabel(this, card, L"Nothing done yet.", 16, 132, kSubtle);
    auto* modal = new TGalleryButton(this, card, L"Modal dialog\u2026", 16, 44, 150);
    SetActiveControl(modal);
    modal->SetHint(L"Shows a dialog modally; Enter and Esc answer it");
    modal->OnClick = [this](TObject*) {
      TQuestionDialog dialog(this);
      resultLabel_->SetCaption(L"The dialog answered " + ModalResultName(dialog.ShowModal()) + L".");
    };
    auto* folder = new TGalleryButton(this, card, L"Pick a folder\u2026", 176, 44, 150, false);
    folder->OnClick = [this](TObject*) {
      TFileOpenDialog picker(this);
      picker.SetOptions({TFileDialogOption::fdoPickFolders});
      picker.SetTitle(L"Pick a folder");
      resultLabel_->SetCaption(picker.Execute() ? L"Folder: " + picker.FileName() : L"No folder picked.");
    };
    folder->SetHint(L"The system's folder picker");
    auto* alpha = new TGalleryButton(this, card, L"Alpha blend", 336, 44, 130, false);
    alpha->SetHint(L"Switches the window's translucency while it is shown");
    alpha->OnClick = [this](TObject*) {
      SetAlphaBlendValue(AlphaBlendValue() == 255 ? 215 : 255);
      resultLabel_->SetCaption(AlphaBlendValue() < 255 ? L"The window is translucent (alpha 215)."
                                                       : L"The window is opaque again.");
    };
    auto* error = new TGalleryButton(this, card, L"Raise an error", 476, 44, 140, false);
    error->SetHint(L"An exception from a click handler: the default error box");
    error->OnClick = [](TObject*) {
      throw EInvalidOperation(L"This error came from a click handler; the program goes on");
    };

    MakeLabel(this, card, L"Cursors:", 16, 94, kText);
    struct Chip {
      const wchar_t* caption;
      TCursor cursor;
    };
    const Chip chips[] = {{L"hand point", crHandPoint}, {L"drag", crDrag}, {L"default", crDefault}};
    int x = 86;
    for (const Chip& chip : chips) {
      auto* panel = new TPanel(this);
      panel->SetParent(card);
      panel->SetBevelOuter(TBevelCut::bvNone);
      panel->SetParentBackground(false);
      panel->SetColor(RGBColor(240, 240, 240));
      panel->SetCaption(chip.caption);
      StyleFont(panel->Font(), -12, kText);
      panel->SetBounds(x, 90, 96, 26);
      panel->SetCursor(chip.cursor);
      panel->OnMouseEnter = [panel](TObject*) { panel->SetColor(RGBColor(219, 234, 254)); };
      panel->OnMouseLeave = [panel](TObject*) { panel->SetColor(RGBColor(240, 240, 240)); };
      x += 104;
    }
    MakeLabel(this, card, L"Tab moves the focus between the buttons; Esc closes the gallery.", 16, 160, kSubtle,
              -12);
  }

  TPngImage piece_;
  TLabel* ticksLabel_ = nullptr;
  TLabel* resultLabel_ = nullptr;
  int ticks_ = 0;
  int phase_ = 0;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  Application->Initialize();
  Application->SetMainFormOnTaskBar(true);
  Application->SetTitle(L"Desktop gallery");
  Application->CreateForm<TGalleryForm>();
  return Application->Run();
}
