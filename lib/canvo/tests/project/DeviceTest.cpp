// The editor-side device: names, icons, type ids, the signals of its instance's notifications and
// the queueing of connection state and messages into the GUI thread.
#include <thread>
#include <utility>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTranslator>

#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Project.h"

using canvo::project::Device;
using canvo::project::DevicePtr;
using canvo::project::Project;

namespace {

// Checks how a Device presents the model instance it wraps: its name and icon, the Qt signals it
// makes from the instance's notifications, and its place in the project. Most tests use small
// types without plug-ins, whose XML comes from this function; a null icon leaves the icon element
// out. They call notify on the instance by hand, on the GUI thread or on another one.
// Notifications from another thread must reach receivers only when the GUI thread processes its
// events, so those tests join the thread first and then wait. The last fixture repeats this with a
// real plug-in library.
QByteArray description(const char* id, const char* icon) {
  return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<dev:device xmlns:dev=\"http://vantel.invalid/schema/device\" dev:id=\"") +
         id + "\" dev:toplevel=\"true\"><dev:guiinfo><dev:description><dev:name>" + id + "</dev:name>" +
         (icon ? QByteArray("<dev:icon dev:filename=\"") + icon + "\"/>" : QByteArray()) +
         "</dev:description></dev:guiinfo></dev:device>\n";
}

// Two device types described in a temporary folder: "Test Camera" with a red 8 x 8 icon and
// "MyFuncBlocks" without one.
class DeviceTest : public ::testing::Test {
protected:
  // The types go into a process-wide registry, so they are loaded once for the suite and not per
  // test. The icon is saved next to camera.xml, which names it without a path.
  static void SetUpTestSuite() {
    folder = new editortest::TempFolder;
    QImage icon(8, 8, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    icon.save(folder->path("camera.png"));
    editortest::writeFile(folder->path("camera.xml"), description("Test Camera", "camera.png"));
    editortest::writeFile(folder->path("blocks.xml"), description("MyFuncBlocks", nullptr));
    auto* registry = morlin::device::model::DeviceTypeRegistry::singleton();
    registry->loadDeviceType(boost::filesystem::path(folder->path("camera.xml").toStdString()));
    registry->loadDeviceType(boost::filesystem::path(folder->path("blocks.xml").toStdString()));
  }
  // Runs after the suite's last test, so the files stay available to all of them.
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }

  // GoogleTest builds a new fixture object per test, so each test starts with a project of its
  // own.
  void SetUp() override { project.createPlainProject(); }

  // Creates the instance and its Device by hand and not through addDevice with a type id, because
  // that way the test can choose the instance name.
  DevicePtr add(const char* typeId, const char* name) {
    const auto type =
        morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(typeId));
    EXPECT_TRUE(type) << typeId;
    const auto instance = type->createDeviceInstance(project.morlinProject().get(), util::XmlString(name));
    const DevicePtr device = Device::create(instance, &project);
    project.addDevice(device);
    return device;
  }

  // Static because SetUpTestSuite runs without a fixture object; the tests of the suite share it.
  static editortest::TempFolder* folder;
  Project project;
};

editortest::TempFolder* DeviceTest::folder = nullptr;

// A camera shows its instance name, while a device of type "MyFuncBlocks" ignores the given
// "Whatever" and shows a fixed name that can be translated, as the two built-in devices do.
TEST_F(DeviceTest, NamesIconsAndTypeIds) {
  const DevicePtr camera = add("Test Camera", "Front camera");
  const DevicePtr blocks = add("MyFuncBlocks", "Whatever");
  // A plain project already holds two devices, "Generic" at 0 and "Variables" at 1; added ones
  // follow them.
  const DevicePtr generic = project.devices().at(0);
  const DevicePtr variables = project.devices().at(1);

  EXPECT_EQ("Front camera", camera->name().toStdString());
  EXPECT_EQ("MyFuncBlocks", blocks->name().toStdString());
  EXPECT_EQ("Generic", generic->name().toStdString());
  EXPECT_EQ("Variables", variables->name().toStdString());

  EXPECT_EQ(camera->deviceInstance()->deviceType()->getId(), camera->deviceTypeId());
  EXPECT_FALSE(variables->deviceTypeId()) << "the variables device has no type";
  // Looks at a pixel in the middle of the 8 x 8 icon, which was filled with red.
  EXPECT_EQ(QColor(Qt::red), camera->icon().pixmap(8, 8).toImage().pixelColor(4, 4));
  EXPECT_TRUE(variables->icon().pixmap(8, 8).isNull());

  QTranslator translator;
  ASSERT_TRUE(translator.load(QStringLiteral(EDITOR_TRANSLATIONS_DIR "/canvo_de.qm")));
  // The same device objects are asked again while the translator is installed, so name() has to
  // translate on each call and not keep the text from before.
  QCoreApplication::installTranslator(&translator);
  const std::string germanGeneric = generic->name().toStdString();
  const std::string germanBlocks = blocks->name().toStdString();
  const std::string germanVariables = variables->name().toStdString();
  // The names are already copied, so the translator can go before the comparisons and does not
  // affect later tests.
  QCoreApplication::removeTranslator(&translator);
  EXPECT_EQ("Allgemein", germanGeneric);
  EXPECT_EQ("Meine Funktionsblöcke", germanBlocks);
  EXPECT_EQ("Variablen", germanVariables);
}

