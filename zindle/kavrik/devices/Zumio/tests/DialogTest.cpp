// The serial I/O box dialog on a fake editor, offscreen: its three ports and a stored port kept
// as a fourth, a changed port written, the button and the choice following "isConnected", the
// box's messages logged oldest first, no run-time side, and the real device against the emulated
// box on a pseudo-terminal.
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include "BoxEmulator.h"
#include "DialogTestHost.h"
#include "Dialog.h"
#include "tyk/core/Message.h"
#include "tyk/qt/log/Log.h"

namespace devicedialogtest {
namespace {

using zumiodialog::Dialog;

std::vector<std::string> entries(const QComboBox* box) {
  std::vector<std::string> texts;
  for (int i = 0; i < box->count(); ++i) {
    texts.push_back(box->itemText(i).toStdString());
  }
  return texts;
}

// Both widgets are found by the object names set in the Dialog constructor. With another name
// findChild gives null, which the tests would dereference.
QComboBox* ports(Dialog& d) { return d.findChild<QComboBox*>("portSelector"); }
QPushButton* connectButton(Dialog& d) { return d.findChild<QPushButton*>("connectButton"); }

// One stored port, with the list and the selection the dialog must open with.
struct PortCase {
  const char* name;
  const char* stored;
  std::vector<std::string> entries;
  int selected;
};

// Lets googletest print a case by its name instead of its raw bytes.
void PrintTo(const PortCase& entry, std::ostream* out) { *out << entry.name; }

class ZumioDialogPortTest : public ::testing::TestWithParam<PortCase> {};

TEST_P(ZumioDialogPortTest, OpensWithTheStoredPortSelectedAndWritesNothing) {
  DialogHost host;
  host.setConfig("portName", Variant(std::string(GetParam().stored)));
  Dialog dialog(host.delegate);
  // translate() rewrites the text of entry 0 and must leave the selection and the stored port
  // alone.
  dialog.translate();
  EXPECT_EQ(entries(ports(dialog)), GetParam().entries);
  EXPECT_EQ(ports(dialog)->currentIndex(), GetParam().selected);
  EXPECT_FALSE(ports(dialog)->isEditable());
  // The constructor selects the stored port before it connects currentIndexChanged, so opening
  // causes no write.
  EXPECT_TRUE(host.writes().empty());
  EXPECT_EQ(host.config("portName").toString(), GetParam().stored) << "the stored port is kept";
  // Ten is the history depth the constructor asks for; the test of ten messages in one refresh
  // fills it.
  EXPECT_EQ(host.delegate.stateVariableDepths().at("infoMessage"), 10u);
}

const std::vector<std::string> three{"auto", "/dev/ttyUSB0", "/dev/ttyUSB1"};

// An empty port is found in no entry and falls back to index 0 without being added. OtherCase
// differs from /dev/ttyUSB0 in letter case alone; findData compares case-sensitively, so it
// becomes a fourth entry at index 3.
INSTANTIATE_TEST_SUITE_P(
    Stored, ZumioDialogPortTest,
    ::testing::Values(
        PortCase{"Auto", "auto", three, 0}, PortCase{"SecondUsb", "/dev/ttyUSB1", three, 2},
        PortCase{"Empty", "", three, 0},
        PortCase{"OtherPort", "/dev/ttyACM0", {"auto", "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyACM0"}, 3},
        PortCase{"OtherCase", "/dev/TTYUSB0", {"auto", "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/TTYUSB0"}, 3}),
    [](const ::testing::TestParamInfo<PortCase>& info) { return info.param.name; });

/// The catalogue of the device's messages, installed while it lives.
class GermanCatalogue {
public:
  // ASSERT cannot be used in a constructor, so the result of loading is kept in loaded for the
  // test to check.
  GermanCatalogue() {
    loaded = _catalogue.load(QStringLiteral(ZUMIO_TRANSLATIONS_DIR "/dev_zumio_sim_de.qm"));
    QCoreApplication::installTranslator(&_catalogue);
  }
  // Takes the translator out again, so that later tests run with untranslated texts.
  ~GermanCatalogue() { QCoreApplication::removeTranslator(&_catalogue); }
  bool loaded = false;

private:
  QTranslator _catalogue;
};

/// What the device posted, handed to the dialog as the editor hands it on.
void forwardMessages(DialogHost& host, Dialog& dialog) {
  // Call this before refreshing the history: the dialog has to hold the whole message when its
  // English line arrives in order to show it translated.
  for (const auto& message : host.sim.takeMessages()) {
    dialog.on_messageReceived(static_cast<plugin::plugin::DataRole>(message.first), message.second);
  }
}

TEST(ZumioDialog, AChangedPortIsWrittenAndTheFourthEntryCanBePickedAgain) {
  DialogHost host;
  // Not one of the three built-in ports, so it becomes entry 3 and is selected at the start.
  host.setConfig("portName", Variant(std::string("/dev/pts/7")));
  Dialog dialog(host.delegate);
  dialog.translate();
  dialog.show();
  // Up goes from entry 3 to entry 2, Home to entry 0 and End back to entry 3, with one write for
  // each change.
  QTest::keyClick(ports(dialog), Qt::Key_Up);
  QTest::keyClick(ports(dialog), Qt::Key_Home);
  QTest::keyClick(ports(dialog), Qt::Key_End);
  EXPECT_EQ(host.writes(), (std::vector<std::string>{"writeConfigVariable(portName,/dev/ttyUSB1)",
                                                     "writeConfigVariable(portName,auto)",
                                                     "writeConfigVariable(portName,/dev/pts/7)"}));
}

TEST(ZumioDialog, TheButtonAndTheChoiceFollowIsConnected) {
  DialogHost host;
  Dialog dialog(host.delegate);
  dialog.translate();
  EXPECT_EQ(connectButton(dialog)->text(), "Connect");
  EXPECT_TRUE(ports(dialog)->isEnabled());
  // The click reaches the host but changes no caption by itself: that waits for "isConnected" and
  // the connected() call below.
  QTest::mouseClick(connectButton(dialog), Qt::LeftButton);
  EXPECT_EQ(host.sim.connects, 1);
  EXPECT_EQ(host.sim.disconnects, 0);

  // The variable is set before connected() is called, because the dialog reads it at that moment
  // and takes no state from the call itself.
  host.setState("isConnected", Variant(true));
  host.delegate.connected();
  EXPECT_EQ(connectButton(dialog)->text(), "Disconnect");
  EXPECT_FALSE(ports(dialog)->isEnabled());
  QTest::mouseClick(connectButton(dialog), Qt::LeftButton);
  EXPECT_EQ(host.sim.disconnects, 1);
  EXPECT_EQ(host.sim.connects, 1);

  host.setState("isConnected", Variant(false));
  host.delegate.disconnected();
  EXPECT_EQ(connectButton(dialog)->text(), "Connect");
  EXPECT_TRUE(ports(dialog)->isEnabled());
  EXPECT_TRUE(host.writes().empty());
}

TEST(ZumioDialog, UpToTenMessagesOfOneRefreshAreLoggedOldestFirst) {
  DialogHost host;
  Dialog dialog(host.delegate);
  std::vector<Variant> messages;
  std::vector<std::string> expected;
  for (int i = 0; i < 10; ++i) {
    messages.emplace_back(std::string("message ") + std::to_string(i));
    expected.push_back("message " + std::to_string(i));
  }
  // All ten messages come in one refresh, and the next refresh brings one more, which must be
  // appended after them.
  host.refreshState({{"infoMessage", messages}});
  host.refreshState({{"infoMessage", {Variant(std::string("No Zumio found"))}}});
  expected.push_back("No Zumio found");
  EXPECT_EQ(logLines(dialog.logDocument()), expected);
  // translate() was never called here, so the button still has the empty text it was made with.
  EXPECT_EQ(connectButton(dialog)->text(), "") << "a message changes no caption";
}

TEST(ZumioDialog, WithoutARunTimeSideTheDialogShowsConnectAndClicksDoNoHarm) {
  DialogHost host;
  // Taken away before the dialog is built, so that its construction too runs without a run-time
  // side.
  host.delegate.setSimCallback(nullptr);
  Dialog dialog(host.delegate);
  dialog.translate();
  EXPECT_EQ(ports(dialog)->currentIndex(), 0);
  EXPECT_EQ(connectButton(dialog)->text(), "Connect");
  // "isConnected" was never set and reads as false, so the click asks to connect; the request ends
  // without reaching host.sim.
  QTest::mouseClick(connectButton(dialog), Qt::LeftButton);
  EXPECT_EQ(host.sim.connects, 0);
  EXPECT_EQ(connectButton(dialog)->text(), "Connect");
}

/// The real device on the host, its port the emulated box's pseudo-terminal.
class ZumioDialogDevice : public ::testing::Test {
protected:
  // Stores the port and hands the same host back, so that this can happen inside the initialiser
  // of device, before the device is attached.
  static DialogHost& configured(DialogHost& host, const std::string& port) {
    host.setConfig("portName", Variant(port));
    return host;
  }
  /// The dialog as the user sees it, once the device is there.
  void open(Dialog& dialog) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(device.get());
    dialog.translate();
    dialog.resize(420, 240);
    dialog.show();
  }

