#ifndef KAVRIK_UNITS_BASIC_LOGIC_COUNTERDOWN_H
#define KAVRIK_UNITS_BASIC_LOGIC_COUNTERDOWN_H

#include "Counter.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

/// Counts down by one per counted edge.
class CounterDown : public Counter {
public:
  using Counter::Counter;
  void doCount() override;
};

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
