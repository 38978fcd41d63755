/*
 * Supplies the fixed error text for a schedule counter that dropped below zero.
 */
#include "morlin/model/NegativeScheduleCounter.h"

namespace morlin {

NegativeScheduleCounter::NegativeScheduleCounter()
    : util::Exception("A counter in a simulated run of the schedule has become negative.") {}

} // namespace morlin
