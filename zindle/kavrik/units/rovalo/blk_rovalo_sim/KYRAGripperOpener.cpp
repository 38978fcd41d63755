#include "KYRAGripperOpener.h"

namespace kavrik {
namespace units {
namespace rovalo {

using tyk::core::variant::Variant;

KYRAGripperOpener::KYRAGripperOpener(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void KYRAGripperOpener::step() {
  const bool open = readInput("open").toBool();
  const bool close = readInput("close").toBool();
  writeOutput("rel1", Variant(!open && close));
  writeOutput("rel2", Variant(!open));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
