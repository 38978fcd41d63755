// Both script blocks in one diagram of a chart, saved as a project file and run by the interpreter
// program as a user runs a project headless: the Lua block counts, the Python block passes the
// count on and squares it into global variables, until the chart's transition ends the run.
#include <cstdio>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <iterator>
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

/// The program's standard output, its standard error, and its exit code.
struct ProgramRun {
  std::string output;
  std::string errors;
  int exitCode = -1;
};

ProgramRun runInterpreter(const fs::path& home, const fs::path& project) {
  const fs::path errors = project.parent_path() / "errors.txt";
  const std::string command = "HOME='" + home.string() + "' '" + INTERPRETER_PROGRAM +
                              "' --global-variable-output-interval 50 -f '" + project.string() + "' 2>'" +
                              errors.string() + "'";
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
  std::ifstream in(errors.string());
  run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}

/// A fresh folder for a project file, with a home folder for the program; removed at the end.
struct ProjectFolder {
  ProjectFolder()
      : folder(fs::temp_directory_path() / fs::unique_path("script-interpreter-%%%%%%%%")), home(folder / "home") {
    fs::create_directories(home);
  }
  ~ProjectFolder() {
    boost::system::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  /// Writes the project as NAME.vtp2 into the folder; its path.
  fs::path write(ProjectBuilder& b, const std::string& name) const {
    const fs::path project = folder / (name + ".vtp2");
    examples::writeExample(b.project(), project);
    return project;
  }
  const fs::path folder;
  const fs::path home;
};

/// A chart that runs `script` in a Python block beside a Lua block that counts a global variable
/// "n" up, until n reaches 10; the run's outcome.
ProgramRun runCountingProject(const std::string& script) {
  ProjectBuilder b;
  b.global("n", "float", Variant(0.0f));
  const morlin::sdf::ModelPtr diagram = b.diagram("Count");
  const morlin::sdf::ActorPtr lua = b.block(diagram, "TYK GmbH Lua Script", "count");
  b.preset(lua, "script", Variant(std::string("__SEPARATOR__out1 = in1 + 1")));
  const morlin::sdf::ActorPtr python = b.block(diagram, "TYK GmbH Python Script", "checker");
  b.preset(python, "script_data", Variant(script));
  b.connect(b.reader(diagram, "n"), "value", lua, "in1");
  b.connect(lua, "out1", python, "in1");
  b.connect(lua, "out1", b.writer(diagram, "n"), "new_value");
  b.step("Count", diagram, util::XTime(0.02));
  b.transition("n >= 10");
  const ProjectFolder files;
  return runInterpreter(files.home, files.write(b, "checker"));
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

  const ProjectFolder files;
  const ProgramRun run = runInterpreter(files.home, files.write(b, "scripts"));
  EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
  EXPECT_NE(run.output.find("Program terminated."), std::string::npos) << run.output;
  // The last report of each variable holds the final values.
  const std::size_t n = run.output.rfind("## n;;");
  const std::size_t square = run.output.rfind("## square;;");
  ASSERT_NE(n, std::string::npos) << run.output;
  ASSERT_NE(square, std::string::npos) << run.output;
  EXPECT_EQ(run.output.substr(n, run.output.find('\n', n) - n), "## n;;10 ##");
  EXPECT_EQ(run.output.substr(square, run.output.find('\n', square) - square), "## square;;100 ##");
}

// A Python script's printed lines and its errors reach the person running the project headless on
// standard error, and an error makes the exit code 5 although the run went on to its end.
TEST(ScriptBlocksInTheInterpreter, APythonErrorIsShownAndFailsTheRun) {
  const std::string capture = "import sys, io\nsys.stdout = io.StringIO()\n";
  const ProgramRun failing = runCountingProject(capture + "def start(u):\n  print('checking')\n"
                                                          "def step(u):\n"
                                                          "  if u.readFloat(1) == 3:\n"
                                                          "    raise ValueError('three is bad')\n");
  EXPECT_EQ(failing.exitCode, 5) << failing.output << failing.errors;
  EXPECT_NE(failing.output.find("Program terminated."), std::string::npos) << "the run went on";
  EXPECT_NE(failing.errors.find("Block \"checker\" says: checking\n"), std::string::npos) << failing.errors;
  EXPECT_NE(failing.errors.find("Block \"checker\" reports an error: three is bad\n"), std::string::npos)
      << failing.errors;
  EXPECT_NE(failing.errors.find("Error: blocks reported "), std::string::npos)
      << failing.errors;

  const ProgramRun clean = runCountingProject(capture + "def step(u):\n  print(u.readFloat(1))\n");
  EXPECT_EQ(clean.exitCode, 0) << clean.output << clean.errors;
  EXPECT_NE(clean.errors.find("Block \"checker\" says: 2.0\n"), std::string::npos) << clean.errors;
}

/// The interpreter running a diagram whose Python block blocks in `call` once it has created the
/// file "blocked"; it is interrupted with SIGINT `interrupts` times once blocked.
struct BlockedRun {
  int exitCode = -1;
  bool ended = false;
  std::string errors;
};

BlockedRun interruptBlockedScript(const std::string& call, int interrupts) {
  const ProjectFolder files;
  const fs::path marker = files.folder / "blocked";
  ProjectBuilder b;
  const morlin::sdf::ModelPtr diagram = b.diagram("Blocked");
  const morlin::sdf::ActorPtr python = b.block(diagram, "TYK GmbH Python Script", "sleeper");
  b.preset(python, "script_data",
           Variant("import time, socket\n"
                   "a, b = socket.socketpair()\n"
                   "def step(u):\n"
                   "  open(r'" + marker.string() + "', 'w').close()\n"
                   "  " + call + "\n"));
  b.step("Blocked", diagram, util::XTime(0.02));
  const fs::path project = files.write(b, "blocked");
  const fs::path errors = files.folder / "errors.txt";

  BlockedRun run;
  const pid_t child = fork();
  if (child == 0) {
    setenv("HOME", files.home.c_str(), 1);
    freopen("/dev/null", "w", stdout);
    freopen(errors.c_str(), "w", stderr);
    execl(INTERPRETER_PROGRAM, INTERPRETER_PROGRAM, "-f", project.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto waitFor = [](const std::function<bool()>& condition, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
      if (std::chrono::steady_clock::now() >= end) {
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  };
  int status = 0;
  const auto exited = [&] { return waitpid(child, &status, WNOHANG) == child; };
  if (waitFor([&] { return fs::exists(marker); }, 60)) {
    for (int i = 0; i < interrupts; ++i) {
      kill(child, SIGINT);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    run.ended = waitFor(exited, 60);
  }
  if (!run.ended) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errors.string());
  run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}

struct BlockingCall {
  const char* name;
  const char* call;
  /// Whether the interruption cannot end the call: then the program ends after the grace time.
  bool stuck;
};

class ABlockedScript : public testing::TestWithParam<BlockingCall> {};

// An interrupt ends a script's sleep; a blocking read, which Python cannot interrupt, holds the
// run's end until its grace time after the signal runs out, then the program ends and names the
// block. Either way the exit code is that of an interrupted program.
TEST_P(ABlockedScript, EndsWithinTheGraceTime) {
  const BlockedRun run = interruptBlockedScript(GetParam().call, 1);
  ASSERT_TRUE(run.ended) << "the interrupt was ignored\n" << run.errors;
  const bool named = run.errors.find("block \"sleeper\" does not return from a call") != std::string::npos;
  EXPECT_EQ(named, GetParam().stuck) << run.errors;
    EXPECT_EQ(run.exitCode, 6) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Calls, ABlockedScript,
                         testing::Values(BlockingCall{"Sleep", "time.sleep(3600)", false},
                                         BlockingCall{"SocketRead", "a.recv(1)", true}),
                         [](const testing::TestParamInfo<BlockingCall>& info) { return info.param.name; });

// A second interrupt ends the program at once, whatever it waits for.
TEST(ScriptBlocksInTheInterpreter, ASecondInterruptEndsTheProgram) {
  const BlockedRun run = interruptBlockedScript("a.recv(1)", 2);
  ASSERT_TRUE(run.ended) << run.errors;
    EXPECT_EQ(run.exitCode, 6) << run.errors;
  EXPECT_NE(run.errors.find("Interrupted again: the program ends now."), std::string::npos) << run.errors;
}

} // namespace
