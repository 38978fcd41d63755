#ifndef KAVRIK_UNITS_BASIC_VECTOR_LENGTH_H
#define KAVRIK_UNITS_BASIC_VECTOR_LENGTH_H

#include "VectorUnit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

/// The Euclidean length of "a", written to "b".
class Length : public VectorUnit {
public:
  explicit Length(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _b{plugin::simulation::OUTPUT_VARIABLE, "b"};
  plugin::simulation::BoundVariable _a{plugin::simulation::INPUT_VARIABLE, "a"};
};

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
