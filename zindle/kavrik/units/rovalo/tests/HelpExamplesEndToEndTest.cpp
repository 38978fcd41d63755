// The examples of the robot, navigation and image processing help pages that a user can copy (a
// value, a wiring), each built as the page tells it and run by the engine with the robot device on
// its lock-step simulation; every case first finds the copied text on its page, so that a page
// that changes its example fails here until the case follows it.
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "ProjectBuilder.h"
#include "ProjectRun.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/model/StateVariable.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"
#include "tyk/navigation/Path.h"
#include "tyk/navigation/Pose.h"

namespace {

using blocktest::ProjectRun;
using morlin::sdf::ActorPtr;
using tyk::core::variant::Variant;

// The program's Qt application comes from the environment that RovaloBlocksEndToEndTest.cpp
// registers.

/// A room of 3 m × 2 m: the robot at (0.5 m, 1 m) looks along x at a box 1.5 m ahead of its
/// centre, and a red pole stands ahead to the left, beside the box.
const char* const ExampleWorld = "<?xml version=\"1.0\"?>\n<world name=\"Help examples\">\n"
                                 "  <room width=\"3\" height=\"2\"/>\n  <start x=\"0.5\" y=\"1\"/>\n"
                                 "  <box x=\"2\" y=\"0.8\" width=\"0.3\" height=\"0.4\"/>\n"
                                 "  <pole x=\"2.5\" y=\"1.6\" radius=\"0.08\"/>\n</world>\n";

/// What a running example shows: empty once it does what its page says, else what is seen.
typedef std::function<std::string(ProjectRun&)> Check;

// Declared ahead because HelpExample::build takes a Diagram by reference, which needs the name but
// not the full class.
class Diagram;

struct HelpExample;
// GoogleTest finds this overload through the argument's namespace and uses it to print a
// parameter. Without it, a failing case would be shown as the raw bytes of the struct.
void PrintTo(const HelpExample& example, std::ostream* out);

// One row of the table below. The test looks up "copied" on "page", calls "build" to put the
// blocks into a fresh Diagram, and then polls the Check it returns while the project runs.
struct HelpExample {
  // Becomes part of the test's name, so it must be unique in the table and hold just letters,
  // digits and underscores.
  std::string name;
  /// The page's help.txt, below zindle/kavrik, and the text the user copies from it.
  std::string page;
  // Compared after words() has run over both sides, so a line end in this text matches a blank on
  // the page and the other way round.
  std::string copied;
  /// The robot in the example world instead of its standard room.
  bool inWorld;
  // Called before the project is run, so it may add blocks and connections; the values of the
  // outputs can be read only later, inside the returned Check.
  std::function<Check(Diagram&)> build;
};

void PrintTo(const HelpExample& example, std::ostream* out) { *out << example.name; }

/// The diagram of one example: the robot device, its program and a step counter, so that rates
/// are measured in the robot's time (10 ms per step in lock step).
class Diagram {
public:
  Diagram() {
    robot = b.device("TYK GmbH Rovalo", "Robot");
    diagram = b.diagram("Robot");
    // The counter is a closed loop: the reader gives the present value, the addition adds 1 and
    // the writer stores the sum, so "steps" goes 0, 1, 2 and so on with the program. As a float it
    // counts exactly up to 16777216.
    b.global("steps", "float", Variant(0.0f));
    const ActorPtr count = b.block(diagram, "TYK GmbH Basic Addition", "step counter");
    b.connect(b.reader(diagram, "steps"), "value", count, "s1");
    b.preset(count, "s2", Variant(1.0f));
    b.connect(count, "sum", b.writer(diagram, "steps"), "new_value");
  }
  // Makes a block that belongs to the robot. An address of 0 is a real one (motor 0, camera 0), so
  // -1 stands for "leave the block's address as it is".
  ActorPtr unit(const std::string& type, const std::string& name, int address = -1) {
    const ActorPtr made = b.unit(diagram, robot, "TYK GmbH Rovalo " + type, name);
    if (address >= 0) {
      made->getStateVariable("address")->write(Variant(address));
    }
    return made;
  }
  // For blocks that don't work on the robot; they get no device.
  ActorPtr block(const std::string& type, const std::string& name) { return b.block(diagram, type, name); }
  // Reads the present value of an output from the running project, so it needs a ProjectRun and
  // can't be used while the diagram is being built.
  static Variant out(ProjectRun& run, const ActorPtr& unit, const std::string& name) {
    return run.value(unit->getOutConnector(name));
  }
  /// A Constant Pose block holding the pose its symbol makes of the typed text.
  ActorPtr constantPose(const std::string& typed, const std::string& name) {
    const ActorPtr pose = block("TYK GmbH Constant Pose", name);
    b.preset(pose, "value", Variant(tyk::navigation::poseFromFriendlyString(typed)));
    return pose;
  }
  /// The rate of an output per second of robot time, over 150 steps after the first 50.
  Check rate(const ActorPtr& unit, const std::string& name, float expected, float tolerance) {
    // The start of the measurement has to outlive one call. The Check captures by value and may be
    // copied, so the sample sits behind a shared pointer that the copies have in common; -1 marks
    // that no start has been taken yet.
    auto from = std::make_shared<std::pair<float, float>>(-1.0f, 0.0f);
    return [=](ProjectRun& run) -> std::string {
      const std::pair<float, float> now = sample(run, unit, name);
      // The first 50 steps, 0.5 s of robot time, are left out so that the start of the movement
      // doesn't count towards the rate.
      if (now.first < 50.0f) {
        return "starting";
      }
      if (from->first < 0.0f) {
        *from = now;
      }
      // At least 150 steps must lie between the two samples. The start stays where it is, so later
      // polls measure over a longer and longer stretch.
      if (now.first < from->first + 150.0f) {
        return "measuring";
      }
      // Divides by the steps that really passed, since a poll may come late: 450 mm over 150 steps
      // is 450 / 1.5 = 300 per second, and 540 mm over 180 steps is 540 / 1.8, again 300.
      const float measured = (now.second - from->second) / ((now.first - from->first) * 0.01f);
      return std::fabs(measured - expected) <= tolerance
                 ? std::string()
                 : name + " changes at " + std::to_string(measured) + " per second";
    };
  }
  /// The step count and an output read in one step.
  static std::pair<float, float> sample(ProjectRun& run, const ActorPtr& unit, const std::string& name) {
    // The program goes on running while the test reads. If the step count differs before and after
    // reading the output, a step came in between and the pair is taken again; otherwise a fast
    // output could be matched with the wrong time.
    for (;;) {
      const float before = run.global("steps").toFloat();
      const float value = out(run, unit, name).toFloat();
      if (run.global("steps").toFloat() == before) {
        return std::make_pair(before, value);
      }
    }
  }

