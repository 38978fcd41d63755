#ifndef KAVRIK_UNITS_BASIC_VECTOR_ADDITION_H
#define KAVRIK_UNITS_BASIC_VECTOR_ADDITION_H

#include <vector>

#include "VectorUnit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

/// The sum of the vectors on "s1" to "s10", added in that order to (0, 0).
class Addition : public VectorUnit {
public:
  explicit Addition(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  std::vector<plugin::simulation::BoundVariable> _summands;
  plugin::simulation::BoundVariable _sum{plugin::simulation::OUTPUT_VARIABLE, "sum"};
};

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
