// The robot-arm gateway, fleet server, local camera, OPC UA server, joystick and I/O box dialogs and
// the program-start and camera block dialogs as real windows on the X server of the Xvfb fixture.
// The device dialogs are made by the editor for a device of a project with the real run-time
// devices and their peers (the Python gateway stub, scripted cameras, a folder of FIFOs, the box
// emulator on a pseudo-terminal, the OPC UA server on a free loopback port); they are driven with
// typing and clicks. Each dialog's picture is grabbed from the X server, kept as a test artefact and
// checked for drawn controls and text. The Help entry of a dialog's log asks the desktop for the
// device's page of the built help set.
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTcpServer>
#include <QTest>
#include <QTextDocument>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "BoxEmulator.h"
#include "CobottaStart.h"
#include "DialogHarness.h"
#include "DialogTestHost.h"
#include "GatewayStub.h"
#include "PeripheralSetups.h"
#include "WindowTestSupport.h"
#include "Xdotool.h"
#include "canvo/HelpSystem.h"
#include "canvo/project/Device.h"
#include "canvo/project/DialogWrapper.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/Model.h"
#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitWidget.h"
#include "tyk/camera/ScriptedCamera.h"
#include "tyk/core/image/Image.h"
#include "tyk/qt/log/View.h"
// Last: its namespace morlin::sdf::plugin would hide the contract's for headers after it.
#include "morlin/sdf/plugin/UnitDelegateImpl.h"

namespace devicewindowtest {
namespace {

using gatewaytest::GatewayStub;
using tyk::core::variant::Variant;

// qWaitFor returns as soon as its condition holds, so this limit costs time only in a test that is
// about to fail.
const int WaitMs = 5000;

// Gives each test its own plain project and at most one device in it. A test adds the device
// first, opens the dialog second, and reads the outcome from the device's configuration, the log
// text and the number of undo steps.
class DeviceDialogWindowTest : public ::testing::Test {
protected:
  // On another Qt platform there would be no X window to grab. A fatal failure here makes gtest
  // skip the test body, though TearDown still runs.
  void SetUp() override {
    ASSERT_EQ("xcb", QGuiApplication::platformName().toStdString());
    QDir().mkpath(artefacts);
    project.createPlainProject();
  }
  // Runs after a failed test too, so `device` may still be null when the test stopped before or
  // inside addDevice. The device is disconnected while the project that holds it is alive.
  void TearDown() override {
    if (device && device->deviceInstance()) {
      device->deviceInstance()->disconnect();
    }
  }

  // The assertions return only from this function, not from the test. Callers therefore wrap the
  // call in ASSERT_NO_FATAL_FAILURE, otherwise a test would go on with a null device.
  void addDevice(const char* typeId) {
    const auto type =
        morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(typeId));
    ASSERT_TRUE(type) << typeId;
    device = project.addDevice(type->getId());
    ASSERT_TRUE(device);
    // The tests count undo steps from 0, so whatever adding the device pushed must not be left on
    // the stack.
    project.undoStack()->clear();
  }

  /// The device's dialog window as the editor makes it, shown on the X server.
  QWidget* open() { return xvfbtest::showDeviceDialog(device); }

  // The view is looked up by its object name and used without a check, so the dialog has to own a
  // tyk::qt::log::View called "log".
  static QString logText(QWidget* dialog) {
    return dialog->findChild<tyk::qt::log::View*>("log")->document()->toPlainText();
  }

  /// Picks the entry below the shown one with the keyboard, as a person does in a choice.
  static void pickNext(QComboBox* choice) {
    // A fatal assertion in a helper leaves only the helper, so callers wrap this one in
    // ASSERT_NO_FATAL_FAILURE as well. A disabled choice would ignore the key, and the test would
    // then fail later with a less clear message.
    ASSERT_TRUE(choice && choice->isEnabled());
    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_Down);
    QApplication::processEvents();
  }

  // The picture is taken of the top-level window, even when `dialog` is a widget inside it. The
  // name becomes the file name, so two tests with the same name would overwrite each other's
  // picture.
  void saveAndCheck(QWidget* dialog, const QString& name) {
    xvfbtest::saveWindowPicture(dialog->window(), artefacts + "/" + name + ".png");
  }

  // Members are destroyed in reverse order, so declaring the project first lets the `device`
  // pointer go before the project does.
  canvo::project::Project project;
  canvo::project::DevicePtr device;
  const QString artefacts = QStringLiteral(CANVO_TEST_ARTEFACTS "/device_dialogs");
};

