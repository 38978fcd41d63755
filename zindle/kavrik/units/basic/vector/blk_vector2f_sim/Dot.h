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
};

} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
