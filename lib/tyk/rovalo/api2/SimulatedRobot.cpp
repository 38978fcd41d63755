/*
 * Plays a robot in a simulated world: calls set targets, and each tick moves wheels, odometry,
 * body and arms towards them and posts the resulting readings to the open sink. In real-time mode
 * open starts a thread that ticks every ten milliseconds; in lock-step mode one process call makes
 * one tick. A single mutex guards the state, and handleCall, tick, post, record and the two emit
 * functions rely on their caller holding it. close ends the thread before it drops the sink and
 * resets the drive, cameras and scanner, while pose and battery carry over to the next open.
 */
#include "tyk/rovalo/api2/SimulatedRobot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

#include "tyk/rovalo/api2/Tools.h"
#include "tyk/rovalo/api2/Vision.h"

namespace tyk {
namespace rovalo {
namespace api2 {

namespace {

// Wheel acceleration limit, rpm per tick.
const double kWheelStep = 100.0;
// The bumper stays pressed while the robot's outline is this close to what stopped it.
const double kContact = 0.001;
// Ticks without a set-point after which the wheels stop.
const std::uint64_t kSetPointTimeout = 100;
// Seconds between camera frames. The frame clock is reduced by this amount instead of being set to
// zero, so the remainder carries over and the average rate holds: with ten-millisecond ticks,
// frames come three or four ticks apart.
const double kFramePeriod = 1.0 / 30.0;

struct Rgb {
  unsigned char r, g, b;
};

// Trail points closer than this to the last one are not kept.
const double kTrailStep = 0.005;

// The index matters only for a pole hit and must then be a valid position in the world's poles.
// Walls and rays that hit nothing share the default grey.
Rgb colourOf(const World& world, World::Hit hit, int index) {
  switch (hit) {
  case World::PoleHit: {
    const World::Pole& p = world.poles[std::size_t(index)];
    return {p.r, p.g, p.b};
  }
  case World::BoxHit:
    return {140, 100, 50};
  default:
    return {160, 160, 170};
  }
}

SimulatedRobot::Hit simulatorHit(World::Hit hit) {
  switch (hit) {
  case World::Wall:
    return SimulatedRobot::Wall;
  case World::BoxHit:
    return SimulatedRobot::BoxHit;
  case World::PoleHit:
    return SimulatedRobot::Target;
  default:
    return SimulatedRobot::Nothing;
  }
}

} // namespace

// The pointer leads into the standard world's own list, so the caller must not free it. The count
// is written without a check and must not be null.
const SimulatedRobot::Box* SimulatedRobot::boxes(int* count) {
  *count = int(World::standard().boxes.size());
  return World::standard().boxes.data();
}

SimulatedRobot::Box SimulatedRobot::station() { return World::standard().station; }

// At 0.2 m the result is 0.3 + 0.25 / 0.2 = 1.55 V. Below about 0.11 m the cap of 2.55 V applies,
// so nearer distances cannot be told apart.
double SimulatedRobot::voltageOfDistance(double metres) {
  // Infrared sensors: about 2.5 V near, falling towards 0.3 V at 0.8 m and beyond.
  return std::max(0.3, std::min(2.55, 0.3 + 0.25 / std::max(metres, 0.01)));
}

// Inverse of voltageOfDistance: 1.55 V gives 0.25 / 1.25 = 0.2 m. At 0.3 V or less the answer is
// infinity, which also keeps the divisor above zero; voltages over the cap count as about 0.11 m.
double SimulatedRobot::distanceOfVoltage(double volts) {
  return volts > 0.3 ? 0.25 / (std::min(volts, 2.55) - 0.3) : std::numeric_limits<double>::infinity();
}

// A null world selects the standard one, held through a pointer whose deleter does nothing because
// the robot does not own it. The start pose is read from _world and the odometry origin from
// _pose, so the members must be declared in that order.
SimulatedRobot::SimulatedRobot(Mode mode, std::shared_ptr<const World> world)
    : _mode(mode), _world(world ? std::move(world)
                                : std::shared_ptr<const World>(&World::standard(), [](const World*) {})),
      _pose{_world->start.x, _world->start.y, _world->start.phi}, _odometryOrigin(_pose) {
  _arm.numServos = 3;
  for (int i = 0; i < 3; ++i) {
    _arm.errors[i] = 0;
    _arm.cwAxesLimits[i] = -150.0f;
    _arm.ccwAxesLimits[i] = 150.0f;
  }
}

// The thread works on this object's members, so it has to be joined before they are destroyed.
SimulatedRobot::~SimulatedRobot() { close(); }

// Casts in the standard world, even when a robot runs in another one. The hit pointer may be null.
double SimulatedRobot::castRay(double x, double y, double angle, Hit* hit) {
  World::Hit what = World::Nothing;
  const double d = World::standard().castRay(x, y, angle, &what);
  if (hit) {
    *hit = simulatorHit(what);
  }
  return d;
}

void SimulatedRobot::renderFrame(const Pose& pose, unsigned int width, unsigned int height, unsigned int step,
                                 unsigned char* out) {
  renderFrame(World::standard(), pose, width, height, step, out);
}

// Draws the view column by column: one ray per column gives the height and colour of a band, with
// ceiling above and floor below. The output needs step * height bytes, and step must be at least 3
// * width because each column writes three bytes into a row of step bytes.
void SimulatedRobot::renderFrame(const World& world, const Pose& pose, unsigned int width,
                                 unsigned int height, unsigned int step, unsigned char* out) {
  if (width == 0 || height == 0 || !out) {
    return;
  }
  // Focal length in pixels, from half the width spanning half the field of view. With a width of
  // 640 and a field of 90 degrees it would be 320 / tan(45°) = 320.
  const double f = (width / 2.0) / std::tan(CameraFieldOfView / 2.0);
  const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
  std::vector<int> top(width), bottom(width);
  std::vector<Rgb> colour(width);
  for (unsigned int c = 0; c < width; ++c) {
    World::Hit hit = World::Nothing;
    int index = -1;
    const double d = world.castRay(pose.x, pose.y, pose.phi + std::atan((cx - c) / f), &hit, &index);
    // Objects reach 0.25 m above and below the camera.
    const double half = f * 0.25 / std::max(d, 0.01);
    // With f = 320 an object 1 m away reaches 80 pixels above and below the centre. Both ends are
    // clamped to the image because they index the row lists below.
    top[c] = int(std::max(0.0, cy - half));
    bottom[c] = int(std::min(double(height - 1), cy + half));
    colour[c] = colourOf(world, hit, index);
  }
  // Rows change only where a column's band begins or ends: keep the current row and patch it at
  // those columns, then copy it out.
  const Rgb ceiling{200, 200, 200}, floor{80, 80, 80};
  std::vector<unsigned char> row(step, 0);
  auto paint = [&row](unsigned int c, const Rgb& p) {
    row[3 * c] = p.r;
    row[3 * c + 1] = p.g;
    row[3 * c + 2] = p.b;
  };
  // For each row, the columns whose band begins there and those whose band has just ended. The
  // extra entry takes bands that touch the last row, as bottom + 1 is then equal to height.
  std::vector<std::vector<unsigned int>> starts(height + 1), ends(height + 1);
  for (unsigned int c = 0; c < width; ++c) {
    // A band that begins in the first row is painted here, since only later beginnings are entered
    // in the list.
    paint(c, top[c] <= 0 ? colour[c] : ceiling);
    if (top[c] > 0) {
      starts[top[c]].push_back(c);
    }
    ends[bottom[c] + 1].push_back(c);
  }
  for (unsigned int r = 0; r < height; ++r) {
    for (unsigned int c : starts[r]) {
      paint(c, colour[c]);
    }
    for (unsigned int c : ends[r]) {
      paint(c, floor);
    }
    std::memcpy(out + std::size_t(r) * step, row.data(), step);
  }
}

void SimulatedRobot::open(const std::string&, EventSink& sink) {
  // close locks the mutex itself and joins the old thread, so it must run before the lock is taken
  // here.
  close();
  std::lock_guard<std::mutex> lock(_mutex);
  _sink = &sink;
  _stop = false;
  _odometryOrigin = _pose;
  // The new epoch tells snapshot callers that the points they hold are outdated. With the trail
  // empty, record stores the current position as its first point.
  _trail.clear();
  ++_trailEpoch;
  record();
  post(Event::make("Com", "connectedEvent"));
  // The first round trip is measured at once, so the connection's quality is known from the start
  // and not only after the first periodic ping.
  post(Event::make("Com", "pingEvent", {1.0}));
  post(Event::make("OmniDrive", "driveLayoutChangedEvent",
                   {_model.rb(), _model.rw(), 0.0, _model.gear(), 0.0}));
  Event info = Event::make("Grappler", "servoInfoEvent", Grappler::encodeReadings(_arm));
  post(std::move(info));
  if (_mode == RealTime) {
    _thread = std::thread([this] { run(); });
  }
}

// Joins the thread without holding the mutex: the thread needs it to wake and see _stop, so
// joining under the lock would never end. Repeated calls do no harm, as a joined thread is no
// longer joinable.
void SimulatedRobot::close() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stop = true;
    _wake.notify_all();
  }
  if (_thread.joinable()) {
    _thread.join();
  }
  std::lock_guard<std::mutex> lock(_mutex);
  _sink = nullptr;
  // Zero set-points and wheel speeds let the next link begin at rest; cameras and scanner have to
  // be switched on again.
  for (int i = 0; i < 3; ++i) {
    _setPoints[i] = 0.0f;
    _wheels[i] = 0.0;
  }
  _cameraOn[0] = _cameraOn[1] = false;
  _scannerOn = false;
  _lastScan.clear();
}

void SimulatedRobot::run() {
  auto next = std::chrono::steady_clock::now();
  std::unique_lock<std::mutex> lock(_mutex);
  while (!_stop) {
    // The due time moves on by a fixed amount rather than from the current time, so a late tick is
    // made up by shorter waits.
    next += std::chrono::milliseconds(10);
    // The mutex is released during the wait, which is when send, snapshot and the other locking
    // methods get their turn.
    if (_wake.wait_until(lock, next, [this] { return _stop; })) {
      break;
    }
    tick();
  }
}

// One call makes one tick, and only in lock-step mode with a link open; in real-time mode the
// thread does the ticking.
void SimulatedRobot::process() {
  if (_mode == LockStep) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_sink) {
      tick();
    }
  }
}

