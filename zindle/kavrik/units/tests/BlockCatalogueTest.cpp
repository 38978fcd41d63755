// Every block library this build makes, loaded through the host's plug-in loader, against the
// catalogue of libraries, plug-in names, type ids, block classes and stepping behaviours.
#include <cctype>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "ShippedUnits.h"
#include "morlin/sdf/model/ActorTypeInfo.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "plugin/simulation/Unit.h"

namespace {

using blocktest::BlockHarness;
using blocktest::ShippedUnits;

// One row per type id: creating a block from typeId must give an object of class blockClass with
// the stepping behaviour given here or inherited from the library. A row with two values leaves
// behaviour at -1, which stands for "take the library's value"; the marker has to be negative
// because 0 is itself a real override, as on the Omnidrive row in blk_rovalo_sim, whose own value
// is 1.
struct CatalogueType {
  // The exact text handed to loadUnit. It must begin with "TYK GmbH ", since nearMisses cuts that
  // many characters off the front.
  const char* typeId;
  // The tail of the C++ class name, matched after a "::". It may carry an enclosing namespace, as
  // in "path::Composer", to pin the class down further. Two ids may share one class, as the two
  // Connection rows do.
  const char* blockClass;
  /// The stepping behaviour where it differs from the library's.
  int behaviour = -1;
};

// The parameter of the fixture below: each entry becomes one run of every TEST_P. Entries are
// copied into the test parameters, which is cheap enough because the texts are pointers to string
// literals that live as long as the program.
struct CatalogueLibrary {
  // The key of the entry: it selects the library to load, decides whether its tests are skipped,
  // is expected in the unit descriptions and ends the test's name. It has to be unique.
  const char* library;
  // The name the plug-in reports about itself. It can't serve as a key, because several image
  // processing libraries all report "Imageprocessing".
  const char* name;
  // The stepping behaviour expected of each type in the library whose own behaviour is left at -1.
  int behaviour;
  std::vector<CatalogueType> types;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// CatalogueLibrary. Without it a failing parameter would be printed as the raw bytes of the
// struct.
void PrintTo(const CatalogueLibrary& library, std::ostream* out) { *out << library.library; }

// The table is a function-local static, built on the first call, so the test registration and the
// test bodies can call in any order and still see the same complete list.
const std::vector<CatalogueLibrary>& catalogue() {
  // In the innermost braces a third value overrides the library's behaviour for that type alone:
  // the OPC UA Server Input row ends in 1 while its library and the Output row stay at 0. A new
  // library needs an entry here and a new total in EveryBuiltBlockLibraryIsCatalogued.
  static const std::vector<CatalogueLibrary> libraries = {
      {"blk_math_addition_sim", "Basic Addition", 0, {{"TYK GmbH Basic Addition", "Addition"}}},
      {"blk_math_sub_sim", "Basic Subtraction", 0, {{"TYK GmbH Basic Subtraction", "Subtraction"}}},
      {"blk_math_mult_sim", "Basic Multiplication", 0, {{"TYK GmbH Basic Multiplication", "Multiplication"}}},
      {"blk_math_div_sim", "Basic Division", 0, {{"TYK GmbH Basic Division", "Division"}}},
      {"blk_math_mod_sim", "Basic Modulo", 0, {{"TYK GmbH Basic Modulo", "Modulo"}}},
      {"blk_math_funcs_abs_sim",
       "Basic Absolute Value",
       0,
       {{"TYK GmbH Basic Absolute Value", "AbsoluteValue"}}},
      {"blk_math_funcs_minmax_sim",
       "Basic Minimum Maximum",
       0,
       {{"TYK GmbH Basic Minimum", "Minimum"}, {"TYK GmbH Basic Maximum", "Maximum"}}},
      {"blk_math_equal_sim", "Basic Equality", 0, {{"TYK GmbH Basic Equality", "Equality"}}},
      {"blk_math_inequal_sim", "Basic Inequality", 0, {{"TYK GmbH Basic Inequality", "Inequality"}}},
      {"blk_math_greater_sim", "Basic Greater", 0, {{"TYK GmbH Basic Greater", "Greater"}}},
      {"blk_math_greaterequal_sim",
       "Basic Greater Equal",
       0,
       {{"TYK GmbH Basic Greater Equal", "GreaterOrEqual"}}},
      {"blk_math_less_sim", "Basic Less", 0, {{"TYK GmbH Basic Less", "Less"}}},
      {"blk_math_lessequal_sim", "Basic Less Equal", 0, {{"TYK GmbH Basic Less Equal", "LessOrEqual"}}},
      {"blk_bitwiseand_sim", "Bitwise And", 0, {{"TYK GmbH Bitwise And", "BitwiseAnd"}}},
      {"blk_bitwiseor_sim", "Bitwise Or", 0, {{"TYK GmbH Bitwise Or", "BitwiseOr"}}},
      {"blk_bitwiseexclusiveor_sim",
       "Bitwise Exclusive Or",
       0,
       {{"TYK GmbH Bitwise Exclusive Or", "BitwiseExclusiveOr"}}},
      {"blk_bitwisenot_sim", "Bitwise Not", 0, {{"TYK GmbH Bitwise Not", "BitwiseNot"}}},
      {"blk_bitwiseshift_sim",
       "Bitwise Shift",
       0,
       {{"TYK GmbH Bitwise Shift Left", "BitwiseShiftLeft"},
        {"TYK GmbH Bitwise Shift Right", "BitwiseShiftRight"}}},
      {"blk_bitwisetest_sim", "Bitwise Test", 0, {{"TYK GmbH Bitwise Test", "BitwiseTest"}}},
      {"blk_logic_logicalops_sim",
       "LogicalOps",
       1,
       {{"TYK GmbH Logic AND", "AND"},
        {"TYK GmbH Logic AND FL", "AND_FL"},
        {"TYK GmbH Logic NAND", "NAND"},
        {"TYK GmbH Logic NAND FL", "NAND_FL"},
        {"TYK GmbH Logic OR", "OR"},
        {"TYK GmbH Logic NOR", "NOR"},
        {"TYK GmbH Logic XOR", "XOR"},
        {"TYK GmbH Logic NOT", "NOT"},
        {"TYK GmbH Logic RS", "RS"}}},
      {"blk_logic_counter_sim",
       "Counter",
       0,
       {{"TYK GmbH Counter Up", "CounterUp"}, {"TYK GmbH Counter Down", "CounterDown"}}},
      {"blk_logic_sample_and_hold_sim",
       "Sample And Hold Element",
       0,
       {{"TYK GmbH Sample And Hold Element", "SH"}}},
      {"blk_logic_muxdemux_sim",
       "Mux/Demux",
       0,
       {{"TYK GmbH Multiplexer", "Mux"}, {"TYK GmbH Demultiplexer", "DeMux"}}},
      {"blk_array_floatarraycomposer_sim",
       "Float Array Composer",
       0,
       {{"TYK GmbH Float Array Composer", "Composer"}}},
      {"blk_array_floatarraydecomposer_sim",
       "Float Array Decomposer",
       0,
       {{"TYK GmbH Float Array Decomposer", "Decomposer"}}},
      {"blk_array_floatarrayindexaccess_sim",
       "Float Array Index Access",
       0,
       {{"TYK GmbH Float Array Index Access", "Access"}}},
      {"blk_array_floatarraysplitter_sim",
       "Float Array Splitter",
       0,
       {{"TYK GmbH Float Array Splitter", "Splitter"}}},
      {"blk_vector2f_sim",
       "Vector2f Basic Operations",
       0,
       {{"TYK GmbH Vector2f Addition", "Addition"},
        {"TYK GmbH Vector2f Subtraction", "Subtraction"},
        {"TYK GmbH Vector2f Element Addition", "ElementAddition"},
        {"TYK GmbH Vector2f Element Subtraction", "ElementSubtraction"},
        {"TYK GmbH Vector2f Element Multiplication", "ElementMultiplication"},
        {"TYK GmbH Vector2f Element Division", "ElementDivision"},
        {"TYK GmbH Vector2f Cartesian2Vector", "Cartesian2Vector"},
        {"TYK GmbH Vector2f Polar2Vector", "Polar2Vector"},
        {"TYK GmbH Vector2f Vector2Cartesian", "Vector2Cartesian"},
        {"TYK GmbH Vector2f Vector2Polar", "Vector2Polar"},
        {"TYK GmbH Vector2f Rotate", "Rotate"},
        {"TYK GmbH Vector2f Dot", "Dot"},
        {"TYK GmbH Vector2f Norm", "Length"}}},
      {"blk_generators_arbgenerator_sim", "ARB Generator", 1, {{"TYK GmbH ARB generator", "ARB"}}},
      {"blk_generators_random_sim", "Random Generator", 1, {{"TYK GmbH Random Generator", "Random"}}},
      {"blk_generators_rovalo_timer_sim", "Rovalo Timer", 1, {{"TYK GmbH Rovalo Timer", "Timer"}}},
      {"blk_filter_mean_sim", "Mean Filter", 1, {{"TYK GmbH Mean Filter", "Mean"}}},
      {"blk_math_funcs_scale_sim", "Rovalo Scale", 0, {{"TYK GmbH Rovalo Scale", "Scale"}}},
      {"blk_math_transferfunction_sim",
       "Transfer function",
       0,
       {{"TYK GmbH Transferfunction", "Transferfunction"}}},
      {"blk_rovalo_sim",
       "Rovalo Hardware",
       1,
       {{"TYK GmbH Rovalo ADC", "AnalogInput"},
        {"TYK GmbH Rovalo Bumper", "Bumper"},
        {"TYK GmbH Rovalo Camera", "Camera"},
        {"TYK GmbH Rovalo Digital Input", "DigitalInput"},
        {"TYK GmbH Rovalo Digital Output", "DigitalOutput"},
        {"TYK GmbH Rovalo Digital Output Reader", "DigitalOutputReader"},
        {"TYK GmbH Rovalo Digital Output Array", "DigitalOutputArray"},
        {"TYK GmbH Rovalo Digital Output Array Reader", "DigitalOutputArrayReader"},
        {"TYK GmbH Rovalo Distance Sensor", "DistanceSensor"},
        {"TYK GmbH Rovalo Encoder Input", "EncoderInput"},
        {"TYK GmbH Rovalo Gripper", "Gripper"},
        {"TYK GmbH Rovalo Motor", "Motor"},
        {"TYK GmbH Rovalo Motor Debug", "MotorDebug"},
        {"TYK GmbH Rovalo Northstar", "NorthStar"},
        {"TYK GmbH Rovalo Odometry", "Odometry"},
        {"TYK GmbH Rovalo Drive System", "DriveSystem"},
        {"TYK GmbH Rovalo Omnidrive", "Omnidrive", 0},
        {"TYK GmbH Rovalo Omnidrive Inverse", "OmnidriveInverse", 0},
        {"TYK GmbH Rovalo Power Management", "PowerManagement"},
        {"TYK GmbH Rovalo Battery", "Battery"},
        {"TYK GmbH Rovalo Power Output", "PowerOutput"},
        {"TYK GmbH Rovalo Relay", "Relay"},
        {"TYK GmbH Rovalo Relay Reader", "RelayReader"},
        {"TYK GmbH Rovalo Shutdown", "Shutdown", 0},
        {"TYK GmbH Rovalo Connection", "Connection"},
        {"TYK GmbH Rovalo Connection2", "Connection"},
        {"TYK GmbH Rovalo Gyroscope", "Gyroscope"},
        {"TYK GmbH Rovalo Gyroscope Ext", "GyroscopeExt"},
        {"TYK GmbH Rovalo Arm Axes Count", "AxesCount"},
        {"TYK GmbH Rovalo Arm Axis Reader", "AxisReader"},
        {"TYK GmbH Rovalo Arm Axis Writer", "AxisWriter", 0},
        {"TYK GmbH Rovalo Arm Position Selector", "PositionSelector"},
        {"TYK GmbH Rovalo Laser Rangefinder", "LaserRangeFinder"},
        {"TYK GmbH Rovalo Laser Rangefinder Analysis", "LaserRangeFinderAnalysis"},
        {"TYK GmbH Rovalo Laser Rangefinder Info", "LaserRangeFinderInfo"},
        {"TYK GmbH Rovalo Snuvel Bellows Reader", "KYRAReader"},
        {"TYK GmbH Rovalo Snuvel Bellows Writer", "KYRAWriter", 0},
        {"TYK GmbH Rovalo Snuvel Segment XY", "KYRAXY", 0},
        {"TYK GmbH Rovalo Snuvel Gripper Opener", "KYRAGripperOpener", 0},
        {"TYK GmbH Rovalo Snuvel Gripper Rotate", "KYRAGripperRotate", 0},
        {"TYK GmbH Rovalo Snuvel String Potis", "KYRAStringPotis"},
        {"TYK GmbH Rovalo Snuvel AIN", "KYRAAIN"},
        {"TYK GmbH Rovalo Snuvel DIN", "KYRADIN"},
        {"TYK GmbH Rovalo Snuvel DOUT", "KYRADOUT", 0},
        {"TYK GmbH Rovalo Taskra GotoPosition", "Dummy", 0},
        {"TYK GmbH Rovalo Taskra DockTo", "Dummy", 0},
        {"TYK GmbH Rovalo Taskra Undock", "Dummy", 0},
        {"TYK GmbH Rovalo Taskra GripperClose", "Dummy", 0},
        {"TYK GmbH Rovalo Taskra GripperOpen", "Dummy", 0},
        {"TYK GmbH Rovalo Taskra BatteryChargerDocking", "Dummy", 0},
        {"TYK GmbH Rovalo Taskra BatteryChargerUndocking", "Dummy", 0},
        {"TYK GmbH Rovalo Taskra State", "Dummy", 0},
        {"TYK GmbH Rovalo Taskra Abort Job", "Dummy", 0},
        {"TYK GmbH Rovalo Taskra Clear Error", "Dummy", 0},
        {"TYK GmbH Rovalo Tarnel Battery", "TarnelBattery"},
        {"TYK GmbH Rovalo Address", "Address"}}},
      {"blk_imageprocessing_segmenter_sim", "Segmenter", 0, {{"TYK GmbH Segmenter", "Segmenter"}}},
      {"blk_imageprocessing_segmenttracker_sim",
       "Imageprocessing",
       0,
       {{"TYK GmbH SegmentTracker", "SegmentTracker"}}},
      {"blk_imageprocessing_segmentextractor_sim",
       "Segment Extractor",
       0,
       {{"TYK GmbH Segment Extractor", "SegmentExtractor"}}},
      {"blk_imageprocessing_linedetector_sim",
       "Line Detector",
       0,
       {{"TYK GmbH Line Detector", "LineDetector"}}},
      {"blk_imageprocessing_imagefilter_sim", "Imageprocessing", 0, {{"TYK GmbH ImageFilter", "Filter"}}},
      {"blk_imageprocessing_colorrangefinder_sim",
       "Imageprocessing",
       0,
       {{"TYK GmbH ColorRangeFinder", "ColorRangeFinder"}}},
      {"blk_imageprocessing_roi_sim", "ROI", 0, {{"TYK GmbH ROI", "ROI"}}},
      {"blk_imageprocessing_imageinfo_sim", "Imageprocessing", 0, {{"TYK GmbH ImageInfo", "ImageInfo"}}},
      {"blk_colorspaceconversion_sim",
       "Imageprocessing",
       0,
       {{"TYK GmbH Colorspace Conversion", "Conversion"}}},
      {"blk_navigation_pathdriver_sim", "Path Driver", 1, {{"TYK GmbH Path Driver", "PathDriver"}}},
      {"blk_navigation_positiondriver_sim",
       "Position Driver",
       1,
       {{"TYK GmbH Position Driver", "PositionDriver"}}},
      {"blk_navigation_obstacleavoidance_sim",
       "Obstacle Avoidance",
       0,
       {{"TYK GmbH Obstacle Avoidance", "Avoid"}}},
      {"blk_navigation_path_composer_sim",
       "Path Composer",
       0,
       {{"TYK GmbH Path Composer", "path::Composer"}}},
      {"blk_navigation_path_decomposer_sim",
       "Path Decomposer",
       0,
       {{"TYK GmbH Path Decomposer", "path::Decomposer"}}},
      {"blk_navigation_pose_composer_sim",
       "Pose Composer",
       0,
       {{"TYK GmbH Pose Composer", "pose::Composer"}}},
      {"blk_navigation_pose_decomposer_sim",
       "Pose Decomposer",
       0,
       {{"TYK GmbH Pose Decomposer", "pose::Decomposer"}}},
      {"blk_navigation_constant_pose_sim", "Constant Pose", 0, {{"TYK GmbH Constant Pose", "Constant"}}},
      {"blk_navigation_positionview_sim", "Position View", 0, {{"TYK GmbH Position View", "PositionView"}}},
      {"blk_opcuaserver_sim",
       "OPC UA Server Input/Output",
       0,
       {{"TYK GmbH OPC UA Server Input", "Input", 1}, {"TYK GmbH OPC UA Server Output", "Output"}}},
      {"blk_imageprocessing_markerdetection_sim",
       "Imageprocessing",
       0,
       {{"TYK GmbH Marker Detection", "MarkerDetection"}}},
      {"blk_imageprocessing_calibration_sim",
       "Imageprocessing",
       0,
       {{"TYK GmbH Calibration", "Calibration"}}},
      {"blk_imageprocessing_markerposition_sim",
       "Imageprocessing",
       0,
       {{"TYK GmbH Marker Position", "MarkerPosition"}}},
      {"blk_typecast_sim", "Type Cast", 0, {{"TYK GmbH Type Cast", "TypeCast"}}},
      {"blk_joystick_sim",
       "Joystick",
       1,
       {{"TYK GmbH Joystick Axis", "Axis"}, {"TYK GmbH Joystick Button", "Button"}}},
      {"blk_localcamera_sim", "Local Camera", 1, {{"TYK GmbH Local Camera", "Camera"}}},
      {"blk_cobotta_sim",
       "Cobotta",
       1,
       {{"TYK GmbH Cobotta Status", "CobottaStatus"},
        {"TYK GmbH Cobotta Reference", "CobottaReference"},
        {"TYK GmbH Cobotta Stop", "CobottaStop"},
        {"TYK GmbH Cobotta Start", "CobottaStart"},
        {"TYK GmbH Cobotta Hold", "CobottaHold"},
        {"TYK GmbH Cobotta Resume", "CobottaResume"},
        {"TYK GmbH Cobotta Reset", "CobottaReset"},
        {"TYK GmbH Cobotta SetSpeed", "CobottaSetSpeed"},
        {"TYK GmbH Cobotta DIN", "CobottaDin"},
        {"TYK GmbH Cobotta DOUT", "CobottaDout"}}},
      {"blk_factory_sim",
       "Factory",
       1,
       {{"TYK GmbH Factory GotoPosition", "GotoPosition"},
        {"TYK GmbH Factory DockTo", "DockTo"},
        {"TYK GmbH Factory Undock", "Undock"},
        {"TYK GmbH Factory GripperClose", "GripperClose"},
        {"TYK GmbH Factory GripperOpen", "GripperOpen"},
        {"TYK GmbH Factory BatteryChargerDocking", "BatteryChargerDocking"},
        {"TYK GmbH Factory BatteryChargerUndocking", "BatteryChargerUndocking"},
        {"TYK GmbH Factory Abort Job", "AbortJob"},
        {"TYK GmbH Factory Clear Error", "ClearError"},
        {"TYK GmbH Factory State", "FactoryState"}}},
      {"blk_zumio_sim",
       "Zumio Digital Input",
       1,
       {{"TYK GmbH Norvik Zumio Digital Input", "DigitalInput"},
        {"TYK GmbH Norvik Zumio Digital Output", "DigitalOutput", 0},
        {"TYK GmbH Norvik Zumio Analog Input", "AnalogInput"},
        {"TYK GmbH Norvik Zumio Analog Output", "AnalogOutput"}}},
      {"blk_custom_pythonscript_sim", "Python Script", 1, {{"TYK GmbH Python Script", "PythonUnit"}}},
      {"blk_custom_luascript_sim", "Lua Script", 1, {{"TYK GmbH Lua Script", "Lua"}}},
      {"blk_dataexchange_valuereader_sim", "Value Reader", 1, {{"TYK GmbH Value Reader", "ValueReader"}}},
      {"blk_dataexchange_valuewriter_sim", "Value Writer", 0, {{"TYK GmbH Value Writer", "ValueWriter"}}},
      {"blk_dataexchange_imagereader_sim", "Image Reader", 1, {{"TYK GmbH Image Reader", "ImageReader"}}},
      {"blk_dataexchange_imagewriter_sim", "Image Writer", 0, {{"TYK GmbH Image Writer", "ImageWriter"}}},
      {"blk_display_scope_sim", "Oscilloscope", 1, {{"TYK GmbH Oscilloscope", "Scope"}}},
      {"blk_constant_sim", "Constant", 0, {{"TYK GmbH Constant", "Constant"}}},
      {"blk_userinput_slider_sim", "Slider", 0, {{"TYK GmbH Slider", "Slider"}}},
      {"blk_userinput_controlpanel_sim", "ControlPanel", 0, {{"TYK GmbH ControlPanel", "ControlPanel"}}},
      {"blk_dataexchange_udp_sim",
       "Data Exchange UDP",
       1,
       {{"TYK GmbH Data Exchange UDP INT Reader", "udp::Reader"},
        {"TYK GmbH Data Exchange UDP INT Writer", "udp::Writer", 0}}},
      {"blk_dataexchange_io_sim",
       "Data Exchange",
       1,
       {{"TYK GmbH Data Exchange Reader Float32", "io::Reader"},
        {"TYK GmbH Data Exchange Writer Float32", "io::Writer", 0},
        {"TYK GmbH Data Exchange Reader U32", "io::Reader"},
        {"TYK GmbH Data Exchange Writer U32", "io::Writer", 0},
        {"TYK GmbH Data Exchange Reader I32", "io::Reader"},
        {"TYK GmbH Data Exchange Writer I32", "io::Writer", 0},
        {"TYK GmbH Data Exchange Reader String", "io::Reader"},
        {"TYK GmbH Data Exchange Writer String", "io::Writer", 0},
        {"TYK GmbH Data Exchange Reader LaserRangeFinderData", "io::Reader"},
        {"TYK GmbH Data Exchange Writer LaserRangeFinderData", "io::Writer", 0},
        {"TYK GmbH Data Exchange Reader Float Array", "io::Reader"},
        {"TYK GmbH Data Exchange Writer Float Array", "io::Writer", 0}}},
  };
  return libraries;
}

/// Texts that differ from a type id in one way or another and must create nothing.
std::vector<std::string> nearMisses(const std::string& typeId) {
  // Five variants that don't depend on letter case: a space after, a space before, the last
  // character cut off, the vendor prefix cut off and a line break after. For "TYK GmbH ROI" the
  // two cuts give "TYK GmbH RO" and "ROI"; the loop then adds "rOI", "RoI" and "ROi" behind the
  // prefix, eight texts in all. An id shorter than the nine characters of the prefix would make
  // substr throw.
  std::vector<std::string> result = {typeId + " ", " " + typeId, typeId.substr(0, typeId.size() - 1),
                                     typeId.substr(std::string("TYK GmbH ").size()), typeId + "\n"};
  // The case of each letter of the name after the vendor changed on its own.
  for (std::size_t i = std::string("TYK GmbH ").size(); i < typeId.size(); ++i) {
    // The character functions of <cctype> are defined only for values of unsigned char and EOF, so
    // a plain char that is negative must not reach them.
    const unsigned char c = static_cast<unsigned char>(typeId[i]);
    // Digits, spaces and signs have no other case. Changing them would give back the id itself,
    // which is no near miss.
    if (std::isalpha(c)) {
      // Each variant starts again from the untouched id, so it differs in exactly one letter. A
      // lookup that ignores case at even a single position is thereby noticed.
      std::string changed = typeId;
      changed[i] = static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
      result.push_back(changed);
    }
  }
  return result;
}

// Runs each TEST_P once per catalogue entry, with that entry's library already loaded. googletest
// makes a new fixture object for each test, so the pointer is fetched anew every time.
class BlockCatalogueTest : public ::testing::TestWithParam<CatalogueLibrary> {
protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running. A library left out of the build is
    // therefore reported once, by EveryCatalogueLibraryIsBuilt, and not again by every
    // parameterised test.
    if (!ShippedUnits::builtBlockLibraries().count(GetParam().library)) {
      GTEST_SKIP() << GetParam().library << " is not part of this build";
    }
    interface = ShippedUnits::loadInterface(GetParam().library, ShippedUnits::pluginFolder());
    // A fatal failure in SetUp also keeps the body from running, which is why the tests below use
    // the pointer without checking it.
    ASSERT_NE(interface, nullptr) << GetParam().library;
  }

