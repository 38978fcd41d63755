#ifndef TYK_NAVIGATION_TESTS_OMNIDRIVESIMULATION_H
#define TYK_NAVIGATION_TESTS_OMNIDRIVESIMULATION_H

#include "tyk/math/Vector.h"
#include "tyk/navigation/Pose.h"

namespace tyk {
namespace navigation {
namespace test {

/// Kinematics of an omnidirectional robot: it moves exactly as commanded, with the velocity given
/// in its own frame (mm/s, x forward, y to the left) and the angular velocity in deg/s.
class OmnidriveSimulation {
public:
  explicit OmnidriveSimulation(const Pose& start) : _pose(start) {}

  const Pose& pose() const { return _pose; }

  /// Advances by dtMs with constant commands, integrating the heading exactly over the step.
  void step(const math::Vector<float, 2>& velocity, float omegaDegrees, float dtMs);

private:
  Pose _pose;
};

} // namespace test
} // namespace navigation
} // namespace tyk

#endif
