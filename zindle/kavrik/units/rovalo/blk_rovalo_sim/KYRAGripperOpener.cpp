/*
 * Derives two valve signals from the open and close commands, with open taking priority.
 */
#include "KYRAGripperOpener.h"

namespace kavrik {
namespace units {
namespace rovalo {

using tyk::core::variant::Variant;

KYRAGripperOpener::KYRAGripperOpener(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void KYRAGripperOpener::step() {
  const bool open = read(_openInput).toBool();
  const bool close = read(_closeInput).toBool();
  // Close alone makes both true; neither command leaves only rel2 true.
  write(_rel1Output, Variant(!open && close));
  write(_rel2Output, Variant(!open));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
