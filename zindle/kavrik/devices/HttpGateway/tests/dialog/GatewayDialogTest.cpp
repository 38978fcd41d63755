// The robot-arm gateway and fleet server dialogs on a fake editor, offscreen: the log continued
// from the run-time side, the address written on every finished edit, the queries sent under the
// pair's own roles, peer texts shown literally, and a host without run-time side or one that
// throws.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <QUrl>

#include <gtest/gtest.h>

#include "CobottaDialog.h"
#include "DialogTestHost.h"
#include "DeviceLog.h"
#include "FactoryDialog.h"
#include "GatewayAddress.h"
#include "GatewayReply.h"
#include "plugin/gui/DeviceHistoryBundle.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/Message.h"
#include "tyk/qt/log/View.h"

namespace gatewaytest {
namespace {

using devicedialogtest::DialogHost;
using devicedialogtest::Variant;

typedef std::vector<std::string> Lines;

std::string write(const char* name, const char* value) {
  return std::string("writeConfigVariable(") + name + "," + value + ")";
}

// The role is kept as text because it is compared with the strings of host.requests().
struct Button {
  const char* objectName;
  const char* text;
  const char* role;
};

// One parameter of the suite. `create` hands over a raw pointer that the caller owns, and `name`
// becomes part of the test's name and of the screenshot call, so it must be unique and hold only
// letters, digits or underscores.
struct DialogCase {
  const char* name;
  std::function<httpgateway::GatewayDialog*(plugin::gui::DeviceDelegate&)> create;
  const char* caption;
  const char* helpContext;
  std::vector<Button> buttons;
  const char* description; // the device description with its German texts
};

// A further dialog with the same behaviour needs just an entry here. The object names, captions
// and roles are compared exactly, so they change together with the dialogs.
const DialogCase dialogCases[] = {
    {"Cobotta",
     [](plugin::gui::DeviceDelegate& d) { return new cobottagui::CobottaDialog(d); },
     "Gateway address:",
     "cobotta",
     {{"getStatusButton", "Get status", "1002"}, {"getProgramListButton", "Get program list", "1003"}},
     DEVICES_SOURCE_DIR "/Cobotta/Cobotta.xml"},
    {"Factory",
     [](plugin::gui::DeviceDelegate& d) { return new factorygui::FactoryDialog(d); },
     "Master IP address:",
     "Factory",
     {{"getRobotStateButton", "Get robot state", "1002"}},
     DEVICES_SOURCE_DIR "/Factory/Factory.xml"},
};

// Turns a plain number into a role, so that tests can also pass numbers the dialog does not
// handle, such as 1001.
plugin::plugin::DataRole role(int number) { return static_cast<plugin::plugin::DataRole>(number); }

// Runs each test on a fresh fake editor. The host is a member, so it outlives the dialogs that a
// test body holds as locals and that were made on its delegate.
class GatewayDialogTest : public ::testing::TestWithParam<DialogCase> {
protected:
  /// The dialog as the editor opens it: made, then translated.
  std::unique_ptr<httpgateway::GatewayDialog> open() {
    std::unique_ptr<httpgateway::GatewayDialog> dialog(GetParam().create(host.delegate));
    dialog->translate();
    return dialog;
  }
  Lines log(httpgateway::GatewayDialog& dialog) { return devicedialogtest::logLines(dialog.logDocument()); }

