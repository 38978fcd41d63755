/*
 * Converts between the variants in the block's setting inputs and vectors of exactly sixteen
 * entries. The read functions share one template that either returns the stored vector or builds
 * defaults, so callers can index 0 to 15 without checking the size. A change goes through
 * withEntry, which reads in the same way, replaces one entry and returns a new variant; it writes
 * no input itself, which is left to the caller.
 */
#include "ScopeSettings.h"

#include <limits>

#include "tyk/qt/scope/View.h"

namespace kavrik {
namespace units {
namespace display {
namespace dialog {
namespace scopesettings {

typedef tyk::core::variant::Variant Variant;

namespace {

/// The stored vector when it has the kind and sixteen entries, else sixteen defaults.
template <class T, class Default>
tyk::core::Vector<T> sixteen(const Variant& value, Default defaultOf, bool* repaired) {
  bool ok = false;
  const tyk::core::Vector<T> stored = value.get<tyk::core::Vector<T>>(&ok);
  // A vector of another length is dropped as a whole, not cut or filled up: of three stored
  // entries none is kept.
  if (ok && stored.size() == channelCount) {
    return stored;
  }
  // The flag is set but not cleared here, so one flag can collect the result of several reads; the
  // caller must start it at false.
  if (repaired) {
    *repaired = true;
  }
  tyk::core::Vector<T> defaults(static_cast<unsigned int>(channelCount));
  for (int i = 0; i < channelCount; ++i) {
    defaults[i] = defaultOf(i);
  }
  return defaults;
}

float floatDefault(Setting setting) {
  switch (setting) {
  case XScale:
    return 100.0f;
  case YScale:
    // The same number as the default below but another meaning: the dialog takes a y scale of 0 as
    // the automatic scale.
    return 0.0f;
  default:
    return 0.0f;
  }
}

bool isChannel(int channel) { return channel >= 0 && channel < channelCount; }

/// Whether the number converts to T without leaving T's range (a NaN never does).
template <class T> bool fits(double number) {
  // Converting a number outside T's range is undefined in C++, so this test must come before the
  // cast. For int, 2147483647 passes and 2147483648 does not.
  return number >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
         number <= static_cast<double>(std::numeric_limits<T>::max());
}

} // namespace

const char* inputName(Setting setting) {
  // The names stand in the order of the enumerators, so XScale, with the value 2, finds
  // "channel_xscale". A new setting needs its name at the same position.
  static const char* const names[SettingCount] = {
      "channel_enabled", "channel_trigger", "channel_xscale",         "channel_yscale",
      "channel_color",   "channel_yoffset", "channel_triggerPosition"};
  return setting >= 0 && setting < SettingCount ? names[setting] : "";
}

unsigned int defaultColor(int channel) {
  static const QVector<QColor> colors = tyk::qt::scope::View::defaultColor();
  // A channel outside the view's list gets opaque black, so a list shorter than sixteen is not
  // read past its end.
  return channel >= 0 && channel < colors.size() ? colors[channel].rgba() : 0xFF000000u;
}

tyk::core::Vector<bool> enabled(const Variant& value, bool* repaired) {
  return sixteen<bool>(
      value, [](int) { return true; }, repaired);
}

tyk::core::Vector<int> triggers(const Variant& value, bool* repaired) {
  return sixteen<int>(
      value, [](int) { return 0; }, repaired);
}

tyk::core::Vector<unsigned int> colors(const Variant& value, bool* repaired) {
  return sixteen<unsigned int>(
      value, [](int i) { return defaultColor(i); }, repaired);
}

tyk::core::Vector<float> floats(Setting setting, const Variant& value, bool* repaired) {
  const float fallback = floatDefault(setting);
  return sixteen<float>(
      value, [fallback](int) { return fallback; }, repaired);
}

Variant withEntry(Setting setting, const Variant& value, int channel, double entry) {
  switch (setting) {
  case Enabled: {
    tyk::core::Vector<bool> v = enabled(value);
    if (isChannel(channel)) {
      // No range test is needed: any number other than 0 turns the channel on.
      v[channel] = entry != 0.0;
    }
    return Variant(v);
  }
  case Trigger: {
    tyk::core::Vector<int> v = triggers(value);
    if (isChannel(channel) && fits<int>(entry)) {
      // The cast cuts off a fraction, so 2.9 is stored as 2.
      v[channel] = static_cast<int>(entry);
    }
    return Variant(v);
  }
  case Color: {
    tyk::core::Vector<unsigned int> v = colors(value);
    if (isChannel(channel) && fits<unsigned int>(entry)) {
      v[channel] = static_cast<unsigned int>(entry);
    }
    return Variant(v);
  }
  default: {
    tyk::core::Vector<float> v = floats(setting, value);
    // The second test is true for a NaN alone, which fits refuses but a float can hold. An
    // infinity or 1e39 lies beyond float's range and leaves the entry as it was.
    if (isChannel(channel) && (fits<float>(entry) || entry != entry)) {
      v[channel] = static_cast<float>(entry);
    }
    return Variant(v);
  }
  }
}

} // namespace scopesettings
} // namespace dialog
} // namespace display
} // namespace units
} // namespace kavrik
