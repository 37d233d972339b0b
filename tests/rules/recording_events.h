#pragma once
// A stand-in for the game window that records what the rules ask of it.

#include <functional>
#include <string>
#include <vector>

#include "game/rules/velora_rules.h"

namespace quarn::testing {

class TRecordingEvents : public IVeloraEvents {
 public:
  // Every call in order: "notify:<text>", "sfx:<name>", "board", "hand",
  // "repaint", "steal:<k>", "slide", "result:<code>:<title>", "close".
  std::vector<std::wstring> Log;

  bool Draw50 = true;
  bool Animations = false;
  // Answer of the result dialog: true for "Joacă dinou".
  bool NewGameAfterResult = true;
  // Runs inside the result dialog, before it is answered.
  std::function<void(std::uint8_t)> OnResult;

  void Notify(const std::wstring& text) override { Log.push_back(L"notify:" + text); }
  void PlaySfx(const std::wstring& name) override { Log.push_back(L"sfx:" + name); }
  void RenderBoard() override { Log.push_back(L"board"); }
  void RenderHand() override { Log.push_back(L"hand"); }
  void RepaintBoardArea() override { Log.push_back(L"repaint"); }
  void SetStealIndex(int slot) override { Log.push_back(L"steal:" + std::to_wstring(slot)); }
  void StartHandSlide() override { Log.push_back(L"slide"); }
  bool ShowResultDialog(std::uint8_t result, const std::wstring& title) override {
    Log.push_back(L"result:" + std::to_wstring(result) + L":" + title);
    if (OnResult) OnResult(result);
    return NewGameAfterResult;
  }
  void CloseMainWindow() override { Log.push_back(L"close"); }
  bool Draw50Enabled() const override { return Draw50; }
  bool AnimationsEnabled() const override { return Animations; }

  void Clear() { Log.clear(); }

  // The entries that start with the prefix, prefix removed, in order.
  std::vector<std::wstring> With(const std::wstring& prefix) const {
    std::vector<std::wstring> out;
    for (const auto& e : Log)
      if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
    return out;
  }
  std::vector<std::wstring> Notes() const { return With(L"notify:"); }
  std::vector<std::wstring> Sounds() const { return With(L"sfx:"); }
  std::vector<std::wstring> Results() const { return With(L"result:"); }
  bool Has(const std::wstring& entry) const {
    for (const auto& e : Log)
      if (e == entry) return true;
    return false;
  }
};

}  // namespace quarn::testing
