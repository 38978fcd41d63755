#ifndef TYK_ROVALO_API2_SIMULATEDROBOT_H
#define TYK_ROVALO_API2_SIMULATEDROBOT_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tyk/rovalo/api2/Backend.h"
#include "tyk/rovalo/api2/GrapplerReadings.h"
#include "tyk/rovalo/api2/OmniDriveModel.h"
#include "tyk/rovalo/api2/SimulatorSnapshot.h"
#include "tyk/rovalo/api2/World.h"

namespace tyk {
namespace rovalo {
namespace api2 {

/// A simulated robot in a world: without a world file a 4 m × 3 m room with two boxes, a charging
/// station and a red target pole. The three-wheel drive follows its set-points under an
/// acceleration limit, all wheels together so that the body keeps the direction of its velocity;
/// walls, boxes and poles stop the body at their face and press the bumper while it pushes or rests
/// there, and its wheels slip on, so the odometry and the wheel readings go on. Time advances in
/// ticks of 10 ms: in real time on a thread of its own, or one tick per processing call in lock step.
class SimulatedRobot : public Backend {
public:
  enum Mode { RealTime, LockStep };

  struct Pose {
    double x;
    double y;
    double phi;
  };
  typedef World::Rect Box;
  enum Hit { Nothing, Wall, BoxHit, Target, Station };

  static constexpr double TickSeconds = 0.01;
  static constexpr double RoomWidth = 4.0;
  static constexpr double RoomHeight = 3.0;
  static constexpr double RobotRadius = 0.2;
  static constexpr double TargetX = 3.5;
  static constexpr double TargetY = 1.5;
  static constexpr double TargetRadius = 0.05;
  /// Horizontal field of view of the camera, radians.
  static constexpr double CameraFieldOfView = 1.0471975511965976;
  static constexpr unsigned int MaxFrameWidth = 1280;
  static constexpr unsigned int MaxFrameHeight = 960;
  static constexpr int ScanBeams = 720;
  static constexpr double ScanAngleMin = -2.0943951023931953;
  static constexpr double ScanAngleMax = 2.0943951023931953;
  static constexpr double ScanRangeMax = 5.6;
  /// Most points the trail keeps; beyond them its older half goes.
  static const std::size_t MaxTrail = 100000;
  /// The standard room's boxes.
  static const Box* boxes(int* count);
  /// The area of the standard room's charging station (the robot's centre inside it charges).
  static Box station();

  /// A null world is the standard room.
  explicit SimulatedRobot(Mode mode, std::shared_ptr<const World> world = nullptr);
  ~SimulatedRobot() override;

  void open(const std::string& address, EventSink& sink) override;
  void close() override;
  void send(const Call& call) override;
  void process() override;
  bool isSimulator() const override { return true; }

  bool snapshot(SimulatorSnapshot& out, std::uint64_t trailEpoch, std::size_t trailFrom) const override;
  void clearTrail() override;

  const World& world() const { return *_world; }
  Pose pose() const;
  void setPose(const Pose& pose);
  /// Distance from (x, y) along `angle` to the first wall, box or the target in the standard
  /// room, and what it hit.
  static double castRay(double x, double y, double angle, Hit* hit = nullptr);
  /// Renders the camera's view from a pose in the standard room into RGB rows of `step` bytes.
  static void renderFrame(const Pose& pose, unsigned int width, unsigned int height, unsigned int step,
                          unsigned char* out);
  static void renderFrame(const World& world, const Pose& pose, unsigned int width, unsigned int height,
                          unsigned int step, unsigned char* out);
  /// The distance in metres that a distance sensor's voltage stands for (the inverse of the
  /// sensor's curve; readings at the ends of its range give the nearest and farthest it tells).
  static double distanceOfVoltage(double volts);
  /// The voltage a distance sensor reads at `metres` from the robot's outline.
  static double voltageOfDistance(double metres);
  /// Row length of an RGB frame as the image type lays rows out (4-byte aligned).
  static unsigned int frameStep(unsigned int width) { return (width * 3u + 3u) & ~3u; }

private:
  void run();
  void tick();
  void post(Event event);
  void handleCall(const Call& call);
  void emitFrame(int camera);
  void emitScan();

  /// Frame buffers that nobody holds any more, reused so that frames do not cost fresh memory.
  struct FramePool {
    std::mutex mutex;
    std::vector<std::unique_ptr<std::vector<unsigned char>>> free;
  };
  std::shared_ptr<std::vector<unsigned char>> frameBuffer(std::size_t size);

  void record();

  const Mode _mode;
  const std::shared_ptr<const World> _world;
  const std::shared_ptr<FramePool> _framePool = std::make_shared<FramePool>();
  mutable std::mutex _mutex;
  EventSink* _sink = nullptr;
  std::thread _thread;
  std::condition_variable _wake;
  bool _stop = false;

  OmniDriveModel _model{0.125, 0.04, 16.0};
  Pose _pose;
  Pose _odometry{0.0, 0.0, 0.0};
  Pose _odometryOrigin;
  double _voltages[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::vector<float> _lastScan;
  std::vector<SimulatorSnapshot::Point> _trail;
  std::uint64_t _trailEpoch = 1;
  std::uint64_t _ticks = 0;
  float _setPoints[3] = {0, 0, 0};
  double _wheels[3] = {0, 0, 0};
  double _positions[3] = {0, 0, 0};
  std::uint64_t _lastSetPointTick = 0;
  bool _bumper = false;
  bool _bumperReported = false;
  double _battery = 24.0;
  bool _charging = false;
  bool _chargerReported = false;
  std::uint64_t _chargeTicks = 0;
  int _outputs[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  int _relays[2] = {0, 0};
  float _powerOutput = 0.0f;
  int _gripperTarget = 0;
  std::uint64_t _gripperDue = 0;
  GrapplerReadings _arm;
  float _armTargets[9] = {0};
  float _armSpeeds[9] = {0};
  float _bellowsTargets[8] = {0};
  float _bellows[8] = {0};
  bool _cameraOn[2] = {false, false};
  unsigned int _frameWidth[2] = {320, 320};
  unsigned int _frameHeight[2] = {240, 240};
  double _frameClock[2] = {0, 0};
  bool _scannerOn = false;
  std::uint64_t _scanSeq = 0;
  std::uint64_t _odometrySeq = 0;
  std::uint64_t _northStarSeq = 0;
  unsigned int _northStarRoom = 1;
};

} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
