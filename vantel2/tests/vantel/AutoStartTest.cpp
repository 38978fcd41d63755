/*
 * Tests connecting a project's devices and then starting its main program. AutoStart asks one
 * device for its connection and waits for a report, which may come from another thread, from
 * within the request, or not at all before the timeout. autostartProject is tested on whole
 * projects: a device that fails gives one warning box and no run, otherwise the program runs. The
 * fixture registers three small device types once, and each test gets a fresh project and a long
 * timeout that some tests shorten.
 */
#include "vantel/AutoStart.h"

#include <atomic>
#include <thread>

#include <QAction>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "StartupBoxFixture.h"
#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "morlin/device/connection/Connection.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "tessil/pluginloader/PluginLoader.h"

namespace {

using morlin::device::model::DeviceInstance;
using morlin::device::model::DeviceInstancePtr;

// "Test Recorder" of the device test library: it opens its connection without reporting, so
// each test makes the reports itself. "AutoStart Plain" has no plug-in, hence no connection;
// "AutoStart Missing" names a library that does not exist.
QByteArray description(const char* id, const char* library) {
  // The id serves both as the XML id and as the shown name. A null library leaves out the whole
  // plugins element, which makes a device type without a connection.
  return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<dev:device xmlns:dev=\"http://vantel.invalid/schema/device\" "
                    "xmlns:plugin=\"http://vantel.invalid/schema/plugin\" dev:id=\"") +
         id + "\" dev:toplevel=\"true\">" +
         (library ? QByteArray("<dev:plugins><dev:plugin plugin:type=\"simulation\" plugin:library=\"") +
                        library + "\"/></dev:plugins>"
                  : QByteArray()) +
         "<dev:guiinfo><dev:description><dev:name>" + id +
         "</dev:name></dev:description></dev:guiinfo></dev:device>\n";
}

class AutoStartTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The parameterised fixture below inherits this function, so it runs once for each of the two
    // suites. The static pointer makes the second call return early, and the folder is kept until
    // the program ends.
    static editortest::TempFolder* folder = nullptr;
    if (folder) {
      return;
    }
    folder = new editortest::TempFolder;
    util::PluginLoader::singleton().addGlobalSearchPath(
        boost::filesystem::path(EDITOR_INSTALL_DIR "/tests/device_plugins"));
    auto* const registry = morlin::device::model::DeviceTypeRegistry::singleton();
    for (const auto& type : {std::make_pair("Test Recorder", "device_test_plugins"),
                             std::make_pair("AutoStart Plain", static_cast<const char*>(nullptr)),
                             std::make_pair("AutoStart Missing", "autostart_no_such_library")}) {
      // The registry is shared by the whole program, so a type it already knows by this id is not
      // written and loaded again.
      if (!registry->getByXmlId(util::XmlString(type.first))) {
        // Spaces are dropped for the file name: "Test Recorder" is written to TestRecorder.xml.
        const QString file = folder->path(QString::fromLatin1(type.first).remove(' ') + ".xml");
        editortest::writeFile(file, description(type.first, type.second));
        registry->loadDeviceType(boost::filesystem::path(file.toStdString()));
      }
    }
  }

  void SetUp() override {
    project.reset(new canvo::project::Project);
    project->createPlainProject();
    // Long enough that a test expecting a report does not fail on a slow machine. The tests that
    // want the timeout to pass overwrite it with 100.
    QSettings().setValue(vantel::AutoStart::ConnectTimeoutKey, 20000);
  }

  void TearDown() override {
    QSettings().remove(vantel::AutoStart::ConnectTimeoutKey);
    // A run has to end before the project is destroyed. Termination is only requested here, so
    // events are processed until the project is back in edit mode.
    if (project->getExecutionState() == morlin::sim::ExecutionState::RUNNING) {
      project->terminateAction()->trigger();
      EXPECT_TRUE(
          QTest::qWaitFor([this] { return project->getMode() == canvo::project::Project::EditMode; }, 10000))
          << "the run ends";
    }
    project.reset();
  }

  canvo::project::DevicePtr addDevice(const char* typeId) {
    const auto type =
        morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(typeId));
    EXPECT_TRUE(type) << typeId;
    return project->addDevice(type->getId());
  }

  DeviceInstancePtr recorder() {
    const DeviceInstancePtr instance = addDevice("Test Recorder")->deviceInstance();
    EXPECT_TRUE(instance->connection());
    return instance;
  }

  std::unique_ptr<canvo::project::Project> project;
};

