#ifndef KAVRIK_UNITS_BASIC_VECTOR_ROTATE_H
#define KAVRIK_UNITS_BASIC_VECTOR_ROTATE_H

#include "VectorUnit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

/// "a" turned counter-clockwise by "phi" degrees, rebuilt from its polar form.
class Rotate : public VectorUnit {
public:
  explicit Rotate(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _a{plugin::simulation::INPUT_VARIABLE, "a"};
  plugin::simulation::BoundVariable _phi{plugin::simulation::INPUT_VARIABLE, "phi"};
  plugin::simulation::BoundVariable _b{plugin::simulation::OUTPUT_VARIABLE, "b"};
};

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
