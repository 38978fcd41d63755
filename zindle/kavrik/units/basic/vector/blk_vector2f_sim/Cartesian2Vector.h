/*
 * Declares a unit that joins two scalar inputs into one vector output, using the read and write
 * helpers of VectorUnit.
 */
#ifndef KAVRIK_UNITS_BASIC_VECTOR_CARTESIAN2VECTOR_H
#define KAVRIK_UNITS_BASIC_VECTOR_CARTESIAN2VECTOR_H

#include "VectorUnit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

/// The vector ("x", "y").
class Cartesian2Vector : public VectorUnit {
public:
  explicit Cartesian2Vector(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  // The strings are the port names these members bind to, so they must stay as the block names
  // them.
  plugin::simulation::BoundVariable _x{plugin::simulation::INPUT_VARIABLE, "x"};
  plugin::simulation::BoundVariable _y{plugin::simulation::INPUT_VARIABLE, "y"};
  plugin::simulation::BoundVariable _vec{plugin::simulation::OUTPUT_VARIABLE, "vec"};
};

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