// `name` is used both as the suffix of the gtest name and as the picture's file name. It must be
// unique among the cases and hold only letters, digits and underscores, which is what gtest
// accepts.
struct GatewayCase {
  const char* name;
  const char* typeId;
  const char* button;
  const char* answer;
};

// The value-parameterised form of the fixture: the same test body runs once for each GatewayCase.
class GatewayDialogWindowTest : public DeviceDialogWindowTest,
                                public ::testing::WithParamInterface<GatewayCase> {};

// Follows one address from the keyboard to the undo stack, the configuration variable and the log,
// then sends a query to the stub at that address. Both gateway devices must name their address
// field "address" and their variable "ipAddress" for the shared body to fit.
TEST_P(GatewayDialogWindowTest, TheStubsAddressTypedAndTheQueryClickedFillTheLog) {
  GatewayStub stub;
  ASSERT_GT(stub.port(), 0);
  ASSERT_NO_FATAL_FAILURE(addDevice(GetParam().typeId));
  QWidget* const dialog = open();
  ASSERT_TRUE(dialog);
  ASSERT_NO_FATAL_FAILURE(xvfbtest::typeInto(dialog->findChild<QLineEdit*>("address"), stub.address(), true));
  // One step for the whole text means that single keystrokes aren't written to the project one by
  // one.
  EXPECT_EQ(project.undoStack()->count(), 1) << "the finished address is one step";
  EXPECT_EQ(device->readConfigVariable("ipAddress").toString(), stub.address().toStdString());
  EXPECT_TRUE(logText(dialog).contains("Using address: " + stub.address())) << logText(dialog).toStdString();

  ASSERT_NO_FATAL_FAILURE(xvfbtest::clickButton(dialog, GetParam().button));
  // The answer comes back over the network after the click has returned. qWaitFor keeps the event
  // loop running meanwhile, without which the reply would never be handled.
  ASSERT_TRUE(QTest::qWaitFor([&] { return logText(dialog).contains(GetParam().answer); }, WaitMs))
      << logText(dialog).toStdString();
  saveAndCheck(dialog, GetParam().name);
}

// `answer` is only the fixed beginning of the logged line, so the test doesn't depend on the data
// that the stub sends after it.
const GatewayCase gatewayCases[] = {
    {"Cobotta", "TYK GmbH Cobotta", "getProgramListButton", "Program list:"},
    {"Factory", "TYK GmbH Factory", "getRobotStateButton", "Robotstate data:"},
};

// The lambda replaces gtest's running index by the case name, so a run reads ".../Cobotta" and not
// ".../0".
INSTANTIATE_TEST_SUITE_P(Gateways, GatewayDialogWindowTest, ::testing::ValuesIn(gatewayCases),
                         [](const ::testing::TestParamInfo<GatewayCase>& info) { return info.param.name; });

// Takes the pages the help would open instead of the desktop's browser.
class PageCatcher : public QObject {
  Q_OBJECT
public:
  // Keeps every requested page in order, so that a test can tell one request from two.
  QList<QUrl> pages;
public slots:
  // setUrlHandler calls this by its name as a string, so it has to stay a slot taking a QUrl.
  // Renaming it breaks the help tests at run time, not at compile time.
  void open(const QUrl& url) { pages << url; }
};

// One device type with the help page that its dialog has to ask for; `name` is again the suffix of
// the test name.
struct HelpCase {
  const char* name;
  const char* typeId;
  const char* page; // below the help set's en/, with its anchor
};

// Adds a running help system to the base fixture and diverts file URLs to the catcher, so no
// browser starts during the test.
class DeviceHelpWindowTest : public DeviceDialogWindowTest, public ::testing::WithParamInterface<HelpCase> {
protected:
  // The help directory is stored before the help system is initialised, and the URL handler comes
  // last, once there is help to ask for.
  void SetUp() override {
    DeviceDialogWindowTest::SetUp();
    QSettings().setValue("helpdir", QStringLiteral(EDITOR_INSTALL_DIR "/help"));
    ASSERT_TRUE(canvo::HelpSystem::init(4));
    // From here on QDesktopServices hands each URL with the scheme "file" to the catcher's slot
    // instead of the desktop.
    QDesktopServices::setUrlHandler("file", &catcher, "open");
  }
  // Undoes SetUp in reverse order. The handler goes first because the catcher is a member of this
  // fixture and must not be called after it is gone; the setting is removed so that it doesn't
  // reach later tests.
  void TearDown() override {
    QDesktopServices::unsetUrlHandler("file");
    canvo::HelpSystem::done();
    QSettings().remove("helpdir");
    DeviceDialogWindowTest::TearDown();
  }
  PageCatcher catcher;
};