  // Null until SetUp has loaded the library. The fixture never deletes it;
  // HandsOutOneInterfaceObject expects later loads to return this same object.
  plugin::simulation::Interface* interface = nullptr;
};

// Only the name differs from library to library; vendor, publisher text and the four version
// numbers of -1 are the same for all of them. EXPECT_STREQ compares the characters, where
// EXPECT_EQ on C strings would compare addresses.
TEST_P(BlockCatalogueTest, DescribesItselfAsASystemLibrary) {
  const plugin::plugin::PluginInfo& info = interface->info();
  EXPECT_STREQ(info.vendor(), "TYK GmbH");
  EXPECT_STREQ(info.name(), GetParam().name);
  EXPECT_STREQ(info.publisherUrl(), "not specified");
  EXPECT_EQ(info.majorVersion(), -1);
  EXPECT_EQ(info.minorVersion(), -1);
  EXPECT_EQ(info.patchVersion(), -1);
  EXPECT_EQ(info.buildVersion(), -1);
}

// SetUp has loaded the library once already, so this is a second load with the same arguments. It
// must return the same address, not an equal copy.
TEST_P(BlockCatalogueTest, HandsOutOneInterfaceObject) {
  EXPECT_EQ(ShippedUnits::loadInterface(GetParam().library, ShippedUnits::pluginFolder()), interface);
}

// Takes each row through the creation path: the harness supplies the delegate, the library makes
// the unit from the type id, and the unit's class and behaviour are compared with the row.
TEST_P(BlockCatalogueTest, CreatesTheBlockClassOfEachTypeIdWithItsBehaviour) {
  for (const CatalogueType& type : GetParam().types) {
    BlockHarness block([&](plugin::simulation::UnitDelegate& delegate) {
      return interface->loadUnit(type.typeId, delegate);
    });
    // Fatal, because the next lines dereference the unit. The remaining types of this library then
    // go unchecked in this run, while the other libraries still have their own.
    ASSERT_NE(block.unit(), nullptr) << type.typeId;
    // typeid on the dereferenced pointer gives the class of the object actually made, not the Unit
    // base class that the pointer is declared with.
    const std::string name = blocktest::className(typeid(*block.unit()));
    // The leading "::" makes the match begin at a whole name. In blk_vector2f_sim a plain
    // "Addition" would also fit the end of "ElementAddition"; "::Addition" doesn't.
    const std::string expected = std::string("::") + type.blockClass;
    // The length has to be tested first: the sizes are unsigned, so for a shorter name the
    // subtraction would wrap to a huge position and compare would throw.
    EXPECT_TRUE(name.size() >= expected.size() &&
                name.compare(name.size() - expected.size(), expected.size(), expected) == 0)
        << type.typeId << " made a " << name;
    // The row's own value wins when it is 0 or more, otherwise the library's counts. In
    // blk_zumio_sim the Digital Output row gives 0 and the Digital Input row, left at -1, gives
    // the library's 1.
    EXPECT_EQ(static_cast<int>(block.unit()->behavior()),
              type.behaviour >= 0 ? type.behaviour : GetParam().behaviour)
        << type.typeId;
  }
}

// Collects texts from three sources, namely a few fixed ones, the near misses of the library's own
// ids and the ids of the other libraries. It drops those that are valid here after all and expects
// a null unit for each of the rest.
TEST_P(BlockCatalogueTest, CreatesNothingForAnyOtherText) {
  // "TYK GmbH Rovalo" is the robot device's own type id.
  std::vector<std::string> others = {"", "TYK GmbH", "TYK GmbH Echo", "TYK GmbH Rovalo"};
  for (const CatalogueType& type : GetParam().types) {
    const std::vector<std::string> misses = nearMisses(type.typeId);
    others.insert(others.end(), misses.begin(), misses.end());
  }
  // Every type id of every other library.
  for (const CatalogueLibrary& library : catalogue()) {
    // One side is turned into a std::string so that the texts are compared; two const char
    // pointers would be compared by address. The library's own ids are left out because they must
    // create blocks.
    if (std::string(library.library) != GetParam().library) {
      for (const CatalogueType& type : library.types) {
        // Foreign ids go in as they stand, without near misses, which keeps the list from growing
        // with every letter of the whole catalogue.
        others.push_back(type.typeId);
      }
    }
  }
  // The exact ids of this library, used to filter the collected texts just before each is tried.
  std::set<std::string> own;
  for (const CatalogueType& type : GetParam().types) {
    own.insert(type.typeId);
  }
  for (const std::string& other : others) {
    // A near miss of one id may be another id of the library ("…Connection2" less its last letter).
    if (own.count(other)) {
      continue;
    }
    // Each text gets a harness of its own, so no attempt can be influenced by a unit or delegate
    // from the one before.
    BlockHarness block([&](plugin::simulation::UnitDelegate& delegate) {
      return interface->loadUnit(other.c_str(), delegate);
    });
    // Not fatal, so a single run lists every text that is wrongly accepted. The quotes in the
    // message make an added space or line break visible.
    EXPECT_EQ(block.unit(), nullptr) << "\"" << other << "\"";
  }
  // A null pointer is tried apart from the loop because a std::string can't hold one. It must be
  // answered like an unknown text, with no unit.
  BlockHarness none(
      [&](plugin::simulation::UnitDelegate& delegate) { return interface->loadUnit(nullptr, delegate); });
  EXPECT_EQ(none.unit(), nullptr);
}

// Ties the descriptions to the libraries: the registry is asked for each type id, and the library
// its description names for "simulation" must be the one the catalogue lists. Nothing here loads
// descriptions, so they must be available through the registry singleton beforehand.
TEST_P(BlockCatalogueTest, EachTypeIdShipsADescriptionNamingThisLibrary) {
  for (const CatalogueType& type : GetParam().types) {
    const morlin::sdf::ActorTypePtr described =
        morlin::sdf::ActorTypeRegistry::singleton()->getType(util::XmlString(type.typeId));
    // Stops before the missing description is dereferenced below, and names the id that has none.
    ASSERT_TRUE(described) << "no unit description of " << type.typeId;
    EXPECT_EQ(
        described->info()->getPluginInfo()->getPluginLibraryName(util::XmlString("simulation")).toStdString(),
        GetParam().library)
        << type.typeId;
  }
}

// Blocks and devices are created through separate calls of the same interface. An id that makes a
// block must give null when asked for as a device.
TEST_P(BlockCatalogueTest, CreatesNoDevice) {
  // One delegate, built on a null pointer, serves all the calls, since no device is expected to
  // come out of them.
  plugin::simulation::DeviceDelegate delegate(nullptr);
  for (const CatalogueType& type : GetParam().types) {
    EXPECT_EQ(interface->loadDevice(type.typeId, delegate, nullptr), nullptr);
  }
}

// Makes one set of tests per catalogue entry. The lambda supplies the last part of each test name,
// so a single library can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Libraries, BlockCatalogueTest, ::testing::ValuesIn(catalogue()),
                         [](const ::testing::TestParamInfo<CatalogueLibrary>& info) {
                           // A test name suffix must be unique and may hold only letters, digits
                           // and underscores. The library key meets this; the plug-in name
                           // wouldn't, with "Mux/Demux" and the repeated "Imageprocessing".
                           return std::string(info.param.library);
                         });

// Needed beside the parameterised tests, which merely skip a library that isn't built: here the
// same absence is a failure. It also means a build that leaves out block libraries on purpose
// can't pass this test.
TEST(BlockCatalogue, EveryCatalogueLibraryIsBuilt) {
  const std::set<std::string> built = ShippedUnits::builtBlockLibraries();
  for (const CatalogueLibrary& library : catalogue()) {
    EXPECT_TRUE(built.count(library.library)) << library.library;
  }
}

// The opposite direction: a library that is built but has no entry would otherwise run through
// none of the tests above and go unnoticed.
TEST(BlockCatalogue, EveryBuiltBlockLibraryIsCatalogued) {
  std::set<std::string> catalogued;
  for (const CatalogueLibrary& library : catalogue()) {
    catalogued.insert(library.library);
  }
  // The fixed total catches what the two set comparisons can't: a library removed from build and
  // catalogue together, or an entry listed twice, which the set would merge into one. It has to be
  // changed along with the catalogue.
  EXPECT_EQ(catalogue().size(), 75u);
  for (const std::string& built : ShippedUnits::builtBlockLibraries()) {
    EXPECT_TRUE(catalogued.count(built)) << built;
  }
}

} // namespace
