#ifndef KAVRIK_UNITS_BASIC_VECTOR_DOT_H
#define KAVRIK_UNITS_BASIC_VECTOR_DOT_H

#include "VectorUnit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

/// The dot product of "a" and "b".
class Dot : public VectorUnit {
public:
  explicit Dot(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _a{plugin::simulation::INPUT_VARIABLE, "a"};
  plugin::simulation::BoundVariable _b{plugin::simulation::INPUT_VARIABLE, "b"};
  plugin::simulation::BoundVariable _dot{plugin::simulation::OUTPUT_VARIABLE, "dot"};
};

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
