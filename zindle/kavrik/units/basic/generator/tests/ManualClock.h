#ifndef KAVRIK_UNITS_BASIC_GENERATOR_TESTS_MANUALCLOCK_H
#define KAVRIK_UNITS_BASIC_GENERATOR_TESTS_MANUALCLOCK_H

#include <chrono>
#include <memory>

#include "tyk/core/Timer.h"

namespace generatortest {

/// A clock that moves only when the test says so; timers made from it share its time.
class ManualClock {
public:
  ManualClock() : _now(std::make_shared<std::chrono::nanoseconds>(std::chrono::hours(1))) {}

  void advanceMs(double ms) {
    *_now +=
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double, std::milli>(ms));
  }
  tyk::core::Timer timer() const {
    const std::shared_ptr<std::chrono::nanoseconds> now = _now;
    return tyk::core::Timer([now] { return *now; });
  }

private:
  std::shared_ptr<std::chrono::nanoseconds> _now;
};

} // namespace generatortest

#endif
