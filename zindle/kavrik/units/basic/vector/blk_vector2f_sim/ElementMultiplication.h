#ifndef KAVRIK_UNITS_BASIC_VECTOR_ELEMENTMULTIPLICATION_H
#define KAVRIK_UNITS_BASIC_VECTOR_ELEMENTMULTIPLICATION_H

#include "VectorUnit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

/// Multiplies both components of "a" by the scalar "b".
class ElementMultiplication : public VectorUnit {
public:
  explicit ElementMultiplication(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
