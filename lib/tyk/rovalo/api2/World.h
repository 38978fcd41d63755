#ifndef TYK_ROVALO_API2_WORLD_H
#define TYK_ROVALO_API2_WORLD_H

#include <string>
#include <vector>

namespace tyk {
namespace rovalo {
namespace api2 {

/// The room the simulated robot drives in: its size, rectangular boxes, round poles with a colour,
/// the charging station and the robot's start pose. Lengths in metres, angles in radians, the
/// origin in the room's lower left corner with y pointing up.
class World {
public:
  struct Rect {
    double x0, y0, x1, y1;
    bool contains(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  };
  struct Pole {
    double x, y, radius;
    unsigned char r, g, b;
  };
  struct Pose {
    double x, y, phi;
  };
  /// What a ray met first.
  enum Hit { Nothing, Wall, BoxHit, PoleHit };

  static constexpr double RobotRadius = 0.2;

  /// The room the simulator has without a world file: 4 m × 3 m, two boxes, a charging station in
  /// the lower left corner and a red pole at the right.
  static const World& standard();

  std::string name;
  double width = 0;
  double height = 0;
  std::vector<Rect> boxes;
  std::vector<Pole> poles;
  Rect station{0, 0, 0, 0};
  bool hasStation = false;
  Pose start{0, 0, 0};

  /// Distance from (x, y) along `angle` to the first wall, box or pole; what it met and, for a
  /// box or pole, its index.
  double castRay(double x, double y, double angle, Hit* hit = nullptr, int* index = nullptr) const;
  /// Whether a robot of radius `r` centred at (x, y) overlaps a wall, box or pole.
  bool collides(double x, double y, double r = RobotRadius) const;
  /// Whether the robot's centre at (x, y) stands on the charging station.
  bool charges(double x, double y) const { return hasStation && station.contains(x, y); }
};

} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
