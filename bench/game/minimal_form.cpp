// The smallest window program on our desktop library that paints with GDI+:
// the application object, one form at the game's design client size and a
// paint box filled through GDI+. The baseline of the game's start to its first
// painted frame: what any program of ours pays before it shows a window.

#include <windows.h>

#include "desktop/application.h"
#include "desktop/extctrls.h"
#include "desktop/forms.h"
#include "desktop/gdiplus.h"

namespace {

class TMinimalForm : public desktop::TForm {
 public:
  explicit TMinimalForm(desktop::TComponent* owner) : desktop::TForm(owner) {
    SetCaption(L"Minimal form");
    SetClientSize(1104, 738);
    auto* box = new desktop::TPaintBox(this);
    box->SetParent(this);
    box->SetAlign(desktop::TAlign::alClient);
    box->OnPaint = [box](desktop::TObject*) {
      desktop::EnsureGdiPlus();
      Gdiplus::Graphics g(box->Canvas()->Handle());
      Gdiplus::SolidBrush brush(Gdiplus::Color(255, 24, 32, 64));
      g.FillRectangle(&brush, 0, 0, box->Width(), box->Height());
    };
  }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  desktop::Application->Initialize();
  desktop::Application->CreateForm<TMinimalForm>();
  return desktop::Application->Run();
}
