#include "ExampleProjects.h"

#include <memory>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include "ProjectBuilder.h"
#include "tyk/core/Color.h"
#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"
#include "tyk/cv/Segment.h"
#include "tyk/cv/SegmentList.h"
#include "tyk/navigation/Path.h"
#include "tyk/navigation/Pose.h"
#include "morlin/model/ProjectFile.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace examples {

namespace {

typedef tyk::core::variant::Variant Variant;

/// Each chart step lasts 0.02 s, so that the changes of the global variables can be watched.
const util::XTime slice(0.02);

/// Counts to 100 in steps of a diagram that adds 1 to a global variable, then a final step
/// doubles the count into a second variable, and the chart ends.
morlin::model::ProjectPtr countTo100() {
  ProjectBuilder b;
  b.global("counter", "float", Variant(0.0f));
  b.global("doubled", "float", Variant(0.0f));

  const morlin::sdf::ModelPtr count = b.diagram("Count");
  const morlin::sdf::ActorPtr increment = b.block(count, "TYK GmbH Basic Addition", "increment");
  b.connect(b.reader(count, "counter"), "value", increment, "s1");
  b.preset(increment, "s2", Variant(1.0f));
  b.connect(increment, "sum", b.writer(count, "counter"), "new_value");

  const morlin::sdf::ModelPtr twice = b.diagram("Double");
  const morlin::sdf::ActorPtr times = b.block(twice, "TYK GmbH Basic Multiplication", "times two");
  b.connect(b.reader(twice, "counter"), "value", times, "f1");
  b.preset(times, "f2", Variant(2.0f));
  b.connect(times, "product", b.writer(twice, "doubled"), "new_value");

  b.step("Count", count, slice);
  b.transition("counter >= 100");
  b.step("Finish", twice, slice);
  return b.project();
}

/// Sums 1 + 2 + ... + 20 in steps of a diagram, then a final step divides the sum by the count.
morlin::model::ProjectPtr triangleNumbers() {
  ProjectBuilder b;
  b.global("n", "float", Variant(0.0f));
  b.global("sum", "float", Variant(0.0f));
  b.global("mean", "float", Variant(0.0f));

  const morlin::sdf::ModelPtr accumulate = b.diagram("Accumulate");
  const morlin::sdf::ActorPtr next = b.block(accumulate, "TYK GmbH Basic Addition", "next n");
  b.connect(b.reader(accumulate, "n"), "value", next, "s1");
  b.preset(next, "s2", Variant(1.0f));
  b.connect(next, "sum", b.writer(accumulate, "n"), "new_value");
  const morlin::sdf::ActorPtr total = b.block(accumulate, "TYK GmbH Basic Addition", "next sum");
  b.connect(next, "sum", total, "s1");
  b.connect(b.reader(accumulate, "sum"), "value", total, "s2");
  b.connect(total, "sum", b.writer(accumulate, "sum"), "new_value");

  const morlin::sdf::ModelPtr average = b.diagram("Average");
  const morlin::sdf::ActorPtr divide = b.block(average, "TYK GmbH Basic Division", "divide");
  b.connect(b.reader(average, "sum"), "value", divide, "dividend");
  b.connect(b.reader(average, "n"), "value", divide, "divisor");
  b.connect(divide, "quotient", b.writer(average, "mean"), "new_value");

  b.step("Accumulate", accumulate, slice);
  b.transition("n >= 20");
  b.step("Average", average, slice);
  return b.project();
}

/// The robot device "Robot" at the address "sim": the simulated robot, which needs no hardware.
morlin::device::model::DeviceInstancePtr simulatedRobot(ProjectBuilder& b) {
  const morlin::device::model::DeviceInstancePtr robot = b.device("TYK GmbH Rovalo", "Robot");
  robot->getConfigVar("ipAddress")->write(Variant(std::string("sim")));
  return robot;
}

/// The global variables x, y (mm) and phi (degrees) of the robot's odometry pose.
void poseGlobals(ProjectBuilder& b) {
  for (const char* name : {"x", "y", "phi"}) {
    b.global(name, "float", Variant(0.0f));
  }
}

/// An Odometry block of the robot whose pose goes into the global variables x, y and phi.
morlin::sdf::ActorPtr odometryIntoGlobals(ProjectBuilder& b, const morlin::sdf::ModelPtr& diagram,
                                          const morlin::device::model::DeviceInstancePtr& robot) {
  const morlin::sdf::ActorPtr odometry = b.unit(diagram, robot, "TYK GmbH Rovalo Odometry", "odometry");
  for (const char* coordinate : {"x", "y", "phi"}) {
    b.connect(odometry, coordinate, b.writer(diagram, coordinate), "new_value");
  }
  return odometry;
}

/// A Drive System block of the robot with fixed set-points (mm/s, mm/s, degrees/s).
morlin::sdf::ActorPtr driveAt(ProjectBuilder& b, const morlin::sdf::ModelPtr& diagram,
                              const morlin::device::model::DeviceInstancePtr& robot, float vx, float vy,
                              float omega) {
  const morlin::sdf::ActorPtr drive = b.unit(diagram, robot, "TYK GmbH Rovalo Drive System", "drive");
  b.preset(drive, "vx_set", Variant(vx));
  b.preset(drive, "vy_set", Variant(vy));
  b.preset(drive, "omega_set", Variant(omega));
  return drive;
}

/// A diagram that drives the robot at fixed set-points and copies its pose into x, y and phi.
morlin::sdf::ModelPtr driving(ProjectBuilder& b, const morlin::device::model::DeviceInstancePtr& robot,
                              const std::string& name, float vx, float vy, float omega) {
  const morlin::sdf::ModelPtr diagram = b.diagram(name);
  driveAt(b, diagram, robot, vx, vy, omega);
  odometryIntoGlobals(b, diagram, robot);
  return diagram;
}

/// Keeps the largest value the output has had in the global variable: the global's reader and the
/// output into a Maximum block, whose result goes back into the global.
void keepLargest(ProjectBuilder& b, const morlin::sdf::ModelPtr& diagram, const morlin::sdf::ActorPtr& from,
                 const std::string& output, const std::string& global) {
  const morlin::sdf::ActorPtr largest = b.block(diagram, "TYK GmbH Basic Maximum", "largest " + global);
  b.connect(b.reader(diagram, global), "value", largest, "1");
  b.connect(from, output, largest, "2");
  b.connect(largest, "max", b.writer(diagram, global), "new_value");
}

/// Drives the simulated robot around a square of 300 mm in its odometry frame, one chart step per
/// side, each running the Drive System block at 300 mm/s until the odometry pose, copied into
/// global variables, passes the corner; a last step stops the robot and the chart ends.
morlin::model::ProjectPtr robotSquare() {
  ProjectBuilder b;
  const morlin::device::model::DeviceInstancePtr robot = simulatedRobot(b);
  poseGlobals(b);
  b.step("Ahead", driving(b, robot, "Ahead", 300.0f, 0.0f, 0.0f), slice);
  b.transition("x >= 300");
  b.step("Right", driving(b, robot, "Right", 0.0f, -300.0f, 0.0f), slice);
  b.transition("y <= -300");
  b.step("Back", driving(b, robot, "Back", -300.0f, 0.0f, 0.0f), slice);
  b.transition("x <= 0");
  b.step("Left", driving(b, robot, "Left", 0.0f, 300.0f, 0.0f), slice);
  b.transition("y >= 0");
  b.step("Stop", driving(b, robot, "Stop", 0.0f, 0.0f, 0.0f), slice);
  return b.project();
}

/// Drives to the left until the bumper is pressed (by the box beside the start), backs off to
/// 200 mm and turns to 90 degrees. The bumper's state goes into `bumper`, the largest y reached
/// into `y_max`.
morlin::model::ProjectPtr bumperBackOff() {
  ProjectBuilder b;
  const morlin::device::model::DeviceInstancePtr robot = simulatedRobot(b);
  poseGlobals(b);
  b.global("bumper", "float", Variant(0.0f));
  b.global("y_max", "float", Variant(0.0f));
  const auto withBumper = [&](const std::string& name, float vy, float omega) {
    const morlin::sdf::ModelPtr diagram = b.diagram(name);
    driveAt(b, diagram, robot, 0.0f, vy, omega);
    const morlin::sdf::ActorPtr odometry = odometryIntoGlobals(b, diagram, robot);
    keepLargest(b, diagram, odometry, "y", "y_max");
    b.connect(b.unit(diagram, robot, "TYK GmbH Rovalo Bumper", "bumper"), "value",
              b.writer(diagram, "bumper"), "new_value");
    return diagram;
  };
  b.step("Forward", withBumper("Forward", 400.0f, 0.0f), slice);
  b.transition("bumper >= 1");
  b.step("Back off", withBumper("Back off", -300.0f, 0.0f), slice);
  b.transition("y <= 200");
  b.step("Turn", withBumper("Turn", 0.0f, 90.0f), slice);
  b.transition("phi >= 90");
  b.step("Stop", withBumper("Stop", 0.0f, 0.0f), slice);
  return b.project();
}

/// Drives ahead until the front distance sensor sees the pole near, then to the right until the
/// right-hand sensor sees the wall near, and stops: the bumper is never pressed (`pressed`, the
/// largest bumper value of the run, stays 0). The sensors give volts: about 0.3 V far away,
/// rising as an obstacle comes near (1.55 V at 0.2 m).
morlin::model::ProjectPtr distanceSensors() {
  ProjectBuilder b;
  const morlin::device::model::DeviceInstancePtr robot = simulatedRobot(b);
  poseGlobals(b);
  for (const char* name : {"front", "right", "pressed"}) {
    b.global(name, "float", Variant(0.0f));
  }
  const auto sensing = [&](const std::string& name, float vx, float vy, int sensor, const std::string& into) {
    const morlin::sdf::ModelPtr diagram = b.diagram(name);
    driveAt(b, diagram, robot, vx, vy, 0.0f);
    odometryIntoGlobals(b, diagram, robot);
    const morlin::sdf::ActorPtr distance =
        b.unit(diagram, robot, "TYK GmbH Rovalo Distance Sensor", "sensor " + std::to_string(sensor));
    b.state(distance, "address", Variant(sensor));
    b.connect(distance, "value", b.writer(diagram, into), "new_value");
    keepLargest(b, diagram, b.unit(diagram, robot, "TYK GmbH Rovalo Bumper", "bumper"), "value", "pressed");
    return diagram;
  };
  // Sensor 0 looks ahead, sensor 7 (at 280 degrees) to the right.
  b.step("Ahead", sensing("Ahead", 500.0f, 0.0f, 0, "front"), slice);
  b.transition("front >= 1.55");
  b.step("Right", sensing("Right", 0.0f, -500.0f, 7, "right"), slice);
  b.transition("right >= 1.55");
  b.step("Stop", driving(b, robot, "Stop", 0.0f, 0.0f, 0.0f), slice);
  return b.project();
}

/// The colour class "red pole" for the Segmenter block: strong red with little green and blue
/// (in either byte order of red and blue), as the camera renders the pole.
tyk::cv::SegmentList redPole() {
  tyk::cv::Segment red;
  red.setName("red pole");
  for (std::uint32_t low = 0; low <= 60; ++low) {
    const std::uint32_t high = 180 + low;
    red.addColor(tyk::core::Color(0xff000000u | (high << 16) | (low << 8) | low));
    red.addColor(tyk::core::Color(0xff000000u | (low << 16) | (low << 8) | high));
  }
  tyk::cv::SegmentList list;
  list.append(red);
  return list;
}

/// The camera with the colour segmenter and the segment extractor: the robot turns away from the
/// red pole, turns back until the pole is in the middle of the camera's picture (320 pixels wide)
/// and drives towards it until the pole fills `stop_area` pixels, then stops in front of it.
morlin::model::ProjectPtr cameraPole() {
  ProjectBuilder b;
  const morlin::device::model::DeviceInstancePtr robot = simulatedRobot(b);
  poseGlobals(b);
  for (const char* name : {"found", "pole_x", "area"}) {
    b.global(name, "float", Variant(0.0f));
  }
  b.global("stop_area", "float", Variant(8000.0f));
  const auto looking = [&](const std::string& name, float vx, float omega) {
    const morlin::sdf::ModelPtr diagram = b.diagram(name);
    driveAt(b, diagram, robot, vx, 0.0f, omega);
    odometryIntoGlobals(b, diagram, robot);
    const morlin::sdf::ActorPtr camera = b.unit(diagram, robot, "TYK GmbH Rovalo Camera", "camera");
    const morlin::sdf::ActorPtr segmenter = b.block(diagram, "TYK GmbH Segmenter", "colours");
    b.preset(segmenter, "segmentlist", Variant(redPole()));
    b.connect(camera, "image", segmenter, "source");
    const morlin::sdf::ActorPtr extractor = b.block(diagram, "TYK GmbH Segment Extractor", "red pole");
    b.preset(extractor, "segment", Variant(0));
    b.preset(extractor, "minarea", Variant(10u));
    b.connect(segmenter, "dest", extractor, "source");
    b.connect(extractor, "found", b.writer(diagram, "found"), "new_value");
    b.connect(extractor, "x", b.writer(diagram, "pole_x"), "new_value");
    b.connect(extractor, "area", b.writer(diagram, "area"), "new_value");
    return diagram;
  };
  b.step("Look away", driving(b, robot, "Look away", 0.0f, 0.0f, -60.0f), slice);
  b.transition("phi <= -60");
  b.step("Search", looking("Search", 0.0f, 15.0f), slice);
  b.transition("found >= 1 && pole_x >= 150 && pole_x <= 170");
  b.step("Approach", looking("Approach", 400.0f, 0.0f), slice);
  b.transition("area >= stop_area");
  b.step("Stop", driving(b, robot, "Stop", 0.0f, 0.0f, 0.0f), slice);
  return b.project();
}

/// Drives ahead until the laser range finder sees the nearest obstacle straight ahead (within
/// 20 degrees) at `stop_at` metres, then stops.
morlin::model::ProjectPtr laserStop() {
  ProjectBuilder b;
  const morlin::device::model::DeviceInstancePtr robot = simulatedRobot(b);
  poseGlobals(b);
  b.global("distance", "float", Variant(0.0f));
  b.global("stop_at", "float", Variant(1.0f));
  const morlin::sdf::ModelPtr approach = b.diagram("Approach");
  driveAt(b, approach, robot, 400.0f, 0.0f, 0.0f);
  odometryIntoGlobals(b, approach, robot);
  const morlin::sdf::ActorPtr laser = b.unit(approach, robot, "TYK GmbH Rovalo Laser Rangefinder", "laser");
  const morlin::sdf::ActorPtr analysis =
      b.unit(approach, robot, "TYK GmbH Rovalo Laser Rangefinder Analysis", "nearest ahead");
  b.preset(analysis, "angle", Variant(0.0f));
  b.preset(analysis, "opening_angle", Variant(20.0f));
  b.connect(laser, "scan", analysis, "rangedata");
  b.connect(analysis, "distance", b.writer(approach, "distance"), "new_value");
  b.step("Approach", approach, slice);
  // The analysis gives 0 until the first scan arrives.
  b.transition("distance > 0 && distance <= stop_at");
  b.step("Stop", driving(b, robot, "Stop", 0.0f, 0.0f, 0.0f), slice);
  return b.project();
}

/// Drives to the pose (800 mm, -500 mm, 90 degrees) with the Position Driver block, which turns
/// the pose error into set-points for the Drive System, until it reports the pose reached.
morlin::model::ProjectPtr positionDriver() {
  ProjectBuilder b;
  const morlin::device::model::DeviceInstancePtr robot = simulatedRobot(b);
  poseGlobals(b);
  b.global("reached", "float", Variant(0.0f));
  const morlin::sdf::ModelPtr go = b.diagram("Go");
  const morlin::sdf::ActorPtr odometry = odometryIntoGlobals(b, go, robot);
  const morlin::sdf::ActorPtr driver = b.block(go, "TYK GmbH Position Driver", "to the goal");
  b.preset(driver, "xset", Variant(800.0f));
  b.preset(driver, "yset", Variant(-500.0f));
  b.preset(driver, "phiset", Variant(90.0f));
  b.connect(odometry, "x", driver, "xactual");
  b.connect(odometry, "y", driver, "yactual");
  b.connect(odometry, "phi", driver, "phiactual");
  const morlin::sdf::ActorPtr drive = b.unit(go, robot, "TYK GmbH Rovalo Drive System", "drive");
  b.connect(driver, "vx", drive, "vx_set");
  b.connect(driver, "vy", drive, "vy_set");
  b.connect(driver, "omega", drive, "omega_set");
  b.connect(driver, "pose_reached", b.writer(go, "reached"), "new_value");
  b.step("Go", go, slice);
  b.transition("reached >= 1");
  b.step("Stop", driving(b, robot, "Stop", 0.0f, 0.0f, 0.0f), slice);
  return b.project();
}

/// Follows a path of poses with the Path Driver block, a square of 400 mm to the right and back
/// to the start: the driver turns the Odometry pose, made a pose by the Pose Composer, into a
/// forward speed and a turning speed for the Drive System until it reports the path's end reached.
morlin::model::ProjectPtr pathDriver() {
  ProjectBuilder b;
  const morlin::device::model::DeviceInstancePtr robot = simulatedRobot(b);
  poseGlobals(b);
  b.global("reached", "float", Variant(0.0f));
  const morlin::sdf::ModelPtr follow = b.diagram("Follow");
  const morlin::sdf::ActorPtr odometry = odometryIntoGlobals(b, follow, robot);
  const morlin::sdf::ActorPtr pose = b.block(follow, "TYK GmbH Pose Composer", "pose");
  b.preset(pose, "pose_valid", Variant(true));
  b.preset(pose, "orientation_valid", Variant(true));
  b.preset(pose, "orientation_radians", Variant(false));
  b.connect(odometry, "x", pose, "x");
  b.connect(odometry, "y", pose, "y");
  b.connect(odometry, "phi", pose, "phi");
  const morlin::sdf::ActorPtr driver = b.block(follow, "TYK GmbH Path Driver", "along the path");
  tyk::navigation::Path path;
  for (const auto& corner : {std::make_pair(400.0f, 0.0f), std::make_pair(400.0f, -400.0f),
                             std::make_pair(0.0f, -400.0f), std::make_pair(0.0f, 0.0f)}) {
    path.append(tyk::navigation::Pose(corner.first, corner.second));
  }
  b.preset(driver, "path", Variant(path));
  b.connect(pose, "pose", driver, "actual_pose");
  const morlin::sdf::ActorPtr drive = b.unit(follow, robot, "TYK GmbH Rovalo Drive System", "drive");
  b.preset(drive, "vy_set", Variant(0.0f));
  b.connect(driver, "velocity", drive, "vx_set");
  b.connect(driver, "omega", drive, "omega_set");
  b.connect(driver, "position_reached", b.writer(follow, "reached"), "new_value");
  b.step("Follow", follow, slice);
  b.transition("reached >= 1");
  b.step("Stop", driving(b, robot, "Stop", 0.0f, 0.0f, 0.0f), slice);
  return b.project();
}

/// A controller written in Python: the script block turns the distance left to `target` into the
/// forward speed (twice the distance per second, at most 400 mm/s), so the robot slows down as it
/// comes near and stops at the target.
morlin::model::ProjectPtr pythonController() {
  ProjectBuilder b;
  const morlin::device::model::DeviceInstancePtr robot = simulatedRobot(b);
  poseGlobals(b);
  b.global("target", "float", Variant(600.0f));
  b.global("speed", "float", Variant(0.0f));
  const morlin::sdf::ModelPtr approach = b.diagram("Approach");
  const morlin::sdf::ActorPtr odometry = odometryIntoGlobals(b, approach, robot);
  const morlin::sdf::ActorPtr script = b.block(approach, "TYK GmbH Python Script", "controller");
  b.preset(script, "script_data",
           Variant(std::string(
               "# in1: the robot's x (mm), in2: the target x (mm); out1: the forward speed (mm/s).\n"
               "GAIN = 2.0\n"
               "LIMIT = 400.0\n"
               "\n"
               "def step(u):\n"
               "    error = u.readFloat(2) - u.readFloat(1)\n"
               "    u.writeFloat(1, max(-LIMIT, min(LIMIT, GAIN * error)))\n")));
  b.connect(odometry, "x", script, "in1");
  b.connect(b.reader(approach, "target"), "value", script, "in2");
  const morlin::sdf::ActorPtr drive = b.unit(approach, robot, "TYK GmbH Rovalo Drive System", "drive");
  b.preset(drive, "vy_set", Variant(0.0f));
  b.preset(drive, "omega_set", Variant(0.0f));
  b.connect(script, "out1", drive, "vx_set");
  b.connect(script, "out1", b.writer(approach, "speed"), "new_value");
  b.step("Approach", approach, slice);
  b.transition("x >= target - 5");
  b.step("Stop", driving(b, robot, "Stop", 0.0f, 0.0f, 0.0f), slice);
  return b.project();
}

/// A controller written in Lua: the script block turns the heading error into the turning speed
/// (three times the error per second, at most 90 degrees per second) until the robot faces
/// `heading`.
morlin::model::ProjectPtr luaController() {
  ProjectBuilder b;
  const morlin::device::model::DeviceInstancePtr robot = simulatedRobot(b);
  poseGlobals(b);
  b.global("heading", "float", Variant(90.0f));
  b.global("turning", "float", Variant(0.0f));
  const morlin::sdf::ModelPtr turn = b.diagram("Turn");
  const morlin::sdf::ActorPtr odometry = odometryIntoGlobals(b, turn, robot);
  const morlin::sdf::ActorPtr script = b.block(turn, "TYK GmbH Lua Script", "controller");
  // The part before the separator runs once at the start, the part after it in every step.
  b.preset(script, "script",
           Variant(std::string("-- in1: the robot's heading, in2: the heading wanted (degrees);\n"
                               "-- out1: the turning speed (degrees per second).\n"
                               "gain = 3\n"
                               "limit = 90\n"
                               "__SEPARATOR__"
                               "out1 = math.max(-limit, math.min(limit, gain * (in2 - in1)))\n")));
  b.connect(odometry, "phi", script, "in1");
  b.connect(b.reader(turn, "heading"), "value", script, "in2");
  const morlin::sdf::ActorPtr drive = b.unit(turn, robot, "TYK GmbH Rovalo Drive System", "drive");
  b.preset(drive, "vx_set", Variant(0.0f));
  b.preset(drive, "vy_set", Variant(0.0f));
  b.connect(script, "out1", drive, "omega_set");
  b.connect(script, "out1", b.writer(turn, "turning"), "new_value");
  b.step("Turn", turn, slice);
  b.transition("phi >= heading - 1");
  b.step("Stop", driving(b, robot, "Stop", 0.0f, 0.0f, 0.0f), slice);
  return b.project();
}

/// Two things at once: behind the start, one branch drives the robot 600 mm ahead and then holds
/// it, the other counts to 20. The branches take turns, each for its step's time slice of 0.05 s,
/// so each counts or drives every 0.1 s. The chart goes on behind the join when both branches are
/// through, and stops the robot.
morlin::model::ProjectPtr parallelBranches() {
  ProjectBuilder b;
  const morlin::device::model::DeviceInstancePtr robot = simulatedRobot(b);
  poseGlobals(b);
  b.global("count", "float", Variant(0.0f));
  const morlin::sdf::ModelPtr count = b.diagram("Count");
  const morlin::sdf::ActorPtr increment = b.block(count, "TYK GmbH Basic Addition", "increment");
  b.connect(b.reader(count, "count"), "value", increment, "s1");
  b.preset(increment, "s2", Variant(1.0f));
  b.connect(increment, "sum", b.writer(count, "count"), "new_value");
  const util::XTime turn(0.05);
  // A chart begins with a step: the parallel branching comes behind it.
  b.step("Start", morlin::sdf::ModelPtr(), slice);
  b.transition("true");
  b.parallel({[&] {
                b.step("Drive", driving(b, robot, "Drive", 300.0f, 0.0f, 0.0f), turn);
                b.transition("x >= 600");
                // The last step of a branch runs on until the other branch is through too.
                b.step("Hold", driving(b, robot, "Hold", 0.0f, 0.0f, 0.0f), turn);
              },
              [&] {
                b.step("Count", count, turn);
                b.transition("count >= 20");
              }});
  b.transition("x >= 600 && count >= 20");
  b.step("Stop", driving(b, robot, "Stop", 0.0f, 0.0f, 0.0f), slice);
  return b.project();
}

/// The oscilloscope on a curve generator: the slider (at 50 of 0 ... 100) sets the generator's
/// amplitude, the generator draws a triangle of 20 steps, the oscilloscope shows it; `peak` keeps
/// the largest value and `steps` counts the steps up to 60.
morlin::model::ProjectPtr oscilloscope() {
  ProjectBuilder b;
  b.global("y", "float", Variant(0.0f));
  b.global("peak", "float", Variant(0.0f));
  b.global("steps", "float", Variant(0.0f));
  const morlin::sdf::ModelPtr show = b.diagram("Show");
  const morlin::sdf::ActorPtr slider = b.block(show, "TYK GmbH Slider", "amplitude");
  b.preset(slider, "min", Variant(0));
  b.preset(slider, "max", Variant(100));
  b.preset(slider, "value", Variant(50));
  const morlin::sdf::ActorPtr generator = b.block(show, "TYK GmbH ARB generator", "triangle");
  tyk::core::Vector<tyk::core::PointF> triangle;
  triangle.append(tyk::core::PointF(0.0, 0.0));
  triangle.append(tyk::core::PointF(10.0, 1.0));
  triangle.append(tyk::core::PointF(20.0, 0.0));
  b.preset(generator, "points", Variant(triangle));
  b.connect(slider, "out", generator, "amplitude");
  b.connect(generator, "y", b.block(show, "TYK GmbH Oscilloscope", "scope"), "ch0");
  b.connect(generator, "y", b.writer(show, "y"), "new_value");
  keepLargest(b, show, generator, "y", "peak");
  const morlin::sdf::ActorPtr next = b.block(show, "TYK GmbH Basic Addition", "next step");
  b.connect(b.reader(show, "steps"), "value", next, "s1");
  b.preset(next, "s2", Variant(1.0f));
  b.connect(next, "sum", b.writer(show, "steps"), "new_value");
  b.step("Show", show, util::XTime(0.05));
  b.transition("steps >= 60");
  return b.project();
}

/// Logs the robot's pose to the file "pose_log.txt" (in the folder the program runs in) while it
/// drives 600 mm ahead: the Value Writer writes one line of x, y and phi per step of 0.1 s.
morlin::model::ProjectPtr poseLog() {
  ProjectBuilder b;
  const morlin::device::model::DeviceInstancePtr robot = simulatedRobot(b);
  poseGlobals(b);
  const morlin::sdf::ModelPtr drive = b.diagram("Drive");
  driveAt(b, drive, robot, 300.0f, 0.0f, 0.0f);
  const morlin::sdf::ActorPtr odometry = odometryIntoGlobals(b, drive, robot);
  const morlin::sdf::ActorPtr pose = b.block(drive, "TYK GmbH Float Array Composer", "pose");
  b.connect(odometry, "x", pose, "i1");
  b.connect(odometry, "y", pose, "i2");
  b.connect(odometry, "phi", pose, "i3");
  const morlin::sdf::ActorPtr log = b.block(drive, "TYK GmbH Value Writer", "log");
  b.preset(log, "file", Variant(std::string("pose_log.txt")));
  b.preset(log, "append", Variant(false));
  b.preset(log, "enable", Variant(true));
  b.connect(pose, "array", log, "input");
  b.step("Drive", drive, util::XTime(0.1));
  b.transition("x >= 600");
  b.step("Stop", driving(b, robot, "Stop", 0.0f, 0.0f, 0.0f), slice);
  return b.project();
}

/// Publishes the robot's pose and its speed set-point to OPC UA clients while it drives 1200 mm
/// ahead: the OPC UA server device (port 4840) shows x, y (mm) and phi (degrees) as the nodes
/// out1 to out3 and the set-point `setpoint` (mm/s) as out4, all as whole numbers.
morlin::model::ProjectPtr opcuaPose() {
  ProjectBuilder b;
  const morlin::device::model::DeviceInstancePtr robot = simulatedRobot(b);
  const morlin::device::model::DeviceInstancePtr server = b.device("TYK GmbH OPC UA Server", "OpcUa");
  poseGlobals(b);
  b.global("setpoint", "float", Variant(300.0f));
  const auto publishing = [&](const std::string& name, bool moving) {
    const morlin::sdf::ModelPtr diagram = b.diagram(name);
    const morlin::sdf::ActorPtr setpoint = b.reader(diagram, "setpoint");
    const morlin::sdf::ActorPtr drive = b.unit(diagram, robot, "TYK GmbH Rovalo Drive System", "drive");
    if (moving) {
      b.connect(setpoint, "value", drive, "vx_set");
    } else {
      b.preset(drive, "vx_set", Variant(0.0f));
    }
    b.preset(drive, "vy_set", Variant(0.0f));
    b.preset(drive, "omega_set", Variant(0.0f));
    const morlin::sdf::ActorPtr odometry = odometryIntoGlobals(b, diagram, robot);
    int node = 0;
    for (const char* coordinate : {"x", "y", "phi"}) {
      const std::string out = "out" + std::to_string(++node);
      b.connect(odometry, coordinate, b.unit(diagram, server, "TYK GmbH OPC UA Server Output", out, out),
                "value");
    }
    b.connect(setpoint, "value", b.unit(diagram, server, "TYK GmbH OPC UA Server Output", "out4", "out4"),
              "value");
    return diagram;
  };
  b.step("Drive", publishing("Drive", true), slice);
  b.transition("x >= 1200");
  b.step("Stop", publishing("Stop", false), slice);
  return b.project();
}

/// A channel of a data exchange device as its dialog adds one: the writer variant `name` + "w"
/// with its output and the reader variant `name` with its input, of 32-bit floats.
void floatChannel(const morlin::device::model::DeviceInstancePtr& device, const std::string& name) {
  using morlin::device::model::DeviceInstance;
  const std::string writer = name + "w";
  device->addDynamicActorVariant(util::XmlString(writer),
                                 util::XmlString("TYK GmbH Data Exchange Writer Float32"), true, false,
                                 util::XmlString(name), util::XmlString(name + " Writer"), 0, nullptr);
  device->addDynamicVariable(writer, util::XmlString("float"), DeviceInstance::OUTPUT);
  device->addDynamicActorVariant(util::XmlString(name),
                                 util::XmlString("TYK GmbH Data Exchange Reader Float32"), true, false,
                                 util::XmlString(name), util::XmlString(name + " Reader"), 0, nullptr);
  device->addDynamicVariable(name, util::XmlString("float"), DeviceInstance::INPUT);
}

/// The server of the data exchange pair (port 9080): counts `count` up by 1 every 0.1 s to 100 and
/// sends it on the channel "count"; what the client sends back on the channel "reply" goes into
/// `reply`.
morlin::model::ProjectPtr dataExchangeServer() {
  ProjectBuilder b;
  const morlin::device::model::DeviceInstancePtr server = b.device("TYK GmbH Data Exchange Server", "Server");
  floatChannel(server, "count");
  floatChannel(server, "reply");
  b.global("count", "float", Variant(0.0f));
  b.global("reply", "float", Variant(0.0f));
  const morlin::sdf::ModelPtr serve = b.diagram("Serve");
  const morlin::sdf::ActorPtr next = b.block(serve, "TYK GmbH Basic Addition", "next count");
  b.connect(b.reader(serve, "count"), "value", next, "s1");
  b.preset(next, "s2", Variant(1.0f));
  b.connect(next, "sum", b.writer(serve, "count"), "new_value");
  // The channels carry 32-bit floats, the diagram's blocks floats: type casts between them.
  const morlin::sdf::ActorPtr toChannel = b.block(serve, "TYK GmbH Type Cast", "to float32");
  b.connect(next, "sum", toChannel, "source");
  b.connect(toChannel, "destination",
            b.unit(serve, server, "TYK GmbH Data Exchange Writer Float32", "send count", "countw"), "value");
  const morlin::sdf::ActorPtr fromChannel = b.block(serve, "TYK GmbH Type Cast", "to float");
  b.connect(b.unit(serve, server, "TYK GmbH Data Exchange Reader Float32", "received reply", "reply"),
            "value", fromChannel, "source");
  b.connect(fromChannel, "destination", b.writer(serve, "reply"), "new_value");
  b.step("Serve", serve, util::XTime(0.1));
  b.transition("count >= 100");
  return b.project();
}

/// The client of the data exchange pair (server 127.0.0.1:9080): takes the server's count from the
/// channel "count" into `received` and sends it back on the channel "reply", until it has
/// received 20.
morlin::model::ProjectPtr dataExchangeClient() {
  ProjectBuilder b;
  const morlin::device::model::DeviceInstancePtr client = b.device("TYK GmbH Data Exchange Client", "Client");
  client->getConfigVar("address")->write(Variant(std::string("127.0.0.1:9080")));
  floatChannel(client, "count");
  floatChannel(client, "reply");
  b.global("received", "float", Variant(0.0f));
  const morlin::sdf::ModelPtr listen = b.diagram("Listen");
  const morlin::sdf::ActorPtr count =
      b.unit(listen, client, "TYK GmbH Data Exchange Reader Float32", "count", "count");
  // The channel carries 32-bit floats, the global variable is a float: a type cast between them.
  const morlin::sdf::ActorPtr fromChannel = b.block(listen, "TYK GmbH Type Cast", "to float");
  b.connect(count, "value", fromChannel, "source");
  b.connect(fromChannel, "destination", b.writer(listen, "received"), "new_value");
  b.connect(count, "value",
            b.unit(listen, client, "TYK GmbH Data Exchange Writer Float32", "reply", "replyw"), "value");
  b.step("Listen", listen, slice);
  b.transition("received >= 20");
  return b.project();
}

/// Drives the simulated robot along the corridor of examples/corridor.world.xml at 400 mm/s until
/// its front distance sensor reads 1.5 V (about 0.2 m before the end wall), then stops it on the
/// charging station. The front and both side sensors (80° left and right) go into global
/// variables; in the middle of the 1 m corridor the side sensors see the walls 0.31 m from the
/// robot's outline, about 1.11 V.
morlin::model::ProjectPtr robotCorridor() {
  ProjectBuilder b;
  const morlin::device::model::DeviceInstancePtr robot = b.device("TYK GmbH Rovalo", "Robot");
  robot->getConfigVar("ipAddress")->write(Variant(std::string("sim:world=corridor.world.xml")));
  for (const char* name : {"front", "left", "right"}) {
    b.global(name, "float", Variant(0.0f));
  }
  const auto leg = [&](const std::string& name, float vx) {
    const morlin::sdf::ModelPtr diagram = b.diagram(name);
    const morlin::sdf::ActorPtr drive = b.unit(diagram, robot, "TYK GmbH Rovalo Drive System", "drive");
    b.preset(drive, "vx_set", Variant(vx));
    b.preset(drive, "vy_set", Variant(0.0f));
    b.preset(drive, "omega_set", Variant(0.0f));
    for (const auto& sensor :
         {std::make_pair("front", 0), std::make_pair("left", 2), std::make_pair("right", 7)}) {
      const morlin::sdf::ActorPtr unit =
          b.unit(diagram, robot, "TYK GmbH Rovalo Distance Sensor", std::string(sensor.first) + " sensor");
      unit->getStateVariable("address")->write(Variant(sensor.second));
      b.connect(unit, "value", b.writer(diagram, sensor.first), "new_value");
    }
    return diagram;
  };
  b.step("Ahead", leg("Ahead", 400.0f), slice);
  b.transition("front >= 1.5");
  b.step("Stop", leg("Stop", 0.0f), slice);
  return b.project();
}

} // namespace

