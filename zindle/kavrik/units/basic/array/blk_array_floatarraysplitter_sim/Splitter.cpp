#include "Splitter.h"

#include "kavrik/units/BoundPorts.h"

namespace kavrik {
namespace units {
namespace basic {
namespace array {

namespace {
const int OUTPUT_COUNT = 10;
const char* const OUTPUT_NAMES[OUTPUT_COUNT] = {"o1", "o2", "o3", "o4", "o5", "o6", "o7", "o8", "o9", "o10"};
} // namespace

Splitter::Splitter(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE),
      _outputs(boundPorts(plugin::simulation::OUTPUT_VARIABLE, OUTPUT_NAMES)) {}

void Splitter::start() { _last = tyk::core::Vector<float>(OUTPUT_COUNT); }

void Splitter::step() {
  tyk::core::Vector<float> array = read(_array).toFloatVector();
  array.resize(OUTPUT_COUNT, 0.0f);
  for (int i = 0; i < OUTPUT_COUNT; ++i) {
    // A NaN differs from everything, so it is written at every step.
    if (array.at(i) != _last.value(i)) {
      write(_outputs[static_cast<std::size_t>(i)], Variant(array.at(i)));
    }
  }
  _last = array;
}

} // namespace array
} // namespace basic
} // namespace units
} // namespace kavrik
