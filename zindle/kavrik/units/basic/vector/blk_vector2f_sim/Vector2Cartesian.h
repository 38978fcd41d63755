#ifndef KAVRIK_UNITS_BASIC_VECTOR_VECTOR2CARTESIAN_H
#define KAVRIK_UNITS_BASIC_VECTOR_VECTOR2CARTESIAN_H

#include "VectorUnit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

/// The components of "vec" on "x" and "y".
class Vector2Cartesian : public VectorUnit {
public:
  explicit Vector2Cartesian(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _vec{plugin::simulation::INPUT_VARIABLE, "vec"};
  plugin::simulation::BoundVariable _x{plugin::simulation::OUTPUT_VARIABLE, "x"};
  plugin::simulation::BoundVariable _y{plugin::simulation::OUTPUT_VARIABLE, "y"};
};

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
