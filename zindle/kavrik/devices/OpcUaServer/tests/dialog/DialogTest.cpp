// The OPC UA server's dialog on a fake editor, offscreen: port and discovery URL read and written,
// start and stop following the state "running", and the server's messages fetched at opening and
// on every change of "numMessages", each shown once.
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <QTranslator>

#include <gtest/gtest.h>

#include "Dialog.h"
#include "DialogTestHost.h"
#include "ServerTexts.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/Message.h"
#include "tyk/core/StringList.h"

namespace opcuaservertest {
namespace {

using devicedialogtest::DialogHost;
using devicedialogtest::logLines;
using devicedialogtest::Variant;
using opcuaservergui::Dialog;

// A list of two or more lines stands in extra parentheses inside the EXPECT macros, since the
// preprocessor would otherwise split it at its commas.
typedef std::vector<std::string> Lines;

// Builds the text under which the host records a write, with the value unquoted: write("portName",
// "0") gives "writeConfigVariable(portName,0)".
std::string write(const char* name, const std::string& value) {
  return std::string("writeConfigVariable(") + name + "," + value + ")";
}

// Starts each test with a stopped server, port 4840 and a discovery URL. Tests fill `queue` and
// `made`, and the script installed here hands them to the dialog when it fetches. The script
// captures this fixture, and the dialogs are given the host's delegate, so a dialog has to be gone
// before the fixture is; as a local of the test body it is.
class OpcUaDialogTest : public ::testing::Test {
protected:
  OpcUaDialogTest() {
    host.setConfig("portName", Variant(4840));
    host.setConfig("discoveryUrl", Variant(std::string("opc.tcp://robot:4840")));
    host.setState("running", Variant(false));
    // The device's queue: every fetch takes what is there.
    // A fetch asks for the messages whole; the texts of `queue` come as texts that are no
    // template, the messages of `made` as the device makes them.
    host.gui.script = [this](const Variant& role, const Variant& argument) {
      // The role is compared by its number, the same 1002 that requests() lists as text.
      EXPECT_EQ(role.get<SimulationDirectExecRole>(), static_cast<SimulationDirectExecRole>(1002));
      EXPECT_TRUE(argument.isEmpty());
      std::vector<tyk::core::Message> taken;
      for (const std::string& message : queue) {
        taken.push_back(tyk::core::Message::verbatim(message));
      }
      // The texts of `queue` come before the messages of `made`, whichever of the two a test
      // filled first.
      taken.insert(taken.end(), made.begin(), made.end());
      // Emptying both makes a second fetch return nothing, so a line that appears twice in the log
      // could not have come from here.
      queue.clear();
      made.clear();
      return Variant(taken);
    };
  }

  // Settings, translator and messages have to be in place before this call, because the dialog
  // reads the settings and makes its first fetch while opening.
  std::unique_ptr<Dialog> open() {
    std::unique_ptr<Dialog> dialog(new Dialog(host.delegate));
    dialog->translate();
    return dialog;
  }
  // The three accessors find the widgets by object name. findChild() gives null for an unknown
  // name and the tests use the result unchecked, so a rename in the dialog has to be followed
  // here.
  QSpinBox* port(Dialog& d) { return d.findChild<QSpinBox*>("portSelector"); }
  QLineEdit* url(Dialog& d) { return d.findChild<QLineEdit*>("discoveryUrl"); }
  QPushButton* button(Dialog& d) { return d.findChild<QPushButton*>("connectButton"); }