  // The order of these members matters: device needs the box's path and the host, so it is built
  // last and destroyed first.
  zumiotest::BoxEmulator box;
  DialogHost host;
  AttachedDevice device{configured(host, box.path()), "dev_zumio_sim", "TYK GmbH Norvik Zumio"};
};

TEST_F(ZumioDialogDevice, ConnectsToTheEmulatedBoxAtTheStoredPseudoTerminal) {
  {
    Dialog dialog(host.delegate);
    open(dialog);
    // The pseudo-terminal is none of the three ports, so the dialog added a fourth entry for it
    // and selected that.
    EXPECT_EQ(ports(dialog)->currentText().toStdString(), box.path());
    QTest::mouseClick(connectButton(dialog), Qt::LeftButton);
    // qWaitFor keeps the event loop running, for up to 5000 ms, until the connection shows in the
    // caption.
    EXPECT_TRUE(QTest::qWaitFor([&] { return connectButton(dialog)->text() == "Disconnect"; }, 5000));
    EXPECT_FALSE(ports(dialog)->isEnabled());
    forwardMessages(host, dialog);
    host.refreshFromDevice();
    const std::vector<std::string> lines = logLines(dialog.logDocument());
    // The line is searched for, not compared with a whole list, because others such as "Trying to
    // connect to ..." are logged as well.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Successfully connected to Zumio at " + box.path()),
              lines.end());
    EXPECT_TRUE(screenshot(dialog, DIALOG_ARTEFACTS, "zumio_device"));
    QTest::mouseClick(connectButton(dialog), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return connectButton(dialog)->text() == "Connect"; }, 5000));
    // Connecting and disconnecting store nothing; only picking a port writes the configuration.
    EXPECT_TRUE(host.writes().empty());
  }
}

