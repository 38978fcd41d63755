#include "vantel/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using vantel::CommandLine;

// One row of the table below; the name also becomes the name of the test.
struct CommandLineCase {
  const char* name;
  QStringList arguments;
  CommandLine::Outcome outcome;
  QString projectPath;
  bool autostart;
  QString missingProject;
  // In the table -1 goes with Start, where the program carries on, and 1 with MissingProject and
  // Help.
  int exitStatus;
  // The default lets rows without a caller folder leave out this last value.
  QString callerFolder = QString(); ///< the folder the program was started from; empty: none given
};

// "a.vtp2", "b.vtpx" and "A.VTPX" exist, and "/caller/c.vtp2" and "/elsewhere/d.vtpx"; "x.vtp2"
// does not, nor "/caller/a.vtp2".
bool exists(const QString& file) {
  // Compares exact strings, so the parser has to join and clean a path before asking.
  // "./sub/../c.vtp2" with "/caller" is found only when it is asked for as "/caller/c.vtp2".
  return file == "a.vtp2" || file == "b.vtpx" || file == "A.VTPX" || file == "/caller/c.vtp2" ||
         file == "/elsewhere/d.vtpx";
}

// GoogleTest finds this by its name and argument type and prints the row's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const CommandLineCase& value, std::ostream* out) { *out << value.name; }

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, GivesProjectAutostartAndExitStatus) {
  const CommandLineCase& c = GetParam();
  const CommandLine line = vantel::parseCommandLine(c.arguments, exists, c.callerFolder);
  EXPECT_EQ(c.outcome, line.outcome);
  EXPECT_EQ(c.projectPath, line.projectPath);
  EXPECT_EQ(c.autostart, line.autostart);
  EXPECT_EQ(c.missingProject, line.missingProject);
  EXPECT_EQ(c.exitStatus, line.exitStatus());
}

using O = CommandLine::Outcome;
// The first missing project ends the reading: with a.vtp2, x.vtp2, b.vtpx the path stays a.vtp2,
// b.vtpx is not taken, and a later /autostart is not seen. /autostart without a usable project
// gives Help, yet the flag stays true. With a caller folder the working folder does not count:
// a.vtp2 is looked up as /caller/a.vtp2, is not found, and is reported as typed.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"ProgramNameOnly", {"vantel2"}, O::Start, "", false, "", -1},
        CommandLineCase{"OneProject", {"vantel2", "a.vtp2"}, O::Start, "a.vtp2", false, "", -1},
        CommandLineCase{
            "TwoProjectsOpenTheLast", {"vantel2", "a.vtp2", "b.vtpx"}, O::Start, "b.vtpx", false, "", -1},
        CommandLineCase{
            "ProjectAndAutostart", {"vantel2", "/autostart", "b.vtpx"}, O::Start, "b.vtpx", true, "", -1},
        CommandLineCase{"MissingProject", {"vantel2", "x.vtp2"}, O::MissingProject, "", false, "x.vtp2", 1},
        CommandLineCase{"MissingProjectBeforeAutostartIgnoresIt",
                        {"vantel2", "x.vtp2", "/autostart"},
                        O::MissingProject,
                        "",
                        false,
                        "x.vtp2",
                        1},
        CommandLineCase{"MissingProjectAfterAnExistingOne",
                        {"vantel2", "a.vtp2", "x.vtp2", "b.vtpx"},
                        O::MissingProject,
                        "a.vtp2",
                        false,
                        "x.vtp2",
                        1},
        CommandLineCase{"AutostartAloneAsksForHelp", {"vantel2", "/autostart"}, O::Help, "", true, "", 1},
        CommandLineCase{"CapitalExtensionIsIgnored", {"vantel2", "A.VTPX"}, O::Start, "", false, "", -1},
        CommandLineCase{"CapitalExtensionDoesNotSatisfyAutostart",
                        {"vantel2", "A.VTPX", "/autostart"},
                        O::Help,
                        "",
                        true,
                        "",
                        1},
        CommandLineCase{"OtherArgumentsAreIgnored",
                        {"vantel2", "-style", "fusion", "/AUTOSTART", "a.vtp"},
                        O::Start,
                        "",
                        false,
                        "",
                        -1},
        CommandLineCase{"ProgramNameItselfIsLookedAt", {"a.vtp2"}, O::Start, "a.vtp2", false, "", -1},
        CommandLineCase{"RelativeProjectBelowTheCallerFolder",
                        {"vantel2", "c.vtp2", "/autostart"},
                        O::Start,
                        "/caller/c.vtp2",
                        true,
                        "",
                        -1,
                        "/caller"},
        CommandLineCase{"RelativeProjectWithDotsIsCleaned",
                        {"vantel2", "./sub/../c.vtp2"},
                        O::Start,
                        "/caller/c.vtp2",
                        false,
                        "",
                        -1,
                        "/caller"},
        CommandLineCase{"AbsoluteProjectIgnoresTheCallerFolder",
                        {"vantel2", "/elsewhere/d.vtpx"},
                        O::Start,
                        "/elsewhere/d.vtpx",
                        false,
                        "",
                        -1,
                        "/caller"},
        CommandLineCase{"ProjectOnlyInTheWorkingFolderIsMissingAndShownAsTyped",
                        {"vantel2", "a.vtp2"},
                        O::MissingProject,
                        "",
                        false,
                        "a.vtp2",
                        1,
                        "/caller"}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

TEST(CommandLineTextTest, BoxesNameTheProgram) {
  EXPECT_EQ("Rovalo View 4", vantel::applicationTitle());
  EXPECT_EQ("Rovalo View 4 startup error", vantel::missingProjectTitle());
  EXPECT_EQ("Project file\n\nx.vtp2\n\ngiven at the command line does not exist.",
            vantel::missingProjectText("x.vtp2"));
  EXPECT_EQ("Rovalo View 4 command line arguments", vantel::helpTitle());
  // The second line of the option's text is indented by 16 spaces, the ten characters of
  // "/autostart" and six blanks, so that it lines up in a fixed-width font.
  EXPECT_EQ("Rovalo View 4 4.4.2\n\nUsage: \nvantel4 [OPTIONS] [PROJECT] \n\nOptions:\n"
            "/autostart      Only in conjunction with a valid vtp2 project file\n"
            "                Connect all devices. Then start the main program.\n",
            vantel::helpText());
}

} // namespace