TEST_F(AutoStartTest, NothingToConnectAnswersAtOnce) {
  const DeviceInstancePtr plain = addDevice("AutoStart Plain")->deviceInstance();
  ASSERT_TRUE(plain->deviceType());
  ASSERT_FALSE(plain->connection());
  EXPECT_TRUE(vantel::AutoStart(plain).connect());

  // Created directly with a null type instead of through the project, to cover an instance that
  // has no device type at all.
  const DeviceInstancePtr untyped =
      DeviceInstance::create(nullptr, project->morlinProject().get(), util::XmlString("untyped"), nullptr);
  EXPECT_TRUE(vantel::AutoStart(untyped).connect());
}

// One row per kind of report: the DeviceInstance method the other thread calls and the answer
// connect() must then give.
struct ThreadReport {
  const char* name;
  void (DeviceInstance::*report)();
  bool answer;
};

class AutoStartReportTest : public AutoStartTest, public ::testing::WithParamInterface<ThreadReport> {};

// The report comes from another thread once the device's connection is open.
TEST_P(AutoStartReportTest, AnswersTheReportOfAnotherThread) {
  const DeviceInstancePtr device = recorder();
  // Lets the reporter thread finish even when connect() returns before the connection is open.
  // Without it the loop could spin on and join() would never return.
  std::atomic<bool> stop{false};
  std::thread reporter([&] {
    while (!stop && !device->connection()->isConnected()) {
      std::this_thread::yield();
    }
    if (!stop) {
      ((*device).*GetParam().report)();
    }
  });
  // Blocks this thread until the report made by the reporter thread arrives, or until the timeout.
  const bool answer = vantel::AutoStart(device).connect();
  stop = true;
  reporter.join();
  EXPECT_EQ(GetParam().answer, answer);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, AutoStartReportTest,
    ::testing::Values(ThreadReport{"Connected", &DeviceInstance::connected, true},
                      ThreadReport{"Disconnected", &DeviceInstance::disconnected, false}),
    [](const ::testing::TestParamInfo<ThreadReport>& info) { return std::string(info.param.name); });

/// A device that reports within its connect request, as some plug-ins do.
class SynchronousAutoStart : public vantel::AutoStart {
public:
  using AutoStart::AutoStart;

protected:
  // The report is made before the request returns, so the answer is already there when the waiting
  // would begin.
  void requestConnection() override {
    AutoStart::requestConnection();
    _device->connected();
  }
};

TEST_F(AutoStartTest, AReportWithinTheRequestEndsTheWaitWithoutProcessingEvents) {
  const DeviceInstancePtr device = recorder();
  bool eventProcessed = false;
  // A zero timer fires only when events are processed, so the flag tells whether connect() ran an
  // event loop.
  QTimer::singleShot(0, [&] { eventProcessed = true; });
  EXPECT_TRUE(SynchronousAutoStart(device).connect());
  EXPECT_FALSE(eventProcessed);
  EXPECT_TRUE(QTest::qWaitFor([&] { return eventProcessed; }, 5000)) << "the event comes after the wait";
}

TEST_F(AutoStartTest, ADeviceThatNeverReportsFailsAfterTheTimeoutWhileEventsAreProcessed) {
  QSettings().setValue(vantel::AutoStart::ConnectTimeoutKey, 100);
  const DeviceInstancePtr device = recorder();
  bool eventProcessed = false;
  // The same probe as above with the opposite expectation: during a real wait the program must go
  // on handling events.
  QTimer::singleShot(0, [&] { eventProcessed = true; });
  EXPECT_FALSE(vantel::AutoStart(device).connect());
  EXPECT_TRUE(eventProcessed);
}