  DialogHost host;
  std::deque<std::string> queue;
  std::vector<tyk::core::Message> made;
};

TEST_F(OpcUaDialogTest, OpensWithTheSettingsAndTheQueuedMessagesWritingNothing) {
  queue = {"Listening on 127.0.0.1", "Node read out1"};
  const auto dialog = open();
  EXPECT_EQ(port(*dialog)->value(), 4840);
  EXPECT_EQ(url(*dialog)->text(), "opc.tcp://robot:4840");
  EXPECT_EQ(logLines(dialog->logDocument()), (Lines{"Listening on 127.0.0.1", "Node read out1"}));
  // Opening makes exactly one fetch.
  EXPECT_EQ(host.requests(), Lines{"1002"}) << "a fetch asks for the messages whole";
  EXPECT_TRUE(host.writes().empty());
  EXPECT_EQ(button(*dialog)->text(), "Start");
  EXPECT_TRUE(port(*dialog)->isEnabled());
  EXPECT_TRUE(url(*dialog)->isEnabled());
  const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
  // The captions are collected from all labels, so the check needs no object names for them.
  QStringList captions;
  for (QLabel* label : labels) {
    captions << label->text();
  }
  EXPECT_TRUE(captions.contains("Listening port:"));
  EXPECT_TRUE(captions.contains("Discovery URL:"));
  dialog->resize(420, 300);
  EXPECT_TRUE(devicedialogtest::screenshot(*dialog, DEVICE_DIALOG_ARTEFACTS, "OpcUaServer"));
}

/// The device's own lines as it makes them (OPCUA_Server.cpp, OpcUaServer.cpp, ServerTexts.cpp).
std::vector<tyk::core::Message> serverLines() {
  // The warning comes from the device's own function, not from a copy of its text: "robot cell"
  // has a blank in it and so is refused as a host.
  tyk::core::Message warning;
  opcuadevice::announcedHost(QStringLiteral("robot cell"), &warning);
  return {TYK_MESSAGE("opcuadevice::OPCUA_Server", "Listening on port %1").arg(4840),
          TYK_MESSAGE("opcuadevice::OPCUA_Server", "Node written %1 with value %2").arg("in3").arg(42),
          TYK_MESSAGE("opcuadevice::OPCUA_Server", "Node read %1 with value %2").arg("out1").arg(-7),
          TYK_MESSAGE("opcuadevice::OPCUA_Server", "Write"),
          warning,
          TYK_MESSAGE("opcuadevice::OpcUaServer",
                      "The previous server did not stop within 1 s; not started again")};
}

/// The catalogues of the device and of the server library, installed while it lives.
struct GermanCatalogues : devicedialogtest::InstalledCatalogues {
  // The macro is a string literal that the compiler joins with the file name. Tests check `loaded`
  // first, so that a missing catalogue shows as such and not as a list of wrong texts.
  GermanCatalogues()
      : InstalledCatalogues({QStringLiteral(OPCUASERVER_TRANSLATIONS_DIR "/dev_opcuaserver_sim_de.qm"),
                             QStringLiteral(OPCUASERVER_TRANSLATIONS_DIR "/tyk_opcua_de.qm")}) {}
};

TEST_F(OpcUaDialogTest, TheServersLinesReadInEnglishAsTheDeviceMakesThem) {
  made = serverLines();
  queue = {"eth0 10.0.0.2"};
  const auto dialog = open();
  EXPECT_EQ(
      logLines(dialog->logDocument()),
      (Lines{
          "eth0 10.0.0.2", "Listening on port 4840", "Node written in3 with value 42",
          "Node read out1 with value -7", "Write",
          "Discovery URL \"robot cell\" is no host name, address or network interface: the default host is "
          "announced",
          "The previous server did not stop within 1 s; not started again"}));
}

// With German chosen the server's lines read in German, port numbers and node names kept, and
// port 0 shows "automatisch"; a line that is no template (an interface) stays as it is.
TEST_F(OpcUaDialogTest, WithGermanChosenTheServersLinesAndPortZeroReadInGerman) {
  // Translator and catalogues are set up before the dialog opens, since the first fetch already
  // puts the lines into the log.
  devicedialogtest::DescriptionGerman german(OPCUASERVER_DESCRIPTION);
  host.gui.translator = &german;
  GermanCatalogues catalogues;
  ASSERT_TRUE(catalogues.loaded);
  host.setConfig("portName", Variant(0));
  made = serverLines();
  queue = {"eth0 10.0.0.2"};
  const auto dialog = open();
  EXPECT_EQ(
      logLines(dialog->logDocument()),
      (Lines{"eth0 10.0.0.2", "Wartet an Portnummer 4840 auf Verbindungen",
             "Knoten in3 mit dem Wert 42 geschrieben", "Knoten out1 mit dem Wert -7 gelesen",
             "Schreibzugriff",
             "Die Discovery-URL „robot cell“ ist weder Hostname noch Adresse noch Netzwerkschnittstelle: Der "
             "voreingestellte Host wird angekündigt",
             "Der vorige Server hat nicht innerhalb von 1 s angehalten; er wird nicht erneut gestartet"}));
  EXPECT_EQ(port(*dialog)->text(), "automatisch");
  EXPECT_EQ(button(*dialog)->text(), "Starten");
  dialog->resize(520, 300);
  dialog->show();
  EXPECT_TRUE(devicedialogtest::screenshot(*dialog, DEVICE_DIALOG_ARTEFACTS, "OpcUaServer_german"));
  // `german` is a local and ends before the fixture's host does, so the host must not keep the
  // pointer.
  host.gui.translator = nullptr;
}

/// A refusal of the server library as the device hands it on (OPCUA_Server.cpp's pattern logger).
tyk::core::Message refusal(const char* pattern, std::vector<std::string> parts) {
  tyk::core::Message message("tyk::opcua::ServerCore", pattern);
  for (const std::string& part : parts) {
    message.arg(part);
  }
  return message;
}

// A refused session is said in German too, with its numbers and the client's address kept; the
// English is the library's, word for word.
TEST_F(OpcUaDialogTest, WithGermanChosenSessionRefusalsReadInGerman) {
  // The last pattern has %1 and %3 but no %2. Its empty second part keeps the position, so that
  // the limit still lands in %3.
  const std::vector<tyk::core::Message> refusals = {
      refusal(
          "Session refused: %1 sessions on the connection of client %2 already (at most %3 per connection)",
          {"4", "192.0.2.7", "4"}),
      refusal("Session refused: %1 sessions of client %2 already (at most %3 per client)",
              {"4", "192.0.2.7", "4"}),
      refusal("Session refused: %1 sessions open already", {"16"}),
      refusal("Session refused: %1 sessions of the client already (at most %3 per client)", {"2", "", "2"})};
  {
    // The block ends the English dialog before the German translators are installed.
    made = refusals;
    const auto dialog = open();
    EXPECT_EQ(
        logLines(dialog->logDocument()),
        (Lines{"Session refused: 4 sessions on the connection of client 192.0.2.7 already (at most 4 per "
               "connection)",
               "Session refused: 4 sessions of client 192.0.2.7 already (at most 4 per client)",
               "Session refused: 16 sessions open already",
               "Session refused: 2 sessions of the client already (at most 2 per client)"}));
  }
  devicedialogtest::DescriptionGerman german(OPCUASERVER_DESCRIPTION);
  host.gui.translator = &german;
  GermanCatalogues catalogues;
  ASSERT_TRUE(catalogues.loaded);
  // The fetch of the first dialog emptied `made`, so it has to be filled again.
  made = refusals;
  const auto dialog = open();
  EXPECT_EQ(logLines(dialog->logDocument()),
            (Lines{"Sitzung abgewiesen: Auf der Verbindung des Clients 192.0.2.7 bestehen schon 4 Sitzungen "
                   "(höchstens 4 je Verbindung)",
                   "Sitzung abgewiesen: Der Client 192.0.2.7 hat schon 4 Sitzungen (höchstens 4 je Client)",
                   "Sitzung abgewiesen: Es bestehen schon 16 Sitzungen",
                   "Sitzung abgewiesen: Der Client hat schon 2 Sitzungen (höchstens 2 je Client)"}));
  dialog->resize(720, 300);
  dialog->show();
  EXPECT_TRUE(devicedialogtest::screenshot(*dialog, DEVICE_DIALOG_ARTEFACTS, "OpcUaServer_german_sessions"));
  host.gui.translator = nullptr;
}

TEST_F(OpcUaDialogTest, PortZeroShowsAutoAndEveryChangeIsWritten) {
  const auto dialog = open();
  QSpinBox* const box = port(*dialog);
  box->setValue(1);
  // Drops the write that setValue(1) caused, leaving only the one from the key press, which steps
  // from 1 down to 0.
  host.forget();
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(box->text(), "auto");
  EXPECT_EQ(host.writes(), Lines{write("portName", "0")});
  // The port is stored as an int, although the list of writes shows it as text.
  EXPECT_EQ(host.config("portName").type(), typeid(int));
  QTest::keyClick(box, Qt::Key_Up);
  EXPECT_EQ(host.writes().back(), write("portName", "1"));
  EXPECT_EQ(box->maximum(), 65535);
  EXPECT_EQ(box->minimum(), 0);
}

TEST_F(OpcUaDialogTest, EveryUrlEditIsWrittenAsUtf8Text) {
  const auto dialog = open();
  QLineEdit* const field = url(*dialog);
  // clear() changes the text from the program and is not among the writes expected below; the two
  // typed characters give one write each.
  field->clear();
  QTest::keyClicks(field, "ab");
  EXPECT_EQ(host.writes(), (Lines{write("discoveryUrl", "a"), write("discoveryUrl", "ab")}));
  // A character outside Latin-1 is kept, not turned into "?".
  QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(QChar(0x20AC)), Qt::NoModifier);
  EXPECT_EQ(host.writes().back(), write("discoveryUrl", "ab\xE2\x82\xAC"));
  EXPECT_EQ(host.config("discoveryUrl").type(), typeid(std::string));
}

TEST_F(OpcUaDialogTest, StartWritesBothSettingsThenConnectsAndStopDisconnectsOnly) {
  const auto dialog = open();
  {
    // With its signals blocked the box changes to 0 without a write, so the "0" recorded below can
    // only come from Start reading the box.
    const QSignalBlocker blocker(port(*dialog));
    port(*dialog)->setValue(0);
  }
  QTest::mouseClick(button(*dialog), Qt::LeftButton);
  // Start writes the port first and then the URL, and writes the URL even though nobody edited it.
  EXPECT_EQ(host.writes(), (Lines{write("portName", "0"), write("discoveryUrl", "opc.tcp://robot:4840")}));
  EXPECT_EQ(host.sim.connects, 1);
  EXPECT_EQ(host.sim.disconnects, 0);

  // The fake editor only counts the connect request, so the test itself sets the state and reports
  // the connection to the dialog.
  host.setState("running", Variant(true));
  dialog->connected();
  EXPECT_EQ(button(*dialog)->text(), "Stop");
  EXPECT_FALSE(port(*dialog)->isEnabled());
  EXPECT_FALSE(url(*dialog)->isEnabled());
  host.forget();
  QTest::mouseClick(button(*dialog), Qt::LeftButton);
  // Stop leaves the settings alone and only asks for the disconnect; the connect count stays at
  // the 1 from Start.
  EXPECT_TRUE(host.writes().empty());
  EXPECT_EQ(host.sim.disconnects, 1);
  EXPECT_EQ(host.sim.connects, 1);

  host.setState("running", Variant(false));
  dialog->disconnected();
  EXPECT_EQ(button(*dialog)->text(), "Start");
  EXPECT_TRUE(port(*dialog)->isEnabled());
}

TEST_F(OpcUaDialogTest, MessagesAreFetchedOnEachChangeOfTheirCountAndShownOnce) {
  queue = {"first"};
  const auto dialog = open();
  queue = {"second", "<i>third</i> \x01"};
  // A change of some other variable causes no fetch, so the two new messages stay in the queue.
  host.refreshState({{"other", {Variant(1)}}});
  EXPECT_EQ(logLines(dialog->logDocument()), Lines{"first"});
  host.refreshState({{"numMessages", {Variant(2)}}});
  // The same count reported again still leads to a fetch, but the queue is empty by then and no
  // line is added. With the fetch at opening that makes the three requests checked below.
  host.refreshState({{"numMessages", {Variant(2)}}});
  // The tags and the control character appear as they were sent: the log takes a message as plain
  // text, not as markup.
  EXPECT_EQ(logLines(dialog->logDocument()), (Lines{"first", "second", "<i>third</i> \x01"}));
  EXPECT_EQ(host.requests().size(), 3u);
  EXPECT_TRUE(host.writes().empty());
}

TEST_F(OpcUaDialogTest, AReopenedDialogShowsOnlyWhatCameSince) {
  queue = {"early"};
  // The returned dialog is not kept, so it is destroyed at the end of this statement, after its
  // opening fetch has taken "early".
  open();
  queue = {"late"};
  const auto again = open();
  EXPECT_EQ(logLines(again->logDocument()), Lines{"late"});
}

TEST_F(OpcUaDialogTest, AThousandMessagesKeepTheLast100Lines) {
  const auto dialog = open();
  for (int i = 0; i < 1000; ++i) {
    queue.push_back("message " + std::to_string(i));
  }
  // All 1000 messages arrive in one fetch. The log keeps the last 100, so the first line left is
  // number 1000 - 100 = 900.
  host.refreshState({{"numMessages", {Variant(1000)}}});
  const Lines lines = logLines(dialog->logDocument());
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(lines.front(), "message 900");
  EXPECT_EQ(lines.back(), "message 999");
}

TEST_F(OpcUaDialogTest, WithoutRunTimeSideTheLogStaysEmptyAndTheButtonStarts) {
  // Takes away the run-time side and the script that answers fetches.
  host.detach();
  host.gui.script = nullptr;
  const auto dialog = open();
  EXPECT_TRUE(logLines(dialog->logDocument()).empty());
  EXPECT_EQ(button(*dialog)->text(), "Start");
  // The box shows "auto", its text for 0, and not the 4840 set by the fixture; a click on the
  // button then leads to no connect.
  EXPECT_EQ(port(*dialog)->text(), "auto");
  QTest::mouseClick(button(*dialog), Qt::LeftButton);
  EXPECT_EQ(host.sim.connects, 0);
}

TEST_F(OpcUaDialogTest, AThrowingFetchIsLoggedAndTheDialogGoesOn) {
  // The return type has to be written out, because a body that only throws would make it void.
  host.gui.script = [](const Variant&, const Variant&) -> Variant {
    throw std::runtime_error("device busy");
  };
  const auto dialog = open();
  host.refreshState({{"numMessages", {Variant(1)}}});
  // The script throws at opening and again after the refresh, yet the log is expected to hold the
  // text once, with a full stop added. The port check shows that the settings were still read.
  EXPECT_EQ(logLines(dialog->logDocument()), Lines{"device busy."});
  EXPECT_EQ(port(*dialog)->value(), 4840);
}

} // namespace
} // namespace opcuaservertest
