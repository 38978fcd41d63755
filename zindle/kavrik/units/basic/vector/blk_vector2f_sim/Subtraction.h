#ifndef KAVRIK_UNITS_BASIC_VECTOR_SUBTRACTION_H
#define KAVRIK_UNITS_BASIC_VECTOR_SUBTRACTION_H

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
};

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
