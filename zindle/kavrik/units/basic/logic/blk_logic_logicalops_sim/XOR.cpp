#include "XOR.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

XOR::XOR(plugin::simulation::UnitDelegate& delegate) : LogicGate(delegate) {}

void XOR::step() {
  const bool first = readGateInput(1);
  const bool second = readGateInput(2);
  writeQ(first != second);
}

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
