// The chart's C code: the entry function, start, step and stop functions per step, deadlines,
// transitions, alternatives, jumps, the chart's end, debug calls, and the shapes the generator
// reports instead of writing code.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "../model/ModelTestSupport.h"
#include "CodegenFixture.h"
#include "SfcChartFixture.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/gen/SFCGenerator.h"
#include "morlin/sfc/gen/SFCImplementationGenerator.h"
#include "morlin/sfc/gen/SFCItemCallback.h"
#include "tessil/Exception.h"

namespace sfctest {
namespace {

using morlin::gen::SERVICE_LEVEL_DEBUG;
using morlin::gen::SERVICE_LEVEL_PLAIN;
using namespace morlin::sfc;

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

/// The text of the C function whose head starts with `head`, up to its closing brace.
std::string function(const std::string& text, const std::string& head) {
  // The end is the first closing brace in column one. Braces of inner blocks are indented with
  // tabs and do not match "\n}"; the 2 added takes in the line break and the brace. An unknown
  // head gives an empty string, which tests use to see that a function is absent.
  const std::size_t start = text.find(head);
  if (start == std::string::npos) {
    return std::string();
  }
  return text.substr(start, text.find("\n}", start) + 2 - start);
}

// Builds a chart from text, runs the generator over it and keeps the resulting header and source
// as strings for the tests to compare. The programs P and Q are there for steps written as "S@P"
// or "S@Q".
class SFCGeneratorTest : public codegentest::CodegenFixture {
protected:
  void SetUp() override {
    CodegenFixture::SetUp();
    // Transitions such as "g > 1" refer to this variable; it shows up in the generated code as
    // app_global_g.
    ASSERT_TRUE(project->addGlobalVariable("g", floatType));
    addUnit("Silent", "S");
    q = addProgram("Q");
    addUnit(defaultVariant("Silent", q.get()), "S", q.get());
    chart = Model::create(project.get());
    project->addSFCModel(chart);
  }
  // The references to chart items, chart and program go before the base class tears down. Some
  // tests call this and SetUp() themselves to start again with an empty chart.
  void TearDown() override {
    items.clear();
    chart.reset();
    q.reset();
    CodegenFixture::TearDown();
  }

  // The slice is in seconds; the default of 0.01 comes out as a deadline of 10000 microseconds.
  void build(const std::string& text, double slice = 0.01) {
    buildChart(chart, project, util::XTime(slice), text, items);
  }

  /// Generates the chart's files; answers header and source texts (without their includes).
  void generateChart(morlin::gen::ServiceLevel level = SERVICE_LEVEL_PLAIN) {
    // The passes run first, and the session they answer is handed to the generator.
    const auto session = runPasses(level);
    gen::SFCGenerator generator(out, cmake, session);
    chart->acceptGenerator(generator);
    for (const auto& variable : cmake->files()) {
      for (const auto& entry : variable.second) {
        // Of all the files collected in `cmake`, just those whose path begins with "sfc/" belong
        // to the chart; the programs' files are passed over. The extension decides between header
        // and source.
        if (entry.first.string().rfind("sfc/", 0) == 0) {
          (entry.first.extension() == ".h" ? header : source) = entry.second->content();
        }
      }
    }
  }

