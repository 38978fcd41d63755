#ifndef TYK_NAVIGATION_TESTS_MANUALCLOCK_H
#define TYK_NAVIGATION_TESTS_MANUALCLOCK_H

#include <chrono>
#include <memory>

#include "tyk/core/Timer.h"

namespace tyk {
namespace navigation {
namespace test {

/// A clock that moves only when the test advances it; drivers get it through their Timer seam.
class ManualClock {
public:
  ManualClock() : _now(std::make_shared<std::chrono::nanoseconds>(std::chrono::seconds(1))) {}

  core::Timer::Clock clock() const {
    const std::shared_ptr<std::chrono::nanoseconds> now = _now;
    return [now]() { return *now; };
  }

  void advanceMs(double milliseconds) {
    *_now += std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double, std::milli>(milliseconds));
  }

private:
  std::shared_ptr<std::chrono::nanoseconds> _now;
};

} // namespace test
} // namespace navigation
} // namespace tyk

#endif
