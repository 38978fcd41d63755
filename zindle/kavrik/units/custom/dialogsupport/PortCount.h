#ifndef KAVRIK_UNITS_CUSTOM_DIALOG_PORTCOUNT_H
#define KAVRIK_UNITS_CUSTOM_DIALOG_PORTCOUNT_H

#include "plugin/gui/UnitInterface.h"

namespace kavrik {
namespace units {
namespace custom {
namespace dialog {

/// How many of a script block's 20 inputs ("in1" …) or outputs ("out1" …) are shown: the ports
/// through their property "visible".
class PortCount {
public:
  /// The number of ports from the first on whose "visible" reads true, up to the first that does not.
  static int visible(plugin::gui::UnitInterface& unit, bool inputs);
  /// Shows ports 1 … count and hides the others.
  static void setVisible(plugin::gui::UnitInterface& unit, bool inputs, int count);
};

} // namespace dialog
} // namespace custom
} // namespace units
} // namespace kavrik

#endif
