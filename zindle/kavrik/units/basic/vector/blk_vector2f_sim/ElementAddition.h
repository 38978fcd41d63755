#ifndef KAVRIK_UNITS_BASIC_VECTOR_ELEMENTADDITION_H
#define KAVRIK_UNITS_BASIC_VECTOR_ELEMENTADDITION_H

#include "VectorUnit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

/// Adds the scalar "b" to both components of "a".
class ElementAddition : public VectorUnit {
public:
  explicit ElementAddition(plugin::simulation::UnitDelegate& delegate);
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
