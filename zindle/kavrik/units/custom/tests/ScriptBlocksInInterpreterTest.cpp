// Both script blocks in one diagram of a chart, saved as a project file and run by the interpreter
// program as a user runs a project headless: the Lua block counts, the Python block passes the
// count on and squares it into global variables, until the chart's transition ends the run.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include "ExampleProjects.h"
#include "ProjectBuilder.h"
#include "ShippedUnits.h"

namespace {

namespace fs = boost::filesystem;
using examples::ProjectBuilder;
using tyk::core::variant::Variant;

/// The program's standard output and error, and its exit code.
struct ProgramRun {
  std::string output;
  int exitCode = -1;
};

ProgramRun runInterpreter(const fs::path& home, const fs::path& project) {
  const std::string command = "HOME='" + home.string() + "' '" + INTERPRETER_PROGRAM +
                              "' --global-variable-output-interval 50 -f '" + project.string() + "' 2>&1";
  ProgramRun run;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
      run.output.append(buffer, got);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return run;
}

TEST(ScriptBlocksInTheInterpreter, ALuaAndAPythonBlockRunAChartToItsEnd) {
  ProjectBuilder b;
  b.global("n", "float", Variant(0.0f));
  b.global("square", "float", Variant(0.0f));
  const morlin::sdf::ModelPtr diagram = b.diagram("Count");
  const morlin::sdf::ActorPtr lua = b.block(diagram, "TYK GmbH Lua Script", "count");
  b.preset(lua, "script", Variant(std::string("__SEPARATOR__out1 = in1 + 1\nprint('n ', out1)")));
  const morlin::sdf::ActorPtr python = b.block(diagram, "TYK GmbH Python Script", "square");
  b.preset(python, "script_data",
           Variant(std::string("def step(u):\n  n = u.readFloat(1)\n  u.writeFloat(1, n)\n"
                               "  u.writeFloat(2, n * n)\n")));
  b.connect(b.reader(diagram, "n"), "value", lua, "in1");
  b.connect(lua, "out1", python, "in1");
  b.connect(python, "out1", b.writer(diagram, "n"), "new_value");
  b.connect(python, "out2", b.writer(diagram, "square"), "new_value");
  b.step("Count", diagram, util::XTime(0.02));
  b.transition("n >= 10");

  const fs::path folder = fs::temp_directory_path() / fs::unique_path("script-interpreter-%%%%%%%%");
  fs::create_directories(folder / "home");
  const fs::path project = folder / "scripts.vtp2";
  examples::writeExample(b.project(), project);

  const ProgramRun run = runInterpreter(folder / "home", project);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Program terminated."), std::string::npos) << run.output;
  // The last report of each variable holds the final values.
  const std::size_t n = run.output.rfind("## n;;");
  const std::size_t square = run.output.rfind("## square;;");
  ASSERT_NE(n, std::string::npos) << run.output;
  ASSERT_NE(square, std::string::npos) << run.output;
  EXPECT_EQ(run.output.substr(n, run.output.find('\n', n) - n), "## n;;10 ##");
  EXPECT_EQ(run.output.substr(square, run.output.find('\n', square) - square), "## square;;100 ##");
  boost::system::error_code ignored;
  fs::remove_all(folder, ignored);
}

} // namespace
