// The data exchange UDP device's dialog on a fake editor: settings written at once, the listener
// table as a person edits it, and the asynchronous look-up of the local addresses.
#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "DialogHost.h"
#include "tyk/core/StringList.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"
#include "udp/Dialog.h"
#include "udp/Listeners.h"
#include "tyk/qt/tests/WaitFor.h"

namespace dxdialogtest {
namespace {

using Strings = std::vector<std::string>;

// Turns plain strings into the list type in which the listeners are stored in the configuration.
tyk::core::StringList list(const Strings& entries) {
  tyk::core::StringList result;
  for (const std::string& entry : entries) {
    result.append(entry);
  }
  return result;
}

// The way back from a stored value to plain strings, so that expectations can be written as simple
// lists.
Strings entries(const Variant& value) {
  Strings result;
  for (const std::string& entry : value.toStringList()) {
    result.push_back(entry);
  }
  return result;
}

class UdpDialogTest : public ::testing::Test {
protected:
  // Done here rather than in a constructor because initialListeners() is virtual: during the base
  // constructor a derived fixture's override would not be called yet.
  void SetUp() override {
    host.model.config["local_port"] = Variant(9180);
    host.model.config["sendingInterval"] = Variant(100);
    host.model.config["message0SendingEnabled"] = Variant(true);
    host.model.config["message1SendingEnabled"] = Variant(false);
    host.model.config["listeners"] = Variant(list(initialListeners()));
    dialog.reset(new dxudp::Dialog(host.delegate));
    dialog->translate();
    dialog->show();
  }
  // The look-up is set on the class, not on one dialog, so a fake left in place would reach later
  // tests and refer to locals that are gone.
  ~UdpDialogTest() override { dxudp::Dialog::setHostLookup(nullptr); }
  virtual Strings initialListeners() const { return {"10.0.0.5:9000", "a:b:c"}; }

  QTableWidget* table() const { return dialog->listeners()->table(); }
  QSpinBox* interval() const { return dialog->findChild<QSpinBox*>("sendingInterval"); }
  Strings stored() { return entries(host.model.config["listeners"]); }
  std::vector<std::string> written() const { return host.editorCalls({"writeConfigVariable"}); }
  std::vector<std::string> requests() const { return host.editorCalls({"simulationDirectExec"}); }

  /// Types into a cell as a person does: click it, type, Return; an empty text clears it.
  void type(int row, int column, const QString& text) {
    // Deletes editors that earlier edits left for deferred deletion, so that the search below
    // cannot pick up an old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QRect cell = table()->visualItemRect(table()->item(row, column));
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::keyClick(table(), Qt::Key_F2);
    auto* const editor = table()->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    // Selecting everything and pressing Backspace empties the cell first; with an empty text
    // nothing more is typed and the cell is cleared.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The item delegate commits the typed text and closes its editor from a queued call.
    const QPointer<QLineEdit> closing(editor);
    // The pointer turns null once the editor is destroyed. Waiting for that keeps the next edit or
    // check from running before the text has been committed.
    ASSERT_WAIT_TRUE(!closing);
  }
  // One "address|port" string for each row. A "?" marks a cell without an item, which keeps it
  // apart from an empty cell.
  Strings rows() const {
    Strings shown;
    for (int row = 0; row < table()->rowCount(); ++row) {
      shown.push_back((table()->item(row, 0) ? table()->item(row, 0)->text().toStdString() : "?") + "|" +
                      (table()->item(row, 1) ? table()->item(row, 1)->text().toStdString() : "?"));
    }
    return shown;
  }

