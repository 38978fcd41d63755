#ifndef TYK_NAVIGATION_TESTS_SIDEBYSIDE_H
#define TYK_NAVIGATION_TESTS_SIDEBYSIDE_H

#include <utility>

#include <gtest/gtest.h>

#include "ManualClock.h"
#include "OmnidriveSimulation.h"
#include "tyk/math/Vector.h"
#include "tyk/navigation/Pose.h"

namespace tyk {
namespace navigation {
namespace test {

/// Runs two drivers of one kind side by side for `cycles` control cycles of `cycleMs`, each on its
/// own clock: both see the pose of one simulated robot, which starts at `from` and moves by
/// `command()` (a velocity in the robot's frame and an angular velocity, from the first driver).
/// `compare(cycle)` runs after each cycle's updates; a fatal failure in it ends the run. The clocks
/// advance after each cycle, so that the first update comes at the time the drivers started.
/// Answers the robot's last pose.
template <class Driver, class Command, class Compare>
Pose runSideBySide(Driver& driver, ManualClock& clock, Driver& other, ManualClock& otherClock,
                   const Pose& from, int cycles, float cycleMs, Command command, Compare compare) {
  OmnidriveSimulation robot(from);
  for (int cycle = 0; cycle < cycles; ++cycle) {
    driver.setActualPose(robot.pose());
    other.setActualPose(robot.pose());
    driver.update();
    other.update();
    compare(cycle);
    if (::testing::Test::HasFatalFailure()) {
      break;
    }
    const std::pair<math::Vector<float, 2>, float> commanded = command();
    robot.step(commanded.first, commanded.second, cycleMs);
    clock.advanceMs(cycleMs);
    otherClock.advanceMs(cycleMs);
  }
  return robot.pose();
}

} // namespace test
} // namespace navigation
} // namespace tyk

#endif