// With German chosen the box's messages read in German in the dialog's log, the port names kept
// as the device wrote them; a line the translations do not know stays as it is.
TEST(ZumioDialog, WithGermanChosenTheBoxsMessagesReadInGerman) {
  DialogHost host;
  DescriptionGerman german(ZUMIO_DESCRIPTION);
  // Two translations are needed: this one serves the dialog's own captions, the catalogue below
  // the device's messages.
  host.gui.translator = &german;
  GermanCatalogue catalogue;
  ASSERT_TRUE(catalogue.loaded);
  Dialog dialog(host.delegate);
  // As the device makes them (Zumio.cpp): each posted whole, then its English in the history; the
  // last line was posted by no device and stays as it is.
  const std::vector<tyk::core::Message> made = {
      TYK_MESSAGE("zumiodevice::Zumio", "Trying to find Zumio ..."),
      TYK_MESSAGE("zumiodevice::Zumio", "No Zumio found"),
      TYK_MESSAGE("zumiodevice::Zumio", "Trying to connect to %1").arg("/dev/ttyUSB1"),
      TYK_MESSAGE("zumiodevice::Zumio", "Did not find a Zumio at %1").arg("/dev/ttyUSB1"),
      TYK_MESSAGE("zumiodevice::Zumio", "Successfully connected to Zumio at %1").arg("/dev/ttyUSB0"),
      TYK_MESSAGE("zumiodevice::Zumio", "Connection to Zumio at %1 closed").arg("/dev/ttyUSB0")};
  std::vector<Variant> history;
  // All six are posted first and the history follows in one refresh, so the dialog must match each
  // English line to its own message, port names included.
  for (const tyk::core::Message& message : made) {
    dialog.on_messageReceived(plugin::plugin::LOG_MESSAGE, Variant(message));
    history.emplace_back(message.english());
  }
  history.emplace_back(std::string("Something new"));
  host.refreshState({{"infoMessage", history}});
  dialog.translate();
  dialog.show();
  // The search shows in German and is stored as "auto".
  EXPECT_EQ(entries(ports(dialog)),
            (std::vector<std::string>{"automatisch", "/dev/ttyUSB0", "/dev/ttyUSB1"}));
  // End selects entry 2 and Home entry 0. The entry's data is written, not its text, hence "auto"
  // although the list shows "automatisch".
  QTest::keyClick(ports(dialog), Qt::Key_End);
  QTest::keyClick(ports(dialog), Qt::Key_Home);
  EXPECT_EQ(host.writes(), (std::vector<std::string>{"writeConfigVariable(portName,/dev/ttyUSB1)",
                                                     "writeConfigVariable(portName,auto)"}));
  EXPECT_EQ(logLines(dialog.logDocument()),
            (std::vector<std::string>{"Zumio wird gesucht …", "Kein Zumio gefunden",
                                      "Verbindung mit /dev/ttyUSB1 wird hergestellt …",
                                      "Kein Zumio an /dev/ttyUSB1 gefunden",
                                      "Mit dem Zumio an /dev/ttyUSB0 verbunden",
                                      "Verbindung zum Zumio an /dev/ttyUSB0 getrennt", "Something new"}));
  // german is declared after host and so is destroyed before it; the host must not keep its
  // address.
  host.gui.translator = nullptr;
}

