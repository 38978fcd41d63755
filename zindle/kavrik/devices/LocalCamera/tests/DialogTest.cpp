// The local camera's dialog on a fake editor, offscreen: the camera list and its stored entry, the
// connect button's writes, the connected controls with the format list, the device's log lines,
// a lost camera, failing requests, no run-time side at all, and the real device on two scripted
// cameras.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include "CameraRole.h"
#include "DialogTestHost.h"
#include "Dialog.h"
#include "tyk/camera/ScriptedCamera.h"
#include "tyk/camera/ScriptedV4l2.h"
#include "tyk/camera/V4l2Io.h"
#include "tyk/core/Exception.h"
#include "tyk/core/Message.h"
#include "tyk/core/StringList.h"
#include "tyk/core/image/Image.h"
#include "tyk/qt/log/Log.h"

namespace devicedialogtest {
namespace {

using localcameradialog::Dialog;
using tyk::core::StringList;

// Builds the library's string list from a braced list of texts, in the same order.
StringList list(const std::vector<std::string>& texts) {
  StringList result;
  for (const std::string& text : texts) {
    result.append(text);
  }
  return result;
}

// Reads all captions of a box in order, so that a test can compare the whole list, entry 0
// included, at once.
std::vector<std::string> entries(const QComboBox* box) {
  std::vector<std::string> texts;
  for (int i = 0; i < box->count(); ++i) {
    texts.push_back(box->itemText(i).toStdString());
  }
  return texts;
}

/// The device's answers, as a test scripts them.
struct FakeCamera {
  // Two cameras, so that with "(none)" in front "Front" stands at index 1 and "Back" at index 2.
  StringList cameras = list({"Front", "Back"});
  StringList formats = list({"640x480 YUYV 30 fps", "320x240 YUYV 30 fps"});
  // Tests set this by hand: a connect click is counted by the host but does not start this fake
  // camera.
  bool started = false;
  // Makes the ApplyFormat request throw, which exercises the dialog's own handling of a failed
  // request.
  bool applyThrows = false;
};

// Runs the dialog against a scripted device: each request is answered from the camera member,
// which a test may change at any time, and the host records requests, writes and connection calls.
// Because the dialog asks for the state anew, a test first changes the camera member and then
// sends the notice or click that makes the dialog look.
class CameraDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The script holds a pointer to the fixture, so changes to the camera member after this point
    // show in the next answer.
    host.gui.script = [this](const Variant& command, const Variant&) -> Variant {
      switch (command.get<SimulationDirectExecRole>()) {
      case localcameradevice::role::CameraNames:
        return Variant(camera.cameras);
      case localcameradevice::role::Formats:
        // Formats are offered while the camera is started, as a camera that is not open has none
        // to list.
        return Variant(camera.started ? camera.formats : StringList());
      case localcameradevice::role::Started:
        return Variant(camera.started);
      case localcameradevice::role::ApplyFormat:
        if (camera.applyThrows) {
          throw tyk::core::Exception("Available formats are not supported.");
        }
        return Variant();
      default:
        return Variant();
      }
    };
    // Index 0 is a valid format, so tests that care about another stored index set it before they
    // build the dialog or refresh.
    host.setConfig("selectedResolution", Variant(0));
  }

  // Translates once, because the constructor leaves the buttons without captions, and then drops
  // what the host has recorded. Requests and writes seen later thus come from the test's own
  // steps, not from building the dialog.
  std::unique_ptr<Dialog> make() {
    auto dialog = std::make_unique<Dialog>(host.delegate);
    dialog->translate();
    host.forget();
    return dialog;
  }
  // The boxes and buttons are private to the dialog and are found by the object names its
  // constructor sets; a renamed object makes these return null.
  static QComboBox* cameras(Dialog& d) { return d.findChild<QComboBox*>("deviceSelector"); }
  static QComboBox* formats(Dialog& d) { return d.findChild<QComboBox*>("resolutionSelector"); }
  static QPushButton* connectButton(Dialog& d) { return d.findChild<QPushButton*>("connectButton"); }
  static QPushButton* scanButton(Dialog& d) { return d.findChild<QPushButton*>("scanButton"); }
  std::size_t formatRequests() const {
    std::size_t n = 0;
    for (const std::string& role : host.requests()) {
      // The host records a role as its number in text, and "1" is the request for the formats.
      n += role == "1";
    }
    return n;
  }

