#ifndef KAVRIK_UNITS_BASIC_VECTOR_POLAR2VECTOR_H
#define KAVRIK_UNITS_BASIC_VECTOR_POLAR2VECTOR_H

#include "VectorUnit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

/// The vector of length "r" in the direction "phi" (degrees).
class Polar2Vector : public VectorUnit {
public:
  explicit Polar2Vector(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _r{plugin::simulation::INPUT_VARIABLE, "r"};
  plugin::simulation::BoundVariable _phi{plugin::simulation::INPUT_VARIABLE, "phi"};
  plugin::simulation::BoundVariable _vec{plugin::simulation::OUTPUT_VARIABLE, "vec"};
};

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