  ModelPtr chart;
  morlin::sdf::ModelPtr q;
  std::map<std::string, SFCItemPtr> items;
  std::string header;
  std::string source;
};

// Goes through the complete output for a small chart: declarations, entry function, the functions
// of a step and of a jump, and the order of the includes.
TEST_F(SFCGeneratorTest, AStepWithAProgramHasStartStepAndStopFunctions) {
  build("F@P T(g > 1) Drain@Q T(true) J(F)");
  // A blank ends a token in the chart text, so a name with a blank has to be set afterwards. The
  // map still knows the step as "F", and the jump keeps its destination because it was resolved to
  // the item during build(). In the C code the name becomes "fill_tank".
  boost::dynamic_pointer_cast<SFCSimple>(items.at("F"))->setName(util::XmlString("Fill Tank"));
  generateChart();
  // Start and step functions answer the callback to run next; the stop function answers nothing.
  EXPECT_NE(std::string::npos,
            header.find("/* Forward declarations */\n"
                        "qz_sfc_itemCallback_t app_sfc_step (qz_sfc_itemCallback_t current);\n\n"
                        "qz_sfc_itemCallback_t app_start_sfcitem_simple_fill_tank (void);\n"
                        "qz_sfc_itemCallback_t app_step_sfcitem_simple_fill_tank (void);\n"
                        "void app_stop_sfcitem_simple_fill_tank (void);\n\n"))
      << header;
  EXPECT_NE(std::string::npos, header.find("qz_sfc_itemCallback_t app_start_sfcitem_jump (void);\n"));
  EXPECT_NE(std::string::npos, header.find("#include \"qz/codegen.h\""));
  // A null `current` means the program is starting and selects the start function of the chart's
  // first step. After that the caller passes back what the previous call answered.
  EXPECT_EQ("qz_sfc_itemCallback_t app_sfc_step (qz_sfc_itemCallback_t current) {\n"
            "\t/* When the program starts, set the next\n"
            "\t * function to call to the init state.\n"
            "\t */\n"
            "\tif (!current) {\n"
            "\t\tcurrent = (qz_sfc_itemCallback_t)&app_start_sfcitem_simple_fill_tank;\n"
            "\t}\n\n"
            "\treturn (qz_sfc_itemCallback_t)current();\n}",
            function(source, "qz_sfc_itemCallback_t app_sfc_step"));
  // The slice of 0.01 s is written as "10ms" in the comment and as 10000 microseconds in the call.
  // The start function then runs the first step at once instead of answering its address.
  EXPECT_EQ("qz_sfc_itemCallback_t app_start_sfcitem_simple_fill_tank (void) {\n"
            "\t/* Call the SDF's initialization procedure (deadline 10ms) */\n"
            "\tapp_start_sdfmodel_p(10000);\n\n"
            "\t/* Directly call the step() function */\n"
            "\treturn app_step_sfcitem_simple_fill_tank();\n}",
            function(source, "qz_sfc_itemCallback_t app_start_sfcitem_simple_fill_tank"));
  EXPECT_EQ("void app_stop_sfcitem_simple_fill_tank (void) {\n"
            "\t/* Call the SDF's finalization procedure */\n"
            "\tapp_stop_sdfmodel_p();\n}",
            function(source, "void app_stop_sfcitem_simple_fill_tank"));
  const std::string step = function(source, "qz_sfc_itemCallback_t app_step_sfcitem_simple_fill_tank");
  // Position 0 means the function begins with this text. The comparison ends at "if (", leaving
  // the exact form of the condition open; that the global variable is used in it is checked
  // further down.
  EXPECT_EQ(0u, step.find("qz_sfc_itemCallback_t app_step_sfcitem_simple_fill_tank (void) {\n"
                          "\t/* Call the SDF's step procedure */\n"
                          "\tapp_step_sdfmodel_p();\n\n"
                          "\tif ("))
      << step;
  // When the transition holds, the step is stopped before the next start function is answered.
  // Otherwise the step function answers its own address and so runs again in the next call.
  EXPECT_NE(std::string::npos,
            step.find(") {\n\t\t/* Return the address of the next item's start() function */\n"
                      "\t\tapp_stop_sfcitem_simple_fill_tank();\n"
                      "\t\treturn (qz_sfc_itemCallback_t)&app_start_sfcitem_simple_drain;\n"
                      "\t} else {\n"
                      "\t\t/* Return the address of the step() function */\n"
                      "\t\treturn (qz_sfc_itemCallback_t)&app_step_sfcitem_simple_fill_tank;\n"
                      "\t}\n}"))
      << step;
  EXPECT_NE(std::string::npos, step.find("app_global_g"));
  // The jump calls the start function of its target directly, so jumping does not take an extra
  // call of the entry function.
  EXPECT_EQ("qz_sfc_itemCallback_t app_start_sfcitem_jump (void) {\n"
            "\t/* Directly call the jump target's SDF start() procedure */\n"
            "\treturn app_start_sfcitem_simple_fill_tank();\n}",
            function(source, "qz_sfc_itemCallback_t app_start_sfcitem_jump"));
  // The includes: the global header, the programs' headers in chart order, then the types and
  // the chart's header.
  EXPECT_NE(std::string::npos,
            source.find("#include \"sdf/app_global.h\"\n#include \"sdf/sdfmodel_p/app_sdf.h\"\n"
                        "#include \"sdf/sdfmodel_q/app_sdf.h\"\n#include \"qz/stdtypes.h\"\n"
                        "#include \"sfc/app_sfc.h\"\n"))
      << source;
  // At the plain service level there must be no debug calls or debug include.
  EXPECT_EQ(0u, count(source, "qz_debug"));
}

// The call carries microseconds, while the comment shows a whole number in the largest unit that
// gives at least one. Fractions are cut off, not rounded: 1.5 s is 1500000 in the call but "1s" in
// the comment, and 0.0025 s is 2500 and "2ms".
TEST_F(SFCGeneratorTest, DeadlinesAreWholeMicrosecondsWithTheirUnitInTheComment) {
  struct Case {
    double slice;
    const char* comment;
    const char* call;
  } const cases[] = {{0.01, "(deadline 10ms)", "(10000);"}, {0.0005, "(deadline 500us)", "(500);"},
                     {2.0, "(deadline 2s)", "(2000000);"},  {1.5, "(deadline 1s)", "(1500000);"},
                     {0.0025, "(deadline 2ms)", "(2500);"}, {0.000999, "(deadline 999us)", "(999);"}};
  for (const Case& c : cases) {
    // build() needs an empty chart, so each case starts with a new fixture state.
    TearDown();
    SetUp();
    build("S@P T(true)", c.slice);
    generateChart();
    EXPECT_NE(std::string::npos, source.find(std::string("/* Call the SDF's initialization procedure ") +
                                             c.comment + " */\n\tapp_start_sdfmodel_p" + c.call))
        << c.slice;
  }
}

// The step tests the conditions of the branches in the order they are written, and the closing
// else is the case where none holds and the step stays active.
TEST_F(SFCGeneratorTest, ThreeAlternativeBranchesAreOneIfTwoElseIfsAndOneElse) {
  build("S1@P A[T(g > 1) S2 T(true) J(S1) | T(g > 2) S3@Q T(true) J() | T(g > 3) J(S1)]");
  generateChart();
  const std::string step = function(source, "qz_sfc_itemCallback_t app_step_sfcitem_simple_s1");
  // The line break and the single tab in front keep the "if (" of an "} else if (" line from being
  // counted here.
  EXPECT_EQ(1u, count(step, "\n\tif ("));
  EXPECT_EQ(2u, count(step, "\n\t} else if ("));
  EXPECT_EQ(1u, count(step, "\n\t} else {"));
  EXPECT_NE(std::string::npos, step.find("return (qz_sfc_itemCallback_t)&app_start_sfcitem_simple_s2;"));
  EXPECT_NE(std::string::npos, step.find("return (qz_sfc_itemCallback_t)&app_start_sfcitem_simple_s3;"));
  // The text stops after "jump" because the chart has three jumps and the test does not fix which
  // name each one gets.
  EXPECT_NE(std::string::npos, step.find("return (qz_sfc_itemCallback_t)&app_start_sfcitem_jump"));
  // One stop call for each of the three branches; the else part leaves the step running and has
  // none.
  EXPECT_EQ(3u, count(step, "app_stop_sfcitem_simple_s1();"));
  // The branches' own steps get their functions.
  EXPECT_FALSE(function(source, "qz_sfc_itemCallback_t app_step_sfcitem_simple_s3").empty());
}

TEST_F(SFCGeneratorTest, AJumpWithoutDestinationEndsTheProgram) {
  build("S@P T(true) J()");
  generateChart();
  // The 0 is the end signal. The entry function takes a null `current` as a start, so a caller
  // that passes this 0 back in would begin at the first step again.
  EXPECT_EQ("qz_sfc_itemCallback_t app_start_sfcitem_jump (void) {\n"
            "\t/* Terminate the application */\n"
            "\treturn 0;\n}",
            function(source, "qz_sfc_itemCallback_t app_start_sfcitem_jump"));
}

// Nothing follows the last transition, so there is no start function to answer. The generator
// writes 0 in its place and logs a warning, but does not fail.
TEST_F(SFCGeneratorTest, TheEndOfTheChartReturnsZeroWithTheWarning) {
  modeltest::LogCapture log;
  build("S@P T(true)");
  generateChart();
  // The program is still stopped before the end is signalled.
  EXPECT_NE(std::string::npos, source.find("\t\tapp_stop_sfcitem_simple_s();\n\t\treturn 0;\n"));
  EXPECT_TRUE(log.contains("Unable to generate item callback pointer, because the given item is invalid! The "
                           "generated program may terminate unexpectedly."));
}

// Without a program the step has nothing to start, run or stop, so the stop function is missing
// from both files and is not called either. The debug level is used to show that such a step gets
// no debug calls.
TEST_F(SFCGeneratorTest, AStepWithoutProgramHasNoStopFunctionAndNoProgramCalls) {
  build("S T(true)");
  generateChart(SERVICE_LEVEL_DEBUG);
  EXPECT_EQ("qz_sfc_itemCallback_t app_start_sfcitem_simple_s (void) {\n"
            "\t/* No subprogram assigned */\n\n"
            "\t/* Directly call the step() function */\n"
            "\treturn app_step_sfcitem_simple_s();\n}",
            function(source, "qz_sfc_itemCallback_t app_start_sfcitem_simple_s"));
  EXPECT_EQ(std::string::npos, source.find("app_stop_sfcitem_simple_s"));
  EXPECT_EQ(std::string::npos, header.find("app_stop_sfcitem_simple_s"));
  // The condition follows directly after the comment that stands in for the program's step call.
  EXPECT_NE(std::string::npos,
            source.find("\t/* None or empty subprogram, hence no step procedure to be called */\n\n"
                        "\tif ("));
  EXPECT_EQ(std::string::npos, source.find("app_sdf.h"));
  EXPECT_EQ(std::string::npos, source.find("qz_debug"));
}

// Each of the three steps marks its state once on entering and once on leaving, while the include
// is written a single time. P is used by two steps, which still have their own marks.
TEST_F(SFCGeneratorTest, DebugModeIncludesTheDebugHeaderOnceAndMarksStates) {
  build("S1@P T(true) S2@Q T(true) S3@P T(true)");
  generateChart(SERVICE_LEVEL_DEBUG);
  EXPECT_EQ(1u, count(source, "#include \"qz/remote/debug.h\""));
  EXPECT_EQ(3u, count(source, "\tqz_debug_enterState("));
  EXPECT_EQ(3u, count(source, "\tqz_debug_leaveState(/*"));
  const std::string stop = function(source, "void app_stop_sfcitem_simple_s2");
  // The state is left after the program has been stopped, not before.
  EXPECT_NE(std::string::npos, stop.find("\tapp_stop_sdfmodel_q();\n\n\tqz_debug_leaveState(/*")) << stop;
}

// A jump alone gives the entry function no step to begin with. The header still declares the
// jump's start function, but the source holds neither that function nor the entry function.
TEST_F(SFCGeneratorTest, AChartWithoutStepLogsOnceAndWritesNoFunctions) {
  modeltest::LogCapture log;
  build("T(true) J()");
  generateChart();
  // The logged messages are joined into one text, so a second message of the same kind would raise
  // the count to 2.
  EXPECT_EQ(1u, count(testing::PrintToString(log.texts()), "Unable to determine initial SFC state!"));
  EXPECT_NE(std::string::npos, header.find("qz_sfc_itemCallback_t app_start_sfcitem_jump (void);"));
  EXPECT_EQ(std::string::npos, source.find("sfc_step"));
  EXPECT_EQ(std::string::npos, source.find("app_start_sfcitem_jump"));
}

// A parallel is reported in the log and does not end the generation, unlike the shapes in the next
// test. The steps in its branches are still visited and get their functions.
TEST_F(SFCGeneratorTest, ParallelsAreReportedAndTheirStepsStillGetFunctions) {
  modeltest::LogCapture log;
  build("S1@P T(true) P[S2 T(true) | S3@Q T(true)] T(true)");
  generateChart();
  EXPECT_TRUE(log.contains("Code generation for SFCParallel items is currently not supported"));
  EXPECT_FALSE(function(source, "qz_sfc_itemCallback_t app_start_sfcitem_simple_s2").empty());
  EXPECT_FALSE(function(source, "void app_stop_sfcitem_simple_s3").empty());
  EXPECT_NE(std::string::npos, header.find("qz_sfc_itemCallback_t app_step_sfcitem_simple_s3 (void);"));
}

// These charts can be built, but the generator gives up on them with an exception. The messages
// are compared word for word. A bad first condition is reported after the step, "S1", and a later
// one after the step's diagram, "P", or "(unknown)" when the step has none. "g +" stands for an
// expression that cannot be parsed.
TEST_F(SFCGeneratorTest, UnsupportedAlternativeShapesEndTheGeneration) {
  struct Case {
    const char* chart;
    const char* message;
  } const cases[] = {
      {"S1@P A[T(true) S2 T(true) | T(true)] A[T(true) | T(true)]",
       "Two alternative branches in succession are not yet supported!"},
      {"S1@P T(true) P[S2 T(true) | S3 T(true)] A[T(true) | T(true)]",
       "Parallel branches after alternative branches are not yet supported!"},
      {"S1@P T(g +) S2 T(true)", "Unable to parse Boolean expression of transition after SFC item \"S1\"!"},
      {"S1@P A[T(g +) | T(true)]",
       "Unable to parse Boolean expression of condition for alternative branch #1 after SFC item \"S1\"!"},
      {"S1@P A[T(true) | T(g +)]",
       "Unable to parse Boolean expression of condition for alternative branch #2 after SDF model \"P\"!"},
      {"S1@P A[T(true) | S2 T(true)]", "Internal error in SFC structure: expected condition as first element "
                                       "in branch #2 after SDF model \"P\"!"},
      {"S1 A[T(true) | S2 T(true)]",
       "Internal error in SFC structure: expected condition as first element in branch #2 after SDF model "
       "\"(unknown)\"!"},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    // Building stays outside the try block: the transition text is stored as it is, and the
    // exception has to come from the generator.
    build(c.chart);
    try {
      generateChart();
      ADD_FAILURE() << "no exception for " << c.chart;
    } catch (const util::Exception& error) {
      EXPECT_STREQ(c.message, error.what()) << c.chart;
    }
  }
}

// A null item has no name to build C text from. Reference and signature answer an empty string,
// while the pointer form answers "0", which can stand as a null callback in the generated code.
TEST_F(SFCGeneratorTest, TheCallbackFormsOfANullItemWarnAndAnswerTheirDefaults) {
  modeltest::LogCapture log;
  const auto session = morlin::gen::session::CodegenSession::create("app_");
  EXPECT_EQ("", gen::generateItemCallbackReference(SFCItemPtr(), gen::ITEM_CALLBACK_START, *session));
  EXPECT_EQ("", gen::generateItemCallbackSignature(SFCItemPtr(), gen::ITEM_CALLBACK_STOP, *session));
  EXPECT_EQ("0", gen::generateItemCallbackPointer(SFCItemPtr(), gen::ITEM_CALLBACK_STEP, *session));
  // Compares the whole log, so each of the three calls has to write exactly one message, in the
  // order of the calls.
  EXPECT_EQ((std::vector<std::string>{
                "Unable to generate item callback reference, because the given item is invalid!",
                "Unable to generate item callback signature, because the given item is invalid!",
                "Unable to generate item callback pointer, because the given item is invalid! The generated "
                "program "
                "may terminate unexpectedly."}),
            log.texts());
  build("J()");
  const SFCItemPtr jump = chart->getRootItem();
  EXPECT_EQ("qz_sfc_itemCallback_t app_step_sfcitem_jump (void)",
            gen::generateItemCallbackSignature(jump, gen::ITEM_CALLBACK_STEP, *session));
  // A value that is none of the named callback types gives the same signature as the step
  // callback.
  EXPECT_EQ("qz_sfc_itemCallback_t app_step_sfcitem_jump (void)",
            gen::generateItemCallbackSignature(jump, static_cast<gen::SFCItemCallbackType>(7), *session));
  // The pointer form adds the address operator and a cast to the callback type in front of the
  // function's name.
  EXPECT_EQ("(qz_sfc_itemCallback_t)&app_start_sfcitem_jump",
            gen::generateItemCallbackPointer(jump, gen::ITEM_CALLBACK_START, *session));
  // The chart holds a jump and no step, so there is no initial state to find.
  EXPECT_FALSE(gen::SFCImplementationGenerator::getInitialState(chart));
}

} // namespace
} // namespace sfctest
