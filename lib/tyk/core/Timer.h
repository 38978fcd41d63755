#ifndef TYK_CORE_TIMER_H
#define TYK_CORE_TIMER_H

#include <chrono>
#include <functional>

namespace tyk {
namespace core {

/// Measures elapsed time on a monotonic clock, so gains, ramps and timeouts do
/// not jump when the wall clock is set.
class Timer {
public:
  /// Monotonic time since an arbitrary fixed point.
  typedef std::function<std::chrono::nanoseconds()> Clock;

  /// A null timer on the steady clock.
  Timer();
  /// A null timer on the given clock; lets tests control time.
  explicit Timer(const Clock& clock);

  /// Starts, or restarts, the measurement now.
  void start();
  /// Makes the timer null again.
  void reset();
  bool isNull() const;
  /// Milliseconds since the last start; 0 for a null timer.
  float msecsElapsed() const;

private:
  std::chrono::nanoseconds now() const;

  Clock _clock;
  std::chrono::nanoseconds _start;
  bool _started;
};

} // namespace core
} // namespace tyk

#endif