  // Declared first and so destroyed last: robot and diagram, which came from its calls, are
  // released before it.
  examples::ProjectBuilder b;
  morlin::device::model::DeviceInstancePtr robot;
  morlin::sdf::ModelPtr diagram;
};

/// "" when |value - expected| <= tolerance, else what the output holds.
std::string near(const std::string& what, float value, float expected, float tolerance) {
  // A NaN fails the comparison and is reported like a value that is too far off.
  return std::fabs(value - expected) <= tolerance ? std::string() : what + " is " + std::to_string(value);
}

// Gives the first complaint, or "" when neither side has one. Both arguments are evaluated before
// the call, so a rate() passed as the second goes on measuring even while the first still
// complains.
std::string both(const std::string& a, const std::string& b) { return a.empty() ? b : a; }

/// The white pixels of a black and white image.
int whitePixels(const tyk::core::image::Image& image) {
  int count = 0;
  const tyk::core::image::ImageInfo& info = image.info();
  for (unsigned int y = 0; y < info.height; ++y) {
    // Rows are step() bytes apart, which may be more than the width, so each row's start is
    // computed from the step. Widening to size_t first keeps the product from overflowing an int.
    const unsigned char* row = image.constData() + static_cast<std::size_t>(y) * image.step();
    for (unsigned int x = 0; x < info.width; ++x) {
      // One byte per pixel; whatever isn't 0 counts as white.
      count += row[x] != 0 ? 1 : 0;
    }
  }
  return count;
}

/// A Colour Range Finder with the given ranges on camera 0's image (kept in `made` when given):
/// whether its mask shows white pixels as expected.
Check colourRange(Diagram& d, const std::vector<int>& ranges, bool expectWhite, ActorPtr* made = nullptr) {
  const ActorPtr camera = d.unit("Camera", "camera", 0);
  const ActorPtr finder = d.block("TYK GmbH ColorRangeFinder", "colour range");
  d.b.connect(camera, "image", finder, "input");
  // The numbers come in pairs of from and to, the first pair being the hue in degrees.
  tyk::core::Vector<int> values;
  for (int v : ranges) {
    values.append(v);
  }
  d.b.preset(finder, "ranges", Variant(values));
  // Lets the caller connect a further block behind the finder, as the image filter example does.
  if (made) {
    *made = finder;
  }
  return [=](ProjectRun& run) -> std::string {
    const tyk::core::image::Image mask = Diagram::out(run, finder, "output").toImage();
    // Has to be told apart from a mask without white pixels: with expectWhite false, a missing
    // image would otherwise pass as "nothing found".
    if (mask.isNull()) {
      return "no mask yet";
    }
    const int white = whitePixels(mask);
    // The text gives the count in both directions: 0 where white was expected, or the number of
    // pixels that shouldn't be there.
    return (white > 0) == expectWhite ? std::string() : std::to_string(white) + " white pixels";
  };
}

const std::vector<HelpExample>& examplesOfThePages() {
  static const std::vector<HelpExample> examples = {
      {"RobotPage_DriveSystemWithAConstantOf300", "devices/Rovalo/help.txt", "[[TYK GmbH Constant]] of\n300",
       false,
       [](Diagram& d) {
         const ActorPtr drive = d.unit("Drive System", "drive");
         const ActorPtr constant = d.block("TYK GmbH Constant", "300");
         d.b.preset(constant, "value", Variant(300.0f));
         d.b.connect(constant, "out", drive, "vx_set");
         // x is in millimetres, so a set-point of 300 must move it by 300 per second; the
         // tolerance of 6 is 2 percent.
         return d.rate(d.unit("Odometry", "odometry"), "x", 300.0f, 6.0f);
       }},
      {"DriveSystem_AConstantOf300IntoVxSet", "units/rovalo/blk_rovalo_sim/drivesystem.unit/help.txt",
       "[[TYK GmbH Constant]] of 300 into `vx_set`", false,
       [](Diagram& d) {
         const ActorPtr drive = d.unit("Drive System", "drive");
         const ActorPtr constant = d.block("TYK GmbH Constant", "300");
         d.b.preset(constant, "value", Variant(300.0f));
         d.b.connect(constant, "out", drive, "vx_set");
         const Check odometry = d.rate(d.unit("Odometry", "odometry"), "x", 300.0f, 6.0f);
         return [=](ProjectRun& run) {
           // Looks at the movement twice: the speed the drive block reports, and the rate at which
           // the odometry's x really grows.
           return both(near("vx", Diagram::out(run, drive, "vx").toFloat(), 300.0f, 6.0f), odometry(run));
         };
       }},
      {"Motor_ThreeMotorsBehindAnOmnidriveOfVx200", "units/rovalo/blk_rovalo_sim/motor.unit/help.txt",
       "of `type` 2\nwith `vx` 200", false,
       [](Diagram& d) {
         const ActorPtr omnidrive = d.unit("Omnidrive", "omnidrive");
         d.b.preset(omnidrive, "type", Variant(2));
         d.b.preset(omnidrive, "vx", Variant(200.0f));
         const ActorPtr inverse = d.unit("Omnidrive Inverse", "inverse");
         d.b.preset(inverse, "type", Variant(2));
         // The motors count from 0 and the connectors from 1: motor 0 takes m1, motor 1 takes m2
         // and motor 2 takes m3, on the way out and on the way back.
         for (int m = 0; m < 3; ++m) {
           const ActorPtr motor = d.unit("Motor", "motor " + std::to_string(m), m);
           d.b.connect(omnidrive, "m" + std::to_string(m + 1), motor, "setvel");
           d.b.connect(motor, "actualvel", inverse, "m" + std::to_string(m + 1));
         }
         const Check odometry = d.rate(d.unit("Odometry", "odometry"), "x", 200.0f, 4.0f);
         return [=](ProjectRun& run) {
           // The motors' actual speeds go through the inverse block, set to the same type 2, so vx
           // comes back as 200 only if all three motors follow their set-points; the odometry
           // confirms it independently.
           return both(near("vx", Diagram::out(run, inverse, "vx").toFloat(), 200.0f, 4.0f), odometry(run));
         };
       }},
      {"DigitalOutputArray_AConstantOf5", "units/rovalo/blk_rovalo_sim/digitaloutputarray.unit/help.txt",
       "[[TYK GmbH Constant]] of 5 into `value`", false,
       [](Diagram& d) {
         const ActorPtr array = d.unit("Digital Output Array", "array");
         const ActorPtr constant = d.block("TYK GmbH Constant", "5");
         d.b.preset(constant, "value", Variant(5));
         d.b.connect(constant, "out", array, "value");
         const ActorPtr reader = d.unit("Digital Output Array Reader", "reader");
         const ActorPtr output0 = d.unit("Digital Output Reader", "output 0", 0);
         const ActorPtr output1 = d.unit("Digital Output Reader", "output 1", 1);
         const ActorPtr output2 = d.unit("Digital Output Reader", "output 2", 2);
         return [=](ProjectRun& run) -> std::string {
           // 5 is 101 in binary, so outputs 0 and 2 must be on and output 1 off. The array is read
           // back as a whole first and then bit by bit, which also catches a wrong order of the
           // bits.
           const int status = Diagram::out(run, reader, "status").toInt();
           if (status != 5) {
             return "status " + std::to_string(status);
           }
           return Diagram::out(run, output0, "status").toBool() &&
                          !Diagram::out(run, output1, "status").toBool() &&
                          Diagram::out(run, output2, "status").toBool()
                      ? std::string()
                      : "outputs 0, 1, 2 are not on, off, on";
         };
       }},
      {"LaserRangefinderAnalysis_Angle0Opening30FindsTheBoxAhead",
       "units/rovalo/blk_rovalo_sim/laserrangefinderanalysis.unit/help.txt",
       "`angle` 0 and `opening_angle` 30", true,
       [](Diagram& d) {
         const ActorPtr scanner = d.unit("Laser Rangefinder", "scanner", 0);
         const ActorPtr analysis = d.unit("Laser Rangefinder Analysis", "ahead");
         d.b.connect(scanner, "scan", analysis, "rangedata");
         d.b.preset(analysis, "angle", Variant(0.0f));
         d.b.preset(analysis, "opening_angle", Variant(30.0f));
         return [=](ProjectRun& run) {
           // The box begins at x = 2 and the robot stands at 0.5, which leaves 1.5 m. The pole is
           // about 2 m away and can't produce this value.
           return near("distance", Diagram::out(run, analysis, "distance").toFloat(), 1.5f, 0.02f);
         };
       }},
      {"ColorRangeFinder_TheRedRangesFindTheRedPole",
       "units/imageprocessing/blk_imageprocessing_colorrangefinder_sim/colorrangefinder.unit/help.txt",
       "`340 20 50 100 50 100`", true,
       [](Diagram& d) {
         // The hue runs from 340 through 0 to 20, a band of 40 degrees around red, so the finder
         // must cope with a "from" that is larger than the "to".
         return colourRange(d, {340, 20, 50, 100, 50, 100}, true);
       }},
      // The same room through green ranges: nothing in it is green, so the red ones above found
      // the pole by its colour.
      {"ColorRangeFinder_GreenRangesFindNothingThere",
       "units/imageprocessing/blk_imageprocessing_colorrangefinder_sim/colorrangefinder.unit/help.txt",
       "hue from and to in degrees", true,
       [](Diagram& d) {
         return colourRange(d, {100, 140, 50, 100, 50, 100}, false);
       }},
      // Erosion over 3 × 3 pixels keeps the pole, a blob wider than the mask, in the mask.
      {"ImageFilter_Filter0Mask3CleansTheColourMask",
       "units/imageprocessing/blk_imageprocessing_imagefilter_sim/filter.unit/help.txt",
       "with filter 0 and mask 3", true,
       [](Diagram& d) {
         ActorPtr finder;
         // Builds the camera and finder of the earlier example again and fills in finder, which
         // the filter needs as its source; this must happen before the connection below.
         const Check found = colourRange(d, {340, 20, 50, 100, 50, 100}, true, &finder);
         const ActorPtr filter = d.block("TYK GmbH ImageFilter", "clean");
         d.b.connect(finder, "output", filter, "input");
         d.b.preset(filter, "filter", Variant(0));
         d.b.preset(filter, "mask", Variant(3));
         return [=](ProjectRun& run) -> std::string {
           const tyk::core::image::Image cleaned = Diagram::out(run, filter, "output").toImage();
           // The unfiltered mask is checked first, so a pole that was never found isn't blamed on
           // the filter. The test for a null image comes before the pixels are counted.
           return both(found(run), cleaned.isNull()            ? "no filtered image yet"
                                   : whitePixels(cleaned) == 0 ? "the pole is gone"
                                                               : std::string());
         };
       }},
      {"ConstantPose_500_0_90_ThroughAPoseDecomposer",
       "units/navigation/blk_navigation_constant_pose_sim/constant.unit/help.txt", "Type `500 0 90`", false,
       [](Diagram& d) {
         const ActorPtr decomposer = d.block("TYK GmbH Pose Decomposer", "split");
         d.b.connect(d.constantPose("500 0 90", "target"), "pose", decomposer, "pose");
         return [=](ProjectRun& run) {
           // The three numbers of the typed text must arrive as x, y and phi in this order, with
           // the angle still in degrees.
           return both(near("x", Diagram::out(run, decomposer, "x").toFloat(), 500.0f, 1e-3f),
                       both(near("y", Diagram::out(run, decomposer, "y").toFloat(), 0.0f, 1e-3f),
                            near("phi", Diagram::out(run, decomposer, "phi").toFloat(), 90.0f, 1e-3f)));
         };
       }},
      {"PathComposer_ThreeConstantPoses",
       "units/navigation/blk_navigation_path_composer_sim/composer.unit/help.txt",
       "`0 0`, `500 0` and `500 500`", false,
       [](Diagram& d) {
         const ActorPtr composer = d.block("TYK GmbH Path Composer", "path");
         const char* const typed[] = {"0 0", "500 0", "500 500"};
         for (int i = 0; i < 3; ++i) {
           // The loop index is also the number of the input, p0 to p2, so the order of the typed
           // poses is the order of the path.
           d.b.connect(d.constantPose(typed[i], typed[i]), "pose", composer, "p" + std::to_string(i));
         }
         return [=](ProjectRun& run) -> std::string {
           const tyk::navigation::Path path =
               Diagram::out(run, composer, "path").get<tyk::navigation::Path>();
           // The size is compared first, and && stops there, so a path that is still empty is
           // never indexed.
           const bool right = path.size() == 3 && path.at(0) == tyk::navigation::Pose(0, 0) &&
                              path.at(1) == tyk::navigation::Pose(500, 0) &&
                              path.at(2) == tyk::navigation::Pose(500, 500);
           return right ? std::string() : "a path of " + std::to_string(path.size()) + " poses";
         };
       }},
      {"PathDecomposer_Start2Length5OfThreePoses",
       "units/navigation/blk_navigation_path_decomposer_sim/decomposer.unit/help.txt",
       "`start` 2 and `length` 5", false,
       [](Diagram& d) {
         const ActorPtr composer = d.block("TYK GmbH Path Composer", "path");
         const char* const typed[] = {"0 0", "500 0", "500 500"};
         for (int i = 0; i < 3; ++i) {
           d.b.connect(d.constantPose(typed[i], typed[i]), "pose", composer, "p" + std::to_string(i));
         }
         const ActorPtr decomposer = d.block("TYK GmbH Path Decomposer", "cut");
         d.b.connect(composer, "path", decomposer, "path");
         // Positions count from 1: start 2 skips (0, 0) and begins at (500, 0). Of the length of 5
         // just two poses remain, so the part ends at (500, 500) instead of being filled up.
         d.b.preset(decomposer, "start", Variant(2));
         d.b.preset(decomposer, "length", Variant(5));
         return [=](ProjectRun& run) -> std::string {
           const tyk::navigation::Path part =
               Diagram::out(run, decomposer, "subpath").get<tyk::navigation::Path>();
           const tyk::navigation::Pose p0 = Diagram::out(run, decomposer, "p0").get<tyk::navigation::Pose>();
           const tyk::navigation::Pose p1 = Diagram::out(run, decomposer, "p1").get<tyk::navigation::Pose>();
           const tyk::navigation::Pose p2 = Diagram::out(run, decomposer, "p2").get<tyk::navigation::Pose>();
           // p0 and p1 follow the cut part and not the whole path, and p2, beyond its end, must be
           // null.
           const bool right = part.size() == 2 && p0 == tyk::navigation::Pose(500, 0) &&
                              p1 == tyk::navigation::Pose(500, 500) && p2.isNull();
           return right ? std::string() : "a part of " + std::to_string(part.size()) + " poses";
         };
       }},
      {"PositionDriver_OdometryConstantPoseAndDriveSystem",
       "units/navigation/blk_navigation_positiondriver_sim/positiondriver.unit/help.txt",
       "`vx`, `vy`, `omega` into `vx_set`, `vy_set`, `omega_set`", false,
       [](Diagram& d) {
         const ActorPtr odometry = d.unit("Odometry", "odometry");
         const ActorPtr target = d.block("TYK GmbH Pose Decomposer", "target");
         d.b.connect(d.constantPose("500 0 90", "goal"), "pose", target, "pose");
         const ActorPtr driver = d.block("TYK GmbH Position Driver", "driver");
         const char* const axes[] = {"x", "y", "phi"};
         for (const char* axis : axes) {
           // Joins names to reach the driver's inputs: the odometry's "x" goes to "xactual" and
           // the target's "x" to "xset", and likewise for y and phi.
           d.b.connect(odometry, axis, driver, std::string(axis) + "actual");
           d.b.connect(target, axis, driver, std::string(axis) + "set");
         }
         const ActorPtr drive = d.unit("Drive System", "drive");
         // Closes the loop: the driver's speeds move the robot, the odometry reports the new pose,
         // and the driver corrects from there.
         d.b.connect(driver, "vx", drive, "vx_set");
         d.b.connect(driver, "vy", drive, "vy_set");
         d.b.connect(driver, "omega", drive, "omega_set");
         return [=](ProjectRun& run) -> std::string {
           // The driver's own word comes first; the pose is compared after that, so passing near
           // the goal on the way isn't enough.
           if (!Diagram::out(run, driver, "pose_reached").toBool()) {
             return "not reached";
           }
           // The odometry is asked as well, so a pose_reached that comes too early fails. Allowed
           // are 15 mm on each axis and 2 degrees.
           return both(near("x", Diagram::out(run, odometry, "x").toFloat(), 500.0f, 15.0f),
                       both(near("y", Diagram::out(run, odometry, "y").toFloat(), 0.0f, 15.0f),
                            near("phi", Diagram::out(run, odometry, "phi").toFloat(), 90.0f, 2.0f)));
         };
       }},
  };
  return examples;
}

/// The text with every run of blanks and line ends as one blank: a page's lines wrap anywhere.
std::string words(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  std::string joined;
  // Reading by >> skips blanks and line ends of any length, also at the start and the end, so
  // "of\n300" becomes "of 300".
  while (in >> word) {
    joined += (joined.empty() ? "" : " ") + word;
  }
  return joined;
}

std::string pageText(const std::string& page) {
  // A page that can't be opened gives an empty text, in which the copied words aren't found, so a
  // moved page fails the test as well. HELP_SOURCES_DIR must come from the build.
  std::ifstream file(std::string(HELP_SOURCES_DIR) + "/" + page);
  std::stringstream text;
  text << file.rdbuf();
  return words(text.str());
}

// GoogleTest makes a new fixture for each case, so no blocks, robot or world file carry over from
// one example to the next.
class HelpExamplesEndToEndTest : public ::testing::TestWithParam<HelpExample> {
protected:
  void TearDown() override {
    // Runs after the test body, also when an ASSERT left it early. The ProjectRun is local to the
    // body and therefore gone by now, so the robot is disconnected after the program has ended.
    if (d.robot) {
      d.robot->disconnect();
      // Lets events still queued by the disconnect be handled while the diagram exists.
      QCoreApplication::processEvents();
    }
  }
  Diagram d;
  // Removes the directory with the world file when the fixture is destroyed, which is after
  // TearDown has disconnected the robot.
  QTemporaryDir folder;
};

TEST_P(HelpExamplesEndToEndTest, DoesWhatItsPageSays) {
  const HelpExample& example = GetParam();
  // Comes before anything is built or connected: an example that is no longer on its page isn't
  // worth running.
  ASSERT_NE(std::string::npos, pageText(example.page).find(words(example.copied)))
      << example.page << " no longer holds \"" << example.copied << "\"";
  std::string address = "sim:lockstep";
  if (example.inWorld) {
    ASSERT_TRUE(folder.isValid());
    const std::string file = folder.filePath("help.world.xml").toStdString();
    // The stream is a temporary, so it is closed at the end of this statement and the world is
    // completely written before the robot connects.
    std::ofstream(file) << ExampleWorld;
    address += ":world=" + file;
  }
  // Must come before the project is handed to ProjectRun, since it adds the blocks that are to
  // run; the Check itself isn't called until then.
  const Check check = example.build(d);
  // The address has to be in place before connect(), which follows at once.
  d.robot->getConfigVar("ipAddress")->write(Variant(address));
  d.robot->connect();
  // Waits up to 10 s for the answer 3 before the program starts. qWaitFor keeps Qt's events going
  // in the meantime, which a plain sleep would not.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return d.robot->simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(1005)), Variant())
                   .toInt() == 3;
      },
      10000));

  ProjectRun run(d.b.project(), d.diagram, util::XTime(0.001));
  ASSERT_TRUE(run.session()) << run.problems();
  // Kept outside the lambda so that the last complaint is still there for the failure message
  // after the time is up.
  std::string seen;
  // The steps of a run (and so the simulated robot's time) slow down with the machine's load.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // One empty answer ends the wait; a complaint merely means another try, up to 60 s.
        seen = check(run);
        return seen.empty();
      },
      60000))
      << seen << "\n"
      << run.problems();
  // The problems are compared after the end of the run, so those that come up while stopping count
  // too.
  EXPECT_TRUE(run.end());
  EXPECT_EQ("", run.problems());
}

// Without this function the cases would be numbered; with it a failure names its page and example.
INSTANTIATE_TEST_SUITE_P(Pages, HelpExamplesEndToEndTest, ::testing::ValuesIn(examplesOfThePages()),
                         [](const ::testing::TestParamInfo<HelpExample>& info) { return info.param.name; });

} // namespace
