#ifndef KAVRIK_UNITS_BASIC_LOGIC_COUNTERUP_H
#define KAVRIK_UNITS_BASIC_LOGIC_COUNTERUP_H

#include "Counter.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

/// Counts up by one per counted edge.
class CounterUp : public Counter {
public:
  using Counter::Counter;
  void doCount() override;
};

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