TEST_F(AutoStartTest, ALaterReportReplacesAnEarlierOneAndOtherRolesAreIgnored) {
  vantel::AutoStart autoStart(recorder());
  // Reports are handed in directly, before connect() is called. Connected followed by disconnected
  // must give false, and the message that comes last must not change that.
  autoStart.on_notify(morlin::observer::DEVICE_CONNECTED, nullptr, tyk::core::variant::Variant());
  autoStart.on_notify(morlin::observer::DEVICE_DISCONNECTED, nullptr, tyk::core::variant::Variant());
  autoStart.on_notify(morlin::observer::DEVICE_MESSAGE, nullptr, tyk::core::variant::Variant());
  EXPECT_FALSE(autoStart.connect());
}

TEST_F(AutoStartTest, AnEmptyProjectIsLeftAlone) {
  vanteltest::StartupBoxWatcher watcher;
  EXPECT_TRUE(project->isEmpty());
  EXPECT_FALSE(vantel::autostartProject(project.get()));
  EXPECT_FALSE(vantel::autostartProject(nullptr));
  EXPECT_TRUE(watcher.boxes.empty());
}

TEST_F(AutoStartTest, AFailedDeviceIsNamedAndTheProgramNotStarted) {
  QSettings().setValue(vantel::AutoStart::ConnectTimeoutKey, 100);
  // This device has nothing to connect and so counts as a success. The box must name the second
  // device, not the first.
  const canvo::project::DevicePtr plain = addDevice("AutoStart Plain");
  const canvo::project::DevicePtr failing = addDevice("Test Recorder");
  vanteltest::StartupBoxWatcher watcher;
  EXPECT_FALSE(vantel::autostartProject(project.get()));
  // Fatal on purpose: the lines below index the first box.
  ASSERT_EQ(1u, watcher.boxes.size());
  EXPECT_EQ("Error connecting", watcher.boxes[0].title.toStdString());
  EXPECT_EQ(QString("Failed to connect to device \"%1\".").arg(failing->name()), watcher.boxes[0].text);
  EXPECT_EQ(QMessageBox::Warning, watcher.boxes[0].icon);
  EXPECT_FALSE(watcher.boxes[0].hasParent);
  EXPECT_NE(morlin::sim::ExecutionState::RUNNING, project->getExecutionState());
}

TEST_F(AutoStartTest, ADeviceWhoseLibraryCannotBeLoadedFailsWithTheReasonAtOnce) {
  const canvo::project::DevicePtr missing = addDevice("AutoStart Missing");
  // There is no connection here either, as with "AutoStart Plain", but this type names a library.
  // That must count as a failure, with the loader's reason on the second line of the box.
  ASSERT_FALSE(missing->deviceInstance()->connection());
  vanteltest::StartupBoxWatcher watcher;
  EXPECT_FALSE(vantel::autostartProject(project.get()));
  ASSERT_EQ(1u, watcher.boxes.size());
  EXPECT_EQ(QString("Failed to connect to device \"%1\".\n"
                    "Unable to locate shared library \"libautostart_no_such_library.so\"!")
                .arg(missing->name()),
            watcher.boxes[0].text);
  EXPECT_NE(morlin::sim::ExecutionState::RUNNING, project->getExecutionState());
}

TEST_F(AutoStartTest, DevicesWithoutConnectionStartTheMainProgram) {
  addDevice("AutoStart Plain");
  vanteltest::StartupBoxWatcher watcher;
  ASSERT_FALSE(project->isEmpty());
  EXPECT_TRUE(vantel::autostartProject(project.get()));
  // The start is only under way when autostartProject returns true, so the running state is waited
  // for and not checked directly.
  EXPECT_TRUE(QTest::qWaitFor(
      [this] { return project->getExecutionState() == morlin::sim::ExecutionState::RUNNING; }, 10000));
  EXPECT_TRUE(watcher.boxes.empty());
}

} // namespace