  FakeCamera camera;
  DialogHost host;
};

// One stored camera name and the entry it should select in the list "(none)", "Front", "Back".
struct StoredCase {
  const char* name;
  const char* stored;
  // Index in the box, not among the cameras: 0 stands for no camera and 2 for "Back".
  int selected;
};

// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const StoredCase& entry, std::ostream* out) { *out << entry.name; }

class CameraDialogStoredTest : public CameraDialogTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(CameraDialogStoredTest, ListsNoneThenTheCamerasAndSelectsTheStoredOneByExactText) {
  host.setConfig("selectedCamera", Variant(std::string(GetParam().stored)));
  auto dialog = make();
  EXPECT_EQ(entries(cameras(*dialog)), (std::vector<std::string>{"(none)", "Front", "Back"}));
  EXPECT_EQ(cameras(*dialog)->currentIndex(), GetParam().selected);
  // The button must follow the selection even where the index stays at 0 and the box sends no
  // signal.
  EXPECT_EQ(connectButton(*dialog)->isEnabled(), GetParam().selected > 0);
  EXPECT_EQ(scanButton(*dialog)->text(), "Scan");
  EXPECT_EQ(connectButton(*dialog)->text(), "Connect");
  EXPECT_FALSE(formats(*dialog)->isEnabled());
  EXPECT_EQ(formats(*dialog)->count(), 0);
  EXPECT_TRUE(host.writes().empty());
  // The dialog's constructor registers the log with this depth.
  EXPECT_EQ(host.delegate.stateVariableDepths().at("log"), 5u);
}

