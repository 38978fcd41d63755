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
    throw plugin::simulation::PluginException(
        TYK_MESSAGE("kavrik::units::basic::filter::Mean",
                    "The mean filter's window \"n\" of %1 is above the limit of %2.")
            .arg(n)
            .arg(Mean::MaxWindow));
  }
  return std::max(n, 1);
}

} // namespace

const int Mean::MaxWindow;

Mean::Mean(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE),
      _buffer(static_cast<unsigned int>(windowOf(readInput("n").toInt())), 0.0f) {}

void Mean::step() {
  const float x = read(_x).toFloat();
  _buffer.resize(windowOf(read(_n).toInt()));
  _buffer.add(x);
  write(_y, Variant(_buffer.mean()));
}

} // namespace filter
} // namespace basic
} // namespace units
} // namespace kavrik
