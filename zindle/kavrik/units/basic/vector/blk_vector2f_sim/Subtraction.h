#ifndef KAVRIK_UNITS_BASIC_VECTOR_SUBTRACTION_H
#define KAVRIK_UNITS_BASIC_VECTOR_SUBTRACTION_H

#include <vector>

#include "VectorUnit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

/// "minuend" minus the vectors on "1" to "10", subtracted in that order.
class Subtraction : public VectorUnit {
public:
  explicit Subtraction(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  std::vector<plugin::simulation::BoundVariable> _subtrahends;
  plugin::simulation::BoundVariable _minuend{plugin::simulation::INPUT_VARIABLE, "minuend"};
  plugin::simulation::BoundVariable _difference{plugin::simulation::OUTPUT_VARIABLE, "difference"};
};

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
