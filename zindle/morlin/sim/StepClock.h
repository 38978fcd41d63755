#ifndef MORLIN_SIM_STEPCLOCK_H
#define MORLIN_SIM_STEPCLOCK_H

#include "tessil/thread/XTime.h"

namespace morlin {
namespace sim {

class ExecutionState;

/// The clock of the execution thread's timed waits: a diagram step's deadline and its sleep until
/// then, and the wait of a chart step without a diagram. It is the monotonic clock; a test puts a
/// clock of its own in its place to follow the waits without spending the time.
///
/// The execution thread gives its processor away only in these timed sleeps, never by yielding:
/// on a busy machine a yield puts the thread behind every other runnable task of its processor and
/// costs milliseconds, so that a step that is already late would fall further behind.
class StepClock {
public:
  virtual ~StepClock();

  /// Now, on the monotonic clock (util::XTime::steadyNow()).
  virtual util::XTime now() const;
  /// Sleeps until the absolute point `deadline` of the same clock; returns at once when it has
  /// passed.
  virtual void sleepUntil(const util::XTime& deadline) const;
  /// Sleeps until `deadline` like sleepUntil, but on the monotonic clock a termination of `run`
  /// (when given) ends the sleep early; false when it did.
  bool sleepUntilOrTerminated(const util::XTime& deadline, const ExecutionState* run) const;
  /// Sleeps for `duration` from now.
  void sleepFor(const util::XTime& duration) const;

  /// The clock every run uses.
  static const StepClock& current();
  /// Puts `clock` in place of the monotonic clock for every run; null puts the monotonic clock back.
  /// Not to be called while a run is in progress.
  static void setCurrent(const StepClock* clock);
};

} // namespace sim
} // namespace morlin

#endif
