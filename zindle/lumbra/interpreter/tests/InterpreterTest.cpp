// The interpreter program run as a child process in an installation of its own: its command line,
// settings file, folders, user profile, project files, devices, runs and exit codes.
#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>
#include <vector>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "InterpreterProcess.h"

namespace interptest {
namespace {

const std::string Version = "RovaloView Interpreter Version 4.4.2\n\n";

/// What a normal run of a project prints after its loading lines (without output lines).
std::string normalRun(const std::string& project, const std::string& devices = std::string()) {
  return InterpreterProcess::loadingLines() + "Loading project \"" + project + "\"... success! done.\n\n" +
         devices +
         "\nSuccessfully connected to all devices.\n\nProject ready!\n"
         "Starting program... done.\n"
         "Starting simulation!\n"
         "Program terminated.\n"
         "Terminating program... done.\n"
         "Disconnecting devices... done.\n";
}

class InterpreterTest : public ::testing::Test {
protected:
  InterpreterProcess program;
};

struct CommandLineCase {
  const char* name;
  QStringList arguments;
  std::string out;
  std::string err;
};

TEST_F(InterpreterTest, CommandLineErrorsAndInformationEndWithCodeOne) {
  const std::vector<CommandLineCase> cases = {
      {"version", {"--version"}, Version, ""},
      {"short version", {"-v", "-f", "x.vtp2"}, Version, ""},
      {"no project", {}, Version, "No project file specified. Exiting.\n"},
      {"unknown option",
       {"--bogus", "-f", "x.vtp2"},
       Version,
       ">>> Unknown option.\nAn error occurred!\nNo project file specified. Exiting.\n"},
      {"positional argument",
       {"project.vtp2"},
       Version,
       ">>> Unknown option.\nAn error occurred!\nNo project file specified. Exiting.\n"},
      {"missing value",
       {"-f"},
       Version,
       ">>> Unknown option.\nAn error occurred!\nNo project file specified. Exiting.\n"},
      {"malformed interval",
       {"--global-variable-output-interval", "often", "-f", "x.vtp2"},
       Version,
       ">>> Unknown option.\nAn error occurred!\nNo project file specified. Exiting.\n"},
      {"unknown log level",
       {"-l", "LOUD", "-f", "x.vtp2"},
       Version,
       "Unknown option \"LOUD\"!An error occurred!\n"},
      {"lower-case log level",
       {"--log-level", "debug", "-f", "x.vtp2"},
       Version,
       "Unknown option \"debug\"!An error occurred!\n"},
      {"set text without =", {"--set", "a=1", "b", "c=3", "-f", "x.vtp2"}, Version, "An error occurred!\n"},
  };
  for (const CommandLineCase& c : cases) {
    const RunResult result = program.run(c.arguments);
    EXPECT_TRUE(result.finished) << c.name;
    EXPECT_EQ(1, result.exitCode) << c.name;
    EXPECT_EQ(c.out, result.out) << c.name;
    EXPECT_EQ(c.err, result.err) << c.name;
  }
}

TEST_F(InterpreterTest, HelpPrintsTheOptionsAndTheExitCodes) {
  const RunResult result = program.run({"--help"});
  EXPECT_EQ(1, result.exitCode);
  EXPECT_EQ("", result.err);
  EXPECT_EQ(0u, result.out.find(
                    Version +
                    "Runs a project without the editor: opens the project file, connects its devices, "
                    "runs its program until it ends and, with --global-variable-output-interval, prints the "
                    "global variables it changes.\n"
                    "\nGeneral options:\n"));
  for (const char* text :
       {"-f [ --project ] arg", "RovaloView project file (*.vtp2|*.vtpx)", "--set arg", "-h [ --help ]",
        "produce help message", "-v [ --version ]", "print program version and exit",
        "-l [ --log-level ] arg", "--global-variable-output-interval arg", "--cycle-figures-interval arg",
        "Exit codes:", "  2  the project file could not be opened", "  3  a device could not be connected",
        "  4  the run could not be started", "  5  the run ended with an error"}) {
    EXPECT_NE(std::string::npos, result.out.find(text)) << text;
  }
}

TEST_F(InterpreterTest, ChartRunsToItsEndWithCodeZero) {
  const std::string project = program.project("count.vtp2");
  const RunResult result = program.run({"-f", QString::fromStdString(project)});
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(0, result.exitCode) << result.out << result.err;
  EXPECT_EQ(normalRun(project), result.out);
  EXPECT_EQ("", result.err);
  // The chart's step "Counting" ran its subprogram until the count reached its limit of 20.
  EXPECT_EQ(0u, result.cycleFigures.find("Cycle figures of subprogram \"Count\": 20 steps, "))
      << result.cycleFigures;
  EXPECT_EQ(1, std::count(result.cycleFigures.begin(), result.cycleFigures.end(), '\n'))
      << result.cycleFigures;
}

/// The numbers of a line "Cycle figures of subprogram "<name>": <steps> steps, <late> late, ...".
void stepsAndLate(const std::string& line, unsigned long& steps, unsigned long& late) {
  const std::size_t at = line.find("\": ");
  ASSERT_NE(std::string::npos, at) << line;
  steps = std::stoul(line.substr(at + 3));
  late = std::stoul(line.substr(line.find(" steps, ", at) + 8));
}

// Every tenth step of the subprogram sleeps three of its slices: the figures count at least those
// steps as late (others only should the machine stall for a whole slice), the warning comes once
// on standard error, and the option prints the figures while the chart runs as well.
TEST_F(InterpreterTest, LateStepsAreCountedAndWarnedOfOnce) {
  const std::string project = program.project("late.vtp2");
  const RunResult result =
      program.run({"-f", QString::fromStdString(project), "--cycle-figures-interval", "500"});
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(0, result.exitCode) << result.out << result.err;
  EXPECT_EQ(normalRun(project), result.out);
  const std::string warning = "Warning: subprogram \"Count\" falls behind its timeslice: ";
  const std::size_t first = result.err.find(warning);
  ASSERT_NE(std::string::npos, first) << result.err;
  EXPECT_EQ(std::string::npos, result.err.find(warning, first + 1)) << "once: " << result.err;
  std::vector<std::string> lines;
  std::istringstream figures(result.cycleFigures);
  for (std::string line; std::getline(figures, line);) {
    lines.push_back(line);
  }
  ASSERT_GE(lines.size(), 2u) << "at least one line while it ran, and one at its end: "
                              << result.cycleFigures;
  unsigned long steps = 0;
  unsigned long late = 0;
  stepsAndLate(lines.back(), steps, late);
  EXPECT_EQ(200u, steps) << lines.back();
  EXPECT_GE(late, 20u) << lines.back();
  EXPECT_LT(late, steps) << lines.back();
}

TEST_F(InterpreterTest, ChangedGlobalVariablesArePrintedWhileTheChartRuns) {
  const std::string project = program.project("count.vtp2");
  const RunResult result = program.run({"-f", QString::fromStdString(project),
                                        "--global-variable-output-interval", "20", "--set", "limit=40"});
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(0, result.exitCode) << result.out << result.err;
  const std::size_t started = result.out.find("Starting simulation!\n");
  const std::size_t ended = result.out.find("Program terminated.\n");
  ASSERT_NE(std::string::npos, started);
  ASSERT_NE(std::string::npos, ended);
  const std::size_t first = result.out.find("## count;;", started);
  EXPECT_LT(first, ended) << result.out;
  // "limit" was set before the run and is never written by it.
  EXPECT_EQ(std::string::npos, result.out.find("## limit;;"));
  std::string withoutLines = result.out;
  for (std::size_t at = withoutLines.find("## "); at != std::string::npos; at = withoutLines.find("## ")) {
    withoutLines.erase(at, withoutLines.find('\n', at) + 1 - at);
  }
  EXPECT_NE(std::string::npos, withoutLines.find("Starting simulation!\nProgram terminated.\n"));
}

TEST_F(InterpreterTest, LastReportComesBeforeTheEndOfTheRun) {
  // With an interval longer than the run, the report made when the run ends is the one with the
  // final value.
  const std::string project = program.project("count.vtp2");
  const RunResult result = program.run({"-f", QString::fromStdString(project),
                                        "--global-variable-output-interval", "600000", "--set", "limit=40"});
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(0, result.exitCode) << result.out << result.err;
  EXPECT_NE(std::string::npos,
            result.out.find("## count;;40 ##\nProgram terminated.\nTerminating program... done.\n"))
      << result.out;
}

// A Global Variable Writer of v whose "new_value" is unconnected and set to an empty text, enabled
// by the counter, beside a copy of v into w: v keeps its 5 (so it is never printed as changed) and
// w takes it.
TEST_F(InterpreterTest, AWriterWithoutAValueLeavesItsVariableAsItWas) {
  const std::string project = program.project("copy.vtp2");
  const RunResult result =
      program.run({"-f", QString::fromStdString(project), "--global-variable-output-interval", "600000"});
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(0, result.exitCode) << result.out << result.err;
  EXPECT_NE(std::string::npos, result.out.find("## w;;5 ##\n")) << result.out;
  EXPECT_EQ(std::string::npos, result.out.find("## v;;")) << result.out;
}

TEST_F(InterpreterTest, RunEndedByAnErrorEndsWithCodeFiveAndSaysWhy) {
  const std::string project = program.project("devices.vtp2");
  const std::string error = "Error: Simulation plugin failed with the following error: Device read failed!\n";
  for (const char* level : {"NONE", "ERROR"}) {
    const RunResult result = program.run(
        {"-f", QString::fromStdString(project), "-l", level, "--set", "Dv:mode=error", "limit=1000000"});
    ASSERT_TRUE(result.finished) << level;
    EXPECT_EQ(5, result.exitCode) << level << result.out << result.err;
    EXPECT_NE(std::string::npos, result.err.find(error)) << level << result.err;
    EXPECT_NE(std::string::npos,
              result.out.find(
                  "Program terminated.\nTerminating program... done.\nDisconnecting devices... done.\n"))
        << level << result.out;
  }
}

TEST_F(InterpreterTest, SetValuesAreEchoedAndWrittenInNameOrder) {
  const std::string project = program.project("count.vtp2");
  const RunResult known =
      program.run({"-f", QString::fromStdString(project), "--set", "limit=5", "count=abc"});
  EXPECT_EQ(0, known.exitCode) << known.out << known.err;
  EXPECT_EQ("Set global variable limit = 5\n"
            "Set global variable count = abc\n"
            "Error writing global variable. Wrong value.\n",
            known.err);
  EXPECT_NE(std::string::npos, known.out.find(" done.\n\n"
                                              "Writing global variable count of type float\n"
                                              "Writing global variable limit of type float\n"
                                              "\nSuccessfully connected to all devices.\n"));
}

// A --set name that is neither a global variable of the project nor a configuration variable of
// the named device is a mistake on the command line: the program names it and the names there
// are, and ends with code 1 before any device connects.
TEST_F(InterpreterTest, SetNamesThatMatchNothingAreRefusedBeforeAnyDeviceConnects) {
  struct Case {
    const char* name;
    const char* project;
    QStringList settings;
    std::string refusals;
  };
  const std::vector<Case> cases = {
      {"global variable",
       "count.vtp2",
       {"limit=5", "nosuch=1"},
       "--set nosuch: the project has no global variable \"nosuch\"; its global variables: count, limit.\n"},
      {"device",
       "count.vtp2",
       {"Robot:ip=1.2.3.4:80"},
       "--set Robot:ip: the project has no device \"Robot\"; its devices: Blocks.\n"},
      {"configuration variable",
       "devices.vtp2",
       {"Dv:mode=ok", "Dv:address=sim", "Dv:nonsense=1"},
       "--set Dv:address: the device \"Dv\" has no configuration variable \"address\"; its configuration "
       "variables: mode, gain.\n"
       "--set Dv:nonsense: the device \"Dv\" has no configuration variable \"nonsense\"; its configuration "
       "variables: mode, gain.\n"},
  };
  for (const Case& c : cases) {
    const RunResult result = program.run(
        QStringList{"-f", QString::fromStdString(program.project(c.project)), "--set"} + c.settings);
    EXPECT_TRUE(result.finished) << c.name;
    EXPECT_EQ(1, result.exitCode) << c.name << result.out << result.err;
    EXPECT_NE(std::string::npos, result.err.find(c.refusals + "Program will not run.\n"))
        << c.name << result.err;
    EXPECT_EQ(std::string::npos, result.out.find("Connecting to device")) << c.name << result.out;
    EXPECT_EQ(std::string::npos, result.out.find("Writing global variable")) << c.name << result.out;
    // Nothing of the refused settings is said as if made, and nothing was connected to disconnect.
    EXPECT_EQ(std::string::npos, result.err.find("Set ")) << c.name << result.err;
    EXPECT_EQ(std::string::npos, result.out.find("Disconnecting")) << c.name << result.out;
  }
}

TEST_F(InterpreterTest, CompressedProjectsLoadWhateverMadeThem) {
  const std::string plain = program.project("count.vtp2");
  const std::string byGzip = program.path("gz-tool.vtpx");
  const std::string byPython = program.path("python.vtpx");
  const std::string anyName = program.path("project.data");
  ASSERT_TRUE(runTool("sh", {"-c", QString("gzip -6 -c '%1' > '%2'")
                                       .arg(QString::fromStdString(plain), QString::fromStdString(byGzip))}));
  ASSERT_TRUE(runTool("python3", {"-c",
                                  "import gzip,sys; data=open(sys.argv[1],'rb').read(); "
                                  "open(sys.argv[2],'wb').write(gzip.compress(data, 6)); "
                                  "open(sys.argv[3],'wb').write(gzip.compress(data, 9))",
                                  QString::fromStdString(plain), QString::fromStdString(byPython),
                                  QString::fromStdString(anyName)}));
  for (const std::string& project : {byGzip, byPython, anyName}) {
    const RunResult result = program.run({"-f", QString::fromStdString(project)});
    EXPECT_EQ(0, result.exitCode) << project << result.out << result.err;
    EXPECT_EQ(normalRun(project), result.out) << project;
  }
}

TEST_F(InterpreterTest, ProjectsThatCannotBeOpenedEndWithCodeTwo) {
  const std::string xml = program.readFile("projects/count.vtp2");
  program.writeFile("upper.VTP2", xml);
  program.writeFile("plain.vtpx", xml);
  program.writeFile("random.vtpx", std::string("\x93\x01\xff\x00garbage\x1f", 13));
  program.writeFile("empty.vtpx", "");
  ASSERT_TRUE(runTool("sh", {"-c", QString("gzip -6 -c '%1' | head -c 300 > '%2'")
                                       .arg(QString::fromStdString(program.project("count.vtp2")),
                                            QString::fromStdString(program.path("truncated.vtpx")))}));
  for (const char* name :
       {"upper.VTP2", "plain.vtpx", "random.vtpx", "empty.vtpx", "truncated.vtpx", "missing.vtpx"}) {
    const std::string file = program.path(name);
    const RunResult result = program.run({"-f", QString::fromStdString(file)});
    EXPECT_EQ(2, result.exitCode) << name;
    EXPECT_EQ(InterpreterProcess::loadingLines() + "Loading project \"" + file +
                  "\"...Error uncompressing file " + file + "\n failed!\n",
              result.out)
        << name;
  }
  for (const char* name : {"invalid.vtp2", "malformed.vtp2", "missing.vtp2"}) {
    const std::string file = program.project(name);
    const RunResult result = program.run({"-f", QString::fromStdString(file)});
    EXPECT_EQ(2, result.exitCode) << name;
    const std::string start =
        InterpreterProcess::loadingLines() + "Loading project \"" + file + "\"... failed: ";
    EXPECT_EQ(0u, result.out.find(start)) << name << result.out;
    EXPECT_EQ(std::string::npos, result.out.find("Disconnecting")) << name;
  }
}

TEST_F(InterpreterTest, ProjectWithoutChartDoesNotStart) {
  const std::string project = program.project("nochart.vtp2");
  const RunResult result = program.run({"-f", QString::fromStdString(project)});
  EXPECT_EQ(4, result.exitCode);
  EXPECT_NE(std::string::npos,
            result.out.find("Project ready!\nNo project to start!\nDisconnecting devices... done.\n"));
}

// A condition that cannot be evaluated would keep the chart in its step for ever: the program
// refuses the run before it connects anything, with the transition, its condition and the fault.
struct BadCondition {
  const char* name;
  const char* guard;
  const char* fault;
};

void PrintTo(const BadCondition& c, std::ostream* out) { *out << c.name; }

class InterpreterConditionTest : public InterpreterTest,
                                 public ::testing::WithParamInterface<BadCondition> {};

TEST_P(InterpreterConditionTest, EndsBeforeTheRunWithCodeFourAndSaysWhy) {
  std::string xml = program.readFile("projects/count.vtp2");
  const std::string guard = "md:guard=\"count &gt;= limit\"";
  ASSERT_NE(std::string::npos, xml.find(guard));
  xml.replace(xml.find(guard), guard.size(), std::string("md:guard=\"") + GetParam().guard + "\"");
  program.writeFile("bad.vtp2", xml);
  const std::string project = program.path("bad.vtp2");
  const RunResult result = program.run({"-f", QString::fromStdString(project)});
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(4, result.exitCode);
  EXPECT_EQ(std::string("Transition after step \"Counting\", condition \"") + GetParam().fault + "\n",
            result.err);
  EXPECT_EQ(InterpreterProcess::loadingLines() + "Loading project \"" + project +
                "\"... success! done.\n\n"
                "Error: a transition condition cannot be evaluated! Program will not run.\n"
                "Disconnecting devices... done.\n",
            result.out);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, InterpreterConditionTest,
    ::testing::Values(
        BadCondition{"ValueMissing", "count &gt;=", "count >=\": Expected a value after \">=\" at column 7."},
        BadCondition{"UnknownName", "dst &gt;= 100", "dst >= 100\": Unknown variable \"dst\" at column 1."},
        BadCondition{"Empty", "", "\": The condition is empty."}),
    [](const ::testing::TestParamInfo<BadCondition>& info) { return std::string(info.param.name); });

TEST_F(InterpreterTest, MissingUnitPluginEndsTheRunWithCodeFour) {
  QFile::remove(QString::fromStdString(program.path("units/interpcounter.unit/libinterp_test_plugins.so")));
  QFile::remove(QString::fromStdString(program.path("bin/libinterp_test_plugins.so")));
  const std::string project = program.project("count.vtp2");
  const RunResult result = program.run({"-f", QString::fromStdString(project)});
  EXPECT_EQ(4, result.exitCode);
  // Printed once, although the run announces its end without a session twice.
  EXPECT_EQ(normalRun(project), result.out);
}

TEST_F(InterpreterTest, DevicesConnectOneAfterAnotherAndDisconnectAtTheEnd) {
  const std::string project = program.project("devices.vtp2");
  const RunResult result = program.run({"-f", QString::fromStdString(project)});
  EXPECT_EQ(0, result.exitCode) << result.out << result.err;
  EXPECT_EQ(normalRun(project, "Connecting to device \"D\xC3\xA9v\"... done.\n"), result.out);
}

// What a run prints when the device "Dév" of the devices project cannot be connected.
std::string deviceFailedOutput(const std::string& project) {
  return InterpreterProcess::loadingLines() + "Loading project \"" + project +
         "\"... success! done.\n\n"
         "Connecting to device \"D\xC3\xA9v\"... failed.\n"
         "\nError: could not connect to all devices! Program will not run.\n"
         "Disconnecting devices... done.\n";
}

TEST_F(InterpreterTest, DeviceThatFailsToConnectStopsTheProgramWithCodeThree) {
  const std::string project = program.project("devices.vtp2");
  // The instance name holds a non-ASCII letter, which the command line leaves out.
  const RunResult result = program.run({"-f", QString::fromStdString(project), "--set", "Dv:mode=fail"});
  EXPECT_EQ(3, result.exitCode);
  EXPECT_EQ(deviceFailedOutput(project), result.out);
  EXPECT_EQ("Set device Dv config variable mode = fail\n"
            "Device \"D\xC3\xA9v\" could not be connected; the device gave no reason.\n",
            result.err)
      << "a device that refuses without a reason is still named";
}

// A device that refuses with a reason (as a device does through connectFailed) has it written to
// standard error after its name.
TEST_F(InterpreterTest, ADeviceThatRefusesWithAReasonHasItOnStandardError) {
  const std::string project = program.project("devices.vtp2");
  const RunResult result =
      program.run({"-f", QString::fromStdString(project), "--set", "Dv:mode=refuse:port 4840 is in use"});
  EXPECT_EQ(3, result.exitCode);
  EXPECT_EQ(deviceFailedOutput(project), result.out);
  EXPECT_EQ("Set device Dv config variable mode = refuse:port 4840 is in use\n"
            "Device \"D\xC3\xA9v\" could not be connected: port 4840 is in use\n",
            result.err);
}

// A device that cannot work (its run-time library is missing, or its type names none) fails its
// connection like one that refuses, with the reason: it is never counted as connected.
struct UnusableDevice {
  const char* name;
  void (*breakInstallation)(const InterpreterProcess& program);
  std::string reason;
};

class InterpreterUnusableDeviceTest : public InterpreterTest,
                                      public ::testing::WithParamInterface<UnusableDevice> {};

TEST_P(InterpreterUnusableDeviceTest, EndsTheStartWithCodeThreeAndSaysWhy) {
  GetParam().breakInstallation(program);
  const std::string project = program.project("devices.vtp2");
  const RunResult result = program.run({"-f", QString::fromStdString(project)});
  EXPECT_EQ(3, result.exitCode);
  EXPECT_EQ(deviceFailedOutput(project), result.out);
  EXPECT_EQ("Device \"D\xC3\xA9v\" could not be connected: " + GetParam().reason + "\n", result.err);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, InterpreterUnusableDeviceTest,
    ::testing::Values(UnusableDevice{"LibraryMissing",
                                     [](const InterpreterProcess& program) {
                                       // Only the device's library goes: the counter block keeps its copy.
                                       QFile::remove(QString::fromStdString(
                                           program.path("bin/libinterp_test_plugins.so")));
                                     },
                                     "Unable to locate shared library \"libinterp_test_plugins.so\"!"},
                      UnusableDevice{"NoLibraryNamed",
                                     [](const InterpreterProcess& program) {
                                       std::string type = program.readFile("devices/interpdevice.xml");
                                       const std::size_t from = type.find("<dev:plugins>");
                                       const std::string end = "</dev:plugins>";
                                       ASSERT_NE(std::string::npos, from);
                                       type.erase(from, type.find(end) + end.size() - from);
                                       program.writeFile("devices/interpdevice.xml", type);
                                     },
                                     "its type \"Interp Device\" names no run-time library."}),
    [](const ::testing::TestParamInfo<UnusableDevice>& info) { return std::string(info.param.name); });

TEST_F(InterpreterTest, DeviceLostDuringTheRunTerminatesItWithCodeThree) {
  const std::string project = program.project("devices.vtp2");
  const RunResult result =
      program.run({"-f", QString::fromStdString(project), "--set", "Dv:mode=lose", "limit=1000000"});
  EXPECT_EQ(3, result.exitCode) << result.out << result.err;
  EXPECT_NE(std::string::npos,
            result.out.find("Starting simulation!\n"
                            "Device \"Interp Device\" has been disconnected. Program will be terminated.\n"
                            "Terminating program... done.\n"
                            "Disconnecting devices... done.\n"))
      << result.out;
  EXPECT_EQ(std::string::npos, result.out.find("Program terminated."));
}

TEST_F(InterpreterTest, RobotRunsWithItsDriveSystemEnabled) {
  const std::string project = program.project("robot.vtp2");
  const RunResult result = program.run({"-f", QString::fromStdString(project), "-l", "NOTE"});
  EXPECT_EQ(0, result.exitCode) << result.out << result.err;
  EXPECT_NE(std::string::npos,
            result.out.find("\nNote: The drive system of device \"Robot\" is enabled for the run "
                            "(\"disableDriveSystem\" set to false).\n"))
      << result.out;
  EXPECT_NE(std::string::npos, result.out.find("Connecting to device \"Robot\"...drive enabled\n done.\n"))
      << result.out;
}

TEST_F(InterpreterTest, WrongDeviceValueKeepsTheStoredValue) {
  const std::string project = program.project("devices.vtp2");
  const RunResult result = program.run({"-f", QString::fromStdString(project), "--set", "Dv:gain=loud"});
  EXPECT_EQ(0, result.exitCode);
  EXPECT_NE(std::string::npos,
            result.err.find("Error writing device config variable. Wrong value.\ngain:gain\n"));
}

TEST_F(InterpreterTest, SilentDeviceCountsAsNotConnectedAfterTheTimeLimit) {
  const std::string project = program.project("devices.vtp2");
  const RunResult result =
      program.run({"-f", QString::fromStdString(project), "--set", "Dv:mode=silent"}, 120000);
  EXPECT_EQ(3, result.exitCode);
  EXPECT_NE(std::string::npos, result.out.find("Connecting to device \"D\xC3\xA9v\"... failed.\n"));
  EXPECT_NE(std::string::npos, result.err.find("Device \"D\xC3\xA9v\" did not answer within 20 seconds.\n"));
}

TEST_F(InterpreterTest, LogLevelChoosesTheConsoleLogLines) {
  const std::string project = program.project("count.vtp2");
  const RunResult none = program.run({"-f", QString::fromStdString(project), "-l", "NONE"});
  EXPECT_EQ(normalRun(project), none.out);
  // The run's state changes are details: shown from VERBOSE on, not at NOTE.
  const RunResult details = program.run({"-f", QString::fromStdString(project), "-l", "VERBOSE"});
  EXPECT_EQ(0, details.exitCode);
  EXPECT_NE(std::string::npos, details.out.find("Verbose: Execution state changed to \"running\"\n"));
  EXPECT_EQ(std::string::npos, details.out.find("Debug: "));
  const RunResult notes = program.run({"-f", QString::fromStdString(project), "-l", "NOTE"});
  EXPECT_EQ(0, notes.exitCode);
  EXPECT_EQ(std::string::npos, notes.out.find("Execution state changed"));
  EXPECT_EQ(std::string::npos, notes.out.find("Debug: "));
  const RunResult errors = program.run({"-f", QString::fromStdString(project), "-l", "ERROR"});
  EXPECT_EQ(std::string::npos, errors.out.find("Note: "));
}

TEST_F(InterpreterTest, SettingsFileInTheProgramFolderChoosesTheFolders) {
  const std::string project = program.project("count.vtp2");
  // Relative folders count from the working folder, which is the program's "bin" folder.
  program.writeFile("bin/vantel2.ini", "[General]\nconfigdir=\"../config\"\nschemadir=../schema\n"
                                       "unitsdir=../nothing;../units\ndevicesdir=../devices\nhelpdir=x\n");
  const RunResult configured = program.run({"-f", QString::fromStdString(project)});
  EXPECT_EQ(0, configured.exitCode) << configured.out << configured.err;
  EXPECT_EQ("", configured.err);

  program.writeFile("bin/vantel2.ini", "[General]\nconfigdir=../config\nunknownkey=1\n");
  const RunResult unknownKey = program.run({"-f", QString::fromStdString(project)});
  EXPECT_EQ("Could not read ini file! Setting default paths.\n", unknownKey.err);
  EXPECT_EQ(0, unknownKey.exitCode);

  // Without unit folders the diagram's units are unknown: the project does not open.
  program.writeFile("bin/vantel2.ini",
                    "[General]\nconfigdir=../config\nschemadir=../schema\ndevicesdir=../devices\n");
  const RunResult noUnits = program.run({"-f", QString::fromStdString(project)});
  EXPECT_EQ(2, noUnits.exitCode);

  // The settings of the folder the caller stands in are not read.
  QFile::remove(QString::fromStdString(program.path("bin/vantel2.ini")));
  program.writeFile("elsewhere/vantel2.ini", "[General]\nbroken");
  const RunResult elsewhere = program.run({"-f", "../projects/count.vtp2"}, 60000, program.path("elsewhere"));
  EXPECT_EQ("", elsewhere.err);
  EXPECT_EQ(0, elsewhere.exitCode) << elsewhere.out;
}

TEST_F(InterpreterTest, UserProfileIsFilledFromTheTemplateWithoutOverwriting) {
  program.writeFile("home/Norvik/RovaloView4/top.txt", "mine");
  const RunResult result = program.run({"-f", QString::fromStdString(program.project("count.vtp2"))});
  EXPECT_EQ(0, result.exitCode);
  EXPECT_EQ("mine", program.readFile("home/Norvik/RovaloView4/top.txt"));
  EXPECT_EQ("profile template\n", program.readFile("home/Norvik/RovaloView4/templates/readme.txt"));
}

TEST_F(InterpreterTest, SecondInstanceEndsAtOnceAndTerminationSignalEndsTheRunInOrder) {
  const QStringList arguments = {"-f", QString::fromStdString(program.project("count.vtp2")), "--set",
                                 "limit=100000000"};
  std::unique_ptr<QProcess> first = program.start(arguments);
  std::string out;
  ASSERT_TRUE(InterpreterProcess::waitForOutput(*first, "Starting simulation!\n", out, 60000)) << out;

  const RunResult second = program.run(arguments, 30000);
  EXPECT_EQ(1, second.exitCode);
  EXPECT_EQ("", second.out);
  EXPECT_EQ("Another interpreter is running in this home folder (process " +
                std::to_string(first->processId()) +
                "); only one runs at a time. End it, or start this one with a home folder of its own "
                "(HOME=FOLDER).\n",
            second.err)
      << "the user is told why this one ends, and which one runs";

  ::kill(static_cast<pid_t>(first->processId()), SIGTERM);
  ASSERT_TRUE(first->waitForFinished(60000));
  std::string figures;
  out = separateCycleFigures(out + first->readAllStandardOutput().toStdString(), figures);
  EXPECT_EQ(6, first->exitCode()) << "interrupted";
  EXPECT_NE(std::string::npos, out.find("Starting simulation!\n"
                                        "Ctrl + C has been hit. Program will be terminated.\n"
                                        "Terminating program... done.\n"
                                        "Disconnecting devices... done.\n"))
      << out;
}

} // namespace
} // namespace interptest