// Opens the context menu on the log's viewport, the widget inside the scroll area that receives
// the mouse, and compares the requested URL with the page and anchor of the case.
TEST_P(DeviceHelpWindowTest, TheLogsHelpEntryAsksTheDesktopForTheDevicesPage) {
  ASSERT_NO_FATAL_FAILURE(addDevice(GetParam().typeId));
  QWidget* const dialog = open();
  ASSERT_TRUE(dialog);
  tyk::qt::log::View* const log = dialog->findChild<tyk::qt::log::View*>("log");
  ASSERT_TRUE(log);
  const QString page = QString::fromUtf8(GetParam().page);
  // The page is split at the first '#', because fromLocalFile would take that character as part of
  // the file name. "devices/cobotta.html#cobotta" gives the file devices/cobotta.html and the
  // fragment "cobotta".
  QUrl expected =
      QUrl::fromLocalFile(QStringLiteral(EDITOR_INSTALL_DIR "/help/en/") + page.section('#', 0, 0));
  expected.setFragment(page.section('#', 1));
  // toLocalFile leaves the fragment out, so this looks for the file alone. It tells a help set
  // that wasn't built from a dialog that asks for the wrong page.
  ASSERT_TRUE(QFileInfo::exists(expected.toLocalFile())) << "the build writes the page";
  const QStringList menu =
      xvfbtest::rightClickMenu(log->viewport(), log->viewport()->rect().center(), "&Help");
  EXPECT_TRUE(menu.contains("&Help")) << menu.join('|').toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !catcher.pages.isEmpty(); }, WaitMs)) << "Help asks for a page";
  // Comparing whole lists demands exactly one request, and the anchor has to match along with the
  // file.
  EXPECT_EQ(QList<QUrl>{expected}, catcher.pages);
}

// Anchors are compared with their case, so "Factory" and "cobotta" must be spelt as the dialogs
// request them.
const HelpCase helpCases[] = {
    {"LocalCamera", "TYK GmbH Local Camera", "devices/local-camera.html#dialog"},
    {"Cobotta", "TYK GmbH Cobotta", "devices/cobotta.html#cobotta"},
    {"Factory", "TYK GmbH Factory", "devices/factory.html#Factory"},
};

INSTANTIATE_TEST_SUITE_P(Devices, DeviceHelpWindowTest, ::testing::ValuesIn(helpCases),
                         [](const ::testing::TestParamInfo<HelpCase>& info) { return info.param.name; });

