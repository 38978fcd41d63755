#ifndef KAVRIK_UNITS_BASIC_ARRAY_DECOMPOSER_H
#define KAVRIK_UNITS_BASIC_ARRAY_DECOMPOSER_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace basic {
namespace array {

/// Writes the part of "array" from the 1-based position "start" with at most "length" elements to "subarray".
class Decomposer : public plugin::simulation::Unit {
public:
  explicit Decomposer(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

} // namespace array
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
