#ifndef KAVRIK_UNITS_BASIC_COUNTER_COUNTERDOWN_H
#define KAVRIK_UNITS_BASIC_COUNTER_COUNTERDOWN_H

#include "Counter.h"

namespace kavrik {
namespace units {
namespace basic {
namespace counter {

/// Counts down by one per counted edge.
class CounterDown : public Counter {
public:
  using Counter::Counter;
  void doCount() override;
};

} // namespace counter
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
