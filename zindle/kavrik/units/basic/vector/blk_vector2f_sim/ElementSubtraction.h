#ifndef KAVRIK_UNITS_BASIC_VECTOR_ELEMENTSUBTRACTION_H
#define KAVRIK_UNITS_BASIC_VECTOR_ELEMENTSUBTRACTION_H

#include "VectorUnit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

/// Subtracts the scalar "b" from both components of "a".
class ElementSubtraction : public VectorUnit {
public:
  explicit ElementSubtraction(plugin::simulation::UnitDelegate& delegate);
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
