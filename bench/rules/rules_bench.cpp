// Plays random games through the rule operations, the way the window's
// pointer handling calls them, and reports how many games and operations the
// rules get through per second. Every call of BeginPlaceFromHand, BeginMove,
// DropPiece, RemovePiece and CancelHold counts as one operation (the turns'
// inner calls such as EndTurn are part of the operation that triggers them).
//
// Usage: bench_rules [seconds]   (default 2)

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/rules/velora_rules.h"

namespace {

using namespace quarn;

// A window that does nothing but answer the result dialog with a new game.
class TQuietWindow : public IVeloraEvents {
 public:
  long Results[3] = {};
  void Notify(const std::wstring&) override {}
  void PlaySfx(const std::wstring&) override {}
  void RenderBoard() override {}
  void RenderHand() override {}
  void RepaintBoardArea() override {}
  void SetStealIndex(int) override {}
  void StartHandSlide() override {}
  bool ShowResultDialog(std::uint8_t result, const std::wstring&) override {
    if (result < 3) ++Results[result];
    return true;
  }
  void CloseMainWindow() override {}
  bool Draw50Enabled() const override { return true; }
  bool AnimationsEnabled() const override { return false; }
};

struct TRandom {
  std::uint64_t State;
  std::uint64_t Next() {
    std::uint64_t z = (State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
};

constexpr int kOpsPerGameCap = 3000;

// Plays one game to its end (or to the cap); returns the operations made.
long PlayOneGame(TVeloraGame& g, TQuietWindow& window, TRandom& rng) {
  const long resultsBefore = window.Results[0] + window.Results[1] + window.Results[2];
  long ops = 0;
  while (ops < kOpsPerGameCap) {
    const int roll = rng.Below(100);
    switch (g.InteractState) {
      case TInteractState::Idle: {
        const int inHand = g.InHand();
        if (inHand > 0 && roll < 50) {
          g.BeginPlaceFromHand(rng.Below(inHand) + 1);
        } else {
          // A press on one of the own pieces most of the time, else anywhere.
          TPointAddr p = AllPoints()[static_cast<std::size_t>(rng.Below(24))];
          for (int tries = 0; tries < 24 && roll < 85 && !g.OwnsPiece(g.Cell(p)); ++tries)
            p = AllPoints()[static_cast<std::size_t>(rng.Below(24))];
          g.BeginMove(p);
        }
        break;
      }
      case TInteractState::Pressed:
        g.InteractState = roll < 60 ? TInteractState::Selected : TInteractState::Dragging;
        continue;  // the window's own step, not a rule operation
      case TInteractState::Selected:
      case TInteractState::Dragging: {
        TPointAddr target = AllPoints()[static_cast<std::size_t>(rng.Below(24))];
        if (roll < 85 && !g.Targets.empty())
          target = g.Targets[static_cast<std::size_t>(rng.Below(static_cast<int>(g.Targets.size())))];
        if (roll >= 97) {
          g.CancelHold();
        } else if (target == g.SelectedPoint) {
          g.InteractState = TInteractState::Idle;  // put back by the window
          continue;
        } else {
          g.DropPiece(target);
        }
        break;
      }
      case TInteractState::Removing: {
        TPointAddr target = AllPoints()[static_cast<std::size_t>(rng.Below(24))];
        if (roll < 80 && !g.Targets.empty())
          target = g.Targets[static_cast<std::size_t>(rng.Below(static_cast<int>(g.Targets.size())))];
        g.RemovePiece(target);
        break;
      }
    }
    ++ops;
    if (window.Results[0] + window.Results[1] + window.Results[2] != resultsBefore) return ops;
  }
  g.NewGame();  // a game that would not end: the restart button
  return ops;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
  TQuietWindow window;
  TVeloraGame game(window);
  TRandom rng{0xB3AC'0001ull};
  game.NewGame();

  using Clock = std::chrono::steady_clock;
  long games = 0, ops = 0;
  const auto start = Clock::now();
  double elapsed = 0;
  while (elapsed < seconds) {
    for (int i = 0; i < 200; ++i) {
      ops += PlayOneGame(game, window, rng);
      ++games;
    }
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  }
  const long decided = window.Results[0] + window.Results[1] + window.Results[2];
  std::printf("rules: %ld games (%ld draws, %ld won by White, %ld by Black, %ld restarted), %ld operations in %.2f s; "
              "%.0f operations per game\n",
              games, window.Results[0], window.Results[1], window.Results[2], games - decided, ops, elapsed,
              static_cast<double>(ops) / static_cast<double>(games));
  std::printf("rules: %.0f games/s, %.0f operations/s\n", static_cast<double>(games) / elapsed,
              static_cast<double>(ops) / elapsed);
  return 0;
}
