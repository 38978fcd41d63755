#ifndef MORLIN_SDF_SIM_SESSION_STEPDEADLINES_H
#define MORLIN_SDF_SIM_SESSION_STEPDEADLINES_H

#include "tessil/thread/XTime.h"

namespace morlin {
namespace sdf {
namespace sim {
namespace session {

/// The deadlines of the successive steps of one running diagram, on the monotonic clock.
///
/// A step that ended on time (it slept until its deadline) lets the next step's slice begin at that
/// deadline, so the steps keep to a fixed grid and the moments between waking up and the next
/// step's start do not add up to a longer period. After a late step, a pause of more than a slice
/// (a suspended run, a chart waiting elsewhere) or a reset, the next slice begins when its step
/// begins: lateness is never made up.
class StepDeadlines {
public:
  StepDeadlines();

  /// The deadline of the step that begins at `now` with the given slice; remembered until the step
  /// ends.
  util::XTime next(const util::XTime& now, const util::XTime& slice);
  /// The step ended; `onTime` when it reached its deadline before the end of its work.
  void ended(bool onTime);
  /// The deadline of the step in progress, or of the last one.
  const util::XTime& deadline() const { return _deadline; }
  /// Forgets the grid: the next step's slice begins with that step.
  void reset();

private:
  util::XTime _deadline;
  bool _onTime;
};

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin

#endif