// Runs with the mutex held, so a sink must not call the robot's locking methods from its post.
// After a shutdown call the thread ticks on until close, and its events are dropped here.
void SimulatedRobot::post(Event event) {
  if (_sink) {
    _sink->post(std::move(event));
  }
}

SimulatedRobot::Pose SimulatedRobot::pose() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _pose;
}

void SimulatedRobot::setPose(const Pose& pose) {
  std::lock_guard<std::mutex> lock(_mutex);
  _pose = pose;
}

void SimulatedRobot::record() {
  if (!_trail.empty()) {
    const SimulatorSnapshot::Point& last = _trail.back();
    if (std::hypot(_pose.x - last.x, _pose.y - last.y) < kTrailStep) {
      return;
    }
  }
  // Dropping the older half at once keeps erasing rare. It shifts the positions of the remaining
  // points, so the epoch changes and callers fetch the trail anew.
  if (_trail.size() >= MaxTrail) {
    _trail.erase(_trail.begin(), _trail.begin() + std::ptrdiff_t(MaxTrail / 2));
    ++_trailEpoch;
  }
  _trail.push_back({_pose.x, _pose.y});
}

// Copies the state under one lock, so its parts belong to the same tick. The caller names the
// epoch and the number of trail points it holds: with a matching epoch, 40 held and 45 recorded,
// it gets points 40 to 44 and trailFrom 40. With another epoch it gets the whole trail and
// trailFrom 0.
bool SimulatedRobot::snapshot(SimulatorSnapshot& out, std::uint64_t trailEpoch, std::size_t trailFrom) const {
  std::lock_guard<std::mutex> lock(_mutex);
  out.world = _world;
  out.ticks = _ticks;
  out.pose = {_pose.x, _pose.y, _pose.phi};
  // Turns the odometry by the origin's heading and shifts it to the origin, giving a pose in the
  // world's frame. An origin of (1, 2) facing 90 degrees and an odometry x of 0.5 give (1, 2.5).
  const double c = std::cos(_odometryOrigin.phi), s = std::sin(_odometryOrigin.phi);
  out.odometry = {_odometryOrigin.x + _odometry.x * c - _odometry.y * s,
                  _odometryOrigin.y + _odometry.x * s + _odometry.y * c,
                  std::remainder(_odometryOrigin.phi + _odometry.phi, 2 * M_PI)};
  for (int i = 0; i < 9; ++i) {
    // Measured voltages are at least 0.3, so a zero marks a sensor without a reading; it is shown
    // as distance 0 instead of infinity.
    out.distances[i] = _voltages[i] > 0 ? distanceOfVoltage(_voltages[i]) : 0.0;
  }
  out.bumper = _bumper;
  out.scan = _scannerOn ? _lastScan : std::vector<float>();
  out.cameraOn = _cameraOn[0] || _cameraOn[1];
  const std::size_t from = trailEpoch == _trailEpoch ? std::min(trailFrom, _trail.size()) : 0;
  out.trailEpoch = _trailEpoch;
  out.trailFrom = from;
  out.trail.assign(_trail.begin() + std::ptrdiff_t(from), _trail.end());
  return true;
}

