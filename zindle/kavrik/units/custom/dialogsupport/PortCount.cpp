/*
 * Treats the visible ports as a run from port 1: the count is read by probing the ports in order,
 * and set by writing "visible" on all 20.
 */
#include "PortCount.h"

#include <string>

namespace kavrik {
namespace units {
namespace custom {
namespace dialog {

namespace {

const int portCount = 20;

std::string portName(bool inputs, int n) { return (inputs ? "in" : "out") + std::to_string(n); }

} // namespace

int PortCount::visible(plugin::gui::UnitInterface& unit, bool inputs) {
  int count = 0;
  while (count < portCount) {
    const std::string name = portName(inputs, count + 1);
    const tyk::core::variant::Variant shown = inputs ? unit.getInputProperty(name.c_str(), "visible")
                                                     : unit.getOutputProperty(name.c_str(), "visible");
    // A gap ends the count: with ports 1, 2 and 4 visible the result is 2.
    if (!shown.toBool()) {
      break;
    }
    ++count;
  }
  return count;
}

void PortCount::setVisible(plugin::gui::UnitInterface& unit, bool inputs, int count) {
  for (int n = 1; n <= portCount; ++n) {
    const std::string name = portName(inputs, n);
    // A count of 3 shows ports 1 to 3; 0 or less hides all, above 20 shows all.
    const tyk::core::variant::Variant shown(count >= n);
    if (inputs) {
      unit.setInputProperty(name.c_str(), "visible", shown);
    } else {
      unit.setOutputProperty(name.c_str(), "visible", shown);
    }
  }
}

} // namespace dialog
} // namespace custom
} // namespace units
} // namespace kavrik
