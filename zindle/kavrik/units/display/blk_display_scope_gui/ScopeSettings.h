#ifndef KAVRIK_UNITS_DISPLAY_DIALOG_SCOPESETTINGS_H
#define KAVRIK_UNITS_DISPLAY_DIALOG_SCOPESETTINGS_H

#include "tyk/core/Vector.h"
#include "tyk/core/variant/Variant.h"

namespace kavrik {
namespace units {
namespace display {
namespace dialog {

/// The oscilloscope dialog's seven per-channel settings, each kept in a vector input of sixteen
/// entries so that they are saved with the project.
namespace scopesettings {

constexpr int channelCount = 16;

enum Setting { Enabled, Trigger, XScale, YScale, Color, YOffset, TriggerPosition, SettingCount };

/// The input that keeps the setting ("channel_enabled", "channel_trigger", ...).
const char* inputName(Setting setting);

/// The default colour of a channel as 0xAARRGGBB: the oscilloscope view's default list.
unsigned int defaultColor(int channel);

/// The setting's vector in the value: exactly the stored vector when the value holds one of the
/// setting's kind with sixteen entries; otherwise (another kind, another length, empty) sixteen
/// defaults, and `repaired` (when given) is set true.
tyk::core::Vector<bool> enabled(const tyk::core::variant::Variant& value, bool* repaired = nullptr);
tyk::core::Vector<int> triggers(const tyk::core::variant::Variant& value, bool* repaired = nullptr);
tyk::core::Vector<unsigned int> colors(const tyk::core::variant::Variant& value, bool* repaired = nullptr);
/// The float settings: XScale (default 100), YScale (0: the view's automatic scale; a positive
/// entry is a fixed scale), YOffset and TriggerPosition (0).
tyk::core::Vector<float> floats(Setting setting, const tyk::core::variant::Variant& value,
                                bool* repaired = nullptr);

/// The value read as the setting's sixteen entries (repaired as above), with entry `channel` set
/// to `entry` converted to the setting's element kind. A channel outside 0 to 15, or an entry
/// outside the element kind's range, changes no entry.
tyk::core::variant::Variant withEntry(Setting setting, const tyk::core::variant::Variant& value, int channel,
                                      double entry);

} // namespace scopesettings
} // namespace dialog
} // namespace display
} // namespace units
} // namespace kavrik

#endif