const std::vector<ExampleProject>& exampleProjects() {
  static const std::vector<ExampleProject> projects = {
      {"bumper_back_off.vtpx", bumperBackOff, {}},
      {"camera_pole.vtpx", cameraPole, {}},
      {"count_to_100.vtp2", countTo100, {{"counter", 100.0f}, {"doubled", 200.0f}}},
      {"data_exchange_client.vtpx", dataExchangeClient, {}},
      {"data_exchange_server.vtpx", dataExchangeServer, {}},
      {"distance_sensors.vtpx", distanceSensors, {}},
      {"laser_stop.vtpx", laserStop, {}},
      {"lua_controller.vtpx", luaController, {}},
      {"opcua_pose.vtpx", opcuaPose, {}},
      {"oscilloscope.vtpx", oscilloscope, {}},
      {"parallel_branches.vtpx", parallelBranches, {}},
      {"path_driver.vtpx", pathDriver, {}},
      {"pose_log.vtpx", poseLog, {}},
      {"position_driver.vtpx", positionDriver, {}},
      {"python_controller.vtpx", pythonController, {}},
      {"robot_corridor.vtpx", robotCorridor, {}},
      {"robot_square.vtpx", robotSquare, {{"x", 0.0f}, {"y", 0.0f}, {"phi", 0.0f}}, 40.0f},
      {"triangle_numbers.vtpx", triangleNumbers, {{"n", 20.0f}, {"sum", 210.0f}, {"mean", 10.5f}}},
  };
  return projects;
}

