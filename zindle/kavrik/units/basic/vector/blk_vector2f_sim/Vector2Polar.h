#ifndef KAVRIK_UNITS_BASIC_VECTOR_VECTOR2POLAR_H
#define KAVRIK_UNITS_BASIC_VECTOR_VECTOR2POLAR_H

#include "VectorUnit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

/// The length of "vec" on "r" and its direction in degrees (-180 to 180) on "phi".
class Vector2Polar : public VectorUnit {
public:
  explicit Vector2Polar(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _vec{plugin::simulation::INPUT_VARIABLE, "vec"};
  plugin::simulation::BoundVariable _r{plugin::simulation::OUTPUT_VARIABLE, "r"};
  plugin::simulation::BoundVariable _phi{plugin::simulation::OUTPUT_VARIABLE, "phi"};
};

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