  DialogHost host;
  std::unique_ptr<dxudp::Dialog> dialog;
};

TEST_F(UdpDialogTest, ShowsTheSettingsAndTheListenersAndWritesNothing) {
  EXPECT_EQ(dialog->findChild<tyk::qt::gui::widgets::LabeledSpinBox*>("localPort")->value(), 9180);
  EXPECT_EQ(interval()->value(), 100);
  EXPECT_EQ(interval()->maximum(), 1000);
  EXPECT_EQ(interval()->singleStep(), 50);
  EXPECT_EQ(interval()->suffix(), "ms");
  EXPECT_EQ(interval()->specialValueText(), "auto");
  EXPECT_TRUE(dialog->findChild<QCheckBox*>("message0SendingEnabled")->isChecked());
  EXPECT_FALSE(dialog->findChild<QCheckBox*>("message1SendingEnabled")->isChecked());
  // "a:b:c" is shown as its first part only, and a blank row for new entries follows. Showing the
  // list this way must not write it back.
  EXPECT_EQ(rows(), (Strings{"10.0.0.5|9000", "a|", "|"}));
  EXPECT_EQ(dialog->findChild<QGroupBox*>("listenerGroup")->title(), "Listeners");
  EXPECT_EQ(table()->horizontalHeaderItem(0)->text(), "IP Address");
  EXPECT_EQ(table()->horizontalHeaderItem(1)->text(), "Port");
  EXPECT_FALSE(table()->verticalHeader()->isVisible());
  EXPECT_EQ(dialog->findChild<QPushButton*>("connectButton")->text(), "Start server");
  EXPECT_TRUE(written().empty());
  EXPECT_TRUE(requests().empty());
  EXPECT_TRUE(screenshot(*dialog, "udp_dialog"));
}

// Zero is the special value "auto" and is logged as transmission on data change. The message
// switch is written but adds no log line, hence three writes and two lines.
TEST_F(UdpDialogTest, IntervalAndMessageSwitchesAreWrittenAndLogged) {
  interval()->setValue(50);
  interval()->setValue(0);
  QTest::keyClick(dialog->findChild<QCheckBox*>("message1SendingEnabled"), Qt::Key_Space);
  EXPECT_EQ(written(), (Strings{"writeConfigVariable(sendingInterval,50)", "writeConfigVariable(sendingInterval,0)",
                                "writeConfigVariable(message1SendingEnabled,true)"}));
  EXPECT_EQ(interval()->text(), "auto");
  EXPECT_EQ(logLines(dialog->logDocument()), (Strings{"Transmit interval changed to 50 ms", "Transmission on data change"}));
}

TEST_F(UdpDialogTest, StartingWritesTheLocalPortAndTheAnswerOfTheLookUpIsLoggedLater) {
  QPointer<QObject> lookupContext;
  std::function<void(const QStringList&)> pending;
  // Replaces the resolver with one that answers from a timer, so the test needs no network. The
  // timer is bound to the context object and does not fire once that is destroyed.
  dxudp::Dialog::setHostLookup([&](const QString&, QObject* context, std::function<void(const QStringList&)> answer) {
    lookupContext = context;
    pending = answer;
    // The resolver answers after two seconds.
    QTimer::singleShot(2000, context, [answer] { answer({"127.0.1.1", "::1"}); });
  });
  host.forget();
  QTest::mouseClick(dialog->findChild<QPushButton*>("connectButton"), Qt::LeftButton);
  EXPECT_EQ(written(), Strings{"writeConfigVariable(local_port,9180)"});
  host.model.connected = true;
  dialog->connected();
  EXPECT_EQ(lookupContext.data(), dialog.get());
  // connected() must return without waiting for the look-up, so neither heading nor address is in
  // the log yet.
  EXPECT_TRUE(logLines(dialog->logDocument()).empty());
  EXPECT_EQ(dialog->findChild<QPushButton*>("connectButton")->text(), "Stop server");
  // Four lines are expected: the heading, two addresses and a closing empty line. The limit of 5 s
  // leaves room for the answer after 2 s.
  ASSERT_WAIT_EQ_FOR(logLines(dialog->logDocument()).size(), std::size_t(4), 5000);
  EXPECT_EQ(logLines(dialog->logDocument()), (Strings{"Server listening at:", "127.0.1.1", "::1", ""}));
}

// The fake ignores its context and keeps the answer function, which is then called after the
// dialog is destroyed. The test passes if that call does not touch the dead dialog.
TEST_F(UdpDialogTest, AnAnswerAfterTheDialogIsGoneIsDropped) {
  std::function<void(const QStringList&)> pending;
  dxudp::Dialog::setHostLookup(
      [&](const QString&, QObject*, std::function<void(const QStringList&)> answer) { pending = answer; });
  dialog->connected();
  dialog.reset();
  ASSERT_TRUE(pending);
  pending({"127.0.0.1"});
}

// With German chosen the device's refusal of its bind address reads in German behind „Fehler“.
TEST_F(UdpDialogTest, WithGermanChosenTheDevicesErrorReadsInGerman) {
  devicedialogtest::DescriptionGerman german(DX_UDP_DESCRIPTION);
  // Set after the dialog was built and translated, so the message has to be translated when it
  // arrives.
  host.gui.translator = &german;
  dialog->on_messageReceived(static_cast<plugin::plugin::DataRole>(1000),
                             Variant(QStringLiteral("Bind address 10.0.0.x is no numeric address")));
  const Strings lines = logLines(dialog->logDocument());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Fehler: Die Bindeadresse 10.0.0.x ist keine numerische Adresse");
  // The translator is local to this test, while host and dialog belong to the fixture and outlive
  // it.
  host.gui.translator = nullptr;
}

TEST_F(UdpDialogTest, OnlyTheStartActionIsOffered) {
  const QList<QAction*> actions = dialog->libraryActions(QString(), QString(), true);
  ASSERT_EQ(actions.size(), 1);
  EXPECT_EQ(actions[0]->text(), "Start server");
  EXPECT_EQ(dialog->libraryActions(QStringLiteral("x"), QString(), false).size(), 1);
}

// One edit of a cell: column 0 is the address, column 1 the port, and an empty text clears the
// cell.
struct Edit {
  int row;
  int column;
  const char* text;
};

// A starting list and a series of edits, with the expected stored list, table rows, requests to
// the device and log.
struct ListenerCase {
  const char* name;
  Strings initial;
  std::vector<Edit> edits;
  Strings stored;
  Strings rows;
  Strings requests;
  Strings log;
};

class ListenerEditTest : public UdpDialogTest, public ::testing::WithParamInterface<ListenerCase> {
protected:
  // Read by SetUp(), so the dialog starts with the list of the current case.
  Strings initialListeners() const override { return GetParam().initial; }
};

TEST_P(ListenerEditTest, EditingRowsRewritesTheListAndTellsTheDevice) {
  for (const Edit& edit : GetParam().edits) {
    type(edit.row, edit.column, QString::fromLatin1(edit.text));
  }
  EXPECT_EQ(stored(), GetParam().stored);
  EXPECT_EQ(rows(), GetParam().rows);
  EXPECT_EQ(requests(), GetParam().requests);
  EXPECT_EQ(logLines(dialog->logDocument()), GetParam().log);
  // The recorded requests show the role only as a number; this makes sure that it arrived as the
  // role type itself.
  for (const std::string& kind : host.model.directExecRoleKinds) {
    EXPECT_EQ(kind, "role");
  }
}

const ListenerCase listenerCases[] = {
    {"AddressIntoTheLastRow",
     {},
     {{0, 0, "10.0.0.7"}},
     {"10.0.0.7"},
     {"10.0.0.7|", "|"},
     {"simulationDirectExec(0,10.0.0.7)"},
     {"Listener added 10.0.0.7"}},
    {"ThenAPort",
     {},
     {{0, 0, "10.0.0.7"}, {0, 1, "9000"}},
     {"10.0.0.7:9000"},
     {"10.0.0.7|9000", "|"},
     {"simulationDirectExec(0,10.0.0.7)", "simulationDirectExec(1,10.0.0.7)", "simulationDirectExec(0,10.0.0.7:9000)"},
     {"Listener added 10.0.0.7", "Listener removed 10.0.0.7", "Listener added 10.0.0.7:9000"}},
    {"ClearingARowThatIsNotLast",
     {"10.0.0.1", "10.0.0.2:5"},
     {{0, 0, ""}},
     {"10.0.0.2:5"},
     {"10.0.0.2|5", "|"},
     {"simulationDirectExec(1,10.0.0.1)"},
     {"Listener removed 10.0.0.1"}},
    {"ChangingAnAddress",
     {"10.0.0.1:5"},
     {{0, 0, "10.0.0.9"}},
     {"10.0.0.9:5"},
     {"10.0.0.9|5", "|"},
     {"simulationDirectExec(1,10.0.0.1:5)", "simulationDirectExec(0,10.0.0.9:5)"},
     {"Listener removed 10.0.0.1:5", "Listener added 10.0.0.9:5"}},
    {"OneOfTwoEqualRowsRemoved",
     {"10.0.0.1", "10.0.0.1"},
     {{0, 0, ""}},
     {"10.0.0.1"},
     {"10.0.0.1|", "|"},
     {},
     {"Listener removed 10.0.0.1"}},
    {"BothEqualRowsRemoved",
     {"10.0.0.1", "10.0.0.1"},
     {{0, 0, ""}, {0, 0, ""}},
     {},
     {"|"},
     {"simulationDirectExec(1,10.0.0.1)"},
     {"Listener removed 10.0.0.1."}},
};
INSTANTIATE_TEST_SUITE_P(Sequences, ListenerEditTest, ::testing::ValuesIn(listenerCases),
                         [](const ::testing::TestParamInfo<ListenerCase>& info) { return info.param.name; });

// Tests the table alone, without a dialog or host. Filling it by set() must not raise the signals
// that stand for a user's edits.
TEST(ListenersTest, SetShowsEveryEntrySplitAtItsColonsWithoutTelling) {
  dxudp::Listeners listeners(nullptr);
  int told = 0;
  QObject::connect(&listeners, &dxudp::Listeners::added, [&told] { ++told; });
  QObject::connect(&listeners, &dxudp::Listeners::removed, [&told] { ++told; });
  tyk::core::StringList entries;
  for (const char* entry : {"a:b:c", "h:1", "solo", ":7", "x:"}) {
    entries.append(entry);
  }
  listeners.set(entries);
  QTableWidget* const table = listeners.table();
  // Five entries and the blank row for a new one.
  ASSERT_EQ(table->rowCount(), 6);
  const char* expected[][2] = {{"a", ""}, {"h", "1"}, {"solo", ""}, {"", "7"}, {"x", ""}, {"", ""}};
  for (int row = 0; row < 6; ++row) {
    EXPECT_EQ(table->item(row, 0)->text(), expected[row][0]) << row;
    EXPECT_EQ(table->item(row, 1)->text(), expected[row][1]) << row;
    EXPECT_TRUE(table->item(row, 0)->flags() & Qt::ItemIsEditable);
  }
  EXPECT_EQ(told, 0);
}

} // namespace
} // namespace dxdialogtest
