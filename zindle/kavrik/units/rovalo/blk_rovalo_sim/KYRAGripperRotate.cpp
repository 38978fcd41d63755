#include "KYRAGripperRotate.h"

namespace kavrik {
namespace units {
namespace rovalo {

using tyk::core::variant::Variant;

KYRAGripperRotate::KYRAGripperRotate(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void KYRAGripperRotate::step() {
  const float rotate = readInput("rotate").toFloat();
  writeOutput("b7", Variant(rotate < 0.0f ? -rotate : 0.0f));
  writeOutput("b8", Variant(rotate > 0.0f ? rotate : 0.0f));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