void SimulatedRobot::clearTrail() {
  std::lock_guard<std::mutex> lock(_mutex);
  _trail.clear();
  ++_trailEpoch;
  record();
}

void SimulatedRobot::send(const Call& call) {
  std::lock_guard<std::mutex> lock(_mutex);
  if (_sink) {
    handleCall(call);
  }
}

// Picks the action by channel and call name; unknown pairs and numbers out of range have no
// effect. Movements are only noted as targets here, and tick carries them out.
void SimulatedRobot::handleCall(const Call& call) {
  const auto& v = call.values;
  // Missing, infinite and NaN values read as 0, so a short call cannot reach past the end of the
  // list.
  auto at = [&v](std::size_t i) { return i < v.size() && std::isfinite(v[i]) ? v[i] : 0.0; };
  const std::string& c = call.channel;
  const std::string& n = call.name;
  if (c == "MotorArray" && n == "setSpeedSetPoints") {
    for (int i = 0; i < 3; ++i) {
      _setPoints[i] = float(at(i));
    }
    // tick clears the set-points once more than 100 ticks pass without a command, so a driver has
    // to keep repeating its own.
    _lastSetPointTick = _ticks;
  } else if (c == "OmniDrive" && n == "setVelocity") {
    // Ends in the same wheel set-points as the motor array's call, so the later of the two wins.
    // With the default model a pure turn of 1 rad/s asks about 504 rpm of each wheel.
    _model.project(&_setPoints[0], &_setPoints[1], &_setPoints[2], float(at(0)), float(at(1)), float(at(2)));
    _lastSetPointTick = _ticks;
  } else if (c == "Odometry" && n == "set") {
    _odometry = {at(0), at(1), at(2)};
  } else if (c == "DigitalOutput" && n == "setValue" && call.number >= 0 && call.number < 8) {
    _outputs[call.number] = at(0) != 0.0;
  } else if (c == "DigitalOutputArray" && n == "setValues") {
    for (std::size_t i = 0; i < 8 && i < v.size(); ++i) {
      _outputs[i] = at(i) != 0.0;
    }
  } else if (c == "Relay" && n == "setValue" && call.number >= 0 && call.number < 2) {
    _relays[call.number] = at(0) != 0.0;
  } else if (c == "NorthStar" && n == "setRoomId") {
    // Limited before the cast, because converting a negative or too large double to an unsigned
    // integer is undefined.
    _northStarRoom = static_cast<unsigned int>(std::max(0.0, std::min(255.0, at(0))));
  } else if (c == "PowerOutput" && n == "setValue") {
    _powerOutput = float(at(0));
  } else if (c == "ElectricalGripper" && (n == "open" || n == "close")) {
    // The device repeats its command in every step: a repeated command goes on with the movement
    // under way (or leaves the gripper where it is) instead of starting it again.
    const int target = n == "open" ? 1 : 2;
    if (target != _gripperTarget) {
      _gripperTarget = target;
      // The state event follows 50 ticks later; a due tick of 0 means that no movement is pending.
      _gripperDue = _ticks + 50;
    }
  } else if (c == "KyraArm" && n == "setPressures") {
    for (std::size_t i = 0; i < 8 && i < v.size(); ++i) {
      _bellowsTargets[i] = float(at(i));
    }
  } else if (c == "Grappler" && n == "setAxes") {
    // Nine positions come first and nine speeds after them, so axis 2 takes values 2 and 11. The
    // speed's sign is dropped because tick uses it as a limit in both directions. A short list
    // sets the missing axes to 0.
    for (int i = 0; i < 9; ++i) {
      _armTargets[i] = float(at(i));
      _armSpeeds[i] = float(std::fabs(at(9 + i)));
    }
  } else if (c == "Camera" && call.number >= 0 && call.number < 2) {
    const int cam = call.number;
    if (n == "setCameraNumber") {
      // A negative number switches the camera off; zero or more switches it on and reports format
      // and calibration at once.
      _cameraOn[cam] = at(0) >= 0;
      if (_cameraOn[cam]) {
        _frameClock[cam] = 0;
        post(Event::make("Camera", "settingsChangedEvent",
                         {double(_frameWidth[cam]), double(_frameHeight[cam])}, "mjpg", cam));
        // Same focal length and centre as in renderFrame, so the calibration fits the drawn
        // frames.
        const double f = (_frameWidth[cam] / 2.0) / std::tan(CameraFieldOfView / 2.0);
        post(Event::make(
            "Camera", "calibrationChanged",
            {f, (_frameWidth[cam] - 1) / 2.0, f, (_frameHeight[cam] - 1) / 2.0, 0, 0, 0, 0, 0, 0, 0, 0},
            std::string(), cam));
      }
    } else if (n == "setFormat") {
      const double w = at(0), h = at(1);
      // A size below 1, or a missing one, leaves the format as it was. The event that follows
      // reports the format in force either way, so the caller learns of a limited size.
      if (w >= 1 && h >= 1) {
        _frameWidth[cam] = unsigned(std::min<double>(w, MaxFrameWidth));
        _frameHeight[cam] = unsigned(std::min<double>(h, MaxFrameHeight));
      }
      post(Event::make("Camera", "settingsChangedEvent",
                       {double(_frameWidth[cam]), double(_frameHeight[cam])}, "mjpg", cam));
    }
  } else if (c == "LaserRangeFinder" && n == "setLaserRangeFinderNumber" && call.number == 0) {
    _scannerOn = at(0) >= 0;
  } else if (c == "Shutdown" && n == "shutdown") {
    // Posted before the sink is dropped, since post delivers nothing afterwards.
    post(Event::make("Com", "connectionClosedEvent"));
    _sink = nullptr;
  }
}