// Works in two stages: the device dialog fetches the program list from the stub, then the block's
// dialog offers that list and writes the pick to the block's "name" connector.
TEST_F(DeviceDialogWindowTest, ProgramStartBlockOffersTheFetchedProgramsAndAPickIsWritten) {
  GatewayStub stub;
  ASSERT_NO_FATAL_FAILURE(addDevice("TYK GmbH Cobotta"));
  QWidget* const deviceDialog = open();
  ASSERT_TRUE(deviceDialog);
  ASSERT_NO_FATAL_FAILURE(
      xvfbtest::typeInto(deviceDialog->findChild<QLineEdit*>("address"), stub.address(), true));
  ASSERT_NO_FATAL_FAILURE(xvfbtest::clickButton(deviceDialog, "getProgramListButton"));
  // The list has to have arrived before the block's dialog asks for it, since the click on its
  // update button below is followed by checks without a wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return logText(deviceDialog).contains("Program list:"); }, WaitMs));
  deviceDialog->window()->hide();

  // The block on the device, its dialog on the editor's bridges (the block's item, the unit delegate).
  const auto subprogram = *project.morlinProject()->getSDFModelsBegin();
  const canvo::sdf::model::ModelPtr model = project.getModelController(subprogram);
  ASSERT_TRUE(model);
  const auto typeId =
      morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString("TYK GmbH Cobotta Start"));
  morlin::device::model::DeviceInstance* const instance = device->deviceInstance().get();
  // The variant is looked up for this device instance as well as for the block type, so the device
  // has to be in the project first.
  const auto variant = project.morlinProject()->actorVariantRegistry()->getAVD(
      subprogram, typeId, util::XmlString("Start"), instance);
  ASSERT_TRUE(variant);
  const canvo::sdf::model::ActorItemPtr block =
      model->addActorItem(typeId, QPointF(60, 60), QSize(-1, -1), instance, variant->id(), false);
  ASSERT_TRUE(block);
  // Placing the block must not count as a step, because the checks below expect 0 steps after the
  // update and 1 after the pick.
  project.undoStack()->clear();
  // The delegate is declared before the dialog built on it and is therefore destroyed after it.
  // The callback is set before the dialog is constructed, so the dialog meets a complete delegate.
  morlin::sdf::plugin::UnitDelegateImpl delegate(block->getActor());
  delegate.setGuiCallback(block.get());
  kavrik::units::cobotta::dialog::CobottaStart dialog(delegate);
  dialog.translate();
  dialog.resize(360, 160);
  xvfbtest::showWindow(&dialog, QPoint(20, 40));

  ASSERT_NO_FATAL_FAILURE(xvfbtest::clickButton(&dialog, "updateButton"));
  auto* const choice = dialog.findChild<QComboBox*>("programs");
  ASSERT_EQ(choice->count(), 3);
  // The list opens on its first entry, so one key press downwards in pickNext reaches index 1,
  // "place".
  EXPECT_EQ(choice->itemText(1), "place");
  EXPECT_EQ(project.undoStack()->count(), 0) << "filling the list writes nothing";
  ASSERT_NO_FATAL_FAILURE(pickNext(choice));
  EXPECT_EQ(project.undoStack()->count(), 1);
  // The pick is checked where the program would read it, and below in the label that shows it to
  // the user.
  EXPECT_EQ(block->getActor()->getInConnector("name")->read().toString(), "place");
  EXPECT_EQ(dialog.findChild<QLabel*>("name")->text(), "place");
  saveAndCheck(&dialog, "cobotta_start");
}

// Runs through the whole life of a camera connection: pick, connect, choose a format, disconnect.
// The cameras are installed before the device is added, so its dialog finds them when it opens.
TEST_F(DeviceDialogWindowTest, CameraPickedConnectedAndAFormatPicked) {
  devicedialogtest::installDeskAndDoorCameras();
  ASSERT_NO_FATAL_FAILURE(addDevice("TYK GmbH Local Camera"));
  QWidget* const dialog = open();
  ASSERT_TRUE(dialog);
  QComboBox* const cameras = dialog->findChild<QComboBox*>("deviceSelector");
  // Three entries are the two scripted cameras and one more above them. That one is shown at
  // first, so a single step down reaches "Desk".
  ASSERT_EQ(cameras->count(), 3);
  ASSERT_NO_FATAL_FAILURE(pickNext(cameras));
  EXPECT_EQ(cameras->currentText(), "Desk");
  ASSERT_NO_FATAL_FAILURE(xvfbtest::clickButton(dialog, "connectButton"));
  EXPECT_EQ(device->readConfigVariable("selectedCamera").toString(), "Desk");
  QComboBox* const formats = dialog->findChild<QComboBox*>("resolutionSelector");
  // The formats become available some time after the click, so the test waits for both the enabled
  // state and the two sizes; either alone could hold too early.
  ASSERT_TRUE(QTest::qWaitFor([&] { return formats->isEnabled() && formats->count() == 2; }, WaitMs));
  EXPECT_FALSE(cameras->isEnabled());
  EXPECT_EQ(dialog->findChild<QPushButton*>("connectButton")->text(), "Disconnect");
  // Picking the camera and connecting may have left steps of their own, so only the difference is
  // checked.
  const int before = project.undoStack()->count();
  ASSERT_NO_FATAL_FAILURE(pickNext(formats));
  EXPECT_EQ(project.undoStack()->count(), before + 1) << "the format is one step";
  saveAndCheck(dialog, "local_camera");
  // The same button now disconnects, and the camera choice becoming enabled again is the sign that
  // this is finished.
  ASSERT_NO_FATAL_FAILURE(xvfbtest::clickButton(dialog, "connectButton"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return cameras->isEnabled(); }, WaitMs)) << "disconnected";
  // The scripted cameras are held statically and outlive the test, so they are taken out for the
  // tests that follow.
  tyk::camera::ScriptedCamera::removeAll();
}