// The real device with German chosen: the user connects to the box and to a port without one,
// and reads each outcome in German.
TEST_F(ZumioDialogDevice, WithGermanChosenAConnectAndAMissingBoxReadInGerman) {
  DescriptionGerman german(ZUMIO_DESCRIPTION);
  host.gui.translator = &german;
  GermanCatalogue catalogue;
  ASSERT_TRUE(catalogue.loaded);
  {
    // The block ends the dialog's life before the translator is taken from the host.
    Dialog dialog(host.delegate);
    open(dialog);
    EXPECT_EQ(connectButton(dialog)->text(), "Verbinden");
    QTest::mouseClick(connectButton(dialog), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return connectButton(dialog)->text() == "Trennen"; }, 5000));
    forwardMessages(host, dialog);
    host.refreshFromDevice();
    std::vector<std::string> lines = logLines(dialog.logDocument());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Mit dem Zumio an " + box.path() + " verbunden"),
              lines.end())
        << logText(dialog.logDocument());
    // Disconnects first: the button toggles, and the device's open() does nothing while its driver
    // is still open.
    QTest::mouseClick(connectButton(dialog), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return connectButton(dialog)->text() == "Verbinden"; }, 5000));

    // The emulated box does not answer at this name, so the driver's open() must fail.
    const std::string missing = box.path() + "-missing";
    // Set on the host and not through the selector; the device reads "portName" afresh when it
    // opens.
    host.setConfig("portName", Variant(missing));
    QTest::mouseClick(connectButton(dialog), Qt::LeftButton);
    // A failed connect leaves the caption at "Verbinden", so the caption cannot tell when the
    // attempt is over. Each round therefore hands on new messages, then refreshes the history, and
    // looks for the line in the log.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          forwardMessages(host, dialog);
          host.refreshFromDevice();
          lines = logLines(dialog.logDocument());
          return std::find(lines.begin(), lines.end(), "Kein Zumio an " + missing + " gefunden") !=
                 lines.end();
        },
        5000))
        << logText(dialog.logDocument());
    EXPECT_EQ(connectButton(dialog)->text(), "Verbinden");
    EXPECT_TRUE(screenshot(dialog, DIALOG_ARTEFACTS, "zumio_device_german"));
  }
  // german ends with this test body while the fixture's host lives on, so its address must not
  // stay there.
  host.gui.translator = nullptr;
}

} // namespace
} // namespace devicedialogtest
