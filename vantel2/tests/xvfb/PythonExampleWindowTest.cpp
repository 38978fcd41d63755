// The Python example run in the real main window on the X server of the Xvfb fixture, as
// /autostart runs it on the simulated robot: its script imports no sys, and the Messages window at
// its default level shows only the lines a user can act on.
#include <QStringList>

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "tyk/core/PythonSetup.h"

namespace {

using PythonExampleWindowTest = mainwindowtest::MainWindowFixture;
using mainwindowtest::EnglishChosen;

TEST_F(PythonExampleWindowTest, ThePythonExampleRunsWithOnlyTheExpectedMessages) {
  // The editor's start-up starts the embedded interpreter; the search path goes to the settings.
  tyk::core::pythonSetup(QStringLiteral("\"\""));
  const EnglishChosen english;
  ASSERT_TRUE(english.loaded());
  QStringList lines = runExample("python_controller.vtpx", 1000, "messages_after_the_python_example");
  tyk::core::pythonDone();
  // The run's cycle figures come last; how many steps the robot took to arrive is the simulator's.
  ASSERT_GE(lines.size(), 2);
  const QString stop = lines.takeLast();
  const QString approach = lines.takeLast();
  EXPECT_TRUE(approach.startsWith("Note: Cycle figures of subprogram \"Approach\": "))
      << approach.toStdString();
  EXPECT_TRUE(approach.endsWith(" steps, … late, longest step … ms, mean lateness … ms"))
      << approach.toStdString();
  EXPECT_EQ(
      "Note: Cycle figures of subprogram \"Stop\": 1 step, … late, longest step … ms, mean lateness … ms",
      stop.toStdString());
  EXPECT_EQ(QStringList({"Opened %1 in … msecs", "Note: Connected to device \"Robot\".",
                         "Note: Simulation terminated"})
                .join('\n')
                .toStdString(),
            lines.join('\n').toStdString());
}

} // namespace
