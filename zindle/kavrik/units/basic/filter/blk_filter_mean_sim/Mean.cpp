#include "Mean.h"

#include <algorithm>

namespace kavrik {
namespace units {
namespace basic {
namespace filter {

using tyk::core::variant::Variant;

Mean::Mean(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE),
      _buffer(static_cast<unsigned int>(std::max(readInput("n").toInt(), 1)), 0.0f) {}

void Mean::step() {
  const float x = readInput("x").toFloat();
  const int n = readInput("n").toInt();
  _buffer.resize(std::max(n, 1));
  _buffer.add(x);
  writeOutput("y", Variant(_buffer.mean()));
}

} // namespace filter
} // namespace basic
} // namespace units
} // namespace kavrik