// Advances the simulation by one step: wheels first, then odometry and body from their speeds,
// then the sensors, so that readings belong to the pose just reached. Motor and odometry values go
// out in every tick, slower ones in every tenth.
void SimulatedRobot::tick() {
  ++_ticks;
  // The set-points still hold at 100 ticks and are cleared at 101. The wheels then slow down at
  // the acceleration limit below instead of stopping at once.
  if (_ticks - _lastSetPointTick > kSetPointTimeout) {
    _setPoints[0] = _setPoints[1] = _setPoints[2] = 0.0f;
  }
  // The wheels change speed together, the fastest-changing one at the acceleration limit: the body
  // accelerates along its own velocity, so a change from one translation to another never turns it.
  double change[3];
  double largest = 0.0;
  for (int i = 0; i < 3; ++i) {
    const double target = std::isfinite(_setPoints[i]) ? _setPoints[i] : 0.0;
    change[i] = target - _wheels[i];
    largest = std::max(largest, std::fabs(change[i]));
  }
  // Changes of 400, -200 and 0 rpm give a share of 100 / 400 = 0.25, so the wheels change by 100,
  // -50 and 0 in this tick.
  const double share = largest > kWheelStep ? kWheelStep / largest : 1.0;
  for (int i = 0; i < 3; ++i) {
    _wheels[i] += change[i] * share;
    // Counts 2000 steps per turn: 3000 rpm is 50 turns a second and adds 1000 in a ten-millisecond
    // tick. The fraction is kept and rounded only in the event, so slow movement is not lost.
    _positions[i] += _wheels[i] / 60.0 * TickSeconds * 2000.0;
  }
  float vx = 0, vy = 0, omega = 0;
  _model.unproject(&vx, &vy, &omega, float(_wheels[0]), float(_wheels[1]), float(_wheels[2]));
  // The odometry counts what the wheels turned, also while they slip against an obstacle.
  const double oc = std::cos(_odometry.phi), os = std::sin(_odometry.phi);
  _odometry.x += (vx * oc - vy * os) * TickSeconds;
  _odometry.y += (vx * os + vy * oc) * TickSeconds;
  _odometry.phi = std::remainder(_odometry.phi + omega * TickSeconds, 2 * M_PI);
  // The body moves as far along its way as it fits: up to the face of what blocks it, where its
  // wheels keep turning. Being round, it turns freely.
  const double c = std::cos(_pose.phi), s = std::sin(_pose.phi);
  const double dx = (vx * c - vy * s) * TickSeconds, dy = (vx * s + vy * c) * TickSeconds;
  const bool moving = dx != 0 || dy != 0;
  bool blocked = false;
  if (moving) {
    double part = 1.0;
    if (_world->collides(_pose.x + dx, _pose.y + dy)) {
      blocked = true;
      // Halves the interval between a share of the step that fits and one that collides. If
      // contact lies at 0.6, the tests at 0.5, 0.75 and 0.625 leave free at 0.5 and stuck at
      // 0.625. Thirty rounds narrow it to under a billionth, and the free end is used so that the
      // body stays outside the obstacle.
      double free = 0.0, stuck = 1.0;
      for (int i = 0; i < 30; ++i) {
        const double mid = (free + stuck) / 2;
        (_world->collides(_pose.x + dx * mid, _pose.y + dy * mid) ? stuck : free) = mid;
      }
      part = free;
    }
    _pose.x += dx * part;
    _pose.y += dy * part;
    record();
  }
  _pose.phi = std::remainder(_pose.phi + omega * TickSeconds, 2 * M_PI);
  // Pressed while the drive pushes into something, and as long as the robot stays at its face.
  _bumper = blocked || (_bumper && _world->collides(_pose.x, _pose.y, RobotRadius + kContact));

  post(Event::make("MotorArray", "velocitiesChangedEvent", {_wheels[0], _wheels[1], _wheels[2]}));
  post(Event::make("MotorArray", "positionsChangedEvent",
                   {std::round(_positions[0]), std::round(_positions[1]), std::round(_positions[2])}));
  post(Event::make("MotorArray", "currentsChangedEvent",
                   {0.05 + std::fabs(_wheels[0]) * 1e-4, 0.05 + std::fabs(_wheels[1]) * 1e-4,
                    0.05 + std::fabs(_wheels[2]) * 1e-4}));
  post(Event::make("Odometry", "readingsEvent",
                   {_odometry.x, _odometry.y, _odometry.phi, vx, vy, omega, double(++_odometrySeq)}));
  post(Event::make("Gyroscope", "gyroscopeEvent", {_pose.phi, omega}));
  // A change is reported in the tick in which it happens; otherwise the state is repeated every
  // tenth tick.
  if (_bumper != _bumperReported || _ticks % 10 == 0) {
    _bumperReported = _bumper;
    post(Event::make("Bumper", "bumperEvent", {_bumper ? 1.0 : 0.0}));
  }

  _charging = _world->charges(_pose.x, _pose.y);
  // Charging is a hundred times as fast as draining: going from 20.0 to 25.2 V takes 5200 ticks,
  // or 52 seconds.
  _battery = _charging ? std::min(25.2, _battery + 0.001) : std::max(20.0, _battery - 0.00001);

  if (_ticks % 10 == 0) {
    std::vector<double> voltages;
    for (int i = 0; i < 9; ++i) {
      // The nine sensors sit 40 degrees apart, the first facing forward. Rays start at the robot's
      // centre, so its radius is taken off to measure from the outline.
      const double d = _world->castRay(_pose.x, _pose.y, _pose.phi + i * (2 * M_PI / 9)) - RobotRadius;
      _voltages[i] = voltageOfDistance(d);
      voltages.push_back(_voltages[i]);
    }
    post(Event::make("DistanceSensorArray", "voltagesChangedEvent", voltages));
    // The ceiling sensor sees two spots and reports the true pose in the room's frame (mm, rad).
    post(Event::make("NorthStar", "readingsEvent",
                     {double(++_northStarSeq), double(_northStarRoom), 2.0, _pose.x * 1000.0,
                      _pose.y * 1000.0, _pose.phi, 500.0, 400.0}));
    post(Event::make("AnalogInputArray", "valuesChangedEvent", std::vector<double>(8, 0.0)));
    post(Event::make("DigitalInputArray", "valuesChangedEvent", std::vector<double>(8, 0.0)));
    post(Event::make("DigitalOutputArray", "digitalOutputStatusChangedEvent",
                     std::vector<double>(_outputs, _outputs + 8)));
    post(Event::make("RelayArray", "relayStatusChangedEvent", std::vector<double>(_relays, _relays + 2)));
    post(Event::make("PowerManagement", "readingsEvent",
                     {_battery, 1.2 + std::fabs(_wheels[0] + _wheels[1] + _wheels[2]) * 1e-4,
                      _charging ? 1.0 : 0.0, 0.0, _battery < 21.0 ? 1.0 : 0.0, 0.0},
                     "Pb"));
    // Charger 0 belongs to the station: it reports while the robot charges there (time charged in
    // seconds, battery voltage, charging current, both battery temperatures, state) and once more,
    // idle, when the robot has left.
    if (_charging || _chargerReported) {
      // This block runs once in ten ticks, so each round adds ten; leaving the station resets the
      // count.
      _chargeTicks = _charging ? _chargeTicks + 10 : 0;
      post(Event::make(
          "Charger", "chargerInfoChanged",
          {double(_chargeTicks / 100), _battery, _charging ? 1.5 : 0.0, 25.5, 25.5, _charging ? 1.0 : 0.0},
          _charging ? "Charging" : "Idle", 0));
      _chargerReported = _charging;
    }
    post(Event::make("PowerOutput", "readingsEvent", {std::fabs(_powerOutput) * 0.01}));
    post(Event::make("EncoderInput", "readingsChangedEvent", {0.0, 0.0, 0.0}));
    // The arm follows its set speeds (degrees per second) towards its set positions.
    for (int i = 0; i < _arm.numServos; ++i) {
      // One round covers ten ticks, so 30 degrees per second allow a step of 3 degrees.
      const float maxStep = _armSpeeds[i] * float(10 * TickSeconds);
      const float diff = _armTargets[i] - _arm.angles[i];
      _arm.angles[i] += std::max(-maxStep, std::min(maxStep, diff));
      // The difference was taken before the move, so the round in which the servo arrives still
      // reports its set speed.
      _arm.speeds[i] = diff == 0 ? 0.0f : _armSpeeds[i];
    }
    ++_arm.sequenceNumber;
    post(Event::make("Grappler", "readingsEvent", Grappler::encodeReadings(_arm)));
    // The bionic arm's bellows fill and empty towards their set pressures at 5 bar per second.
    for (int i = 0; i < 8; ++i) {
      const float diff = _bellowsTargets[i] - _bellows[i];
      _bellows[i] += std::max(-0.5f, std::min(0.5f, diff));
    }
    post(Event::make("KyraArm", "pressuresChangedEvent", std::vector<double>(_bellows, _bellows + 8)));
  }
  if (_gripperDue != 0 && _ticks >= _gripperDue) {
    // Cleared so that the finished movement is reported once.
    _gripperDue = 0;
    post(Event::make("ElectricalGripper", "stateChangedEvent", {double(_gripperTarget)}));
  }
  if (_ticks % 100 == 0) {
    post(Event::make("Com", "pingEvent", {1.0}));
  }
  for (int cam = 0; cam < 2; ++cam) {
    if (_cameraOn[cam]) {
      _frameClock[cam] += TickSeconds;
      if (_frameClock[cam] >= kFramePeriod) {
        _frameClock[cam] -= kFramePeriod;
        emitFrame(cam);
      }
    }
  }
  if (_scannerOn && _ticks % 10 == 0) {
    emitScan();
  }
}