// Everything happens on the GUI thread here, and the counts are read without processing events, so
// the signals have to be emitted within the notify call.
TEST_F(DeviceTest, NotificationsBecomeSignals) {
  const DevicePtr camera = add("Test Camera", "Camera");
  const auto instance = camera->deviceInstance();
  QSignalSpy renamed(camera.get(), &Device::nameChanged);
  QSignalSpy inserted(camera.get(), &Device::variantInserted);
  QSignalSpy removed(camera.get(), &Device::variantRemoved);
  QSignalSpy variantRenamed(camera.get(), &Device::variantRenamed);
  QSignalSpy useCount(camera.get(), &Device::useCountChanged);
  // Listens to the project and not the device, to see that a rename is passed on.
  QSignalSpy projectRenamed(&project, &Project::deviceNameChanged);

  // A default-constructed id is not the null id: the notifications carrying it are counted, the
  // one carrying ActorVariantId::null is not.
  const Device::ActorVariantId variant;
  instance->setInstanceName(util::XmlString("Rear camera"));
  instance->notify(morlin::observer::VARIANT_ADDED, instance.get(), tyk::core::variant::Variant(variant));
  instance->notify(morlin::observer::VARIANT_REMOVED, instance.get(), tyk::core::variant::Variant(variant));
  instance->notify(morlin::observer::VARIANT_RENAMED, instance.get(), tyk::core::variant::Variant(variant));
  // The second VARIANT_ADDED of this test; the count of inserted signals still has to be 1.
  instance->notify(morlin::observer::VARIANT_ADDED, instance.get(),
                   tyk::core::variant::Variant(Device::ActorVariantId::null));
  instance->notify(morlin::observer::VARIANT_USE_COUNT_CHANGED, instance.get(),
                   tyk::core::variant::Variant(3));

  ASSERT_EQ(1, renamed.count());
  // The signal's first argument is the device itself, so a receiver of several devices can tell
  // them apart.
  EXPECT_EQ(camera, renamed.at(0).at(0).value<DevicePtr>());
  EXPECT_EQ(1, projectRenamed.count()) << "added devices relay their renames";
  EXPECT_EQ(1, inserted.count()) << "a null variant id is passed over";
  EXPECT_EQ(1, removed.count());
  EXPECT_EQ(1, variantRenamed.count());
  ASSERT_EQ(1, useCount.count());
  // The new use count travels as the second argument, here the 3 sent above.
  EXPECT_EQ(3, useCount.at(0).at(1).toInt());
}

