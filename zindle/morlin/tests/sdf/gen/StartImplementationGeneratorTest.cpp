// Start and stop functions: units in graph order and in reverse, the state reset from the
// configured defaults, and the deadline around them.
#include <string>

#include <gtest/gtest.h>

#include "CodegenFixture.h"

namespace {

using morlin::sdf::ActorType;

// Checks the text of the start and stop functions in the generated program source. A test sets
// code templates on unit types, adds units, generates, and then cuts out one function with
// function(). The expected texts fix an order: start resets and starts the units before it sets up
// the deadline, while stop removes the deadline first and then stops the units in reverse.
class StartImplementationGeneratorTest : public codegentest::CodegenFixture {
protected:
  // Cuts from the heading comment to the first closing brace followed by an empty line, and keeps
  // these three characters. If either end is missing the whole source comes back, so that the
  // failed comparison shows what was generated. It reads the written file, so generate() must come
  // first.
  std::string function(const std::string& kind) const {
    const std::string text = file("sdf/sdfmodel_p/app_sdf.c");
    const std::size_t begin = text.find("/* Function implementing sdfmodel_p's " + kind + " */");
    const std::size_t end = text.find("}\n\n", begin);
    return begin == std::string::npos || end == std::string::npos ? text
                                                                  : text.substr(begin, end + 3 - begin);
  }
};

TEST_F(StartImplementationGeneratorTest, UnitsInGraphOrderAndInReverse) {
  // The last argument false keeps the code out of line, so calls to functions are expected below;
  // true would write it in place.
  setTemplate("Accu", ActorType::ROLE_START, "/* start */\n", false);
  setTemplate("Accu", ActorType::ROLE_STOP, "/* stop */\n", false);
  setTemplate("Adder", ActorType::ROLE_START, "/* start */\n", false);
  setTemplate("Adder", ActorType::ROLE_STOP, "/* stop */\n", false);
  addUnit("Gain", "G");
  addUnit("Accu", "C");
  addUnit("Adder", "A");
  generate();
  const std::string reset =
      "\tqz_memcpyRomToRam(&app_state_sdfmodel_p_instance_gain[0], "
      "(QZ_ROM_CONST(app_state_gain_t)*)&app_default_config.config_sdfmodel_p.config_state_gain[0], "
      "sizeof(app_state_gain_t));\n";
  const std::string accuReset =
      "\tqz_memcpyRomToRam(&app_state_sdfmodel_p_instance_accu[0], "
      "(QZ_ROM_CONST(app_state_accu_t)*)&app_default_config.config_sdfmodel_p.config_state_accu[0], "
      "sizeof(app_state_accu_t));\n";
  // Gain has state but no start template and is only reset. Accu is reset and then started, so its
  // start code can override the defaults. Adder has no state, hence neither a reset nor an
  // argument.
  EXPECT_EQ("/* Function implementing sdfmodel_p's start */\n"
            "void app_start_sdfmodel_p (qz_alarm_tick_t mu) {\n"
            "\tstatic qz_alarm_t deadline;\n\n" +
                reset + "\n" + accuReset +
                "\tapp_start_accu(&app_state_sdfmodel_p_instance_accu[0]);\n\n"
                "\tapp_start_adder();\n\n"
                "\tqz_syncedExec_init(&syncedExec_handle, &qz_alarm0, mu, &deadline);\n}\n\n",
            function("start"));
  // Units were added as Gain, Accu, Adder, so Adder stops before Accu; Gain has no stop template
  // and does not appear.
  EXPECT_EQ("/* Function implementing sdfmodel_p's stop */\n"
            "void app_stop_sdfmodel_p (void) {\n"
            "\t/* Clean up deadline */\n\tqz_syncedExec_done(&syncedExec_handle);\n\n"
            "\tapp_stop_adder();\n\n"
            "\tapp_stop_accu(&app_state_sdfmodel_p_instance_accu[0]);\n\n"
            "}\n\n",
            function("stop"));
  EXPECT_NE(std::string::npos, file("sdf/sdfmodel_p/app_sdf.c").find("#include \"qz/memory.h\""));
  compileAndRun({}, 1);
}

TEST_F(StartImplementationGeneratorTest, InlinedStartIsWrittenInPlaceWithTheInstanceState) {
  // The name between the marker and the empty comment is a placeholder. It is replaced by the
  // member of this unit's state entry, so acc turns into
  // app_state_sdfmodel_p_instance_accu[0].acc.
  setTemplate("Accu", ActorType::ROLE_START, "/*$state(\"acc\")*/acc/**/ = 1;\n", true);
  addUnit("Accu", "C");
  generate();
  const std::string start = function("start");
  EXPECT_NE(std::string::npos,
            start.find("\t/* app_start_accu */\n\tapp_state_sdfmodel_p_instance_accu[0].acc = 1;\n"))
      << start;
  // Only a start template was set, so the stop function must not mention the type at all.
  EXPECT_EQ(std::string::npos, function("stop").find("accu")) << function("stop");
}

TEST_F(StartImplementationGeneratorTest, ProgramWithoutUnits) {
  generate();
  // The deadline does not depend on units: it is still set up in start and removed in stop.
  EXPECT_EQ("/* Function implementing sdfmodel_p's start */\n"
            "void app_start_sdfmodel_p (qz_alarm_tick_t mu) {\n"
            "\tstatic qz_alarm_t deadline;\n\n\n"
            "\tqz_syncedExec_init(&syncedExec_handle, &qz_alarm0, mu, &deadline);\n}\n\n",
            function("start"));
  EXPECT_EQ("/* Function implementing sdfmodel_p's stop */\n"
            "void app_stop_sdfmodel_p (void) {\n"
            "\t/* Clean up deadline */\n\tqz_syncedExec_done(&syncedExec_handle);\n\n}\n\n",
            function("stop"));
}

} // namespace
