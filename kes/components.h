#pragma once
// What the Kes controls share: TMPersistent, the base of every sub-object of
// the controls (colours, pens, options, sizes, presets), the accent colour
// choice CAccentColor, and the accent colour service that reads the system's
// accent colour at most every 30 seconds and derives a variant readable under
// white text.
//
// Portable: the registry and the clock are reached through AccentSource(),
// which the Windows build points at the real registry.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "desktop/persistent.h"
#include "desktop/propset.h"
#include "desktop/types.h"

namespace kes {

using desktop::TColor;

class TMPersistent : public desktop::TPersistent {
  DESKTOP_PERSISTENT(TMPersistent)

 public:
  explicit TMPersistent(desktop::TPersistent* AOwner = nullptr) : owner_(AOwner) {}

  // The object that owns this one (often a control).
  desktop::TPersistent* Owner() const { return owner_; }

  // From another TMPersistent: every readable property of the source except
  // events, in name order, is written into the property of the same name here;
  // properties this class lacks are skipped. Other sources get the ordinary
  // assignment (EConvertError for unknown combinations). When values changed,
  // Changed() runs once, at the end.
  void Assign(const desktop::TPersistent* Source) override;
  // The same without Changed(); returns whether any value changed. For an
  // owner that copies values into its sub-object and reacts itself.
  bool AssignQuietly(const desktop::TPersistent* Source);

 protected:
  // Stores value when it differs and then runs Changed() (during an Assign,
  // once at its end). Returns whether the value changed.
  template <class T, class U>
  bool Store(T& field, U&& value) {
    if (!desktop::SetProp(field, std::forward<U>(value))) return false;
    if (quiet_ > 0) {
      changedQuietly_ = true;
    } else {
      Changed();
    }
    return true;
  }
  // Runs after a stored value changed; sub-objects tell their owner here.
  virtual void Changed() {}

 private:
  desktop::TPersistent* owner_;
  int quiet_ = 0;
  bool changedQuietly_ = false;
};

enum class CAccentColor { None, Accent, AccentAdjust, AccentCustom };
DESKTOP_ENUM(CAccentColor, L"None", L"Accent", L"AccentAdjust", L"AccentCustom")

// The colour of an accent choice; runs the refresh check first.
TColor GetAccentColor(CAccentColor kind);
// Rereads the system accent colour and recomputes the adjusted one.
void RefreshAccentColor();

// The colour of AccentCustom (#1775C5 at start).
extern TColor CustomAccentColor;
// Refresh on every query instead of at most every 30 seconds.
extern bool AccentRefreshForced;
// Called after every refresh, when set.
extern std::function<void()> OnAccentColorRefreshed;

// Controls whose colours follow an accent choice listen here: they are told
// when the accent colours change - a refresh that found other colours than
// before, or AccentColorsChanged() - and take the new colours then, not when
// they paint. AddAccentListener returns the id to remove the listener with.
int AddAccentListener(std::function<void()> listener);
void RemoveAccentListener(int id);
// Tells every listener that the accent colours changed; a program that sets
// CustomAccentColor calls it so that the controls showing it follow.
void AccentColorsChanged();

// Trunc((R/255*Scale + G/255*Scale + B/255*Scale) / 3); with Scale 255 the
// truncated channel mean.
int GetColorBrightness(TColor color, double scale);

// Where the service gets the time and the registry value from.
struct TAccentSource {
  // A monotonic clock in milliseconds.
  std::function<std::int64_t()> NowMilliseconds;
  // The 32-bit "AccentColor" value of the DWM settings as an unsigned bit
  // pattern, or nothing when the key or value is missing.
  std::function<std::optional<std::uint32_t>()> ReadAccentValue;
};
TAccentSource& AccentSource();
// Back to the start state (black accents, no refresh yet, the default custom
// colour); for tests.
void ResetAccentColors();

// The colours of the service, for reference.
constexpr TColor kDefaultAccentColor = 0xD77800;   // #0078D7
constexpr TColor kNoneAccentColor = 0xD47800;      // #0078D4
constexpr TColor kDefaultCustomAccent = 0xC57517;  // #1775C5

}  // namespace kes
