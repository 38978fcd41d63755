/*
 * Joins the paths at the inputs into one, in the order of the names in the inputs table. The
 * constructor binds these names to variables, and step reads them one after another and appends
 * their poses.
 */
#include "Composer.h"
#include "kavrik/units/BoundPorts.h"

#include "tyk/core/variant/Converter.h"
#include "tyk/navigation/Path.h"

namespace kavrik {
namespace units {
namespace navigation {
namespace path {

using tyk::core::variant::Variant;

const char* const Composer::inputs[inputCount] = {"p0",  "p1",  "p2",  "p3",  "p4",  "p5",  "p6",
                                                  "p7",  "p8",  "p9",  "p10", "p11", "p12", "p13",
                                                  "p14", "p15", "p16", "p17", "p18", "p19"};

Composer::Composer(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE),
      _inputs(boundPorts(plugin::simulation::INPUT_VARIABLE, inputs)) {}

void Composer::step() {
  const tyk::core::variant::Converter& converter = tyk::core::variant::Converter::singleton();
  tyk::navigation::Path result;
  for (plugin::simulation::BoundVariable& input : _inputs) {
    const Variant value = read(input);
    // An empty input is passed over without ending the loop: with p1 empty, p2 follows directly on
    // p0.
    if (value.isEmpty()) {
      continue;
    }
    const tyk::navigation::Path piece = converter.convert<tyk::navigation::Path>(value);
    for (int i = 0; i < piece.size(); ++i) {
      // Poses are not compared, so one that ends a piece and begins the next appears twice.
      result.append(piece.at(i));
    }
  }
  write(_path, Variant(result));
}

} // namespace path
} // namespace navigation
} // namespace units
} // namespace kavrik
