// Translating a real form: the walk reaches owned components and the child
// controls of windowed controls.
#include <gtest/gtest.h>

#include <memory>

#include "desktop/extctrls.h"
#include "desktop/forms.h"
#include "desktop/stdctrls.h"
#include "kes/languages/app_localizations.h"
#include "kes/languages/app_localizations/objects.h"

using namespace kes;

namespace {

// Feeds one translation page from memory through a TLanguageManager and checks that
// TranslateComponent replaces [[page@key]] markers in captions and hints. The manager takes
// ownership of the reader, which must be set before the translation runs. The test builds a form,
// a panel it owns and a label linked only by parent, so both routes of the walk are exercised in
// one call.
class Reader : public TLanguageManagerReader {
 public:
  std::optional<std::vector<std::uint8_t>> ReadPage(const std::wstring& PageName, TLanguageISO639) override {
    // Only mainui exists; a marker naming another page finds no page here.
    if (PageName != L"mainui") return std::nullopt;
    return WritePageFile({{L"caption", L"%s Deinstallationsprogramm"}, {L"btn_next", L"Weiter"},
                          {L"remove_settings_data", L"Programmeinstellungen und Daten entfernen"}});
  }
  std::vector<TLanguageISO639> GetLanguages() override { return {ISO_de}; }
};

TEST(TranslateForm, ReachesOwnedComponentsAndChildControls) {
  TLanguageManager manager(ISO_de);
  manager.SetReader(std::make_unique<Reader>());
  auto form = std::make_unique<desktop::TForm>(nullptr);
  form->SetCaption(L"[[mainui@caption]]");
  auto* panel = new desktop::TPanel(form.get());
  panel->SetParent(form.get());
  panel->SetCaption(L"[[mainui@btn_next]]");
  panel->SetHint(L"[[mainui@remove_settings_data]]");
  // A label that the form does not own, reached only as the panel's child.
  auto label = std::make_unique<desktop::TLabel>(nullptr);
  label->SetParent(panel);
  label->SetCaption(L"[[mainui@btn_next]]");

  TranslateComponent(form.get(), &manager, true);
  EXPECT_EQ(form->Caption(), L"%s Deinstallationsprogramm");
  EXPECT_EQ(panel->Caption(), L"Weiter");
  EXPECT_EQ(panel->Hint(), L"Programmeinstellungen und Daten entfernen");
  EXPECT_EQ(label->Caption(), L"Weiter");
  // Locals die in reverse order, so the label goes before the form and its panel. Detaching it
  // first ends the parent link while both ends still exist.
  label->SetParent(nullptr);
}

}  // namespace