// Loads the block's dialog from the built plugin library and drives it through a harness, with no
// device or project behind it.
TEST_F(DeviceDialogWindowTest, CameraBlockShowsTheNewestFrameAndTakesAClick) {
  plugin::gui::Interface* const library =
      devicedialogtest::loadGuiLibrary(EDITOR_INSTALL_DIR "/bin/libblk_localcamera_gui.so");
  ASSERT_TRUE(library);
  blocktest::DialogHarness harness;
  // Declared after the harness, so the dialog is destroyed while the delegate it was given still
  // exists.
  std::unique_ptr<plugin::gui::UnitWidget> dialog(
      library->loadUnitWidget("TYK GmbH Local Camera", "dialog", harness.delegate(), false));
  ASSERT_TRUE(dialog);
  dialog->resize(660, 500);
  xvfbtest::showWindow(dialog.get(), QPoint(20, 40));
  // A frame of two gradients, stored as the camera delivers it (blue, green, red): blue grows to
  // the right, green downwards, red stays 20.
  tyk::core::image::Image frame(tyk::core::image::ImageInfo(640, 480, tyk::core::image::BGR));
  for (unsigned row = 0; row < 480; ++row) {
    // Rows are addressed by the image's step, since a row may take more bytes than its 640 x 3 of
    // pixel data.
    unsigned char* line = frame.data() + row * frame.step();
    for (unsigned x = 0; x < 640; ++x) {
      // The factors stretch each gradient over 0 to 255: column 0 gives 0, column 320 gives 81600
      // / 639 = 127 and column 639 gives 255. Row 240 likewise gives 61200 / 479 = 127.
      line[3 * x] = static_cast<unsigned char>(x * 255 / 639);
      line[3 * x + 1] = static_cast<unsigned char>(row * 255 / 479);
      line[3 * x + 2] = 20;
    }
  }
  harness.update(*dialog, {}, {{"image", Variant(frame)}}, {});
  QTest::mouseClick(dialog.get(), Qt::LeftButton, Qt::NoModifier, dialog->rect().center());
  // The middle of the window shows the middle of the frame in its colours (give or take the
  // scaling's rounding).
  const QImage shown = dialog->screen()->grabWindow(dialog->winId()).toImage();
  // Red is constant over the frame, so its tolerance is narrower than that of the two gradients.
  // If red and blue were exchanged on the way to the screen, red would come out near 127 instead
  // of 20 and the check would fail.
  const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
  EXPECT_NEAR(centre.red(), 20, 4) << centre.name().toStdString();
  EXPECT_NEAR(centre.green(), 128, 12) << centre.name().toStdString();
  EXPECT_NEAR(centre.blue(), 128, 12) << centre.name().toStdString();
  EXPECT_TRUE(harness.writtenInputs().empty()) << "the view writes nothing";
  saveAndCheck(dialog.get(), "local_camera_block");
}

// Starts a real server on a port typed into the dialog and stops it with the same button, whose
// text tells the state.
TEST_F(DeviceDialogWindowTest, OpcUaPortTypedStartedWithItsMessagesAndStopped) {
  ASSERT_NO_FATAL_FAILURE(addDevice("TYK GmbH OPC UA Server"));
  // The server is bound to loopback before the dialog opens; clearing the stack afterwards keeps
  // this setup out of the undo steps.
  device->deviceInstance()->writeConfigVariable("bindAddress", Variant(std::string("127.0.0.1")));
  project.undoStack()->clear();
  QWidget* const dialog = open();
  ASSERT_TRUE(dialog);
  // Listening on port 0 lets the system choose a free port. The probe goes out of scope before the
  // device is started, because it would otherwise still hold the port.
  int openPort = 0;
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    openPort = probe.serverPort();
  }
  QSpinBox* const port = dialog->findChild<QSpinBox*>("portSelector");
  // The keys go to the line edit inside the spin box, which is the widget that takes the text.
  ASSERT_NO_FATAL_FAILURE(xvfbtest::typeInto(port->findChild<QLineEdit*>(), QString::number(openPort), true));
  EXPECT_EQ(port->value(), openPort);
  EXPECT_EQ(device->readConfigVariable("portName").toInt(), openPort);
  ASSERT_NO_FATAL_FAILURE(xvfbtest::clickButton(dialog, "connectButton"));
  const QString listening = QStringLiteral("Listening on port %1").arg(openPort);
  ASSERT_TRUE(QTest::qWaitFor([&] { return logText(dialog).contains(listening); }, WaitMs))
      << logText(dialog).toStdString();
  // The log line and the button's text are waited for separately, so the test doesn't depend on
  // which of the two changes first.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return dialog->findChild<QPushButton*>("connectButton")->text() == "Stop"; }, WaitMs));
  // The port can't be edited while the server runs; the last check expects it to be editable again
  // after the stop.
  EXPECT_FALSE(port->isEnabled());
  saveAndCheck(dialog, "opcua_server");
  ASSERT_NO_FATAL_FAILURE(xvfbtest::clickButton(dialog, "connectButton"));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return dialog->findChild<QPushButton*>("connectButton")->text() == "Start"; }, WaitMs));
  EXPECT_TRUE(port->isEnabled());
}