namespace interptest {
namespace {

/// The counting project with `extraUnits` more counters in its diagram (none connected) and a step
/// slice of `sliceSeconds`, written into the installation under `name`.
std::string largeCountProject(const InterpreterProcess& program, const std::string& name, int extraUnits,
                              int sliceSeconds) {
  std::string xml = program.readFile("projects/count.vtp2");
  std::ostringstream units;
  for (int i = 0; i < extraUnits; ++i) {
    units << "<md:unit md:deviceInstanceName=\"Blocks\" md:id=\"u_extra" << i << "\" md:name=\"Extra" << i
          << "\" md:type=\"Interp Counter\" md:variantName=\"Counter\"/>\n";
  }
  const std::string unitsEnd = "</md:units>";
  xml.insert(xml.find(unitsEnd), units.str());
  const std::string slice = "<md:timeslice md:nsec=\"10000000\" md:sec=\"0\"/>";
  xml.replace(xml.find(slice), slice.size(),
              "<md:timeslice md:nsec=\"0\" md:sec=\"" + std::to_string(sliceSeconds) + "\"/>");
  program.writeFile("projects/" + name, xml);
  return program.project(name);
}

struct SignalCase {
  const char* phase;
  int signal;
  int extraUnits;
  int sliceSeconds;
  /// The program is in the phase once its output holds this text.
  const char* waitFor;
  /// The mode of the device "Dv" of the devices project; empty for the counting project.
  const char* deviceMode;
  /// How the orderly end ends its output (empty where that depends on when the signal came).
  const char* lastWords;
};

/// Sends the signal and waits for the end; true when the program ended within the time. The output
/// that came meanwhile is appended.
bool signalAndWait(QProcess& process, int signal, int milliseconds, std::string& out) {
  ::kill(static_cast<pid_t>(process.processId()), signal);
  const bool ended = process.waitForFinished(milliseconds);
  if (!ended) {
    process.kill();
    process.waitForFinished(10000);
  }
  out += process.readAllStandardOutput().toStdString();
  return ended;
}

std::string signalCaseName(const ::testing::TestParamInfo<SignalCase>& info) { return info.param.phase; }

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.phase; }

class InterpreterSignalTest : public ::testing::TestWithParam<SignalCase> {
protected:
  InterpreterProcess program;
};

// An interrupt or termination signal ends the program within a second in every phase, with the exit
// code of an interrupted program: while the system and the project are read, while a device does not answer
// its connection, while the run is started, while a step sleeps through a long slice, while a device's read
// does not return. Before, a device that did not answer kept the program for 20 s, a read that did not return
// for 10 s, and the code told a failed opening or a normal end instead.
TEST_P(InterpreterSignalTest, SignalEndsTheProgramWithinASecond) {
  const SignalCase& c = GetParam();
  const std::string hang = program.path("release");
  QStringList arguments;
  if (*c.deviceMode) {
    const std::string mode = std::string(c.deviceMode) == "hang" ? "hang:" + hang : std::string(c.deviceMode);
    arguments = QStringList{"-f", QString::fromStdString(program.project("devices.vtp2")), "--set",
                            QString::fromStdString("Dv:mode=" + mode), "limit=1000000"};
  } else {
    const std::string project = largeCountProject(program, "large.vtp2", c.extraUnits, c.sliceSeconds);
    arguments = QStringList{
        "-f",           QString::fromStdString(project), "--global-variable-output-interval", "10", "--set",
        "limit=1000000"};
  }
  std::unique_ptr<QProcess> process = program.start(arguments);
  std::string out;
  ASSERT_TRUE(InterpreterProcess::waitForOutput(*process, c.waitFor, out, 120000)) << out;
  if (std::string(c.deviceMode) == "hang") {
    // The read hangs once the device says so.
    while (!QFile::exists(QString::fromStdString(hang + ".hanging")) &&
           process->state() == QProcess::Running) {
      process->waitForReadyRead(20);
    }
  }
  const bool ended = signalAndWait(*process, c.signal, 1000, out);
  ASSERT_TRUE(ended) << c.phase << ": still running 1 s after the signal\n" << out;
  EXPECT_EQ(QProcess::NormalExit, process->exitStatus()) << out;
  EXPECT_EQ(6, process->exitCode()) << out;
  EXPECT_NE(std::string::npos, out.find("Ctrl + C has been hit. Program will be terminated.\n")) << out;
  const std::string lastWords = c.lastWords;
  std::string figures;
  const std::string words = separateCycleFigures(out, figures);
  EXPECT_EQ(lastWords, words.substr(words.size() - std::min(words.size(), lastWords.size()))) << out;
  // The end was the orderly one, not the watchdog's.
  const std::string err = process->readAllStandardError().toStdString();
  EXPECT_EQ(std::string::npos, err.find("did not end in time")) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Phases, InterpreterSignalTest,
    ::testing::Values(SignalCase{"LoadingTheSystem", SIGTERM, 0, 0, "Loading types...", "", ""},
                      SignalCase{"ReadingTheProject", SIGINT, 20000, 0, "Loading project \"", "", ""},
                      SignalCase{"MakingTheProject", SIGTERM, 20000, 0, " success!", "", ""},
                      SignalCase{"ConnectingADevice", SIGTERM, 0, 0, "Connecting to device \"D\xC3\xA9v\"...",
                                 "silent", "Disconnecting devices... done.\n"},
                      SignalCase{"StartingTheRun", SIGINT, 5000, 0, "Starting program...", "",
                                 "Terminating program... done.\nDisconnecting devices... done.\n"},
                      SignalCase{"SleepingThroughALongSlice", SIGTERM, 0, 60, "## count;;1 ##\n", "",
                                 "Terminating program... done.\nDisconnecting devices... done.\n"},
                      SignalCase{"InADeviceReadThatDoesNotReturn", SIGTERM, 0, 0, "Starting simulation!\n",
                                 "hang", "Terminating program... failed.\n"}),
    signalCaseName);

// The robot example in a world file of 149,000 nested elements, just under 1 MiB: one SIGTERM while
// the robot connects and its world is read ends the program within a second. The reader refuses
// the file at its third level at once, so the signal may come after that: then the connection has
// failed with the reason. Before, the reader went on through the whole file for most of a minute
// and the program could not end.
TEST(InterpreterWorldSignalTest, SigtermWhileADeepWorldFileIsReadEndsTheProgramWithinASecond) {
  QTemporaryDir folder;
  const std::string world = folder.path().toStdString() + "/deep.world.xml";
  {
    std::ofstream file(world, std::ios::binary);
    file << "<?xml version=\"1.0\"?>\n<world>\n  <room width=\"4\" height=\"3\"/>\n"
            "  <start x=\"1\" y=\"1\"/>\n";
    for (int i = 0; i < 149000; ++i) {
      file << "<x>";
    }
    for (int i = 0; i < 149000; ++i) {
      file << "</x>";
    }
    file << "\n</world>\n";
  }
  QDir().mkpath(folder.path() + "/home");
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", folder.path() + "/home");
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(folder.path());
  process.start(QString(INTERPRETER_BUILD_DIR) + "/bin/vantel_interpreter",
                {"-f", QString(EXAMPLES_DIR) + "/robot_corridor.vtpx", "--set",
                 QString::fromStdString("Robot:ipAddress=sim:world=" + world)});
  ASSERT_TRUE(process.waitForStarted(10000));
  std::string out;
  ASSERT_TRUE(InterpreterProcess::waitForOutput(process, "Connecting to device \"Robot\"...", out, 60000))
      << out;
  const bool ended = signalAndWait(process, SIGTERM, 1000, out);
  const std::string err = process.readAllStandardError().toStdString();
  ASSERT_TRUE(ended) << "still running 1 s after the signal\n" << out << err;
  EXPECT_EQ(QProcess::NormalExit, process.exitStatus());
  if (process.exitCode() == 6) {
    EXPECT_NE(std::string::npos, out.find("Ctrl + C has been hit. Program will be terminated.\n")) << out;
  } else {
    EXPECT_EQ(3, process.exitCode()) << out << err;
    EXPECT_NE(std::string::npos, err.find("World file \"" + world + "\", line 5")) << err;
  }
}

} // namespace
} // namespace interptest
