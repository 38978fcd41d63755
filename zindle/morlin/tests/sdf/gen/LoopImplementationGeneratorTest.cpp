// The step function: loops for repetitions, unit calls and inlined steps, scratch outputs, global
// variable readers and writers, the debug hooks, and the errors for what it cannot express.
#include <string>

#include <gtest/gtest.h>

#include "CodegenFixture.h"
#include "morlin/sdf/gen/LoopImplementationGenerator.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"
#include "tessil/Exception.h"

namespace {

using morlin::sdf::ActorType;
using tyk::core::variant::Variant;

// The tests build a diagram, generate it and compare fragments of the C text, down to tabs and
// blank lines, so a change of layout in the generator shows up here as well as a change of
// behaviour.
class LoopImplementationGeneratorTest : public codegentest::CodegenFixture {
protected:
  /// The step function of the fixture's diagram.
  std::string stepFunction() const {
    // Cuts out the text from the step function's comment up to the stop function's. If either
    // comment is absent the whole file is returned, so that the failure message shows what was
    // generated.
    const std::string text = file("sdf/sdfmodel_p/app_sdf.c");
    const std::size_t begin = text.find("/* Function implementing sdfmodel_p's synchronous semantic */");
    const std::size_t end = text.find("/* Function implementing sdfmodel_p's stop */");
    return begin == std::string::npos || end == std::string::npos ? text : text.substr(begin, end - begin);
  }
  static bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
};

// A counter is named by loop depth and by its position among the sibling loops at that depth. The
// first unit repeated twice gets i_1_1, the group of 3 gets i_1_2 and the group of 2 gets i_1_3.
// Nodes that run once get no loop, so C inside the second group takes i_2_1, and the nested group
// of 5 uses i_2_1 again because numbering restarts under each parent. It is therefore declared
// once.
TEST_F(LoopImplementationGeneratorTest, LoopCountersFollowDepthAndSiblingOrder) {
  const auto a = addUnit("Silent", "A");
  const auto b = addUnit("Silent", "B");
  const auto c = addUnit("Silent", "C");
  const auto root = program->getSchedule();
  ASSERT_TRUE(root);
  ASSERT_EQ(3u, root->getNumChildren());
  (*root->getChildrenBegin())->setRepetitions(2);
  // Inserting the diagram itself instead of a unit creates a grouping node, whose children then
  // form the loop body.
  const auto loop = root->insert(program.get(), 3);
  loop->insert(b, 1);
  loop->insert(c, 2);
  const auto later = root->insert(program.get(), 2);
  later->insert(program.get(), 5)->insert(a, 1);
  generate();
  const std::string step = stepFunction();
  EXPECT_TRUE(has(step, "void app_step_sdfmodel_p (void) {\n\tunsigned int i_1_1, i_1_2, i_2_1, i_1_3;\n\n"
                        "\t/* Start deadline */\n\tqz_syncedExec_reset(&syncedExec_handle);\n\n"
                        "\tfor (i_1_1=0; i_1_1<2; ++i_1_1) {\n\t\t{\n"))
      << step;
  EXPECT_TRUE(has(step, "\tfor (i_1_2=0; i_1_2<3; ++i_1_2) {\n\t\t{\n")) << step;
  EXPECT_TRUE(has(step, "\t\tfor (i_2_1=0; i_2_1<2; ++i_2_1) {\n\t\t\t{\n")) << step;
  EXPECT_TRUE(has(step, "\tfor (i_1_3=0; i_1_3<2; ++i_1_3) {\n\t\tfor (i_2_1=0; i_2_1<5; ++i_2_1) {\n"))
      << step;
  EXPECT_TRUE(
      has(step,
          "\n\t/* Wait for deadline */\n\tqz_syncedExec_sync(&syncedExec_handle, syncedExec_callback);\n}\n"))
      << step;
  // The answer is not needed: a compile or run error is recorded as a failure inside the call.
  compileAndRun({}, 2);
}

TEST_F(LoopImplementationGeneratorTest, CallOfAnEncapsulatedStep) {
  const auto gain = addUnit("Gain", "G");
  gain->getInConnector("u")->write(Variant(2.5f));
  // The consumer gives y a real buffer, app_port_1. Without it the output would go to a scratch
  // variable. The unconnected input u is passed as the literal of its value.
  connect(gain, "y", addUnit("Plain", "P"), "u");
  generate();
  EXPECT_TRUE(
      has(stepFunction(),
          "\t{\n\t\tapp_step_gain(&app_state_sdfmodel_p_instance_gain[0], &app_port_1, 2.5f);\n\t}\n"))
      << stepFunction();
}

TEST_F(LoopImplementationGeneratorTest, InlinedStepBetweenItsComments) {
  const auto gain = addUnit("Gain", "G");
  const auto adder = addUnit("Adder", "A");
  adder->getInConnector("b")->write(Variant(1.0f));
  connect(gain, "y", adder, "a");
  // Adder's output needs a consumer too, so that its result lands in app_port_2. Its input a reads
  // Gain's app_port_1 and b becomes the literal 1.0f.
  connect(adder, "y", addUnit("Plain", "P"), "u");
  generate();
  EXPECT_TRUE(has(stepFunction(), "\t{\n\t\t/* Implementation of app_step_adder BEGIN */\n"
                                  "\t\tapp_port_2 = app_port_1 + 1.0f;\n"
                                  "\t\t/* Implementation of app_step_adder END */\n\n\t}\n"))
      << stepFunction();
}

// Plain has two unconnected float outputs, y and z, but only one dummy_float is expected because
// the scratch belongs to the type, not to the connector.
TEST_F(LoopImplementationGeneratorTest, UnitWithoutStepTemplateDeclaresOneScratchPerType) {
  addUnit("Plain", "P");
  generate();
  EXPECT_TRUE(has(stepFunction(), "\t{\n\t\tfloat dummy_float;\n\t}\n")) << stepFunction();
  compileAndRun({}, 1);
}

TEST_F(LoopImplementationGeneratorTest, UnconnectedOutputsOfACalledStepWriteTheScratch) {
  // Adder may be inlined by default, so this must come before generate() to get a call. In the
  // call the output pointer stands ahead of the inputs.
  allowInline("Adder", false);
  const auto adder = addUnit("Adder", "A");
  adder->getInConnector("a")->write(Variant(0.0f));
  adder->getInConnector("b")->write(Variant(-1.0f));
  generate();
  EXPECT_TRUE(has(stepFunction(),
                  "\t{\n\t\tfloat dummy_float;\n\t\tapp_step_adder(&dummy_float, 0.0f, -1.0f);\n\t}\n"))
      << stepFunction();
}

// The unit's name selects the global variable. A reader turns into a plain assignment to its port,
// a writer into an assignment under its enable input, where the constant true appears as "if (1)".
TEST_F(LoopImplementationGeneratorTest, GlobalReaderAndWriter) {
  ASSERT_TRUE(project->addGlobalVariable("g", floatType));
  ASSERT_TRUE(project->addGlobalVariable("h", floatType));
  const auto reader = addUnit("TYK GmbH Global Variable Reader", "g");
  const auto gain = addUnit("Gain", "G");
  const auto writer = addUnit("TYK GmbH Global Variable Writer", "h");
  writer->getInConnector("write_enable")->write(Variant(true));
  connect(reader, "value", gain, "u");
  connect(gain, "y", writer, "new_value");
  // Nothing consumes this reader's value, so no code may mention its variable. The variable still
  // has to exist, since a reader without a port makes the generation fail.
  addUnit("TYK GmbH Global Variable Reader", "unusedReader");
  ASSERT_TRUE(project->addGlobalVariable("unusedReader", floatType));
  generate();
  const std::string step = stepFunction();
  EXPECT_TRUE(has(step, "\tapp_port_1 = app_global_g;\n")) << step;
  EXPECT_TRUE(has(step, "\tif (1) {\n\t\tapp_global_h = app_port_2;\n\t}\n")) << step;
  EXPECT_FALSE(has(step, "app_global_unusedreader")) << step;
}

// Firings are numbered from 1 in the order of the step function, and each is bracketed even if,
// like Plain, it has no step code. The leave call carries its number only as a comment.
TEST_F(LoopImplementationGeneratorTest, DebugLevelBracketsEveryFiring) {
  addUnit("Plain", "P");
  addUnit("Silent", "S");
  generate(morlin::gen::SERVICE_LEVEL_DEBUG);
  const std::string step = stepFunction();
  EXPECT_TRUE(has(step, "\tqz_debug_enterState(1);\n\t{\n")) << step;
  EXPECT_TRUE(has(step, "\t}\n\tqz_debug_leaveState(/*1*/);\n\n\tqz_debug_enterState(2);\n")) << step;
  EXPECT_TRUE(has(step, "\tqz_debug_leaveState(/*2*/);\n\n")) << step;
  EXPECT_TRUE(has(file("sdf/sdfmodel_p/app_sdf.c"), "#include \"qz/remote/debug.h\""));
}

// Compares the complete text, so any stray counter declaration or block would fail. The last blank
// line is included because the cut ends right at the stop function's comment.
TEST_F(LoopImplementationGeneratorTest, EmptyDiagramOnlyResetsAndWaits) {
  generate();
  EXPECT_EQ(
      "/* Function implementing sdfmodel_p's synchronous semantic */\n"
      "void app_step_sdfmodel_p (void) {\n"
      "\t/* Start deadline */\n\tqz_syncedExec_reset(&syncedExec_handle);\n\n\n"
      "\t/* Wait for deadline */\n\tqz_syncedExec_sync(&syncedExec_handle, syncedExec_callback);\n}\n\n",
      stepFunction());
}

// With no unit to fire, number 1 goes to the program itself, while in the diagram with units it
// belongs to the first firing.
TEST_F(LoopImplementationGeneratorTest, EmptyDiagramAtDebugLevelEntersAndLeavesTheProgram) {
  generate(morlin::gen::SERVICE_LEVEL_DEBUG);
  EXPECT_TRUE(has(stepFunction(), "\tqz_debug_enterState(1);\n\tqz_debug_leaveState(/*1*/);\n\n\t/* Wait"))
      << stepFunction();
}

TEST_F(LoopImplementationGeneratorTest, BufferOfMoreThanOneValueFailsNamingUnitAndConnector) {
  const auto a = addUnit("Gain", "A");
  const auto b = addUnit("Gain", "B");
  // These rates leave two values in the buffer behind A's y, while a port variable holds one. The
  // error has to name the producing unit and its connector.
  connect(a, "y", b, "u", 2, 1, 0);
  try {
    generate();
    // Reached only when nothing was thrown. FAIL records the failure and returns, so it does not
    // end up in the handler below.
    FAIL() << "generated";
  } catch (const util::Exception& e) {
    const std::string text = e.what();
    EXPECT_TRUE(has(text, "\"y\"") && has(text, "\"A\"") && has(text, "holds 2 values")) << text;
  }
}

TEST_F(LoopImplementationGeneratorTest, GlobalUnitsWithoutPortOrWithOtherConnectorsFail) {
  // The unit type is a proper reader, but the project has no variable called "nothing", so no port
  // can be found for it.
  addUnit("TYK GmbH Global Variable Reader", "nothing");
  try {
    generate();
    FAIL() << "generated";
  } catch (const util::Exception& e) {
    EXPECT_TRUE(has(e.what(), "\"nothing\"") && has(e.what(), "no global variable port")) << e.what();
  }
}

TEST_F(LoopImplementationGeneratorTest, WriterWithOtherConnectorNamesFails) {
  // The variable exists, so the error can only come from the connectors and not from a port that
  // was not found.
  ASSERT_TRUE(project->addGlobalVariable("w", floatType));
  // The type's name merely begins with the writer's name, yet it is still treated as a writer. Its
  // only input is "value", so the search for "new_value" fails and the message must name that
  // connector.
  addUnitType("TYK GmbH Global Variable Writer Float", {{"value:float"}, {}, {}, {}});
  addUnit("TYK GmbH Global Variable Writer Float", "w");
  try {
    generate();
    FAIL() << "generated";
  } catch (const util::Exception& e) {
    EXPECT_TRUE(has(e.what(), "\"w\"") && has(e.what(), "\"new_value\"")) << e.what();
  }
}

} // namespace
