#ifndef KAVRIK_UNITS_BASIC_TYPECAST_TYPECAST_H
#define KAVRIK_UNITS_BASIC_TYPECAST_TYPECAST_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace typecast {

/// Passes "source" on to "destination" whenever it changes. Both are of the type "variant", which
/// joins any type on either side, so the receiving input reads the value in its own type.
class TypeCast : public plugin::simulation::Unit {
public:
  explicit TypeCast(plugin::simulation::UnitDelegate& delegate);

  void step() override;

private:
  plugin::simulation::BoundVariable _source{plugin::simulation::INPUT_VARIABLE, "source"};
  plugin::simulation::BoundVariable _destination{plugin::simulation::OUTPUT_VARIABLE, "destination"};
};

} // namespace typecast
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