  DialogHost host;
};

TEST_P(GatewayDialogTest, OpensWithTheKeptLinesAsOneEntryAndTheStoredAddress) {
  // The address is stored before open(), since the dialog takes it over when it is made and does
  // not follow later changes.
  host.setConfig("ipAddress", Variant(std::string("10.0.0.7:8280")));
  host.gui.script = [](const Variant&, const Variant& argument) {
    EXPECT_TRUE(argument.isEmpty());
    return Variant(QStringLiteral("08:00:00 first\n08:00:01 second"));
  };
  const auto dialog = open();
  // Opening asks for the kept log and nothing else: a 1002 or 1003 here would mean that the dialog
  // queries the gateway without a click.
  EXPECT_EQ(host.requests(), std::vector<std::string>{"1004"});
  EXPECT_EQ(log(*dialog), (Lines{"08:00:00 first", "08:00:01 second"}));
  EXPECT_EQ(dialog->findChild<QLineEdit*>("address")->text(), "10.0.0.7:8280");
  EXPECT_EQ(dialog->findChild<QLabel*>("caption")->text(), GetParam().caption);
  for (const Button& button : GetParam().buttons) {
    EXPECT_EQ(dialog->findChild<QPushButton*>(button.objectName)->text(), button.text);
  }
  EXPECT_TRUE(host.writes().empty());
  EXPECT_EQ(host.sim.connects + host.sim.disconnects, 0);
  dialog->resize(420, 300);
  EXPECT_TRUE(devicedialogtest::screenshot(*dialog, DEVICE_DIALOG_ARTEFACTS, GetParam().name));
}

TEST_P(GatewayDialogTest, AnEmptyKeptLogAddsNoEntry) {
  host.gui.script = [](const Variant&, const Variant&) { return Variant(QString()); };
  const auto dialog = open();
  EXPECT_TRUE(log(*dialog).empty());
}

// Finishing an unchanged address (Return again, or the focus leaving the field as the dialog
// closes) logs the line again but writes nothing: it is no edit of the project.
TEST_P(GatewayDialogTest, FinishingTheAddressWritesAChangeAndLogsItAlsoWhenUnchanged) {
  // The stored address differs from the one typed below, so the first Return is a real change.
  host.setConfig("ipAddress", Variant(std::string("127.0.0.1")));
  const auto dialog = open();
  auto* const address = dialog->findChild<QLineEdit*>("address");
  address->selectAll();
  QTest::keyClicks(address, "192.168.5.9");
  QTest::keyClick(address, Qt::Key_Return);
  EXPECT_EQ(host.writes(), Lines{write("ipAddress", "192.168.5.9")});
  // The field works with QString, but the project must keep receiving a std::string.
  EXPECT_EQ(host.config("ipAddress").type(), typeid(std::string));
  QTest::keyClick(address, Qt::Key_Return);
  EXPECT_EQ(host.writes(), Lines{write("ipAddress", "192.168.5.9")}) << "the same address again";
  // The log shows a repeated line as a dot after the first.
  EXPECT_EQ(log(*dialog), Lines{"Using address: 192.168.5.9."});
}

TEST_P(GatewayDialogTest, EachButtonSendsItsRoleWithAnEmptyArgument) {
  // Opening already sends 1004, so the full sequence is 1004, 1002, 1003 for Cobotta and 1004,
  // 1002 for Factory.
  std::vector<std::string> expected{"1004"};
  host.gui.script = [](const Variant&, const Variant& argument) {
    EXPECT_TRUE(argument.isEmpty());
    return Variant(QStringLiteral("dropped"));
  };
  const auto dialog = open();
  // The script answers the opening request with "dropped" too, so the log is not empty here. The
  // clicks are therefore checked against this state and not against an empty log.
  const Lines before = log(*dialog);
  for (const Button& button : GetParam().buttons) {
    QTest::mouseClick(dialog->findChild<QPushButton*>(button.objectName), Qt::LeftButton);
    expected.push_back(button.role);
  }
  EXPECT_EQ(host.requests(), expected);
  EXPECT_EQ(log(*dialog), before) << "answers are dropped";
  EXPECT_TRUE(host.writes().empty());
}

TEST_P(GatewayDialogTest, Role1000IsLoggedLiterallyAndOtherRolesAreIgnored) {
  const auto dialog = open();
  // Markup, an entity, control characters and a tab must all come back unchanged. The space after
  // \x07 also ends the hex escape, which would otherwise take in following hex digits.
  dialog->on_messageReceived(role(1000), Variant(QStringLiteral("<b>bold</b> &amp; \x01\x07 tab\there")));
  dialog->on_messageReceived(role(1001), Variant(QStringLiteral("not a log line")));
  dialog->on_messageReceived(role(0), Variant(QStringLiteral("nor this")));
  // Text may arrive as a std::string as well as a QString, and both must be logged.
  dialog->on_messageReceived(role(1000), Variant(std::string("a std::string line")));
  EXPECT_EQ(log(*dialog), (Lines{"<b>bold</b> &amp; \x01\x07 tab\there", "a std::string line"}));
  // Had the line been read as rich text, the tag would have become formatting and be gone from the
  // plain text.
  EXPECT_EQ(dialog->findChild<tyk::qt::log::View*>("log")->document()->toPlainText().count("<b>"), 1);
}

// A line as the device posts it (DeviceLog::add): its time of day, " | " and the client's message.
tyk::core::Message stamped(const char* time, const tyk::core::Message& message) {
  // The inner message goes in as a Message and not as finished text, so it can still be translated
  // when the dialog shows it.
  return TYK_MESSAGE("httpgateway::DeviceLog", "%1 | %2").arg(time).arg(message);
}

// One message with its expected reading in both languages. The same message object serves both,
// which shows that the language is chosen on display and not when the message is made.
struct LineCase {
  tyk::core::Message message; // as the device posts it
  const char* english;        // the lines of the log, "\n" between them
  const char* german;
};

/// The lines of a text, one entry each.
Lines split(const std::string& text) {
  Lines lines;
  std::size_t from = 0;
  // `at` is set in the condition before it is read, and the next search starts behind the line
  // break found. "Program list:\na\nb" gives "Program list:", "a" and "b".
  for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1) {
    lines.push_back(text.substr(from, at - from));
  }
  // The rest after the last break is added even when empty, so a text without a break gives one
  // line and an empty text gives one empty line.
  lines.push_back(text.substr(from));
  return lines;
}

// The client's lines, made by the shared part of both devices where it can make them, as they
// read in either language: time stamp, address and reason kept in their place, the reason one of
// the client's own messages again.
std::vector<LineCase> lineCases() {
  // Messages that would need a running client are rebuilt with TYK_MESSAGE. Their context and
  // English text must match the client's exactly, or the catalogues find no German for them.
  return {
      {stamped("12:03:04.500", httpgateway::parseAddress(QString(), "80").noRequests()),
       "12:03:04.500 | No requests to \":\": no host given",
       "12:03:04.500 | Keine Anfragen an „:“: kein Host angegeben"},
      {stamped("12:03:05.000", httpgateway::parseAddress(QStringLiteral("a b"), "80").noRequests()),
       "12:03:05.000 | No requests to \"a b:80\": the host may not hold \" \"",
       "12:03:05.000 | Keine Anfragen an „a b:80“: der Host darf „ “ nicht enthalten"},
      {stamped("12:03:06.000", httpgateway::parseAddress(QStringLiteral("gw:0"), "80").noRequests()),
       "12:03:06.000 | No requests to \"gw:0\": the port must be a number from 1 to 65535",
       "12:03:06.000 | Keine Anfragen an „gw:0“: die Portnummer muss eine Zahl von 1 bis 65535 sein"},
      {stamped("12:03:07.000",
               TYK_MESSAGE("httpgateway::GatewayRequest",
                           "%1 missed the deadline of %2 requests in a row: the gateway is lost")
                   .arg("gw:80")
                   .arg(3)),
       "12:03:07.000 | gw:80 missed the deadline of 3 requests in a row: the gateway is lost",
       "12:03:07.000 | gw:80 hat bei 3 Anfragen nacheinander die Frist verpasst: Das Gateway gilt als "
       "verloren"},
      {stamped("12:03:08.000",
               [] {
                 // The message comes back through the out parameter, so a lambda called on the
                 // spot turns it into a value for the list. The reply's "NG" makes checkResult
                 // report the reason "busy".
                 tyk::core::Message problem;
                 httpgateway::checkResult(QUrl(QStringLiteral("http://gw:80/cobotta/Status")),
                                          "{\"result\": \"NG\", \"reason\": \"busy\"}", &problem);
                 return problem;
               }()),
       "12:03:08.000 | http://gw:80/cobotta/Status Failed with reason: busy",
       "12:03:08.000 | http://gw:80/cobotta/Status fehlgeschlagen mit dem Grund: busy"},
      {stamped("12:03:09.000", TYK_MESSAGE("cobotta::CobottaClient", "Program list:\n%1").arg("a\nb")),
       "12:03:09.000 | Program list:\na\nb", "12:03:09.000 | Programmliste:\na\nb"},
      {stamped("12:03:10.000", TYK_MESSAGE("factory::FactoryClient", "Robotstate data: %1").arg("{}")),
       "12:03:10.000 | Robotstate data: {}", "12:03:10.000 | Daten des Roboterzustands: {}"},
  };
}

/// The catalogues of both devices and of their shared part, installed while it lives.
class GermanCatalogues {
public:
  // Qt does not take ownership of an installed translator, so the list keeps them alive. Moving
  // the unique_ptr leaves the object where it is, and the pointer given to Qt stays valid.
  GermanCatalogues() {
    for (const char* name : {"dev_httpgateway_de.qm", "dev_cobotta_sim_de.qm", "dev_factory_sim_de.qm"}) {
      auto catalogue = std::make_unique<QTranslator>();
      // load() stands before `loaded`, so the remaining catalogues are still tried after one has
      // failed, and a single failure keeps `loaded` false.
      loaded = catalogue->load(QStringLiteral(GATEWAY_TRANSLATIONS_DIR "/") + QLatin1String(name)) && loaded;
      QCoreApplication::installTranslator(catalogue.get());
      _catalogues.push_back(std::move(catalogue));
    }
  }
  // Runs before the list is destroyed, so the translators are taken out of the application while
  // they still exist and later tests read English again.
  ~GermanCatalogues() {
    for (const auto& catalogue : _catalogues) {
      QCoreApplication::removeTranslator(catalogue.get());
    }
  }
  // Tests assert this before comparing texts, so a catalogue that was not found shows up as such
  // and not as a list of wrong lines.
  bool loaded = true;

private:
  std::vector<std::unique_ptr<QTranslator>> _catalogues;
};

TEST_P(GatewayDialogTest, TheClientsLinesReadInEnglishAndWithGermanChosenInGerman) {
  const std::vector<LineCase> cases = lineCases();
  Lines english;
  Lines german;
  // The log is read line by line, so messages of several lines are split for the comparison: the
  // seven cases give nine lines, three of them from the program list.
  for (const LineCase& line : cases) {
    for (const std::string& part : split(line.english)) {
      english.push_back(part);
    }
    for (const std::string& part : split(line.german)) {
      german.push_back(part);
    }
  }
  {
    // The English dialog lives in its own block and is gone before the German translators are
    // installed.
    const auto dialog = open();
    for (const LineCase& line : cases) {
      dialog->on_messageReceived(role(1000), Variant(line.message));
    }
    EXPECT_EQ(log(*dialog), english);
  }
  // Two sources of German are needed: the device description's texts through the host's
  // translator, and the messages' catalogues through the application. Both are in place before the
  // dialog opens.
  devicedialogtest::DescriptionGerman descriptions(GetParam().description);
  host.gui.translator = &descriptions;
  GermanCatalogues catalogues;
  ASSERT_TRUE(catalogues.loaded);
  const auto dialog = open();
  for (const LineCase& line : cases) {
    dialog->on_messageReceived(role(1000), Variant(line.message));
  }
  EXPECT_EQ(log(*dialog), german);
  host.gui.translator = nullptr;
}

// The lines the run-time side kept before the dialog opened, as their stamps and messages: one
// entry, in the language chosen now.
TEST_P(GatewayDialogTest, TheKeptLinesReadInGermanWithGermanChosen) {
  host.gui.script = [](const Variant&, const Variant&) {
    // The answer is a list of stamps and messages here, not one finished text. The client's
    // message is translated, while the verbatim one must stay as it is in either language.
    return Variant(httpgateway::DeviceLog::Entries{
        {"08:00:00.000 | ", httpgateway::parseAddress(QString(), "80").noRequests()},
        {"08:00:01.000 | ", tyk::core::Message::verbatim("a peer's own words")}});
  };
  devicedialogtest::DescriptionGerman descriptions(GetParam().description);
  host.gui.translator = &descriptions;
  GermanCatalogues catalogues;
  ASSERT_TRUE(catalogues.loaded);
  const auto dialog = open();
  EXPECT_EQ(log(*dialog), (Lines{"08:00:00.000 | Keine Anfragen an „:“: kein Host angegeben",
                                 "08:00:01.000 | a peer's own words"}));
  host.gui.translator = nullptr;
}

TEST_P(GatewayDialogTest, AMebibyteReplyKeepsItsBeginningAndTheLogItsLast100Lines) {
  const auto dialog = open();
  const QString huge(1 << 20, QLatin1Char('x'));
  dialog->on_messageReceived(role(1000), Variant(huge));
  // Of the 1048576 characters the first 4096 stay, followed by an ellipsis, written here as its
  // three UTF-8 bytes.
  EXPECT_EQ(log(*dialog), Lines{std::string(4096, 'x') + "\xE2\x80\xA6"});
  // The numbers keep the lines different, since a repeated line would only add a dot to the one
  // before. With the long line this makes 151 entries, well over the limit of 100.
  for (int i = 0; i < 150; ++i) {
    dialog->on_messageReceived(role(1000), Variant(QStringLiteral("line %1").arg(i)));
  }
  const Lines lines = log(*dialog);
  ASSERT_LE(lines.size(), 100u);
  EXPECT_EQ(lines.back(), "line 149");
}

TEST_P(GatewayDialogTest, RefreshesAndConnectionChangesDoNothing) {
  host.setConfig("ipAddress", Variant(std::string("1.2.3.4")));
  const auto dialog = open();
  // Changed behind the open dialog: neither the refresh nor the connection calls may bring the new
  // address into the field.
  host.setConfig("ipAddress", Variant(std::string("5.6.7.8")));
  host.refreshState({{"anything", {Variant(3)}}});
  dialog->connected();
  dialog->disconnected();
  EXPECT_EQ(dialog->findChild<QLineEdit*>("address")->text(), "1.2.3.4");
  EXPECT_TRUE(host.writes().empty());
  EXPECT_TRUE(log(*dialog).empty());
}

TEST_P(GatewayDialogTest, WithoutRunTimeSideTheLogStaysEmptyAndButtonsDoNothing) {
  // Detached before opening, so the request for the kept log already meets a host without run-time
  // side.
  host.detach();
  const auto dialog = open();
  for (const Button& button : GetParam().buttons) {
    QTest::mouseClick(dialog->findChild<QPushButton*>(button.objectName), Qt::LeftButton);
  }
  QTest::keyClick(dialog->findChild<QLineEdit*>("address"), Qt::Key_Return);
  // The host still notes the attempts: one from opening and one per button, so 3 for Cobotta and 2
  // for Factory.
  EXPECT_EQ(host.requests().size(), 1 + GetParam().buttons.size());
  EXPECT_EQ(dialog->findChild<QLineEdit*>("address")->text(), "");
  // No address was stored, so Return on the empty field logs the line with nothing behind it.
  EXPECT_EQ(log(*dialog), Lines{"Using address: "});
}

TEST_P(GatewayDialogTest, AThrowingRequestIsLoggedInTheHandler) {
  // The return type has to be written out: a lambda that only throws would be deduced as void and
  // would not fit the script.
  host.gui.script = [](const Variant&, const Variant&) -> Variant {
    throw std::runtime_error("gateway gone");
  };
  const auto dialog = open();
  for (const Button& button : GetParam().buttons) {
    QTest::mouseClick(dialog->findChild<QPushButton*>(button.objectName), Qt::LeftButton);
  }
  const Lines lines = log(*dialog);
  ASSERT_FALSE(lines.empty());
  // Searching backwards from position 0 tests whether the line starts with the text. More may
  // follow, such as the dots for the same error repeated by the next request.
  EXPECT_EQ(lines.front().rfind("gateway gone", 0), 0u) << lines.front();
  // An error in one request does not keep the later ones from being sent.
  EXPECT_EQ(host.requests().size(), 1 + GetParam().buttons.size());
}

TEST_P(GatewayDialogTest, TheLogEndsWithTheDialogsHelpAction) {
  // The action and the second host are declared before the dialog, so they are destroyed after it.
  QAction help(QStringLiteral("Help"));
  DialogHost other;
  other.gui.help = &help;
  std::unique_ptr<httpgateway::GatewayDialog> dialog(GetParam().create(other.delegate));
  // The editor's help action is shared: the log looks its context up when its menu opens.
  EXPECT_EQ(other.helpContexts(), Lines{}) << "nothing asked while the dialog is made";
  auto* const log = dialog->findChild<tyk::qt::log::View*>();
  ASSERT_TRUE(log);
  // This call is what triggers the lookup, so it has to come between the two checks of
  // helpContexts().
  EXPECT_EQ(log->helpAction(), &help);
  EXPECT_EQ(other.helpContexts(), Lines{GetParam().helpContext});
}

// Runs every test above once per dialog, with the case's name as suffix, for example "/Cobotta".
INSTANTIATE_TEST_SUITE_P(Dialogs, GatewayDialogTest, ::testing::ValuesIn(dialogCases),
                         [](const ::testing::TestParamInfo<DialogCase>& info) { return info.param.name; });

} // namespace
} // namespace gatewaytest
