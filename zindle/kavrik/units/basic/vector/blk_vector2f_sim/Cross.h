#ifndef KAVRIK_UNITS_BASIC_VECTOR_CROSS_H
#define KAVRIK_UNITS_BASIC_VECTOR_CROSS_H

#include "VectorUnit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {

/// A unit that computes nothing; no type id of the library creates it.
class Cross : public VectorUnit {
public:
  explicit Cross(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
