// The data exchange server's dialog on a fake editor: port and start/stop, clients in the log,
// the add-channel window and the pairs it adds, taken back whole when the editor refuses a half.
#include <functional>

#include <QApplication>
#include <QDialogButtonBox>
#include <QHostAddress>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "DialogHost.h"
#include "server/AddItemDialog.h"
#include "server/Dialog.h"
#include "tyk/qt/gui/widgets/LabeledComboBox.h"
#include "tyk/qt/gui/widgets/LabeledLineEdit.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"

namespace dxdialogtest {
namespace {

using Strings = std::vector<std::string>;
using tyk::qt::gui::widgets::LabeledSpinBox;

// The operations that alter the device's units and channels, with the transaction calls around
// them. Filtering by this set keeps configuration writes and display names out of the compared
// sequences.
const std::set<std::string> Structure = {"beginTransaction", "endTransaction", "addActorVariant", "addOutput",
                                         "addInput", "removeActorVariant", "removeOutput", "removeInput"};

// Builds the dialog on a host whose configuration is already filled, then translates it as the
// tests expect English labels from the start.
class ServerDialogTest : public ::testing::Test {
protected:
  ServerDialogTest() {
    // The configuration is set before the dialog is made, so that the dialog finds the values when
    // it reads its settings.
    host.model.config["port"] = Variant(9081);
    host.model.config["queuedSendingInterval"] = Variant(200u);
    dialog.reset(new dxserver::Dialog(host.delegate));
    dialog->translate();
  }

  LabeledSpinBox* port() const { return dialog->findChild<LabeledSpinBox*>("port"); }
  QPushButton* button() const { return dialog->findChild<QPushButton*>("connectButton"); }
  std::vector<std::string> written() const { return host.editorCalls({"writeConfigVariable"}); }
  // Passes a device message straight to the dialog. The tests use role 1000 for an error text,
  // 1001 for a client that came and 1002 for one that left.
  void receive(int role, const Variant& value) {
    dialog->on_messageReceived(static_cast<plugin::plugin::DataRole>(role), value);
  }
  /// Runs the add action; `answer` acts on the add-channel window once it is shown.
  void addThroughWindow(std::function<void(dxserver::AddItemDialog&)> answer) {
    bool answered = false;
    // Queued before the action is triggered, because trigger() does not return while the modal
    // window is open; the timer then fires inside that window's own event loop.
    QTimer::singleShot(0, [&] {
      auto* const window = qobject_cast<dxserver::AddItemDialog*>(QApplication::activeModalWidget());
      // A failed assertion leaves only this lambda, so the flag stays false and the check after
      // the trigger reports it as well.
      ASSERT_TRUE(window);
      answered = true;
      answer(*window);
    });
    dialog->libraryActions(QString(), QStringLiteral("dev"), true).at(0)->trigger();
    EXPECT_TRUE(answered);
  }
  // Fills in the window as a user would and confirms it. The type index follows the order in the
  // box: 0 is int32, 1 float and 2 float array.
  static void typeAndAccept(dxserver::AddItemDialog& window, const QString& name, int typeIndex) {
    QLineEdit* const edit = window.nameEdit()->findChild<QLineEdit*>();
    QTest::keyClicks(edit, name);
    window.typeBox()->setCurrentIndex(typeIndex);
    QPushButton* const ok = window.buttons()->button(QDialogButtonBox::Ok);
    ASSERT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
  }