// "back" differs in case and "Side" is not listed, so findText gives -1 and entry 0 is taken.
// "(none)" does match, but at index 0, which is no camera either, so the connect button stays
// disabled.
INSTANTIATE_TEST_SUITE_P(Stored, CameraDialogStoredTest,
                         ::testing::Values(StoredCase{"Present", "Back", 2},
                                           StoredCase{"OtherCase", "back", 0},
                                           StoredCase{"Absent", "Side", 0}, StoredCase{"Empty", "", 0},
                                           StoredCase{"NoneCaption", "(none)", 0}),
                         [](const ::testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

TEST_F(CameraDialogTest, ConnectWritesTheCameraAndItsPositionThenConnectsOrDisconnectsByTheDevicesAnswer) {
  auto dialog = make();
  // The simulated keys and clicks below are sent to the shown widgets.
  dialog->show();
  // Each Down key moves one entry on: from "(none)" at 0 to "Front" at 1, then to "Back" at 2.
  QTest::keyClick(cameras(*dialog), Qt::Key_Down);
  QTest::keyClick(cameras(*dialog), Qt::Key_Down);
  ASSERT_EQ(cameras(*dialog)->currentIndex(), 2);
  EXPECT_TRUE(connectButton(*dialog)->isEnabled());
  EXPECT_TRUE(host.writes().empty()) << "picking a camera writes nothing yet";
  QTest::mouseClick(connectButton(*dialog), Qt::LeftButton);
  // "Back" stands at index 2 of the box and is written as position 1, since "(none)" is not
  // counted. The order matters too: both values are stored before the device is asked to connect.
  EXPECT_EQ(host.writes(), (std::vector<std::string>{"writeConfigVariable(selectedCamera,Back)",
                                                     "writeStateVariable(cameraIndex,1)"}));
  EXPECT_EQ(host.sim.connects, 1);
  EXPECT_EQ(host.sim.disconnects, 0);

  // Set before the notice, because the dialog asks the device whether it runs instead of trusting
  // the notice.
  camera.started = true;
  host.delegate.connected();
  host.forget();
  // The same button now takes the other branch: the device answers that it is started, so the
  // connect count stays at 1 and the disconnect count rises.
  QTest::mouseClick(connectButton(*dialog), Qt::LeftButton);
  EXPECT_EQ(host.sim.connects, 1);
  EXPECT_EQ(host.sim.disconnects, 1);

  EXPECT_FALSE(cameras(*dialog)->isEnabled());
  // A disabled box takes no key input, so the index has to stay at 2.
  QTest::keyClick(cameras(*dialog), Qt::Key_Up);
  EXPECT_EQ(cameras(*dialog)->currentIndex(), 2) << "the camera choice is locked while connected";
}

TEST_F(CameraDialogTest, ConnectedShowsTheFormatsAndAPickedFormatIsWrittenThenApplied) {
  host.setConfig("selectedCamera", Variant(std::string("Front")));
  // Index 1 is within the two formats, so the first filling of the box is enough to select it.
  host.setConfig("selectedResolution", Variant(1));
  auto dialog = make();
  camera.started = true;
  host.delegate.connected();
  EXPECT_FALSE(cameras(*dialog)->isEnabled());
  EXPECT_FALSE(scanButton(*dialog)->isEnabled());
  EXPECT_EQ(connectButton(*dialog)->text(), "Disconnect");
  EXPECT_TRUE(formats(*dialog)->isEnabled());
  EXPECT_EQ(entries(formats(*dialog)),
            (std::vector<std::string>{"640x480 YUYV 30 fps", "320x240 YUYV 30 fps"}));
  EXPECT_EQ(formats(*dialog)->currentIndex(), 1);
  // Filling the box and selecting entry 1 both happen with signals blocked; a missing blocker
  // would show here as a write.
  EXPECT_TRUE(host.writes().empty()) << "showing the stored format writes nothing";

  host.forget();
  dialog->show();
  // Moves from index 1 to 0 as a user would, with signals on, so the change handler runs.
  QTest::keyClick(formats(*dialog), Qt::Key_Up);
  EXPECT_EQ(host.writes(), (std::vector<std::string>{"writeConfigVariable(selectedResolution,0)"}));
  // "3" is the ApplyFormat request; it must come last because the device reads the index that was
  // just written.
  EXPECT_EQ(host.requests().back(), "3") << "the format is applied after it is written";
  EXPECT_TRUE(screenshot(*dialog, DIALOG_ARTEFACTS, "camera_connected"));

  camera.started = false;
  host.delegate.disconnected();
  EXPECT_TRUE(cameras(*dialog)->isEnabled());
  EXPECT_EQ(connectButton(*dialog)->text(), "Connect");
  EXPECT_FALSE(formats(*dialog)->isEnabled());
  // Clearing on disconnect is blocked as well, or the stored format would be replaced by -1.
  EXPECT_EQ(formats(*dialog)->count(), 0);
}

TEST_F(CameraDialogTest, AStoredFormatBeyondTheListSelectsNothingAfterOneMoreLook) {
  // With two formats the valid indexes are 0 and 1, so 3 stays out of range however often the list
  // is read.
  host.setConfig("selectedResolution", Variant(3));
  auto dialog = make();
  camera.started = true;
  host.forget();
  host.delegate.connected();
  EXPECT_EQ(formats(*dialog)->count(), 2);
  EXPECT_EQ(formats(*dialog)->currentIndex(), -1);
  // One request fills the box, and a second follows because 3 is not below the count of 2; there
  // is no third.
  EXPECT_EQ(formatRequests(), 2u);
  EXPECT_TRUE(host.writes().empty());

  host.forget();
  // Values run from oldest to newest, so 1 is the one to show. It is below the count of 2 and is
  // selected from the list already there.
  host.refreshConfig({{"selectedResolution", {Variant(0), Variant(1)}}});
  EXPECT_EQ(formats(*dialog)->currentIndex(), 1) << "a refresh shows the newest stored format";
  EXPECT_TRUE(host.writes().empty());
  // 5 is out of range even after the list is fetched again, so the selection is removed while the
  // stored value stays untouched.
  host.refreshConfig({{"selectedResolution", {Variant(5)}}});
  EXPECT_EQ(formats(*dialog)->currentIndex(), -1);
  EXPECT_TRUE(host.writes().empty());
}

TEST_F(CameraDialogTest, TheDevicesLogLinesAppearAtOnceOldestFirstEachFollowedByAnEmptyLine) {
  auto dialog = make();
  // The history holds the empty write after each line, as the device makes it. The line with tags
  // checks that log text is shown as it is and not read as markup.
  host.refreshState({{"log",
                      {Variant(std::string("Successfully connected to \"Front\"")), Variant(std::string()),
                       Variant(std::string("<b>bold</b>")), Variant(std::string())}}});
  EXPECT_EQ(logLines(dialog->logDocument()),
            (std::vector<std::string>{"Successfully connected to \"Front\"", "", "<b>bold</b>", ""}));
}

/// The catalogues of the device's lines and of the camera library's reasons, installed while it
/// lives.
struct GermanCatalogues : InstalledCatalogues {
  GermanCatalogues()
      : InstalledCatalogues({QStringLiteral(LOCALCAMERA_TRANSLATIONS_DIR "/dev_localcamera_sim_de.qm"),
                             QStringLiteral(LOCALCAMERA_TRANSLATIONS_DIR "/tyk_camera_de.qm")}) {}
};

/// What the device posted, handed to the dialog as the editor hands it on.
void forwardMessages(DialogHost& host, Dialog& dialog) {
  // Call it before the history is refreshed: the dialog keeps a posted line until its English text
  // arrives and then shows the translated one in its place.
  for (const auto& message : host.sim.takeMessages()) {
    dialog.on_messageReceived(static_cast<plugin::plugin::DataRole>(message.first), message.second);
  }
}

/// The device's lines as it makes them (Camera.cpp), the camera library's reasons inside them, and
/// the English and German each reads in the dialog: the camera's name and a system's own error text
/// (strerror) as they are.
struct LineCase {
  // The message as the device would post it, with its arguments still separate from the text, so
  // that it can be read in either language.
  tyk::core::Message made;
  // What the device writes to "log"; the dialog matches the posted message by this text.
  const char* english;
  // The full line expected with the German catalogues installed, including reasons nested inside
  // it.
  const char* german;
};

std::vector<LineCase> lineCases() {
  using tyk::core::Message;
  // Uses the same context as the messages in the device's code; the text must agree with the
  // device's as well, or the case would check a line the device does not write.
  const auto device = [](const char* text) { return TYK_MESSAGE("localcameradevice::Camera", text); };
  // Passes the reason on as a message, not as text, so that both the outer line and the reason
  // inside it can be translated.
  const auto selecting = [&device](const Message& reason) {
    return device("Error selecting camera: %1").arg(reason);
  };
  return {
      {device("Successfully connected to \"%1\"").arg("Front"), "Successfully connected to \"Front\"",
       "Mit „Front“ verbunden"},
      {selecting(Message::verbatim("busy")), "Error selecting camera: busy",
       "Fehler bei der Wahl der Kamera: busy"},
      {device("Disconnected from camera."), "Disconnected from camera.", "Von der Kamera getrennt."},
      {selecting(TYK_MESSAGE("tyk::camera::Camera", "There is no camera %1.").arg(-1)),
       "Error selecting camera: There is no camera -1.",
       "Fehler bei der Wahl der Kamera: Die Kamera -1 gibt es nicht."},
      {selecting(TYK_MESSAGE("tyk::camera::V4l2Camera", "Unable to open the camera %1: %2.")
                     .arg("/dev/video0")
                     .arg("Permission denied")),
       "Error selecting camera: Unable to open the camera /dev/video0: Permission denied.",
       "Fehler bei der Wahl der Kamera: Die Kamera /dev/video0 lässt sich nicht öffnen: Permission denied."},
      {selecting(TYK_MESSAGE("tyk::camera::V4l2Camera", "Unable to start capturing: no buffers: %1.")
                     .arg("Device or resource busy")),
       "Error selecting camera: Unable to start capturing: no buffers: Device or resource busy.",
       "Fehler bei der Wahl der Kamera: Die Aufnahme lässt sich nicht starten, es gibt keine Puffer: Device "
       "or "
       "resource busy."},
      {device("Error getting image"), "Error getting image", "Fehler beim Lesen des Bildes"},
      {TYK_MESSAGE("tyk::camera::FrameConverter", "The pixel format %1 is not supported.").arg("H264"),
       "The pixel format H264 is not supported.", "Das Pixelformat H264 wird nicht unterstützt."},
      {device("Available formats are not supported."), "Available formats are not supported.",
       "Die angebotenen Formate werden nicht unterstützt."},
      {TYK_MESSAGE("tyk::camera::Camera", "Camera failure: %1").arg("cv error"), "Camera failure: cv error",
       "Kamerafehler: cv error"},
      {TYK_MESSAGE("tyk::camera::FrameConverter", "Frame size %1x%2 is not supported.").arg(0).arg(480),
       "Frame size 0x480 is not supported.", "Die Bildgröße 0x480 wird nicht unterstützt."},
      {TYK_MESSAGE("tyk::camera::CameraDevice", "The camera offers no format %1.").arg(7),
       "The camera offers no format 7.", "Die Kamera bietet kein Format 7 an."},
  };
}

/// The device's log lines, each posted whole and then brought by the history as English, with an
/// empty line after each and a line no device posted at the end; English or German chosen.
std::vector<std::string> shownLines(DialogHost& host, bool german) {
  // Serves as the host's translator for the dialog's own captions, while the catalogues cover the
  // device's and the library's messages.
  DescriptionGerman description(LOCALCAMERA_DESCRIPTION);
  std::unique_ptr<GermanCatalogues> catalogues;
  // The translator and the catalogues are in place before the dialog is built, and the catalogues
  // are destroyed after it, being declared earlier.
  if (german) {
    host.gui.translator = &description;
    catalogues = std::make_unique<GermanCatalogues>();
    EXPECT_TRUE(catalogues->loaded);
  }
  Dialog dialog(host.delegate);
  dialog.translate();
  std::vector<Variant> history;
  // All messages are posted before the history arrives in one refresh, so each line has to find
  // its own message among the many that are waiting.
  for (const LineCase& line : lineCases()) {
    dialog.on_messageReceived(plugin::plugin::LOG_MESSAGE, Variant(line.made));
    history.emplace_back(line.made.english());
    history.emplace_back(std::string());
  }
  // No message was posted for this text, so it must appear in English even with German chosen.
  history.emplace_back(std::string("Something new"));
  host.refreshState({{"log", history}});
  const std::vector<std::string> lines = logLines(dialog.logDocument());
  // The translator is a local object, so the host must not keep its address after the return.
  host.gui.translator = nullptr;
  return lines;
}

TEST_F(CameraDialogTest, TheDevicesLogLinesReadInEnglishAsTheDeviceWroteThem) {
  std::vector<std::string> expected;
  for (const LineCase& line : lineCases()) {
    // Each case adds its line and the empty one that follows it in the history.
    expected.insert(expected.end(), {line.english, ""});
  }
  expected.push_back("Something new");
  EXPECT_EQ(shownLines(host, false), expected);
}

// With German chosen the device's lines and the camera library's reasons inside them read in
// German, word for word; a line no device posted stays as it is.
TEST_F(CameraDialogTest, TheDevicesLogLinesReadInGermanWithGermanChosen) {
  std::vector<std::string> expected;
  for (const LineCase& line : lineCases()) {
    // The empty lines stay in place; the posted message replaces the English text and adds no line
    // of its own.
    expected.insert(expected.end(), {line.german, ""});
  }
  expected.push_back("Something new");
  EXPECT_EQ(shownLines(host, true), expected);
}

TEST_F(CameraDialogTest, ALostCameraRescansAndShowsTheDisconnectedControls) {
  host.setConfig("selectedCamera", Variant(std::string("Back")));
  auto dialog = make();
  camera.started = true;
  host.delegate.connected();
  // From here the test imitates what the device does when it gives up a camera: it is no longer
  // started, its stored name is emptied and the newest camera index is -1. The list is shortened
  // too, so that a rescan can be told from a mere refresh of the controls.
  camera.started = false;
  camera.cameras = list({"Front"});
  host.setConfig("selectedCamera", Variant(std::string()));
  // The older 1 must not hide the newest -1.
  host.refreshState({{"cameraIndex", {Variant(1), Variant(-1)}}});
  EXPECT_EQ(entries(cameras(*dialog)), (std::vector<std::string>{"(none)", "Front"}));
  EXPECT_EQ(cameras(*dialog)->currentIndex(), 0);
  EXPECT_TRUE(cameras(*dialog)->isEnabled());
  // The controls are unlocked, but with the stored name empty no camera is selected, so there is
  // nothing to connect to.
  EXPECT_FALSE(connectButton(*dialog)->isEnabled());
  EXPECT_EQ(connectButton(*dialog)->text(), "Connect");
  EXPECT_EQ(formats(*dialog)->count(), 0);
  EXPECT_TRUE(host.writes().empty());

  host.forget();
  // Here -1 is the older value and 0 the newest, so the dialog must send no request at all.
  host.refreshState({{"cameraIndex", {Variant(-1), Variant(0)}}});
  EXPECT_TRUE(host.requests().empty()) << "only a newest -1 rescans";
}

TEST_F(CameraDialogTest, ScanRebuildsTheList) {
  auto dialog = make();
  camera.cameras = list({"Front", "Back", "USB"});
  // The rescan selects by the stored name, not by the former index, so the new camera's name is
  // stored first.
  host.setConfig("selectedCamera", Variant(std::string("USB")));
  QTest::mouseClick(scanButton(*dialog), Qt::LeftButton);
  EXPECT_EQ(entries(cameras(*dialog)), (std::vector<std::string>{"(none)", "Front", "Back", "USB"}));
  // Three cameras follow "(none)", which puts "USB" at index 3.
  EXPECT_EQ(cameras(*dialog)->currentIndex(), 3);
  EXPECT_TRUE(connectButton(*dialog)->isEnabled());
}

TEST_F(CameraDialogTest, ARequestThatThrowsIsLoggedAndTheDialogKeepsItsState) {
  host.setConfig("selectedResolution", Variant(1));
  auto dialog = make();
  camera.started = true;
  host.delegate.connected();
  // Set after connecting, so that the controls are filled normally and the failure comes from
  // picking a format.
  camera.applyThrows = true;
  dialog->show();
  // The exception must end inside the dialog's request, since this key press runs through a Qt
  // event handler.
  EXPECT_NO_THROW(QTest::keyClick(formats(*dialog), Qt::Key_Up));
  // The box keeps the user's pick of entry 0; a failed request does not turn it back to 1.
  EXPECT_EQ(formats(*dialog)->currentIndex(), 0);
  EXPECT_EQ(logLines(dialog->logDocument()),
            (std::vector<std::string>{"Available formats are not supported."}));
  EXPECT_EQ(connectButton(*dialog)->text(), "Disconnect");
}

TEST_F(CameraDialogTest, WithoutARunTimeSideOnlyNoneIsListedAndNothingIsConnected) {
  // With no script there is nobody to answer; the dialog has to read this as an empty camera list
  // and a camera that is not started.
  host.gui.script = nullptr;
  host.setConfig("selectedCamera", Variant(std::string("Front")));
  auto dialog = make();
  EXPECT_EQ(entries(cameras(*dialog)), (std::vector<std::string>{"(none)"}));
  EXPECT_FALSE(connectButton(*dialog)->isEnabled());
  EXPECT_EQ(connectButton(*dialog)->text(), "Connect");
  EXPECT_EQ(formats(*dialog)->count(), 0);
  QTest::mouseClick(scanButton(*dialog), Qt::LeftButton);
  // Another scan must rebuild the list without adding a second "(none)".
  EXPECT_EQ(cameras(*dialog)->count(), 1);
  // Takes the path for a lost camera as well, which must cope with empty answers and write
  // nothing.
  host.refreshState({{"cameraIndex", {Variant(-1)}}});
  EXPECT_TRUE(host.writes().empty());
  EXPECT_EQ(host.sim.connects, 0);
  for (const std::string& role : host.requests()) {
    // Catches a role sent as another type, such as a plain int, which the device would take for a
    // request for camera names.
    EXPECT_NE(role, "other") << "every request carries the camera's request code";
  }
}

// ---------------------------------------------------------------------------------------------
// The real device on two scripted cameras with two formats each.

tyk::camera::Format format(unsigned int width, unsigned int height) {
  tyk::camera::Format f;
  f.width = width;
  f.height = height;
  f.pixelFormat = "BGR3";
  f.fps = 30;
  return f;
}

// Joins the dialog to the loaded device plugin, so that clicks, requests and log lines pass
// through the real code on both sides. The cameras and the V4L2 layer beneath are scripted and
// belong to the whole process, so each test sets them up from nothing and puts them back
// afterwards.
class CameraDialogDeviceTest : public ::testing::Test {
protected:
  void SetUp() override {
    tyk::camera::ScriptedCamera::removeAll();
    // A scripted node directory without nodes takes the place of the machine's own, so that its
    // cameras do not turn up in the list.
    _before = tyk::camera::V4l2Io::install(std::make_shared<tyk::camera::ScriptedV4l2>("/dev"));
    for (const char* name : {"Desk", "Door"}) {
      auto scripted = std::make_shared<tyk::camera::ScriptedCamera>(
          name, std::vector<tyk::camera::Format>{format(640, 480), format(320, 240)});
      // Gives every read a picture, so the count of empty frames stays at 0 until a test takes the
      // frame away.
      scripted->setSteadyFrame(
          tyk::core::image::Image(tyk::core::image::ImageInfo(8, 6, tyk::core::image::BGR)));
      tyk::camera::ScriptedCamera::add(scripted);
    }
    // Selects the second format, 320x240; a dialog that ignored the stored index would show 0
    // instead.
    host.setConfig("selectedResolution", Variant(1));
    device = std::make_unique<AttachedDevice>(host, "dev_localcamera_sim", "TYK GmbH Local Camera");
    ASSERT_TRUE(device->get());
  }
  void TearDown() override {
    // The device goes first, while the scripted cameras and the V4L2 layer it may still use are in
    // place.
    device.reset();
    tyk::camera::ScriptedCamera::removeAll();
    tyk::camera::V4l2Io::install(_before);
  }

  DialogHost host;
  std::unique_ptr<AttachedDevice> device;

private:
  // The V4L2 layer found at set-up, put back when the test ends.
  std::shared_ptr<tyk::camera::V4l2Io> _before;
};

TEST_F(CameraDialogDeviceTest, ConnectsAPickedCameraShowsItsFormatsAndRescansWhenTheCameraIsGone) {
  Dialog dialog(host.delegate);
  dialog.translate();
  dialog.resize(640, 360);
  dialog.show();
  QComboBox* const list = dialog.findChild<QComboBox*>("deviceSelector");
  ASSERT_EQ(entries(list), (std::vector<std::string>{"(none)", "Desk", "Door"}));
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Down);
  // Runs the whole way: the dialog stores the choice, the device opens the camera and reports it,
  // and the dialog updates its controls before the checks below.
  QTest::mouseClick(dialog.findChild<QPushButton*>("connectButton"), Qt::LeftButton);
  EXPECT_EQ(host.config("selectedCamera").toString(), "Door");
  EXPECT_EQ(host.state("cameraIndex").toInt(), 1);
  EXPECT_EQ(dialog.findChild<QPushButton*>("connectButton")->text(), "Disconnect");
  QComboBox* const formats = dialog.findChild<QComboBox*>("resolutionSelector");
  ASSERT_EQ(formats->count(), 2);
  // Both sides agree on 1: the device applied the stored index and wrote back the one in use, and
  // the dialog selected it in its list.
  EXPECT_EQ(formats->currentIndex(), 1);
  // Brings the device's log writes to the dialog as history, which is where its log lines come
  // from.
  host.refreshFromDevice();
  const std::vector<std::string> lines = logLines(dialog.logDocument());
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Successfully connected to \"Door\"");
  EXPECT_EQ(lines[1], "");
  EXPECT_TRUE(screenshot(dialog, DIALOG_ARTEFACTS, "camera_device"));

  // The camera gives no more frames: the device gives it up and the dialog scans again.
  tyk::camera::ScriptedCamera::registered().back()->setSteadyFrame(tyk::core::image::Image());
  // Takes the camera off the list for the coming scan; the empty frames set above are what makes
  // the open device give up.
  tyk::camera::ScriptedCamera::remove("Door");
  // The device closes at the 51st empty read. The bound allows 61 reads, so a device that does not
  // give up fails the check below instead of hanging the test.
  for (int i = 0; i <= 60 && host.state("cameraIndex").toInt() != -1; ++i) {
    (*device)->read();
  }
  ASSERT_EQ(host.state("cameraIndex").toInt(), -1);
  QCoreApplication::processEvents();
  host.refreshFromDevice();
  // The device has emptied the stored name and "Door" is no longer found, so the new scan leaves
  // "Desk" alone behind "(none)".
  EXPECT_EQ(entries(list), (std::vector<std::string>{"(none)", "Desk"}));
  EXPECT_TRUE(list->isEnabled());
  EXPECT_EQ(dialog.findChild<QPushButton*>("connectButton")->text(), "Connect");
  EXPECT_EQ(formats->count(), 0);
}

