#ifndef KAVRIK_UNITS_BASIC_LOGIC_COUNTER_COUNTERUp_H
#define KAVRIK_UNITS_BASIC_LOGIC_COUNTER_COUNTERUp_H

#include "kavrik/units/basic/logic/counter/Counter.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {
namespace counter {

/// Counts up by one per counted edge.
class CounterUp : public Counter {
public:
  using Counter::Counter;
  void doCount() override;
};

} // namespace counter
} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
