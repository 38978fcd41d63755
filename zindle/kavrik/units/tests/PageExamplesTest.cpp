// The examples of the block help pages that a user can copy (values, a curve, a script), each run
// as a tiny diagram of the real block plug-ins on the execution thread. Every case also finds its
// wording in the page's help.txt, so that a page whose example changes fails here until the case
// follows it.
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "BoxEmulator.h"
#include "ProjectBuilder.h"
#include "morlin/device/model/DeviceInstance.h"
#include "ProjectRun.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"
#include "tyk/math/Vector.h"

namespace {

using blocktest::ProjectRun;
using examples::ProjectBuilder;
using morlin::sdf::ActorPtr;
using morlin::sdf::ModelPtr;
using tyk::core::variant::Variant;

// The exact type the vector cases preset and vectorIs asks for with getIf; another type of the
// same length would not match there.
typedef tyk::math::Vector<float, 2ul> Vector2f;
// Input names with their values, kept as a list so that they are set in the order the example
// gives them.
typedef std::vector<std::pair<std::string, Variant>> Values;

// One slice for all the runs here, so that the cases differ in their diagrams only.
const util::XTime slice(0.001);

/// The text of a block type's help.txt below the unit folders, its white space collapsed.
std::string pageText(const std::string& page) {
  // A file that cannot be opened makes the first read fail, so the result is an empty text, which
  // expectOnPage reports.
  std::ifstream file(std::string(UNITS_SOURCE_DIR) + "/" + page + "/help.txt");
  std::stringstream words;
  std::string word;
  bool first = true;
  while (file >> word) {
    // Words are joined by single blanks, so a quote is found even where help.txt breaks the line
    // in the middle of it. A quote must therefore hold no line break and no double blank itself.
    words << (first ? "" : " ") << word;
    first = false;
  }
  return words.str();
}

// Looks for the quotes as exact parts of the page's text and reports each missing one, not just
// the first. The ASSERT leaves only this helper: the calling test goes on and still runs its
// diagram.
void expectOnPage(const std::string& page, const std::vector<std::string>& quoted) {
  const std::string text = pageText(page);
  ASSERT_FALSE(text.empty()) << page << "/help.txt";
  for (const std::string& quote : quoted) {
    EXPECT_NE(text.find(quote), std::string::npos) << page << "/help.txt lacks: " << quote;
  }
}

// Builds the tyk vector type for the array inputs, since a braced list cannot be put into a
// Variant preset directly.
Variant floats(std::initializer_list<float> values) {
  tyk::core::Vector<float> array;
  for (float value : values) {
    array << value;
  }
  return Variant(array);
}

// The limit itself still counts as near. A NaN on either side compares false, so it is never near
// anything.
bool isNear(float expected, float actual, float tolerance = 1e-4f) {
  return std::fabs(expected - actual) <= tolerance;
}

/// An expected output: its name and what its value must satisfy, said in the failure.
struct Expected {
  // The name of an out connector of the block; the test fails when the block has none of that
  // name.
  std::string output;
  // Asked again and again while the diagram runs, also before the block has written anything, so
  // it must answer false for an empty value and not fail on it.
  std::function<bool(const Variant&)> holds;
  // The expectation in words, printed beside the value that was found instead.
  std::string says;
};

// Accepts any value that converts to float, so it serves integer outputs too, such as the -1 of
// the Modulo case. The lambda copies its arguments, because it is called long after this function
// has returned.
Expected number(const std::string& output, float value, float tolerance = 1e-4f) {
  return {output, [=](const Variant& v) { return !v.isEmpty() && isNear(value, v.toFloat(), tolerance); },
          output + " = " + std::to_string(value)};
}
// An empty value does not pass as false: a case that expects false needs the block to have written
// it.
Expected truth(const std::string& output, bool value) {
  return {output, [=](const Variant& v) { return !v.isEmpty() && v.toBool() == value; },
          output + " = " + (value ? "true" : "false")};
}
// getIf gives null for an empty value or another type, so this also checks that the output really
// is a two-element float vector. No separate test for emptiness is needed.
Expected vectorIs(const std::string& output, float x, float y, float tolerance = 1e-4f) {
  return {output,
          [=](const Variant& v) {
            const Vector2f* got = v.getIf<Vector2f>();
            return got && isNear(x, (*got)[0], tolerance) && isNear(y, (*got)[1], tolerance);
          },
          output + " = (" + std::to_string(x) + ", " + std::to_string(y) + ")"};
}
// The length must agree as well as the elements: (7, 8, 0) does not pass for (7, 8). Elements are
// compared with isNear's default tolerance.
Expected arrayIs(const std::string& output, std::vector<float> values) {
  return {output,
          [=](const Variant& v) {
            const tyk::core::Vector<float> got = v.toFloatVector();
            if (v.isEmpty() || got.size() != static_cast<int>(values.size())) {
              return false;
            }
            for (int i = 0; i < got.size(); ++i) {
              if (!isNear(values[static_cast<std::size_t>(i)], got.at(i))) {
                return false;
              }
            }
            return true;
          },
          output + " holds the page's array"};
}

/// One example: the page (its folder below the unit folders) and its words, the block with its
/// unconnected inputs set as the example sets them, and what its outputs then show.
struct PageExample {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits and underscores, as GoogleTest demands.
  std::string name;
  // The folder that holds help.txt, relative to UNITS_SOURCE_DIR and without a slash at either
  // end.
  std::string page;
  // Pieces of the page's text, each looked up on its own, so words between two pieces may change
  // without failing the case.
  std::vector<std::string> quoted;
  // The name under which ProjectBuilder makes the block.
  std::string type;
  // Inputs left out here stay unconnected and unset, which is what the cases on unconnected inputs
  // rely on.
  Values presets;
  // Checked one after the other in the same run; an output that is not listed is not looked at.
  std::vector<Expected> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PageExample. Without it a failure would print the parameter as raw bytes.
void PrintTo(const PageExample& example, std::ostream* out) { *out << example.name; }

// The Lua case puts this in front of its step part, so that nothing stands before the separator.
const std::string scriptSeparator = "__SEPARATOR__";
// The page shows these two lines, and the case quotes both, so a change here needs the same change
// there. The step function reads input 1 and writes its square to output 1: 3 gives 9.
const std::string pythonScript = "import sys, io; sys.stdout = io.StringIO()\n"
                                 "def step(unit): unit.writeFloat(1, unit.readFloat(1) ** 2)\n";

// The table behind the parameterized test, one row per claim on a page. A page that states several
// results has several rows, as bitwisetest.unit has for bit 1 and bit 2 of the value 10 (binary
// 1010): bit 1 is set and gives 1, bit 2 is clear and gives 0.
std::vector<PageExample> examples() {
  const std::string arithmetic = "basic/arithmetic/";
  const std::string bitwise = "basic/bitwise/";
  const std::string vec = "basic/vector/blk_vector2f_sim/";
  const std::string arrays = "basic/array/";
  // Two points make one straight piece with a slope of 300 / 400 = 0.75. An x of 300 lies 200 past
  // the first point and gives 200 * 0.75 = 150. Outside the points the end values hold: 50 gives 0
  // and 800 gives 300.
  tyk::core::Vector<tyk::core::PointF> speedCurve;
  speedCurve << tyk::core::PointF(100, 0) << tyk::core::PointF(500, 300);
  // Values are picked so that a wrong default would show. The maximum of -5 and -3 must be -3,
  // which an unconnected input counting as 0 would beat; 4 * 2.5 must stay 10, so the unset third
  // factor has to be 1. MultiplicationPerCent has a wider tolerance because 0.01 has no exact
  // float form, and Polar2Vector a narrower one because its page promises a small rounding error.
  return {
      {"Addition",
       arithmetic + "blk_math_addition_sim/addition.unit",
       {"of 2 and `s2` from one of 3: `sum` shows 5"},
       "TYK GmbH Basic Addition",
       {{"s1", Variant(2.0f)}, {"s2", Variant(3.0f)}},
       {number("sum", 5)}},
      {"Division",
       arithmetic + "blk_math_div_sim/division.unit",
       {"of 1000 into `divisor`", "A `dividend` of 1500 gives a `quotient` of 1.5"},
       "TYK GmbH Basic Division",
       {{"dividend", Variant(1500.0f)}, {"divisor", Variant(1000.0f)}},
       {number("quotient", 1.5f)}},
      {"AbsoluteValue",
       arithmetic + "blk_math_funcs_abs_sim/absolutevalue.unit",
       {"-4.5 becomes 4.5"},
       "TYK GmbH Basic Absolute Value",
       {{"in", Variant(-4.5f)}},
       {number("abs", 4.5f)}},
      {"Modulo",
       arithmetic + "blk_math_mod_sim/modulo.unit",
       {"(-7 modulo 3 is -1)"},
       "TYK GmbH Basic Modulo",
       {{"dividend", Variant(-7)}, {"divisor", Variant(3)}},
       {number("remainder", -1)}},
      {"BitwiseAnd",
       bitwise + "blk_bitwiseand_sim/bitwiseand.unit",
       {"`op1` 13 (binary 1101) and `op2` 6 (0110) give 4"},
       "TYK GmbH Bitwise And",
       {{"op1", Variant(13)}, {"op2", Variant(6)}},
       {number("result", 4)}},
      {"BitwiseExclusiveOr",
       bitwise + "blk_bitwiseexclusiveor_sim/bitwiseexclusiveor.unit",
       {"`op1` 12 (1100) and `op2` 10 (1010) give 6"},
       "TYK GmbH Bitwise Exclusive Or",
       {{"op1", Variant(12)}, {"op2", Variant(10)}},
       {number("result", 6)}},
      {"BitwiseOr",
       bitwise + "blk_bitwiseor_sim/bitwiseor.unit",
       {"`op1` 8 (1000) and `op2` 1 (0001) give 9"},
       "TYK GmbH Bitwise Or",
       {{"op1", Variant(8)}, {"op2", Variant(1)}},
       {number("result", 9)}},
      {"BitwiseNot",
       bitwise + "blk_bitwisenot_sim/bitwisenot.unit",
       {"0 becomes -1"},
       "TYK GmbH Bitwise Not",
       {{"operand", Variant(0)}},
       {number("result", -1)}},
      {"BitwiseShiftLeft",
       bitwise + "blk_bitwiseshift_sim/bitwiseshiftleft.unit",
       {"`input` 1 and `shift` 3 give 8"},
       "TYK GmbH Bitwise Shift Left",
       {{"input", Variant(1)}, {"shift", Variant(3)}},
       {number("result", 8)}},
      {"BitwiseShiftRight",
       bitwise + "blk_bitwiseshift_sim/bitwiseshiftright.unit",
       {"`input` 40 (101000) and `shift` 3 give 5"},
       "TYK GmbH Bitwise Shift Right",
       {{"input", Variant(40)}, {"shift", Variant(3)}},
       {number("result", 5)}},
      {"BitwiseShiftRightNegative",
       bitwise + "blk_bitwiseshift_sim/bitwiseshiftright.unit",
       {"(-8 by 1 gives -4)"},
       "TYK GmbH Bitwise Shift Right",
       {{"input", Variant(-8)}, {"shift", Variant(1)}},
       {number("result", -4)}},
      {"BitwiseTestSet",
       bitwise + "blk_bitwisetest_sim/bitwisetest.unit",
       {"An `input` of 10 (1010) gives 1 for `bit` 1"},
       "TYK GmbH Bitwise Test",
       {{"input", Variant(10)}, {"bit", Variant(1)}},
       {number("result", 1)}},
      {"BitwiseTestClear",
       bitwise + "blk_bitwisetest_sim/bitwisetest.unit",
       {"and 0 for `bit` 2"},
       "TYK GmbH Bitwise Test",
       {{"input", Variant(10)}, {"bit", Variant(2)}},
       {number("result", 0)}},
      {"GreaterFree",
       "basic/comparison/blk_math_greater_sim/greater.unit",
       {"200 into `op2`", "a distance of 350 gives true"},
       "TYK GmbH Basic Greater",
       {{"op1", Variant(350.0f)}, {"op2", Variant(200.0f)}},
       {truth("gr", true)}},
      {"GreaterNear",
       "basic/comparison/blk_math_greater_sim/greater.unit",
       {"150 false"},
       "TYK GmbH Basic Greater",
       {{"op1", Variant(150.0f)}, {"op2", Variant(200.0f)}},
       {truth("gr", false)}},
      {"GreaterOrEqualGood",
       "basic/comparison/blk_math_greaterequal_sim/greaterorequal.unit",
       {"22 into `op2`", "(24 gives true"},
       "TYK GmbH Basic Greater Equal",
       {{"op1", Variant(24.0f)}, {"op2", Variant(22.0f)}},
       {truth("greq", true)}},
      {"GreaterOrEqualLow",
       "basic/comparison/blk_math_greaterequal_sim/greaterorequal.unit",
       {"21.5 false)"},
       "TYK GmbH Basic Greater Equal",
       {{"op1", Variant(21.5f)}, {"op2", Variant(22.0f)}},
       {truth("greq", false)}},
      {"LessNear",
       "basic/comparison/blk_math_less_sim/less.unit",
       {"150 into `op2`", "(a distance of 100 gives true)"},
       "TYK GmbH Basic Less",
       {{"op1", Variant(100.0f)}, {"op2", Variant(150.0f)}},
       {truth("ls", true)}},
      {"EqualityAtTen",
       "basic/comparison/blk_math_equal_sim/equality.unit",
       {"of 10", "`eq` turns true when the count is 10"},
       "TYK GmbH Basic Equality",
       {{"op1", Variant(10)}, {"op2", Variant(10.0f)}},
       {truth("eq", true)}},
      {"MaximumUnconnectedNeverWins",
       "basic/arithmetic/blk_math_funcs_minmax_sim/maximum.unit",
       {"holds the lowest float value, so it never wins"},
       "TYK GmbH Basic Maximum",
       {{"1", Variant(-5.0f)}, {"2", Variant(-3.0f)}},
       {number("max", -3)}},
      {"MinimumUnconnectedNeverWins",
       "basic/arithmetic/blk_math_funcs_minmax_sim/minimum.unit",
       {"holds the highest float value, so it never wins"},
       "TYK GmbH Basic Minimum",
       {{"1", Variant(5.0f)}, {"2", Variant(3.0f)}},
       {number("min", 3)}},
      {"MultiplicationPerCent",
       "basic/arithmetic/blk_math_mult_sim/multiplication.unit",
       {"from 0 to 100 into `f2` and `0.01` into `f3`", "a speed of 300 at 50 gives 150"},
       "TYK GmbH Basic Multiplication",
       {{"f1", Variant(300.0f)}, {"f2", Variant(50)}, {"f3", Variant(0.01f)}},
       {number("product", 150, 0.001f)}},
      {"MultiplicationUnconnectedIsOne",
       "basic/arithmetic/blk_math_mult_sim/multiplication.unit",
       {"An input without a connection counts as 1"},
       "TYK GmbH Basic Multiplication",
       {{"f1", Variant(4.0f)}, {"f2", Variant(2.5f)}},
       {number("product", 10)}},
      {"SubtractionUnconnectedIsZero",
       "basic/arithmetic/blk_math_sub_sim/subtraction.unit",
       {"Unconnected inputs count as 0"},
       "TYK GmbH Basic Subtraction",
       {{"minuend", Variant(10.0f)}, {"1", Variant(3.0f)}},
       {number("difference", 7)}},
      {"AndUnconnectedAreTrue",
       "basic/logic/blk_logic_logicalops_sim/and.unit",
       {"Unconnected inputs are true"},
       "TYK GmbH Logic AND",
       {{"1", Variant(true)}, {"2", Variant(true)}},
       {truth("Q", true)}},
      {"NorUnconnectedAreFalse",
       "basic/logic/blk_logic_logicalops_sim/nor.unit",
       {"Unconnected inputs are false"},
       "TYK GmbH Logic NOR",
       {{"1", Variant(false)}},
       {truth("Q", true)}},
      {"MultiplexerPicks",
       "basic/logic/blk_logic_muxdemux_sim/mux.unit",
       {"Writes the value of the input chosen by `select`"},
       "TYK GmbH Multiplexer",
       {{"select", Variant(2)}, {"i1", Variant(100.0f)}, {"i2", Variant(300.0f)}},
       {number("out", 300)}},
      {"MultiplexerOutside",
       "basic/logic/blk_logic_muxdemux_sim/mux.unit",
       {"a `select` outside 0 to 9 gives 0"},
       "TYK GmbH Multiplexer",
       {{"select", Variant(12)}, {"i2", Variant(300.0f)}},
       {number("out", 0)}},
      {"DemultiplexerPasses",
       "basic/logic/blk_logic_muxdemux_sim/demux.unit",
       {"Passes the value of `in` to the output chosen by `select`"},
       "TYK GmbH Demultiplexer",
       {{"select", Variant(3)}, {"in", Variant(5.0f)}},
       {number("f3", 5)}},
      {"SampleAndHoldSamplesUnconnected",
       "basic/logic/blk_logic_sample_and_hold_sim/sh.unit",
       {"While `sample` is true (as it is unconnected)"},
       "TYK GmbH Sample And Hold Element",
       {{"in", Variant(4.5f)}},
       {number("out", 4.5f)}},
      {"Composer",
       arrays + "blk_array_floatarraycomposer_sim/composer.unit",
       {"(1, 2) on `i1` and (3) on `i3` give (1, 2, 3)"},
       "TYK GmbH Float Array Composer",
       {{"i1", floats({1, 2})}, {"i3", floats({3})}},
       {arrayIs("array", {1, 2, 3})}},
      {"Decomposer",
       arrays + "blk_array_floatarraydecomposer_sim/decomposer.unit",
       {"With `start` 3 and `length` 2, the array (5, 6, 7, 8) gives (7, 8)."},
       "TYK GmbH Float Array Decomposer",
       {{"array", floats({5, 6, 7, 8})}, {"start", Variant(3)}, {"length", Variant(2)}},
       {arrayIs("subarray", {7, 8})}},
      {"IndexAccess",
       arrays + "blk_array_floatarrayindexaccess_sim/access.unit",
       {"`index` 3. Of the array (10, 20, 30) it gives 30"},
       "TYK GmbH Float Array Index Access",
       {{"array", floats({10, 20, 30})}, {"index", Variant(3)}},
       {number("value", 30)}},
      {"Splitter",
       arrays + "blk_array_floatarraysplitter_sim/splitter.unit",
       {"The array (10, 20, 30) gives 10 on `o1`, 20 on `o2`, 30 on `o3` and 0 on the others"},
       "TYK GmbH Float Array Splitter",
       {{"array", floats({10, 20, 30})}},
       {number("o1", 10), number("o2", 20), number("o3", 30), number("o10", 0)}},
      {"VectorElementAddition",
       vec + "elementaddition.unit",
       {"(1, 2) and `b` 10 give (11, 12)"},
       "TYK GmbH Vector2f Element Addition",
       {{"a", Variant(Vector2f(1, 2))}, {"b", Variant(10.0f)}},
       {vectorIs("c", 11, 12)}},
      {"VectorElementSubtraction",
       vec + "elementsubtraction.unit",
       {"(11, 12) and `b` 10 give (1, 2)"},
       "TYK GmbH Vector2f Element Subtraction",
       {{"a", Variant(Vector2f(11, 12))}, {"b", Variant(10.0f)}},
       {vectorIs("c", 1, 2)}},
      {"VectorElementDivision",
       vec + "elementdivision.unit",
       {"`b` 1000: (1500, -250) gives (1.5, -0.25)"},
       "TYK GmbH Vector2f Element Division",
       {{"a", Variant(Vector2f(1500, -250))}, {"b", Variant(1000.0f)}},
       {vectorIs("c", 1.5f, -0.25f)}},
      {"VectorElementMultiplication",
       vec + "elementmultiplication.unit",
       {"`b` 200: (0.6, 0.8) gives (120, 160)"},
       "TYK GmbH Vector2f Element Multiplication",
       {{"a", Variant(Vector2f(0.6f, 0.8f))}, {"b", Variant(200.0f)}},
       {vectorIs("c", 120, 160)}},
      {"VectorNorm",
       vec + "length.unit",
       {"The length of (3, 4) is 5"},
       "TYK GmbH Vector2f Norm",
       {{"a", Variant(Vector2f(3, 4))}},
       {number("b", 5)}},
      {"Polar2Vector",
       vec + "polar2vector.unit",
       {"`r` 100 and `phi` 90 give (0, 100), up to a rounding error of about 0.000004"},
       "TYK GmbH Vector2f Polar2Vector",
       {{"r", Variant(100.0f)}, {"phi", Variant(90.0f)}},
       {vectorIs("vec", 0, 100, 0.00001f)}},
      {"Vector2Polar",
       vec + "vector2polar.unit",
       {"(0, 100) gives `r` 100 and `phi` 90"},
       "TYK GmbH Vector2f Vector2Polar",
       {{"vec", Variant(Vector2f(0, 100))}},
       {number("r", 100), number("phi", 90)}},
      {"Vector2PolarZero",
       vec + "vector2polar.unit",
       {"the zero vector gives 0 and 0"},
       "TYK GmbH Vector2f Vector2Polar",
       {{"vec", Variant(Vector2f(0, 0))}},
       {number("r", 0), number("phi", 0)}},
      {"VectorFloatArrayIsZero",
       vec + "addition.unit",
       {"a float array (from a Float Array Composer"},
       "TYK GmbH Vector2f Addition",
       {{"s1", floats({3, 4})}, {"s2", Variant(Vector2f(1, 2))}},
       {vectorIs("sum", 1, 2)}},
      {"Scale",
       "basic/filter/blk_math_funcs_scale_sim/scale.unit",
       {"`func` 2 with `a` `0.5` and `b` 10 turns a value of 100 into 60"},
       "TYK GmbH Rovalo Scale",
       {{"func", Variant(2)}, {"a", Variant(0.5f)}, {"b", Variant(10.0f)}, {"x", Variant(100.0f)}},
       {number("y", 60)}},
      {"ScaleUnconnectedPassesOn",
       "basic/filter/blk_math_funcs_scale_sim/scale.unit",
       {"which passes x on unchanged"},
       "TYK GmbH Rovalo Scale",
       {{"x", Variant(7.5f)}},
       {number("y", 7.5f)}},
      {"Transferfunction",
       "basic/filter/blk_math_transferfunction_sim/transferfunction.unit",
       {"the points (100, 0) and (500, 300)", "(a distance of 300 mm gives 150)"},
       "TYK GmbH Transferfunction",
       {{"points", Variant(speedCurve)}, {"x", Variant(300.0f)}},
       {number("y", 150)}},
      {"TransferfunctionBelow",
       "basic/filter/blk_math_transferfunction_sim/transferfunction.unit",
       {"0 below 100 mm"},
       "TYK GmbH Transferfunction",
       {{"points", Variant(speedCurve)}, {"x", Variant(50.0f)}},
       {number("y", 0)}},
      {"TransferfunctionAbove",
       "basic/filter/blk_math_transferfunction_sim/transferfunction.unit",
       {"to 300 mm/s at 500 mm"},
       "TYK GmbH Transferfunction",
       {{"points", Variant(speedCurve)}, {"x", Variant(800.0f)}},
       {number("y", 300)}},
      {"Constant",
       "userinput/blk_constant_sim/constant.unit",
       {"Type 300", "`out` is 300"},
       "TYK GmbH Constant",
       {{"value", Variant(300.0f)}},
       {number("out", 300)}},
      {"Slider",
       "userinput/blk_userinput_slider_sim/slider.unit",
       {"at 250, `out` is 250"},
       "TYK GmbH Slider",
       {{"value", Variant(250)}, {"max", Variant(500)}},
       {number("out", 250)}},
      {"LuaScript",
       "custom/blk_custom_luascript_sim/luascript.unit",
       {"The step part `out1 = in1 * 2`", "21 gives 42"},
       "TYK GmbH Lua Script",
       {{"script", Variant(scriptSeparator + "out1 = in1 * 2")}, {"in1", Variant(21.0f)}},
       {number("out1", 42)}},
      {"PythonScript",
       "custom/blk_custom_pythonscript_sim/pythonscript.unit",
       {"`import sys, io; sys.stdout = io.StringIO()`",
        "`def step(unit): unit.writeFloat(1, unit.readFloat(1) ** 2)`", "(3 gives 9)"},
       "TYK GmbH Python Script",
       {{"script_data", Variant(pythonScript)}, {"in1", Variant(3.0f)}},
       {number("out1", 9)}},
  };
}

// Holds no state, so each row starts with a new project. The plain TESTs below share the suite
// name but not this class: they derive from testing::Test, and the rows are registered under the
// prefix Pages/.
class PageExamplesTest : public ::testing::TestWithParam<PageExample> {};

// Checks the wording first, then puts the one block into an otherwise empty diagram, sets its
// inputs, runs it and waits for each expected output in turn.
TEST_P(PageExamplesTest, TheBlockDoesWhatItsPageSays) {
  const PageExample& example = GetParam();
  expectOnPage(example.page, example.quoted);
  ProjectBuilder b;
  const ModelPtr diagram = b.diagram("Example");
  const ActorPtr block = b.block(diagram, example.type, "example");
  // The inputs are set on the model before the run is made from it, so the block finds them in its
  // first cycle.
  for (const auto& preset : example.presets) {
    b.preset(block, preset.first, preset.second);
  }
  ProjectRun run(b.project(), diagram, slice);
  // Without a session there is nothing to wait for; problems() then says why the run did not
  // start.
  ASSERT_TRUE(run.session()) << run.problems();
  for (const Expected& expected : example.expected) {
    const morlin::model::VariablePtr output = block->getOutConnector(expected.output);
    // Tells a misspelt or renamed output from one with a wrong value, and keeps a null variable
    // out of the wait below.
    ASSERT_TRUE(output) << expected.output;
    // The diagram runs on another thread, so the output may still be empty at first; the predicate
    // is repeated until it holds or the wait gives up. The message reads the value once more to
    // show what was there last.
    EXPECT_TRUE(run.waitFor([&]() { return expected.holds(run.value(output)); }))
        << expected.says << ", not " << run.value(output).toString();
  }
  EXPECT_TRUE(run.end());
  // Asked after the end of the run, so that problems from ending it are seen too.
  EXPECT_EQ("", run.problems());
}

// The name function replaces the running number GoogleTest would use, giving names such as
// Pages/PageExamplesTest.TheBlockDoesWhatItsPageSays/Addition. A row can thus be picked with a
// filter, and inserting a row does not rename the others.
INSTANTIATE_TEST_SUITE_P(Pages, PageExamplesTest, ::testing::ValuesIn(examples()),
                         [](const ::testing::TestParamInfo<PageExample>& info) { return info.param.name; });

/// A diagram whose block is fed from the float global variable "signal" on one input, so that a
/// test changes the input while the run goes.
struct FedBlock {
  FedBlock(const std::string& type, const std::string& input) : diagram(b.diagram("Example")), input(input) {
    // The signal starts at 0, so that a first feed of 1 is a rising edge for the blocks that count
    // or pulse.
    b.global("signal", "float", Variant(0.0f));
    block = b.block(diagram, type, "example");
    // The input hangs on a reader block and not on a preset, since the global variable can be
    // written while the run goes.
    b.connect(b.reader(diagram, "signal"), "value", block, input);
  }
  /// Writes the signal and waits until the block has read it and its output holds the value.
  bool feed(ProjectRun& run, float signal, const std::string& output, int expected) {
    // The variable is written through the session, so the change reaches the running diagram. A
    // refused write ends the call at once, as the wait could not succeed.
    if (!run.session()->write(b.project()->globalVariableByName("signal"), Variant(signal))) {
      return false;
    }
    const morlin::model::VariablePtr out = block->getOutConnector(output);
    const morlin::model::VariablePtr in = block->getInConnector(input);
    // The output alone is not enough: letting a button go leaves the count as it was, so the wait
    // would end before the block had seen the 0, and the next 1 might be no new edge. Signals are
    // compared exactly, so feed values that a float holds exactly, such as 0 and 1.
    const bool seen = run.waitFor([&]() {
      const Variant read = run.value(in);
      const Variant value = run.value(out);
      return !read.isEmpty() && read.toFloat() == signal && !value.isEmpty() && value.toInt() == expected;
    });
    // Reports the value found here, where it is known; the returned flag lets the caller stop with
    // ASSERT_TRUE.
    EXPECT_TRUE(seen) << "signal " << signal << ": " << output << " " << run.value(out).toString() << ", not "
                      << expected;
    return seen;
  }
  // Must stay ahead of diagram: members are made in the order of their declaration, and the
  // constructor gets diagram from b.
  ProjectBuilder b;
  ModelPtr diagram;
  ActorPtr block;
  std::string input;
};

// Each bump is a 1 followed by a 0. The count goes 3, 2, 1, 0, changing with the 1 and staying
// through the 0.
TEST(PageExamplesTest, CounterDownFromThreeReachesZeroAfterThreeBumps) {
  expectOnPage("basic/logic/blk_logic_counter_sim/counterdown.unit",
               {"`init` 3 and the bumper into `in`: `out` reaches 0 after three bumps"});
  FedBlock fed("TYK GmbH Counter Down", "in");
  // Set before the run is made, so that the counter starts from 3.
  fed.b.preset(fed.block, "init", Variant(3));
  ProjectRun run(fed.b.project(), fed.diagram, slice);
  ASSERT_TRUE(run.session()) << run.problems();
  // Waits for the starting value with the input at 0, so the first bump meets a counter that
  // already shows 3.
  ASSERT_TRUE(fed.feed(run, 0, "out", 3));
  for (int bump = 1; bump <= 3; ++bump) {
    // The third bump expects 3 - 3 = 0, the value the page names.
    ASSERT_TRUE(fed.feed(run, 1, "out", 3 - bump));
    // The release must leave the count alone, and it has to be seen by the block before the next
    // bump can count as one.
    ASSERT_TRUE(fed.feed(run, 0, "out", 3 - bump));
  }
  EXPECT_TRUE(run.end());
  EXPECT_EQ("", run.problems());
}

// Needs no start value: the signal begins at 0, so press 1 gives 1, press 2 gives 2 and press 3
// gives 3.
TEST(PageExamplesTest, CounterUpShowsThreeAfterThreePresses) {
  expectOnPage("basic/logic/blk_logic_counter_sim/counterup.unit", {"after three presses `out` shows 3"});
  FedBlock fed("TYK GmbH Counter Up", "in");
  ProjectRun run(fed.b.project(), fed.diagram, slice);
  ASSERT_TRUE(run.session()) << run.problems();
  for (int press = 1; press <= 3; ++press) {
    ASSERT_TRUE(fed.feed(run, 1, "out", press));
    // Holding and letting go must not count; only the change to 1 may.
    ASSERT_TRUE(fed.feed(run, 0, "out", press));
  }
  EXPECT_TRUE(run.end());
}

// Chains two blocks: the signal goes into the AND FL, whose Q drives the sample input of the hold
// block. The value to keep comes from a second global variable, so the test can move it
// independently of the button.
TEST(PageExamplesTest, ASampleAndHoldBehindAnAndFlKeepsTheValueOfThePress) {
  expectOnPage("basic/logic/blk_logic_sample_and_hold_sim/sh.unit",
               {"the button through a [[TYK GmbH Logic AND FL]], which is true for that one cycle only, into "
                "`sample`"});
  FedBlock fed("TYK GmbH Logic AND FL", "1");
  // Starts at 1 and not 0, so that a sampled pose can be told from an output that has not sampled
  // yet.
  fed.b.global("pose", "float", Variant(1.0f));
  const ActorPtr hold = fed.b.block(fed.diagram, "TYK GmbH Sample And Hold Element", "hold");
  fed.b.connect(fed.block, "Q", hold, "sample");
  fed.b.connect(fed.b.reader(fed.diagram, "pose"), "value", hold, "in");
  ProjectRun run(fed.b.project(), fed.diagram, slice);
  ASSERT_TRUE(run.session()) << run.problems();
  const morlin::model::VariablePtr out = hold->getOutConnector("out");
  ASSERT_TRUE(fed.feed(run, 0, "Q", 0));
  // The pose is already 1 here, so a 0 shows that the connected sample input is false and nothing
  // got through.
  EXPECT_EQ(0.0f, run.value(out).toFloat()) << "nothing sampled before the press";
  // Waits until the block sees the 1 while Q is 0. Q is true for one cycle only, too short to wait
  // for, so the pulse is proved by its effect on the hold block in the next check.
  ASSERT_TRUE(fed.feed(run, 1, "Q", 0)) << "the pulse is over";
  EXPECT_TRUE(run.waitFor([&]() { return run.value(out).toFloat() == 1.0f; })) << run.value(out).toString();
  // The pose moves on while the button is held and after it is let go: the press's value stays.
  ASSERT_TRUE(run.session()->write(fed.b.project()->globalVariableByName("pose"), Variant(2.0f)));
  ASSERT_TRUE(fed.feed(run, 0, "Q", 0));
  // The new pose must have reached the hold block before its output is checked. Otherwise the
  // output would still be 1 simply because the 2 had not arrived.
  ASSERT_TRUE(run.waitFor([&]() { return run.value(hold->getInConnector("in")).toFloat() == 2.0f; }));
  // Both 2 at the input and 1 at the output: the value of the press is kept.
  EXPECT_EQ(1.0f, run.value(out).toFloat());
  EXPECT_TRUE(run.end());
}

// Five presses take the count past 4 once, so the remainders are 1, 2, 3, 0, 1 and the wrap to 0
// is seen as well as the start of the next round.
TEST(PageExamplesTest, ACounterIntoModuloFourCountsRound) {
  expectOnPage("basic/arithmetic/blk_math_mod_sim/modulo.unit",
               {"A [[TYK GmbH Counter Up]] into `dividend` and 4 into `divisor` counts 0, 1, 2, 3, 0, 1,"});
  FedBlock fed("TYK GmbH Counter Up", "in");
  const ActorPtr modulo = fed.b.block(fed.diagram, "TYK GmbH Basic Modulo", "modulo");
  // The divisor is a fixed preset; only the dividend follows the counter.
  fed.b.preset(modulo, "divisor", Variant(4));
  fed.b.connect(fed.block, "out", modulo, "dividend");
  ProjectRun run(fed.b.project(), fed.diagram, slice);
  ASSERT_TRUE(run.session()) << run.problems();
  const morlin::model::VariablePtr remainder = modulo->getOutConnector("remainder");
  for (int press = 1; press <= 5; ++press) {
    ASSERT_TRUE(fed.feed(run, 1, "out", press));
    // feed() waits for the counter's output only. The modulo block may follow later, so its output
    // gets a wait of its own.
    EXPECT_TRUE(run.waitFor([&]() { return run.value(remainder).toInt() == press % 4; }))
        << run.value(remainder).toString() << ", not " << press % 4;
    ASSERT_TRUE(fed.feed(run, 0, "out", press));
  }
  EXPECT_TRUE(run.end());
}

// The value is chosen to tell cutting off from rounding: 7.75 cut to 7 leaves 7 mod 5 = 2, while
// rounding to 8 would leave 3.
TEST(PageExamplesTest, ATypeCastHandsAFloatToAnIntegerInput) {
  expectOnPage("basic/typecast/blk_typecast_sim/typecast.unit",
               {"A float of 7.75 through a Type Cast into `dividend` of a [[TYK GmbH Basic Modulo]] with "
                "`divisor` 5 gives a `remainder` of 2."});
  ProjectBuilder b;
  const ModelPtr diagram = b.diagram("Cast");
  const ActorPtr cast = b.block(diagram, "TYK GmbH Type Cast", "cast");
  const ActorPtr modulo = b.block(diagram, "TYK GmbH Basic Modulo", "modulo");
  b.preset(cast, "source", Variant(7.75f));
  b.preset(modulo, "divisor", Variant(5));
  // The link under test: the float reaches the integer input dividend through the cast and not
  // directly.
  b.connect(cast, "destination", modulo, "dividend");
  ProjectRun run(b.project(), diagram, slice);
  ASSERT_TRUE(run.session()) << run.problems();
  const morlin::model::VariablePtr remainder = modulo->getOutConnector("remainder");
  EXPECT_TRUE(run.waitFor([&]() {
    // Emptiness is tested first, so that a remainder not yet written is waited for and not
    // converted.
    return !run.value(remainder).isEmpty() && run.value(remainder).toInt() == 2;
  })) << run.value(remainder).toString();
  EXPECT_TRUE(run.end());
  EXPECT_EQ("", run.problems());
}

// Samples the output while the diagram runs and keeps three facts: whether a value left the range,
// and whether values well below and well above zero were seen.
TEST(PageExamplesTest, RandomNumbersStayBetweenMinusFiftyAndFifty) {
  expectOnPage("basic/generator/blk_generators_random_sim/random.unit",
               {"`min` -50 and `max` 50 give numbers from -50 to 50"});
  ProjectBuilder b;
  const ModelPtr diagram = b.diagram("Random");
  const ActorPtr random = b.block(diagram, "TYK GmbH Random Generator", "random");
  b.preset(random, "min", Variant(-50.0f));
  b.preset(random, "max", Variant(50.0f));
  ProjectRun run(b.project(), diagram, slice);
  ASSERT_TRUE(run.session()) << run.problems();
  const morlin::model::VariablePtr value = random->getOutConnector("value");
  bool below = false;
  bool above = false;
  bool inside = true;
  // The wait serves as a sampling loop, so its result is not used; the checks after it decide. The
  // predicate changes the flags each time it is asked.
  run.waitFor([&]() {
    const Variant v = run.value(value);
    if (!v.isEmpty()) {
      // Once false this stays false, so one value outside is enough to fail. The range is half
      // open: -50 passes, 50 does not.
      inside = inside && v.toFloat() >= -50.0f && v.toFloat() < 50.0f;
      // The marks at -10 and 10 demand real spread: a generator stuck at one value or hovering
      // around 0 reaches at most one of them.
      below = below || v.toFloat() < -10.0f;
      above = above || v.toFloat() > 10.0f;
    }
    // Stops early on a value out of range, as more samples cannot mend that, or once both sides
    // have been seen.
    return !inside || (below && above);
  });
  EXPECT_TRUE(inside);
  EXPECT_TRUE(below && above) << "the numbers do not spread over the range";
  EXPECT_TRUE(run.end());
}

// The expected height follows from the sampling: the peak at x = 0.25 falls between the points at
// 0.2 and 0.3, where the sine is about 0.951 each. With amplitude 100 the straight line between
// them stays near 95.1 and does not reach 100.
TEST(PageExamplesTest, TheSinePresetAtASecondSwingsBetweenAboutMinusAndPlusNinetyFive) {
  expectOnPage("basic/generator/blk_generators_arbgenerator_sim/arb.unit",
               {"Pick the Sine shape, a time base of 1000 ms and amplitude 100",
                "it swings once a second between about -95 and 95"});
  // The dialog's Sine preset at a time base in ms: eleven points over one x unit.
  tyk::core::Vector<tyk::core::PointF> sine;
  // Adding 0.1 ten times gives a double just below 1.0, so the point that closes the period is
  // still included.
  for (double x = 0.0; x <= 1.0; x += 0.1) {
    sine << tyk::core::PointF(x, std::sin(2 * 3.14159 * x));
  }
  ProjectBuilder b;
  const ModelPtr diagram = b.diagram("Sine");
  const ActorPtr arb = b.block(diagram, "TYK GmbH ARB generator", "arb");
  b.preset(arb, "points", Variant(sine));
  // One x unit, a full period of the points, takes 1000 ms, so both peaks come by within about a
  // second.
  b.preset(arb, "timescale", Variant(1000));
  b.preset(arb, "amplitude", Variant(100));
  ProjectRun run(b.project(), diagram, slice);
  ASSERT_TRUE(run.session()) << run.problems();
  const morlin::model::VariablePtr y = arb->getOutConnector("y");
  // Start values far outside the swing, so that the first value read replaces both.
  float highest = -1000.0f;
  float lowest = 1000.0f;
  // Again a sampling loop: it collects the extremes until both peaks have been passed, and the
  // checks below judge them.
  run.waitFor([&]() {
    const Variant v = run.value(y);
    if (!v.isEmpty()) {
      highest = std::max(highest, v.toFloat());
      lowest = std::min(lowest, v.toFloat());
    }
    // 90 is safely under the 95.1 of the flat peak, so a reading need not hit the peak at an exact
    // moment.
    return highest > 90.0f && lowest < -90.0f;
  });
  EXPECT_GT(highest, 90.0f);
  EXPECT_LT(lowest, -90.0f);
  // The bound lies just above 95.1; a curve smoothed through the points towards 100 would break
  // it.
  EXPECT_LE(highest, 95.2f);
  EXPECT_GE(lowest, -95.2f);
  EXPECT_TRUE(run.end());
}

// Only the printed text matters here, so the step writes a constant to its output and prints on
// each call.
TEST(PageExamplesTest, APythonScriptsPrintShowsInItsOutput) {
  expectOnPage("custom/blk_custom_pythonscript_sim/pythonscript.unit",
               {"a `print` in it shows in the Log tab"});
  ProjectBuilder b;
  const ModelPtr diagram = b.diagram("Print");
  const ActorPtr python = b.block(diagram, "TYK GmbH Python Script", "python");
  // The script puts a StringIO in place of sys.stdout, as the page's example does, so the printed
  // text is collected there.
  b.preset(python, "script_data",
           Variant(std::string("import sys, io; sys.stdout = io.StringIO()\n"
                               "def step(unit): unit.writeFloat(1, 9); print('squared')\n")));
  b.preset(python, "in1", Variant(3.0f));
  ProjectRun run(b.project(), diagram, slice);
  ASSERT_TRUE(run.session()) << run.problems();
  // The text arrives in a state variable of the block and not on a connector, hence the other
  // accessor.
  const morlin::model::VariablePtr output = python->getStateVariable("pythonOutput");
  // The comparison is exact, so the line break that print adds must not be part of the value.
  EXPECT_TRUE(run.waitFor([&]() { return run.value(output).toString() == "squared"; }))
      << run.value(output).toString();
  EXPECT_TRUE(run.end());
}

/// A serial I/O box device on the emulated box, connected as its dialog connects it: the port
/// chosen, then connect; false when it does not report itself connected within 5 s.
bool connectBox(const morlin::device::model::DeviceInstancePtr& device, zumiotest::BoxEmulator& box) {
  // The port has to be written before connect(), which opens what portName names at that time.
  device->getConfigVar("portName")->write(Variant(box.path()));
  device->connect();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // connect() may return before the connection stands. Events are handled in the loop because the
  // device reports its state through them, and the short sleep keeps the loop from using a whole
  // processor.
  while (!device->isConnected()) {
    if (std::chrono::steady_clock::now() > until) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(PageExamplesTest, ASwitchOnLineThreeOfTheBoxArrivesOnBitThree) {
  expectOnPage("zumio/blk_zumio_sim/digitalinput.unit",
               {"A switch on line 3 of the [[TYK GmbH Norvik Zumio]] box arrives on `bit3`."});
  // Declared before the builder, so that it is destroyed after the project and its device.
  zumiotest::BoxEmulator box;
  box.command("SET 0 0008");
  ProjectBuilder b;
  const ModelPtr diagram = b.diagram("Switch");
  const morlin::device::model::DeviceInstancePtr device = b.device("TYK GmbH Norvik Zumio", "box");
  const ActorPtr input = b.unit(diagram, device, "TYK GmbH Norvik Zumio Digital Input", "DI1", "DI1");
  // The device is connected before the run is made, so the input block has its box from the first
  // cycle.
  ASSERT_TRUE(connectBox(device, box));
  ProjectRun run(b.project(), diagram, slice);
  ASSERT_TRUE(run.session()) << run.problems();
  const morlin::model::VariablePtr bit3 = input->getOutConnector("bit3");
  EXPECT_TRUE(run.waitFor([&]() { return run.value(bit3).toBool(); })) << run.value(bit3).toString();
  // Read after bit3 has arrived; the neighbour must be off, which shows that the lines are not
  // shifted or all set.
  EXPECT_FALSE(run.value(input->getOutConnector("bit2")).toBool());
  EXPECT_TRUE(run.end());
  // Disconnected after the run has ended, so no cycle works on a closed device; the events then
  // finish the closing while the emulator still exists.
  device->disconnect();
  QCoreApplication::processEvents();
}

// The opposite direction: the preset goes from the block to the box, so the test looks at the
// commands the emulator received and not at an output of the diagram.
TEST(PageExamplesTest, BitZeroTrueSetsLineZeroOfTheBox) {
  expectOnPage("zumio/blk_zumio_sim/digitaloutput.unit",
               {"`bit0` true lights a lamp on line 0 of the [[TYK GmbH Norvik Zumio]] box."});
  zumiotest::BoxEmulator box;
  ProjectBuilder b;
  const ModelPtr diagram = b.diagram("Lamp");
  const morlin::device::model::DeviceInstancePtr device = b.device("TYK GmbH Norvik Zumio", "box");
  const ActorPtr output = b.unit(diagram, device, "TYK GmbH Norvik Zumio Digital Output", "DO1", "DO1");
  // The other bits are left unset and must come out as 0 in the value sent.
  b.preset(output, "bit0", Variant(true));
  ASSERT_TRUE(connectBox(device, box));
  // Counted after connecting and before the run, so that commands sent while connecting cannot
  // pass for the block's own.
  const int before = box.waitForCommands(0).size();
  ProjectRun run(b.project(), diagram, slice);
  ASSERT_TRUE(run.session()) << run.problems();
  // 0001 has bit 0 alone set, the line the page names.
  EXPECT_TRUE(box.waitForSettingsAfter(before, {"MAW1.0=0001"}));
  EXPECT_TRUE(run.end());
  device->disconnect();
  QCoreApplication::processEvents();
}

} // namespace

namespace {

// Runs a writer whose new_value is neither connected nor preset, and checks that its variable
// keeps the value it had. Since nothing is expected to happen, a second, working writer in the
// same diagram shows how far the run has come.
TEST(GlobalVariableWriterPageTest, AWriterWhoseNewValueHoldsNothingLeavesTheVariable) {
  expectOnPage("framework/globalvariablewriterfloat.unit",
               {"While `new_value` holds no value nothing is written."});
  ProjectBuilder b;
  // A value other than 0, so that a writer putting a default there would be noticed.
  b.global("kept", "float", Variant(5.0f));
  b.global("steps", "float", Variant(0.0f));
  const ModelPtr diagram = b.diagram("Writer");
  b.writer(diagram, "kept");
  // A step counter, so that the test knows the writer has had its cycles.
  const ActorPtr count = b.block(diagram, "TYK GmbH Basic Addition", "count");
  b.connect(b.reader(diagram, "steps"), "value", count, "s1");
  b.preset(count, "s2", Variant(1.0f));
  // Closes a loop through the global variable: each pass reads steps, adds 1 and writes it back,
  // so it goes 0, 1, 2 and on.
  b.connect(count, "sum", b.writer(diagram, "steps"), "new_value");
  ProjectRun run(b.project(), diagram, slice);
  ASSERT_TRUE(run.session()) << run.problems();
  // Five steps mean at least five passes through the diagram. The test asks for 5 or more, because
  // the count may run on between two looks.
  EXPECT_TRUE(run.waitFor([&]() { return run.global("steps").toFloat() >= 5.0f; }));
  const Variant kept = run.global("kept");
  // Both checks are needed: the writer might have emptied the variable or written another number.
  EXPECT_FALSE(kept.isEmpty());
  EXPECT_EQ(5.0f, kept.toFloat());
  EXPECT_TRUE(run.end());
}

} // namespace
