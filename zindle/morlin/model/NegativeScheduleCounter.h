#ifndef MORLIN_MODEL_NEGATIVESCHEDULECOUNTER_H
#define MORLIN_MODEL_NEGATIVESCHEDULECOUNTER_H

#include <string>

#include "tessil/Exception.h"

namespace morlin {

/// A simulated run of a schedule fired a unit more often than planned.
class NegativeScheduleCounter : public util::Exception {
public:
  NegativeScheduleCounter();
};

} // namespace morlin

#endif
