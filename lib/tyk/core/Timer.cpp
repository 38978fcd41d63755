/*
 * Elapsed time is the difference between two readings of one clock: start() stores the first, and
 * msecsElapsed() takes the second on each call.
 */
#include "tyk/core/Timer.h"

namespace tyk {
namespace core {

Timer::Timer() : _start(0), _started(false) {}

Timer::Timer(const Clock& clock) : _clock(clock), _start(0), _started(false) {}

std::chrono::nanoseconds Timer::now() const {
  if (_clock) {
    return _clock();
  }
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

void Timer::start() {
  _start = now();
  _started = true;
}

void Timer::reset() {
  _start = std::chrono::nanoseconds(0);
  _started = false;
}

bool Timer::isNull() const { return !_started; }

float Timer::msecsElapsed() const {
  if (!_started) {
    return 0.0f;
  }
  // The subtraction happens in integer nanoseconds and only the difference becomes a double, so a
  // large clock reading costs no precision.
  const std::chrono::duration<double, std::milli> elapsed = now() - _start;
  return static_cast<float>(elapsed.count());
}

} // namespace core
} // namespace tyk