// The device sees a joystick layer that looks only in a temporary folder, so joysticks attached to
// the machine play no part.
TEST_F(DeviceDialogWindowTest, JoystickPickedFromTheFolderShowsItsCounts) {
  // Created before the device, so the replaced layer is already in place when the dialog looks for
  // joysticks.
  devicedialogtest::JoystickFolder folder;
  ASSERT_TRUE(folder.ready());
  ASSERT_NO_FATAL_FAILURE(addDevice("TYK GmbH Joystick"));
  QWidget* const dialog = open();
  ASSERT_TRUE(dialog);
  QComboBox* const choice = dialog->findChild<QComboBox*>("deviceSelector");
  // Two entries are the FIFO "js0" and the one above it that is shown at first. The list may be
  // filled only after the dialog has opened, hence the wait.
  EXPECT_TRUE(QTest::qWaitFor([&] { return choice->count() == 2; }, 1500));
  ASSERT_NO_FATAL_FAILURE(pickNext(choice));
  EXPECT_EQ(project.undoStack()->count(), 1) << "the pick is one step";
  EXPECT_EQ(device->readConfigVariable("name").toString(), folder.joystick());
  EXPECT_EQ(dialog->findChild<QLabel*>("axesCaption")->text(), "Number of axes: ");
  saveAndCheck(dialog, "joystick");

  // The folder is removed at the end of this body, before TearDown runs. The dialog and the device
  // have to let go of the FIFO here, while it and the replaced layer still exist.
  dialog->window()->close();
  device->deviceInstance()->disconnect();
}

// Connects to the emulated box through a stored port that isn't among the dialog's fixed entries,
// then picks a fixed one after disconnecting.
TEST_F(DeviceDialogWindowTest, BoxAtTheStoredPseudoTerminalConnectedAndAPortPicked) {
  zumiotest::BoxEmulator box;
  ASSERT_NO_FATAL_FAILURE(addDevice("TYK GmbH Norvik Zumio"));
  // Stored before the dialog opens, as in a project that was saved with this port.
  device->deviceInstance()->writeConfigVariable("portName", Variant(box.path()));
  project.undoStack()->clear();
  QWidget* const dialog = open();
  ASSERT_TRUE(dialog);
  QComboBox* const ports = dialog->findChild<QComboBox*>("portSelector");
  EXPECT_EQ(ports->currentText().toStdString(), box.path()) << "kept as a fourth entry";
  EXPECT_EQ(project.undoStack()->count(), 0) << "opening writes nothing";
  ASSERT_NO_FATAL_FAILURE(xvfbtest::clickButton(dialog, "connectButton"));
  const QString connected = QString::fromStdString("Successfully connected to Zumio at " + box.path());
  ASSERT_TRUE(QTest::qWaitFor([&] { return logText(dialog).contains(connected); }, WaitMs))
      << logText(dialog).toStdString();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return dialog->findChild<QPushButton*>("connectButton")->text() == "Disconnect"; }, WaitMs));
  // The port is locked while connected, so the pick at the end has to wait for the disconnect.
  EXPECT_FALSE(ports->isEnabled());
  saveAndCheck(dialog, "zumio");
  ASSERT_NO_FATAL_FAILURE(xvfbtest::clickButton(dialog, "connectButton"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ports->isEnabled(); }, WaitMs));
  // Up from the pseudo-terminal: the last of the three fixed entries.
  ports->setFocus();
  QTest::keyClick(ports, Qt::Key_Up);
  EXPECT_EQ(device->readConfigVariable("portName").toString(), "/dev/ttyUSB1");
  // The count was 0 after opening, so connecting and disconnecting have added no step and the pick
  // exactly one.
  EXPECT_EQ(project.undoStack()->count(), 1);
}

} // namespace
} // namespace devicewindowtest

#include "DeviceDialogWindowTest.moc"
