#ifndef MORLIN_MODEL_TIMESLICE_H
#define MORLIN_MODEL_TIMESLICE_H

#include "tessil/thread/XTime.h"

namespace morlin {
namespace model {

/// The one guard on time slices that come from settings: new chart steps, steps read from a
/// project file without a slice of their own and the start of a run all pass theirs through it.
class TimeSlice {
public:
  /// The slice itself, or 0 for a negative one (which would otherwise be written as a huge
  /// unsigned number and end a run's timing).
  static util::XTime nonNegative(const util::XTime& slice);
};

} // namespace model
} // namespace morlin

#endif
