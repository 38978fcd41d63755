/*
 * Gives device tests two loaded device types, a new project per test and helpers to start and stop
 * a run. The types are written as XML files into a temporary folder and loaded into the
 * process-wide registry by the first suite that needs them; addDevice then looks them up there.
 * Starting and stopping trigger the project's own actions and process Qt events until the wanted
 * state is reached, so both must be called on the thread that runs the event loop.
 */
#include "DeviceFixture.h"

#include <QAction>
#include <QTest>
#include <QUndoStack>

#include <boost/filesystem/path.hpp>

#include "canvo/project/Execution.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "tessil/pluginloader/PluginLoader.h"

namespace editortest {

namespace {

// The id also serves as the display name and is inserted unescaped, so it must not contain
// characters that are special in XML. The default of 7 for "port" is relied on by tests that undo
// a value.
QByteArray description(const char* id) {
  return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<dev:device xmlns:dev=\"http://vantel.invalid/schema/device\" "
                    "xmlns:var=\"http://vantel.invalid/schema/variable\" "
                    "xmlns:plugin=\"http://vantel.invalid/schema/plugin\" dev:id=\"") +
         id +
         "\" dev:toplevel=\"true\">"
         "<dev:inputs><dev:input var:type=\"int16\" var:varname=\"speed\"/></dev:inputs>"
         "<dev:outputs><dev:output var:type=\"int16\" var:varname=\"command\"/></dev:outputs>"
         "<dev:state><dev:statevar var:type=\"int16\" var:varname=\"count\"/></dev:state>"
         "<dev:config><dev:configvar var:type=\"int16\" var:varname=\"port\"><var:default var:val=\"7\"/>"
         "</dev:configvar></dev:config>"
         "<dev:plugins><dev:plugin plugin:type=\"simulation\" plugin:library=\"device_test_plugins\"/>"
         "<dev:plugin plugin:type=\"dialog\" plugin:library=\"canvo_test_device_gui\"/></dev:plugins>"
         "<dev:guiinfo><dev:description><dev:name>" +
         id +
         "</dev:name><dev:icon dev:filename=\"device.png\"/></dev:description></dev:guiinfo></dev:device>\n";
}

// Not null once the types are loaded, which makes it the mark that the set-up has been done as
// well as the owner of the files.
TempFolder* installation = nullptr;

} // namespace

void DeviceFixture::SetUpTestSuite() {
  // GoogleTest calls this once per suite built on the fixture, while the registry lives as long as
  // the process. Without the check a second suite would load the same type ids again.
  if (installation) {
    return;
  }
  installation = new TempFolder;
  QImage icon(64, 64, QImage::Format_ARGB32);
  icon.fill(Qt::green);
  // The descriptions name the icon without a path, so it is stored beside them.
  icon.save(installation->path("device.png"));
  // The descriptions name their plug-in libraries without a path as well; this is the directory
  // they are found in.
  util::PluginLoader::singleton().addGlobalSearchPath(boost::filesystem::path(DEVICE_TEST_PLUGINS));
  auto* const registry = morlin::device::model::DeviceTypeRegistry::singleton();
  for (const char* id : {"Test Recorder", "Test Threaded"}) {
    // The space is dropped for the file name, so "Test Recorder" is written to TestRecorder.xml.
    const QString file = installation->path(QString::fromLatin1(id).remove(' ') + ".xml");
    writeFile(file, description(id));
    registry->loadDeviceType(boost::filesystem::path(file.toStdString()));
  }
}

void DeviceFixture::SetUp() {
  project.reset(new canvo::project::Project);
  project->createPlainProject();
}

void DeviceFixture::TearDown() {
  // A test that never started a run has no execution and skips this; otherwise the run is ended
  // before the project is destroyed.
  if (project && project->execution() &&
      project->getExecutionState() != morlin::sim::ExecutionState::TERMINATED) {
    endRun();
  }
  // The device was made by the project, so this reference is given up first.
  device.reset();
  project.reset();
}

canvo::project::DevicePtr DeviceFixture::addDevice(const std::string& typeId) {
  const auto type =
      morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(typeId));
  EXPECT_TRUE(type) << typeId;
  device = project->addDevice(type->getId());
  // Removes the entry for adding the device, so the test's first command gets index 0 and undo
  // cannot take the device away.
  project->undoStack()->clear();
  return device;
}

// The bound of the waits for a run's start and end: the thread-sanitizer pass on a loaded machine can
// take several seconds for either.
const int RunWaitMs = 20000;

// trigger() only requests the start; the wait keeps processing events until the state is RUNNING
// and returns false when the time is up.
bool DeviceFixture::startRun() {
  project->startAllAction()->trigger();
  return QTest::qWaitFor(
      [this] { return project->getExecutionState() == morlin::sim::ExecutionState::RUNNING; }, RunWaitMs);
}

bool DeviceFixture::endRun() {
  project->terminateAction()->trigger();
  return QTest::qWaitFor(
      [this] {
        // Edit mode alone is not enough: an execution that still exists must also have finished
        // stopping.
        return project->getMode() == canvo::project::Project::EditMode &&
               (!project->execution() || !project->execution()->isStopping());
      },
      RunWaitMs);
}

std::vector<std::string> DeviceFixture::undoTexts() const {
  std::vector<std::string> texts;
  // count() includes entries that have been undone, so the last text belongs to the command pushed
  // last, even if it is not in force.
  for (int i = 0; i < project->undoStack()->count(); ++i) {
    texts.push_back(project->undoStack()->text(i).toStdString());
  }
  return texts;
}

QUndoStack* DeviceFixture::stack() const { return project->undoStack(); }

} // namespace editortest