// Takes a spare buffer from the pool or makes a new one, so that a steady stream of frames needs
// few allocations. A reused buffer keeps its old bytes, which renderFrame overwrites row by row.
std::shared_ptr<std::vector<unsigned char>> SimulatedRobot::frameBuffer(std::size_t size) {
  std::unique_ptr<std::vector<unsigned char>> buffer;
  {
    // The pool has its own mutex because the last holder may release a buffer on another thread,
    // or inside post while the robot's mutex is held.
    std::lock_guard<std::mutex> lock(_framePool->mutex);
    if (!_framePool->free.empty()) {
      buffer = std::move(_framePool->free.back());
      _framePool->free.pop_back();
    }
  }
  if (!buffer) {
    buffer.reset(new std::vector<unsigned char>);
  }
  buffer->resize(size);
  // The last holder, whatever its thread, hands the buffer back; after the robot is gone it frees it.
  const std::weak_ptr<FramePool> pool = _framePool;
  return std::shared_ptr<std::vector<unsigned char>>(buffer.release(), [pool](std::vector<unsigned char>* b) {
    if (const std::shared_ptr<FramePool> p = pool.lock()) {
      std::lock_guard<std::mutex> lock(p->mutex);
      // Up to four spare buffers are kept; further ones are freed.
      if (p->free.size() < 4) {
        p->free.emplace_back(b);
        return;
      }
    }
    delete b;
  });
}

