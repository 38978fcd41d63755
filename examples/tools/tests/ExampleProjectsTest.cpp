// Every example project of examples/ loads through the project file reader without a warning; one
// that promises final values runs its chart in the engine to the chart's end and leaves them.
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include <QApplication>
#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "ExampleProjects.h"
#include "ExampleQtEnvironment.h"
#include "ExampleTestName.h"
#include "ProjectRun.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/ProjectFile.h"
#include "morlin/sfc/model/Model.h"
#include "plugin/simulation/ProjectFolder.h"

namespace {

namespace fs = boost::filesystem;
using examples::ExampleProject;
using morlin::model::ProjectFile;

} // namespace

// Qt's libraries are not built for the thread sanitizer: the hand-overs inside them (posted events,
// the D-Bus thread the editor's QApplication starts) are invisible to it. Reports with a Qt frame
// are left out; every other report stays.
extern "C" const char* __tsan_default_suppressions() {
  return "race:libQt5Core.so.5\n"
         "race:libQt5Gui.so.5\n"
         "race:libQt5Widgets.so.5\n"
         "race:libQt5DBus.so.5\n";
}

namespace {

::testing::Environment* const qtEnvironment =
    ::testing::AddGlobalTestEnvironment(new examples::ExampleQtEnvironment);

/// Processes Qt events until the condition holds, at most 10 s.
bool waitForQt(const std::function<bool()>& condition) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class ExampleProjectsTest : public ::testing::TestWithParam<ExampleProject> {
protected:
  fs::path stored() const { return fs::path(EXAMPLES_DIR) / GetParam().fileName; }

  /// The stored file read as the interpreter reads it, without a warning.
  morlin::model::ProjectPtr read() const {
    modeltest::LogCapture log;
    const morlin::model::ProjectPtr project =
        ProjectFile::read(stored(), morlin::gen::session::SerializationIdSession::create());
    for (const auto& message : log.messages()) {
      EXPECT_LT(message.first, tessil::Log::VerbosityWarning) << message.second;
    }
    return project;
  }
};

/// The examples whose final values the engine's run checks.
class ExampleRunTest : public ExampleProjectsTest {};

TEST_P(ExampleProjectsTest, LoadsWithoutAWarning) {
  const morlin::model::ProjectPtr project = read();
  ASSERT_TRUE(project);
  EXPECT_EQ(1u, project->getSFCModelCount());
}

TEST_P(ExampleRunTest, LoadsWithoutAWarningAndRunsToTheChartsEnd) {
  const morlin::model::ProjectPtr project = read();
  ASSERT_TRUE(project);
  ASSERT_EQ(1u, project->getSFCModelCount());
  const morlin::model::Project::ProgramPtr chart = *project->getSFCModelsBegin();

  // The project's devices (the simulated robot) connected first, as the interpreter does. The
  // robot's simulation ticks once per step of the chart instead of on the wall clock: in real time
  // a busy machine delays the steps while the robot drives on, and the corners overshoot by as
  // much as the delay (the chart's logic, which this checks, is the same either way).
  for (auto it = project->getDeviceInstancesBegin(); it != project->getDeviceInstancesEnd(); ++it) {
    const morlin::device::model::DeviceInstancePtr device = *it;
    if (const auto address = device->getConfigVar("ipAddress")) {
      // A world file of the example is taken from the examples' folder, as the project's own.
      const std::string stored = address->read().toString();
      const std::string world = "sim:world=";
      ASSERT_TRUE(stored == "sim" || stored.compare(0, world.size(), world) == 0)
          << "the example drives the simulated robot";
      address->write(tyk::core::variant::Variant(std::string("sim:lockstep") + stored.substr(3)));
      plugin::simulation::setProjectFolder(EXAMPLES_DIR);
    }
    if (device->connection()) {
      device->connect();
      ASSERT_TRUE(waitForQt([&] { return device->isConnected(); })) << device->instanceName().toStdString();
    }
  }
  {
    blocktest::ProjectRun run(project, chart, ProjectFile::defaultTimeSlice());
    ASSERT_TRUE(run.session()) << run.problems();
    EXPECT_TRUE(run.waitForEnd()) << "the chart ends by itself";
    EXPECT_TRUE(run.end());
    EXPECT_EQ("", run.problems());
    for (const auto& expected : GetParam().finalValues) {
      if (GetParam().tolerance > 0.0f) {
        EXPECT_NEAR(expected.second, run.global(expected.first).toFloat(), GetParam().tolerance)
            << expected.first;
      } else {
        EXPECT_EQ(expected.second, run.global(expected.first).toFloat()) << expected.first;
      }
    }
  }
  for (auto it = project->getDeviceInstancesBegin(); it != project->getDeviceInstancesEnd(); ++it) {
    (*it)->disconnect();
  }
  QCoreApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleProjectsTest, ::testing::ValuesIn(examples::exampleProjects()),
                         examples::exampleTestName);
INSTANTIATE_TEST_SUITE_P(Examples, ExampleRunTest, ::testing::ValuesIn(examples::examplesWithFinalValues()),
                         examples::exampleTestName);

TEST(ExampleProjects, AreEveryProjectFileOfTheFolderWithBothForms) {
  std::set<std::string> listed;
  std::set<std::string> extensions;
  for (const ExampleProject& example : examples::exampleProjects()) {
    listed.insert(example.fileName);
    extensions.insert(fs::path(example.fileName).extension().string());
  }
  std::set<std::string> stored;
  for (fs::directory_iterator it(EXAMPLES_DIR), end; it != end; ++it) {
    const std::string extension = it->path().extension().string();
    if (extension == ProjectFile::PlainExtension || extension == ProjectFile::CompressedExtension) {
      stored.insert(it->path().filename().string());
    }
  }
  EXPECT_EQ(listed, stored);
  EXPECT_EQ(std::set<std::string>({ProjectFile::PlainExtension, ProjectFile::CompressedExtension}),
            extensions);
}

} // namespace
