/*
 * Splits a signed rotation into two outputs, of which at most one is above zero.
 */
#include "KYRAGripperRotate.h"

namespace kavrik {
namespace units {
namespace rovalo {

using tyk::core::variant::Variant;

KYRAGripperRotate::KYRAGripperRotate(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void KYRAGripperRotate::step() {
  const float rotate = read(_rotateInput).toFloat();
  // A rotation of -0.5 gives b7 0.5 and b8 0.
  write(_b7Output, Variant(rotate < 0.0f ? -rotate : 0.0f));
  write(_b8Output, Variant(rotate > 0.0f ? rotate : 0.0f));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
