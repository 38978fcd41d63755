#include "Mux.h"

#include <cstdint>

#include "Channels.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

Mux::Mux(plugin::simulation::UnitDelegate& delegate) : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Mux::step() {
  const std::int32_t select = readInput("select").toInt();
  if (Channels::isChannel(select)) {
    writeOutput("out", readInput(Channels::inputName(select)));
  } else {
    writeOutput("out", Variant(0));
  }
}

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
