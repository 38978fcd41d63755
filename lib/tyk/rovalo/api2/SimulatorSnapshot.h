#ifndef TYK_ROVALO_API2_SIMULATORSNAPSHOT_H
#define TYK_ROVALO_API2_SIMULATORSNAPSHOT_H

#include <cstdint>
#include <memory>
#include <vector>

#include "tyk/rovalo/api2/World.h"

namespace tyk {
namespace rovalo {
namespace api2 {

/// What the simulated robot is doing at one moment, for a view of its world: taken in one piece
/// under the simulator's lock, so the parts agree with each other.
struct SimulatorSnapshot {
  struct Point {
    double x, y;
  };

  std::shared_ptr<const World> world;
  std::uint64_t ticks = 0;
  World::Pose pose{0, 0, 0};
  /// The odometry's pose taken into the room: the odometry counts from the pose at connect.
  World::Pose odometry{0, 0, 0};
  /// Metres from the robot's outline along each distance sensor's ray to what its last reading
  /// tells (the sensors look out at i · 40° from the heading).
  double distances[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  bool bumper = false;
  /// The last scan while the laser range finder is on (empty otherwise), beam i at
  /// ScanAngleMin + i · (ScanAngleMax − ScanAngleMin) / (ScanBeams − 1) from the heading.
  std::vector<float> scan;
  bool cameraOn = false;
  /// The trail: `trailEpoch` changes whenever the trail was cleared; `trail` holds its points from
  /// index `trailFrom` on.
  std::uint64_t trailEpoch = 0;
  std::size_t trailFrom = 0;
  std::vector<Point> trail;
};

} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
