// Pose and path readers and the path driver. The text before the first newline is read as a path,
// the rest as the robot's pose; the driver then follows the path for a bounded number of cycles.
// Both parts also go through the Constant Pose field: its check of typed text and, when that
// accepts the text, the reading of the pose it stores.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include <QString>
#include <QValidator>

#include "FuzzSetup.h"
#include "kavrik/units/navigation/blk_navigation_constant_pose_gui/PoseTextValidator.h"
#include "tyk/core/PointF.h"
#include "tyk/core/Timer.h"
#include "tyk/core/Vector.h"
#include "tyk/core/variant/Serializer.h"
#include "tyk/navigation/Path.h"
#include "tyk/navigation/PathDriver.h"
#include "tyk/navigation/Pose.h"

using tyk::core::PointF;
using tyk::navigation::Path;
using tyk::navigation::PathDriver;
using tyk::navigation::Pose;

namespace {

typedef tyk::core::Vector<PointF> Curve;

Curve curve(std::initializer_list<PointF> points) { return Curve(points.begin(), points.end()); }

// A driver with curves of the usual shape: slow down for bearing errors and corners, look ahead
// further on straight stretches.
void configure(PathDriver& driver) {
  driver.set_v_dphi_vector(curve({{0, 300}, {0.5, 100}, {1.5, 0}}));
  driver.set_omega_dphi_vector(curve({{-3.2, -90}, {0, 0}, {3.2, 90}}));
  driver.set_v_dn_vector(curve({{0, 50}, {500, 300}}));
  driver.set_v_alpha_vector(curve({{0, 50}, {3.2, 300}}));
  driver.set_v_d_vector(curve({{0, 0}, {200, 300}}));
  driver.set_dp_alpha_vector(curve({{0, 50}, {3.2, 200}}));
  driver.set_dp_dn_vector(curve({{0, 50}, {400, 200}}));
  PathDriver::CouplingParameters coupling;
  coupling.raiseTime = 200.0f;
  driver.setVelocityCouplingParameters(coupling);
  driver.setAngularVelocityCouplingParameters(coupling);
}

// What the Constant Pose field does with a text typed and confirmed.
void typed(const std::string& text) {
  const QString input = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
  if (kavrik::units::navigation::dialog::PoseTextValidator::check(input) == QValidator::Acceptable) {
    const Pose pose = tyk::navigation::poseFromFriendlyString(input.simplified().toStdString());
    tyk::navigation::poseToFriendlyString(pose);
  }
}

template <class T> T readAs(const std::string& text, const char* kind) {
  bool ok = false;
  return tyk::core::variant::Serializer::singleton().load(text, kind, &ok).get<T>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzSetup::instance();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = text.find('\n');
  const std::string pathText = text.substr(0, newline);
  const std::string poseText = newline == std::string::npos ? std::string() : text.substr(newline + 1);

  typed(pathText);
  typed(poseText);
  Path path = readAs<Path>(pathText, "path");
  Pose pose = readAs<Pose>(poseText, "pose");
  if (pose.isNull()) {
    pose = tyk::navigation::poseFromFriendlyString(poseText);
  }
  {
    std::istringstream in(poseText);
    Pose streamed;
    in >> streamed;
    std::ostringstream out;
    out << streamed << tyk::navigation::poseToFriendlyString(streamed);
  }

  tyk::navigation::length(path, 0);
  const Path cleaned = tyk::navigation::cleanUp(path, 1.0f);
  tyk::navigation::avoidObstacle(cleaned, pose, 150.0f, 0.2f);

  auto now = std::make_shared<std::chrono::nanoseconds>(std::chrono::seconds(1));
  PathDriver driver([now]() { return *now; });
  configure(driver);
  driver.setActualPose(pose);
  driver.start(path);
  Pose robot = pose;
  const float cycle = 0.02f;
  for (int i = 0; i < 64 && !driver.isPositionReached(); ++i) {
    driver.update();
    driver.dn();
    driver.alpha(driver.nextWayPointIndex());
    driver.nextWayPoint();
    // Moves the robot half way to the target and turns it as commanded.
    const Pose target = driver.actualTarget();
    if (!target.isNull() && !robot.isNull()) {
      robot = Pose(robot.x() + 0.5f * (target.x() - robot.x()), robot.y() + 0.5f * (target.y() - robot.y()),
                   robot.orientation() + driver.omega() * cycle * 3.14159265f / 180.0f);
      driver.setActualPose(robot);
    }
    *now += std::chrono::milliseconds(20);
  }
  return 0;
}