// The real device with German chosen: the user connects a camera and reads it connected, then
// picks a camera that has gone meanwhile and reads why it cannot be connected.
TEST_F(CameraDialogDeviceTest, WithGermanChosenAConnectAndAGoneCameraReadInGerman) {
  DescriptionGerman german(LOCALCAMERA_DESCRIPTION);
  host.gui.translator = &german;
  GermanCatalogues catalogues;
  // Stops here if the catalogues are not loaded, since each German comparison below would then
  // fail for that reason.
  ASSERT_TRUE(catalogues.loaded);
  {
    // Lives in a block of its own, so that it is gone before the translator is taken from the
    // host.
    Dialog dialog(host.delegate);
    dialog.translate();
    dialog.resize(640, 360);
    dialog.show();
    QComboBox* const list = dialog.findChild<QComboBox*>("deviceSelector");
    QPushButton* const button = dialog.findChild<QPushButton*>("connectButton");
    // The caption of entry 0 is translated, while the camera names stay as they are.
    ASSERT_EQ(entries(list), (std::vector<std::string>{"(keine)", "Desk", "Door"}));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->text(), "Trennen");
    // The posted messages go first and the history second, so that the German line is waiting when
    // its English text arrives.
    forwardMessages(host, dialog);
    host.refreshFromDevice();
    EXPECT_EQ(logLines(dialog.logDocument()), (std::vector<std::string>{"Mit „Desk“ verbunden", ""}));
    // The camera is running, so this click disconnects and unlocks the list for the next choice.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->text(), "Verbinden");

    tyk::camera::ScriptedCamera::remove("Door");
    // No scan has run since "Door" was removed, so the list still offers it and one Down key moves
    // there from "Desk".
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentText(), "Door");
    // The device finds no "Door" among its cameras, gets index -1 and fails to open; it pauses
    // before it closes and reports the failure.
    QTest::mouseClick(button, Qt::LeftButton);
    forwardMessages(host, dialog);
    host.refreshFromDevice();
    // Two separate closes show up here: the first ends the connection to "Desk", the second
    // follows the failed open. Both are posted whole and so read in German, and the reason with -1
    // is translated inside its line.
    EXPECT_EQ(logLines(dialog.logDocument()),
              (std::vector<std::string>{"Mit „Desk“ verbunden", "", "Von der Kamera getrennt.", "",
                                        "Fehler bei der Wahl der Kamera: Die Kamera -1 gibt es nicht.", "",
                                        "Von der Kamera getrennt.", ""}))
        << logText(dialog.logDocument());
    EXPECT_EQ(button->text(), "Verbinden");
    EXPECT_TRUE(screenshot(dialog, DIALOG_ARTEFACTS, "camera_device_german"));
  }
  // The translator is local to this test, while the host belongs to the fixture and outlives it.
  host.gui.translator = nullptr;
}

} // namespace
} // namespace devicedialogtest
