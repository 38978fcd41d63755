#include "Mean.h"

#include <algorithm>
#include <string>

#include "plugin/simulation/PluginException.h"

namespace kavrik {
namespace units {
namespace basic {
namespace filter {

using tyk::core::variant::Variant;

namespace {

// The window for "n": at least 1; refused above the limit rather than allocated.
int windowOf(int n) {
  if (n > Mean::MaxWindow) {
    throw plugin::simulation::PluginException(("The mean filter's window \"n\" of " + std::to_string(n) +
                                               " is above the limit of " + std::to_string(Mean::MaxWindow) +
                                               ".")
                                                  .c_str());
  }
  return std::max(n, 1);
}

} // namespace

const int Mean::MaxWindow;

Mean::Mean(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE),
      _buffer(static_cast<unsigned int>(windowOf(readInput("n").toInt())), 0.0f) {}

void Mean::step() {
  const float x = readInput("x").toFloat();
  _buffer.resize(windowOf(readInput("n").toInt()));
  _buffer.add(x);
  writeOutput("y", Variant(_buffer.mean()));
}

} // namespace filter
} // namespace basic
} // namespace units
} // namespace kavrik
