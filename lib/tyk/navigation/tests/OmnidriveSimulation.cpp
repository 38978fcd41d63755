#include "OmnidriveSimulation.h"

#include <cmath>

#include "tyk/math/Math.h"

namespace tyk {
namespace navigation {
namespace test {

void OmnidriveSimulation::step(const math::Vector<float, 2>& velocity, float omegaDegrees, float dtMs) {
  const double dt = dtMs / 1000.0;
  const double theta0 = _pose.orientation();
  const double omega = math::deg2rad(omegaDegrees);
  const double theta1 = theta0 + omega * dt;
  // The world-frame displacement of a body-frame velocity held constant while the heading turns
  // uniformly from theta0 to theta1.
  double c, s;
  if (std::fabs(omega) < 1e-9) {
    c = std::cos(theta0) * dt;
    s = std::sin(theta0) * dt;
  } else {
    c = (std::sin(theta1) - std::sin(theta0)) / omega;
    s = (std::cos(theta0) - std::cos(theta1)) / omega;
  }
  const double vx = velocity[0], vy = velocity[1];
  const double dx = vx * c - vy * s;
  const double dy = vx * s + vy * c;
  _pose = Pose(static_cast<float>(_pose.x() + dx), static_cast<float>(_pose.y() + dy),
               static_cast<float>(theta1));
}

} // namespace test
} // namespace navigation
} // namespace tyk
