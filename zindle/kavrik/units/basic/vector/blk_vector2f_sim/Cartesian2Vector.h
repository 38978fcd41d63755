#ifndef KAVRIK_UNITS_BASIC_VECTOR_CARTESIAN2VECTOR_H
#define KAVRIK_UNITS_BASIC_VECTOR_CARTESIAN2VECTOR_H

#include "VectorUnit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

/// The vector ("x", "y").
class Cartesian2Vector : public VectorUnit {
public:
  explicit Cartesian2Vector(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
