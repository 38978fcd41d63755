// Script blocks whose step never returns, in a run on a real execution thread that holds the
// interpreter's lock: terminating the run ends the script, and the run ends.
#include <Python.h>

#include <string>

#include <QCoreApplication>

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include "ProjectBuilder.h"
#include "ProjectRun.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/StateVariable.h"
#include "tyk/core/PythonSetup.h"

namespace {

namespace fs = boost::filesystem;
using blocktest::ProjectRun;
using examples::ProjectBuilder;
using tyk::core::variant::Variant;

// Process-wide setup for the run tests. GoogleTest calls SetUp once before the first test and
// TearDown once after the last, so the tests share one Qt application, one settings directory and
// one Python interpreter.
class PythonEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // are static and outlive SetUp.
    static int argc = 1;
    static char name[] = "custom_script_run_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
      new QCoreApplication(argc, argv);
    }
    _settings = fs::temp_directory_path() / fs::unique_path("script-run-settings-%%%%%%%%");
    fs::create_directories(_settings);
    // Set before Python starts, so that code following the XDG convention finds an empty temporary
    // directory and not the user's own configuration.
    setenv("XDG_CONFIG_HOME", _settings.c_str(), 1);
    tyk::core::pythonSetup("\"\"");
  }
  void TearDown() override {
    tyk::core::pythonDone();
    // With an error code remove_all reports a failure instead of throwing, so a directory that
    // can't be removed doesn't disturb the end of the test program.
    boost::system::error_code ignored;
    fs::remove_all(_settings, ignored);
  }

private:
  fs::path _settings;
};

::testing::Environment* const pythonEnvironment = ::testing::AddGlobalTestEnvironment(new PythonEnvironment);

/// A diagram of one Python block named `name` that runs `script` (its output captured).
morlin::sdf::ActorPtr pythonDiagram(ProjectBuilder& b, const std::string& name, const std::string& script,
                                    morlin::sdf::ModelPtr* diagram) {
  *diagram = b.diagram(name);
  const morlin::sdf::ActorPtr python = b.block(*diagram, "TYK GmbH Python Script", name);
  b.preset(python, "script_data", Variant("import sys, io\nsys.stdout = io.StringIO()\n" + script));
  return python;
}

TEST(ScriptBlocksInTheEngine, TerminatingEndsAPythonStepThatNeverReturns) {
  ProjectBuilder b;
  morlin::sdf::ModelPtr diagram;
  const morlin::sdf::ActorPtr python = pythonDiagram(
      b, "stuck", "def step(u):\n  u.writeFloat(1, 1)\n  while True: pass\ndef stop(u): print('stopped')\n",
      &diagram);
  ProjectRun run(b.project(), diagram, util::XTime(0.001));
  ASSERT_TRUE(run.session()) << run.problems();
  // The step writes 1 to out1 just before its endless loop, so this value shows that the script
  // has been entered. Ending the run earlier could pass without any script to interrupt.
  ASSERT_TRUE(run.waitFor([&] { return run.value(python->getOutConnector("out1")).toFloat() == 1.0f; }))
      << run.problems();
  EXPECT_TRUE(run.end()) << "the run ends although the script never returned";
}

TEST(ScriptBlocksInTheEngine, TerminatingEndsALuaStepThatNeverReturns) {
  ProjectBuilder b;
  const morlin::sdf::ModelPtr diagram = b.diagram("Stuck");
  const morlin::sdf::ActorPtr lua = b.block(diagram, "TYK GmbH Lua Script", "stuck");
  b.preset(lua, "script", Variant(std::string("__SEPARATOR__print('looping')\nwhile true do end")));
  b.preset(lua, "usejit", Variant(false));
  ProjectRun run(b.project(), diagram, util::XTime(0.001));
  ASSERT_TRUE(run.session()) << run.problems();
  ASSERT_TRUE(run.waitFor([&] {
    return run.value(lua->getStateVariable("luaOutput")).toString() == "Lua output: looping";
  })) << run.problems();
  EXPECT_TRUE(run.end()) << "the run ends although the script never returned";
  EXPECT_NE(run.problems().find("Runtime error in Lua step function: Line 2: interrupted"), std::string::npos)
      << run.problems();
}

// The host logs a script's output and errors under the block's name, so the editor's log window
// shows them; errors as warnings, which raise no message box.
TEST(ScriptBlocksInTheEngine, APythonBlocksLinesReachTheLog) {
  ProjectBuilder b;
  morlin::sdf::ModelPtr diagram;
  const morlin::sdf::ActorPtr python = pythonDiagram(
      b, "failing", "def step(u):\n  print('hello')\n  u.writeFloat(1, 1)\n  raise KeyError('k')\n", &diagram);
  ProjectRun run(b.project(), diagram, util::XTime(0.01));
  ASSERT_TRUE(run.session()) << run.problems();
  ASSERT_TRUE(run.waitFor([&] { return run.value(python->getOutConnector("out1")).toFloat() == 1.0f; }))
      << run.problems();
  EXPECT_TRUE(run.end());
  bool error = false;
  bool said = false;
  // The two messages may come in either order and among other lines, so each flag keeps a match
  // once found. The quotes in 'k' are part of the error's text, as Python prints a KeyError by the
  // repr of its key.
  for (const std::string& line : run.lines(tessil::Log::VerbosityNote)) {
    error = error || line.find("Block \"failing\" reports an error: 'k'") != std::string::npos;
    said = said || line.find("Block \"failing\" says: hello") != std::string::npos;
  }
  EXPECT_TRUE(error) << run.problems();
  EXPECT_TRUE(said);
}

} // namespace