std::vector<ExampleProject> examplesWithFinalValues() {
  std::vector<ExampleProject> found;
  for (const ExampleProject& example : exampleProjects()) {
    if (!example.finalValues.empty()) {
      found.push_back(example);
    }
  }
  return found;
}

void writeProtection(XERCES_CPP_NAMESPACE::DOMDocument* document) {
  using namespace XERCES_CPP_NAMESPACE;
  using morlin::model::ProjectFile;
  const util::XmlString name("md:protected");
  const util::XmlString modelNamespace(ProjectFile::ModelNamespace);
  const auto isElement = [](DOMNode* node, const char* tag) {
    return node->getNodeType() == DOMNode::ELEMENT_NODE && util::XmlString(node->getNodeName()) == tag;
  };
  for (DOMNode* part = document->getDocumentElement()->getFirstChild(); part; part = part->getNextSibling()) {
    const bool subprograms = isElement(part, "md:sdfs");
    if (!subprograms && !isElement(part, "md:sfcs")) {
      continue;
    }
    for (DOMNode* node = part->getFirstChild(); node; node = node->getNextSibling()) {
      if (!isElement(node, subprograms ? "md:sdf" : "md:sfc")) {
        continue;
      }
      DOMElement* const program = static_cast<DOMElement*>(node);
      if (!program->hasAttributeNS(modelNamespace, util::XmlString("protected"))) {
        program->setAttributeNS(modelNamespace, name, util::XmlString("0"));
      }
    }
  }
}

void writeExample(const morlin::model::ProjectPtr& project, const boost::filesystem::path& file) {
  using morlin::model::ProjectFile;
  util::XmlSerializer serializer;
  const std::unique_ptr<XERCES_CPP_NAMESPACE::DOMDocument, void (*)(XERCES_CPP_NAMESPACE::DOMDocument*)>
      document(ProjectFile::createDocument(serializer),
               [](XERCES_CPP_NAMESPACE::DOMDocument* made) { made->release(); });
  ProjectFile::generate(project, document.get());
  writeProtection(document.get());
  ProjectFile::save(serializer, document.get(), file);
}

} // namespace examples