TEST_F(DeviceTest, ConnectionAndMessagesFromAnotherThreadReachTheGuiThreadQueued) {
  const DevicePtr camera = add("Test Camera", "Camera");
  const auto instance = camera->deviceInstance();
  editortest::LogCapture log;
  QThread* const gui = QThread::currentThread();
  std::vector<QThread*> receivedOn;
  // Lives on the GUI thread and gives the lambdas their context. It is declared after receivedOn
  // and so destroyed before it, which ends the connections while the vector still exists.
  QObject receiver;
  QObject::connect(camera.get(), &Device::connected, &receiver,
                   [&receivedOn] { receivedOn.push_back(QThread::currentThread()); });
  QObject::connect(camera.get(), &Device::messageReceived, &receiver,
                   [&receivedOn](plugin::plugin::DataRole, const tyk::core::variant::Variant&) {
                     receivedOn.push_back(QThread::currentThread());
                   });
  QObject::connect(camera.get(), &Device::disconnected, &receiver,
                   [&receivedOn] { receivedOn.push_back(QThread::currentThread()); });

  // Stands in for a device's own thread and sends one connect, one message and one disconnect, so
  // three entries are expected in receivedOn.
  std::thread plugin([&instance] {
    instance->notify(morlin::observer::DEVICE_CONNECTED, instance.get(), tyk::core::variant::Variant());
    // A message carries a pair of role and value packed into one Variant.
    instance->notify(morlin::observer::DEVICE_MESSAGE, instance.get(),
                     tyk::core::variant::Variant(std::make_pair(
                         plugin::plugin::DataRole(7), tyk::core::variant::Variant(std::string("hi")))));
    instance->notify(morlin::observer::DEVICE_DISCONNECTED, instance.get(), tyk::core::variant::Variant());
  });
  // Joined before the checks: all three notifications have been sent by then, so an empty vector
  // shows that they are waiting and not that they are late.
  plugin.join();
  EXPECT_TRUE(receivedOn.empty()) << "nothing runs on the GUI thread before its events are processed";
  EXPECT_FALSE(log.contains("Connected to device"));

  // Processing events delivers the waiting calls; the wait ends as soon as all three have arrived.
  EXPECT_TRUE(QTest::qWaitFor([&receivedOn] { return receivedOn.size() == 3; }, 5000));
  for (QThread* thread : receivedOn) {
    EXPECT_EQ(gui, thread);
  }
  // The log lines get a wait of their own, since the signals may arrive first. The disconnect was
  // sent last, so the connect line is then checked without waiting.
  EXPECT_TRUE(QTest::qWaitFor([&log] { return log.contains("Disconnected from device \"Camera\"."); }, 5000));
  EXPECT_TRUE(log.contains("Connected to device \"Camera\"."));
}

TEST_F(DeviceTest, RemovalAndFindingDevices) {
  const DevicePtr camera = add("Test Camera", "Camera");
  // The lookup goes from the model's instance to the editor's device; after the removal the same
  // lookup must find nothing.
  EXPECT_EQ(camera, project.findDevice(camera->deviceInstance().get()));
  QSignalSpy removed(&project, &Project::deviceRemoved);
  EXPECT_TRUE(project.removeDevice(camera));
  EXPECT_EQ(1, removed.count());
  EXPECT_FALSE(project.findDevice(camera->deviceInstance().get()));
  // Only the two devices of the plain project are left.
  EXPECT_EQ(2, project.devices().size());
  camera->deviceInstance()->setInstanceName(util::XmlString("Gone"));
  QSignalSpy renamed(&project, &Project::deviceNameChanged);
  // Emitted by hand after the spy is in place, so a count of 0 shows that the project no longer
  // listens, whatever the removed device itself still sends.
  emit camera->nameChanged(camera);
  EXPECT_EQ(0, renamed.count()) << "a removed device is no longer relayed";
}

// An unknown type name has to end in a log line and an unchanged project: the two built-in devices
// stay the only ones.
TEST_F(DeviceTest, UnknownInitialDeviceTypeIsAnErrorLine) {
  editortest::LogCapture log;
  project.addInitialDeviceInstance(util::XmlString("No Such Device"));
  EXPECT_TRUE(
      log.contains("Unable to retrieve No Such Device device type! Make sure the device library provides "
                   "a toplevel device with the name \"No Such Device\"!"));
  EXPECT_EQ(2, project.devices().size());
}