  // Declared before the dialog, so it is destroyed after it; the dialog works on this host's
  // delegate.
  DialogHost host;
  std::unique_ptr<dxserver::Dialog> dialog;
};

// The calls are not cleared first, so the check for writes also covers the constructor and
// translate().
TEST_F(ServerDialogTest, ShowsTheSettingsAndWritesNothing) {
  EXPECT_EQ(port()->value(), 9081);
  EXPECT_EQ(port()->spinbox()->maximum(), 65535);
  auto* const interval = dialog->findChild<LabeledSpinBox*>("sendingInterval");
  EXPECT_EQ(interval->value(), 200);
  EXPECT_EQ(interval->spinbox()->singleStep(), 20);
  EXPECT_EQ(button()->text(), "Start server");
  EXPECT_TRUE(written().empty());
  EXPECT_TRUE(screenshot(*dialog, "server_dialog"));
}

// Follows one full run: click, connected, click, disconnected. The port goes to the editor's side,
// while connect and disconnect are looked up among the calls of the run-time side.
TEST_F(ServerDialogTest, StartingWritesThePortUneditedAndThePortFieldWaitsForTheStop) {
  host.forget();
  QTest::mouseClick(button(), Qt::LeftButton);
  EXPECT_EQ(written(), Strings{"writeConfigVariable(port,9081)"});
  EXPECT_EQ(host.sim.calls.back().operation, "connect");
  // Between the click and the answer the button is disabled, so a second click cannot send another
  // request.
  EXPECT_FALSE(button()->isEnabled());
  EXPECT_FALSE(port()->spinbox()->isEnabled());
  // The fake does not connect by itself. The flag is set before the dialog is notified, so that
  // isConnected() already agrees with the news.
  host.model.connected = true;
  dialog->connected();
  EXPECT_TRUE(button()->isEnabled());
  EXPECT_FALSE(port()->spinbox()->isEnabled());
  EXPECT_EQ(button()->text(), "Stop server");
  // Index 1 is the start/stop action, behind "Add channel" at 0; its text must change together
  // with the button's.
  EXPECT_EQ(dialog->libraryActions(QString(), QString(), true).at(1)->text(), "Stop server");
  QTest::mouseClick(button(), Qt::LeftButton);
  EXPECT_EQ(host.sim.calls.back().operation, "disconnect");
  host.model.connected = false;
  dialog->disconnected();
  EXPECT_TRUE(port()->spinbox()->isEnabled());
  EXPECT_EQ(button()->text(), "Start server");
  EXPECT_EQ(logLines(dialog->logDocument()), (Strings{"Server started", "Server stopped"}));
}

TEST_F(ServerDialogTest, ClientsComingAndGoingAreLogged) {
  receive(1001, Variant(std::make_pair(QHostAddress(QStringLiteral("127.0.0.1")), quint16(40123))));
  // An IPv4 address in its IPv6-mapped form is logged as plain IPv4, so the line matches the one
  // from the arrival.
  receive(1002, Variant(std::make_pair(QHostAddress(QStringLiteral("::ffff:127.0.0.1")), quint16(40123))));
  receive(1000, Variant(QStringLiteral("Address in use")));
  // The role of an arriving client with a text instead of an address and port pair adds no line:
  // four messages, three log entries.
  receive(1001, Variant(QStringLiteral("no client")));
  EXPECT_EQ(logLines(dialog->logDocument()),
            (Strings{"127.0.0.1:40123 connected", "127.0.0.1:40123 disconnected", "Error: Address in use"}));
}

// With German chosen the server's own lines, a refused client and a dropped one among them, read in
// German, the addresses and seconds kept.
TEST(ServerDialogGermanTest, RefusedAndDroppedClientsReadInGerman) {
  DialogHost host;
  host.model.config["port"] = Variant(9081);
  devicedialogtest::DescriptionGerman german(DX_SERVER_DESCRIPTION);
  // Set before the dialog is made and translated, so that labels and later messages all pass
  // through the German texts.
  host.gui.translator = &german;
  dxserver::Dialog dialog(host.delegate);
  dialog.translate();
  for (const char* line :
       {"Connection from 192.0.2.7 refused", "Allowed client 10.0.0.x is no numeric address",
        "Connection from 192.0.2.8 dropped: no complete message within 5 s",
        "Connection from 192.0.2.9 dropped: a message left incomplete for 5 s"}) {
    dialog.on_messageReceived(static_cast<plugin::plugin::DataRole>(1000), Variant(QString::fromUtf8(line)));
  }
  const Strings lines = logLines(dialog.logDocument());
  ASSERT_EQ(lines.size(), 4u);
  for (const std::string& line : lines) {
    // Looks for leftover English words, "Error" included, because the prefix put before the
    // message has to be translated too.
    for (const char* english : {"Connection", "refused", "dropped", "Allowed", "message", "Error"}) {
      EXPECT_EQ(line.find(english), std::string::npos) << line;
    }
  }
  EXPECT_NE(lines[0].find("192.0.2.7"), std::string::npos) << lines[0];
  EXPECT_NE(lines[2].find("5 s"), std::string::npos) << lines[2];
  EXPECT_EQ(dialog.findChild<QPushButton*>("connectButton")->text(), QStringLiteral("Server starten"));
  dialog.resize(620, 300);
  dialog.show();
  EXPECT_TRUE(screenshot(dialog, "server_dialog_german"));
  // The translator is a local declared after the host and goes away first, so the host must not
  // keep a pointer to it.
  host.gui.translator = nullptr;
}

// Asks for the actions again after each change of the run flag, since state and tool tip are
// checked on freshly requested actions. The variant "a" is not in the model; only the run flag
// decides whether its removal is enabled.
TEST_F(ServerDialogTest, ActionsAndTheirToolTipsFollowTheRun) {
  QList<QAction*> actions = dialog->libraryActions(QString(), QString(), true);
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions[0]->text(), "Add channel");
  EXPECT_EQ(actions[0]->toolTip(), "Adds a communication channel.");
  host.model.running = true;
  actions = dialog->libraryActions(QString(), QString(), true);
  EXPECT_FALSE(actions[0]->isEnabled());
  EXPECT_EQ(actions[0]->toolTip(), "Action is not permitted while simulation is running.");
  QList<QAction*> variantActions = dialog->libraryActions(QStringLiteral("a"), QString(), false);
  EXPECT_EQ(variantActions[0]->text(), "Remove channel");
  EXPECT_FALSE(variantActions[0]->isEnabled());
  EXPECT_EQ(variantActions[0]->toolTip(), "Action is not permitted while simulation is running.");
  host.model.running = false;
  variantActions = dialog->libraryActions(QStringLiteral("a"), QString(), false);
  EXPECT_TRUE(variantActions[0]->isEnabled());
  EXPECT_EQ(variantActions[0]->toolTip(), "Removes the selected communication channel.");
}

// A typed name and whether OK must be enabled for it.
struct NameCase {
  const char* name;
  const char* typed;
  bool accepted;
};

class AddItemDialogNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(AddItemDialogNameTest, OkIsOfferedForFreeAsciiNamesOnly) {
  DialogHost host;
  dxserver::Dialog parent(host.delegate);
  // The names already taken: two full pairs, in which the writer is the reader's name plus "w",
  // and a lone "x".
  dxserver::AddItemDialog window(&parent, {"speed", "speedw", "flow", "floww", "x"});
  QPushButton* const ok = window.buttons()->button(QDialogButtonBox::Ok);
  EXPECT_FALSE(ok->isEnabled());
  typeText(window.nameEdit()->findChild<QLineEdit*>(), QString::fromUtf8(GetParam().typed));
  EXPECT_EQ(ok->isEnabled(), GetParam().accepted);
}

// A channel needs both the name and the name plus "w" to be free. "flo" fails because its writer
// would be "flow", which is taken; "xw" passes because "xw" and "xww" are both free, though "x"
// exists. Letter case counts, so "Speed" does not clash with "speed".
const NameCase nameCases[] = {
    {"Free", "count", true},
    {"ExistingReader", "speed", false},
    {"CaseVariantOfAReader", "Speed", true},
    {"NonAsciiLetter", "gr\xC3\xBC\x6E", false},
    {"Slash", "a/b", false},
    {"WriterNameTakenByAReader", "flo", false},
    {"ReaderNameIsAWriter", "floww", false},
    {"NameEndingInWBesideAReader", "xw", true},
    {"Empty", "", false},
};
INSTANTIATE_TEST_SUITE_P(Names, AddItemDialogNameTest, ::testing::ValuesIn(nameCases),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

// Ties the order of the texts in the box to the type the window reports, which other tests rely on
// when they choose by index.
TEST(AddItemDialogTest, OffersThreeTypesAndStartsWithTheFirst) {
  DialogHost host;
  dxserver::Dialog parent(host.delegate);
  dxserver::AddItemDialog window(&parent, {});
  EXPECT_EQ(window.windowTitle(), "Add channel");
  QComboBox* const box = window.typeBox()->findChild<QComboBox*>();
  ASSERT_EQ(box->count(), 3);
  EXPECT_EQ(box->itemText(0), "int32");
  EXPECT_EQ(box->itemText(1), "float");
  EXPECT_EQ(box->itemText(2), "float array");
  EXPECT_EQ(window.type(), tyk::dataexchange::I32);
  box->setCurrentIndex(2);
  EXPECT_EQ(window.type(), tyk::dataexchange::FLOATARRAY);
}

// The writer comes first, named with a trailing "w" and given an output; the reader keeps the
// plain name and gets an input. Both halves share the actor name "flow" and sit inside one
// transaction.
TEST_F(ServerDialogTest, TheWindowAddsOnePairInOneTransaction) {
  host.forget();
  addThroughWindow([](dxserver::AddItemDialog& window) { typeAndAccept(window, "flow", 2); });
  EXPECT_EQ(host.editorCalls(Structure),
            (Strings{"beginTransaction()",
                     "addActorVariant(floww,TYK GmbH Data Exchange Writer Float Array,true,false,flow,flow Writer)",
                     "addOutput(floww,floatvector)",
                     "addActorVariant(flow,TYK GmbH Data Exchange Reader Float Array,true,false,flow,flow Reader)",
                     "addInput(flow,floatvector)", "endTransaction()"}));
  EXPECT_TRUE(logLines(dialog->logDocument()).empty());
}

// Not even an empty transaction may be opened, since the compared set includes the transaction
// calls.
TEST_F(ServerDialogTest, CancellingAddsNothing) {
  host.forget();
  addThroughWindow([](dxserver::AddItemDialog& window) {
    QTest::keyClicks(window.nameEdit()->findChild<QLineEdit*>(), QStringLiteral("flow"));
    QTest::mouseClick(window.buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  });
  EXPECT_TRUE(host.editorCalls(Structure).empty());
}

// The names the editor refuses, the removals that must follow and the expected log, for adding a
// channel named "n".
struct RefusalCase {
  const char* name;
  std::set<std::string> refused;
  Strings rollback;
  Strings log;
};

class ServerRefusalTest : public ServerDialogTest, public ::testing::WithParamInterface<RefusalCase> {};

// Checks the calls and the model both: removals must lie between the transaction's begin and end,
// and no variant, input or output may be left over.
TEST_P(ServerRefusalTest, AHalfChannelIsTakenBackInsideTheTransaction) {
  host.model.refused = GetParam().refused;
  host.forget();
  addThroughWindow([](dxserver::AddItemDialog& window) { typeAndAccept(window, "n", 1); });
  const Strings calls = host.editorCalls(Structure);
  // Guards the next two checks, since front() and back() of an empty vector are undefined.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls.front(), "beginTransaction()");
  EXPECT_EQ(calls.back(), "endTransaction()");
  const Strings removals = host.editorCalls({"removeActorVariant", "removeOutput", "removeInput"});
  EXPECT_EQ(removals, GetParam().rollback);
  EXPECT_EQ(logLines(dialog->logDocument()), GetParam().log);
  EXPECT_TRUE(host.model.variants.empty());
  EXPECT_TRUE(host.model.inputs.empty());
  EXPECT_TRUE(host.model.outputs.empty());
}

// The writer "nw" is added before the reader "n". If "n" is refused, the finished writer is
// removed with its output; if "nw" is refused, the reader is still tried and then removed with its
// input. With both refused there is nothing to take back, and the log names the reader first.
const RefusalCase refusalCases[] = {
    {"ReaderRefused", {"n"}, {"removeActorVariant(nw)", "removeOutput(nw)"}, {"Failed to add n Reader", "Removing n Writer"}},
    {"WriterRefused", {"nw"}, {"removeActorVariant(n)", "removeInput(n)"}, {"Failed to add n Writer", "Removing n Reader"}},
    {"BothRefused", {"n", "nw"}, {}, {"Failed to add n Reader", "Failed to add n Writer"}},
};
INSTANTIATE_TEST_SUITE_P(Refusals, ServerRefusalTest, ::testing::ValuesIn(refusalCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// The name before " Reader" or " Writer" is that of the channel, so "floww" is shown as "flow
// Writer". No transaction is opened, and false is passed as the last argument.
TEST_F(ServerDialogTest, TranslateRelabelsEveryVariantWithoutAnUndoStep) {
  host.model.variants = {{"flow", "TYK GmbH Data Exchange Reader I32"}, {"floww", "TYK GmbH Data Exchange Writer I32"}};
  host.forget();
  dialog->translate();
  EXPECT_EQ(host.editorCalls({"setActorVariantDisplayName", "beginTransaction"}),
            (Strings{"setActorVariantDisplayName(flow,flow Reader,false)",
                     "setActorVariantDisplayName(floww,flow Writer,false)"}));
}

// Only the reader is in the model. With its writer "floww" missing, the remove action must neither
// remove the reader nor open a transaction.
TEST_F(ServerDialogTest, RemovingAHalfPairDoesNothing) {
  host.model.variants = {{"flow", "TYK GmbH Data Exchange Reader I32"}};
  host.forget();
  dialog->libraryActions(QStringLiteral("flow"), QString(), false).at(0)->trigger();
  EXPECT_TRUE(host.editorCalls(Structure).empty());
}

} // namespace
} // namespace dxdialogtest