void SimulatedRobot::emitFrame(int camera) {
  const unsigned int w = _frameWidth[camera], h = _frameHeight[camera];
  const unsigned int step = frameStep(w);
  auto data = frameBuffer(std::size_t(step) * h);
  renderFrame(*_world, _pose, w, h, step, data->data());
  Event e = Event::make("Camera", "imageReceivedEvent", {double(w), double(h), double(step)}, std::string(),
                        camera);
  e.data = std::move(data);
  post(std::move(e));
}

void SimulatedRobot::emitScan() {
  LaserRangeFinderReadings scan;
  scan.seq = static_cast<unsigned int>(++_scanSeq);
  // Time in milliseconds, at ten per tick.
  scan.stamp = static_cast<unsigned int>(_ticks * 10);
  scan.frame_id = "laser";
  scan.angle_min = float(ScanAngleMin);
  scan.angle_max = float(ScanAngleMax);
  // Both end angles have a beam, so there is one gap fewer than beams: 181 beams over 180 degrees
  // would lie 1 degree apart.
  scan.angle_increment = float((ScanAngleMax - ScanAngleMin) / (ScanBeams - 1));
  scan.time_increment = 0.1f / ScanBeams;
  scan.scan_time = 0.1f;
  scan.range_min = 0.02f;
  scan.range_max = float(ScanRangeMax);
  scan.ranges.resize(ScanBeams);
  scan.intensities.resize(ScanBeams);
  for (int i = 0; i < ScanBeams; ++i) {
    World::Hit hit = World::Nothing;
    // Computed from the index rather than by adding increments, so rounding errors do not build up
    // along the scan.
    const double a = ScanAngleMin + i * (ScanAngleMax - ScanAngleMin) / (ScanBeams - 1);
    // Anything beyond the scanner's reach reads as the maximum range.
    scan.ranges[i] = float(std::min(ScanRangeMax, _world->castRay(_pose.x, _pose.y, _pose.phi + a, &hit)));
    scan.intensities[i] = hit == World::PoleHit ? 100.0f : 50.0f;
  }
  // Kept for snapshot, which hands it out while the scanner is on.
  _lastScan = scan.ranges;
  post(scan.toEvent(0));
}

} // namespace api2
} // namespace rovalo
} // namespace tyk