// A fixture installation of one device in a temporary folder: the description of "Test Recorder"
// with an icon, and the test devices' run-time library beside it, where the loader looks first.
class PluginDeviceTest : public ::testing::Test {
protected:
  // A failed ASSERT in here makes GoogleTest skip the test body, so a library that could not be
  // copied is reported at the copy.
  void SetUp() override {
    QImage icon(8, 8, QImage::Format_ARGB32);
    icon.fill(Qt::blue);
    icon.save(folder.path("recorder.png"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DEVICE_TEST_PLUGINS "/libdevice_test_plugins.so"),
                            folder.path("libdevice_test_plugins.so")));
    editortest::writeFile(
        folder.path("recorder.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<dev:device xmlns:dev=\"http://vantel.invalid/schema/device\" "
        "xmlns:var=\"http://vantel.invalid/schema/variable\" "
        "xmlns:plugin=\"http://vantel.invalid/schema/plugin\" "
        "dev:id=\"Test Recorder\" dev:toplevel=\"true\">"
        "<dev:inputs><dev:input var:type=\"int16\" var:varname=\"speed\"/></dev:inputs>"
        "<dev:outputs><dev:output var:type=\"int16\" var:varname=\"command\"/></dev:outputs>"
        "<dev:state><dev:statevar var:type=\"int16\" var:varname=\"count\"/></dev:state>"
        "<dev:config><dev:configvar var:type=\"int16\" var:varname=\"port\"/></dev:config>"
        "<dev:plugins><dev:plugin plugin:type=\"simulation\" "
        "plugin:library=\"device_test_plugins\"/></dev:plugins>"
        "<dev:guiinfo><dev:description><dev:name>Recorder</dev:name><dev:icon dev:filename=\"recorder.png\"/>"
        "</dev:description></dev:guiinfo></dev:device>\n");
    auto* const registry = morlin::device::model::DeviceTypeRegistry::singleton();
    // The registry outlives the fixture, so a type already loaded under this id is used as it is
    // and not loaded a second time.
    if (!registry->getByXmlId(util::XmlString("Test Recorder"))) {
      registry->loadDeviceType(boost::filesystem::path(folder.path("recorder.xml").toStdString()));
    }
    project.createPlainProject();
  }

  editortest::TempFolder folder;
  Project project;
};

// Uses the plug-in's own way of reporting: calls into the plug-in make it announce the connection
// and post a message, and both must arrive on the GUI thread.
TEST_F(PluginDeviceTest, ConnectionAndMessagesOfThePluginsOwnThreadReachTheGuiThread) {
  const auto type =
      morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString("Test Recorder"));
  ASSERT_TRUE(type);
  const DevicePtr device = project.addDevice(type->getId());
  EXPECT_EQ(QColor(Qt::blue), device->icon().pixmap(8, 8).toImage().pixelColor(4, 4));
  const auto instance = device->deviceInstance();
  // Done before the log capture and the receivers exist, and required: without a connection the
  // calls below have no plug-in to answer them.
  ASSERT_TRUE(instance->connect());

  editortest::LogCapture log;
  QThread* const gui = QThread::currentThread();
  std::vector<QThread*> receivedOn;
  QObject receiver;
  QObject::connect(device.get(), &Device::connected, &receiver,
                   [&receivedOn] { receivedOn.push_back(QThread::currentThread()); });
  QObject::connect(device.get(), &Device::messageReceived, &receiver,
                   [&receivedOn](plugin::plugin::DataRole, const tyk::core::variant::Variant&) {
                     receivedOn.push_back(QThread::currentThread());
                   });
  // The plug-in reports from a thread of its own, as a device with its own connection does.
  std::thread plugin([&instance] {
    // The first argument names what the test plug-in should do, the second carries the value for
    // it.
    instance->simulationDirectExec(tyk::core::variant::Variant::fromStdString("connected"),
                                   tyk::core::variant::Variant());
    instance->simulationDirectExec(tyk::core::variant::Variant::fromStdString("postMessage"),
                                   tyk::core::variant::Variant(std::string("hello")));
  });
  plugin.join();
  // Asks for at least two, so additional signals do no harm, but the loop below holds all that
  // arrived to the GUI thread. A timeout ends the test here, before an empty vector could pass
  // that loop unnoticed.
  ASSERT_TRUE(QTest::qWaitFor([&receivedOn] { return receivedOn.size() >= 2; }, 5000));
  for (QThread* thread : receivedOn) {
    EXPECT_EQ(gui, thread);
  }
  // The project chose this name when it added the device, so it is read from the instance and not
  // written out.
  const std::string name = instance->instanceName().toStdString();
  EXPECT_TRUE(
      QTest::qWaitFor([&log, &name] { return log.contains("Connected to device \"" + name + "\"."); }, 5000));
  instance->disconnect();
}

} // namespace
