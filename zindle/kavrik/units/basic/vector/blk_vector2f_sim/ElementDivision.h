#ifndef KAVRIK_UNITS_BASIC_VECTOR_ELEMENTDIVISION_H
#define KAVRIK_UNITS_BASIC_VECTOR_ELEMENTDIVISION_H

#include "VectorUnit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

/// Divides both components of "a" by the scalar "b"; a zero "b" of either sign throws
/// "Division by zero!" and writes nothing, a NaN gives NaN components.
class ElementDivision : public VectorUnit {
public:
  explicit ElementDivision(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _a{plugin::simulation::INPUT_VARIABLE, "a"};
  plugin::simulation::BoundVariable _b{plugin::simulation::INPUT_VARIABLE, "b"};
  plugin::simulation::BoundVariable _c{plugin::simulation::OUTPUT_VARIABLE, "c"};
};

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
