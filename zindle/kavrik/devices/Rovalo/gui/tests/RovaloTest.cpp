// The robot's connection control on a fake editor, offscreen: the state table of the button, the
// address field's edits and history, connecting as one undo step, the messages it follows, and
// the tool bar widget built on it.
#include <climits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "AddressInput.h"
#include "ComboEntries.h"
#include "ConnectButton.h"
#include "DialogTestHost.h"
#include "Rovalo.h"
#include "Toolbar.h"
#include "tyk/qt/tests/WaitFor.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/StringList.h"

namespace devicedialogtest {
namespace {

using rovalogui::Rovalo;
using tyk::core::StringList;

// Both picture helpers convert to the same pixel format, so that comparing two images compares
// their pixels and not how each was stored.
QImage shownPicture(const rovalogui::ConnectButton& button) {
  return button.icon().pixmap(button.iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage resourcePicture(const QString& name) {
  return QImage(QStringLiteral(":/dev_rovalo_gui/icons/") + name).convertToFormat(QImage::Format_ARGB32);
}

StringList listOf(const std::vector<std::string>& entries) {
  StringList list;
  for (const std::string& entry : entries) {
    list.append(entry);
  }
  return list;
}

// Shared by the plain and the parameterised tests below. The control under test talks to a fake
// editor and run-time side in host; a test steers it through answer, the stored config values and
// posted messages, and then reads back the recorded calls.
class RovaloTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The script reads answer at each call, so a test can change the state after the control is
    // made. Commands of another type get an empty Variant.
    host.gui.script = [this](const Variant& command, const Variant&) {
      return command.type() == typeid(SimulationDirectExecRole) ? answer : Variant();
    };
    host.setConfig("ipAddress", Variant(std::string("10.0.0.7")));
  }
  std::unique_ptr<Rovalo> make() {
    auto rovalo = std::make_unique<Rovalo>(host.delegate, nullptr, QStringLiteral("context"));
    rovalo->translate();
    return rovalo;
  }
  // Messages go straight into the delegate, so the control has reacted by the time this returns.
  void post(int role, const Variant& value) {
    host.delegate.messageReceived(static_cast<plugin::plugin::DataRole>(role), value);
  }
  /// Whether a click on the button reached the control (it asks the run-time side's state).
  bool clickTaken(Rovalo& rovalo) {
    host.forget();
    QTest::mouseClick(rovalo.connectButton(), Qt::LeftButton);
    return !host.requests().empty();
  }
  // The calls in order, without state requests, translations and help lookups, which are no
  // changes to the project. Only the first argument is kept, so a write reads
  // "writeConfigVariable(ipAddress)" without its value.
  std::vector<std::string> operations() const {
    std::vector<std::string> names;
    for (const plugin_test::Call& call : host.gui.calls) {
      if (call.operation != "simulationDirectExec" && call.operation != "trans" &&
          call.operation != "helpAction") {
        names.push_back(call.operation + (call.arguments.empty() ? "" : "(" + call.arguments.at(0) + ")"));
      }
    }
    return names;
  }

  // The state the run-time side reports, -1 (not connected) unless a test sets it. It is declared
  // before host so that it outlives it, as the script in host refers to it.
  Variant answer{-1};
  DialogHost host;
};

struct StateCase {
  const char* name;
  int state;
  const char* picture; ///< empty: no icon
  const char* toolTip; ///< null: the tool tip before stays
  bool clicksTaken;
};

void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from RovaloTest.
class RovaloStateTest : public RovaloTest, public ::testing::WithParamInterface<StateCase> {};

// The control is first brought to connected under the old address, then the stored address changes
// without a refresh. The tool tip therefore tells whether the state rebuilt it: state 3 names
// robot.local, while state 4 leaves the text with 10.0.0.7.
TEST_P(RovaloStateTest, ShowsThePictureAndToolTipAndTakesClicksOrNot) {
  const StateCase& c = GetParam();
  auto rovalo = make();
  rovalo->show();
  post(1005, Variant(3));
  ASSERT_EQ(rovalo->connectButton()->toolTip(), "Connected to 10.0.0.7.\nA click disconnects.");
  host.setConfig("ipAddress", Variant(std::string("robot.local")));
  post(1005, Variant(c.state));
  if (*c.picture) {
    EXPECT_EQ(shownPicture(*rovalo->connectButton()), resourcePicture(c.picture));
  } else {
    EXPECT_TRUE(rovalo->connectButton()->icon().isNull());
  }
  EXPECT_EQ(rovalo->connectButton()->toolTip().toStdString(),
            c.toolTip ? c.toolTip : "Connected to 10.0.0.7.\nA click disconnects.");
  EXPECT_EQ(clickTaken(*rovalo), c.clicksTaken);
}

// States 0 to 2 are the connecting steps and the only ones here that block the button. Values
// outside -1 to 4 clear the icon but keep the tool tip and still take clicks, so an unknown state
// cannot lock the user out.
INSTANTIATE_TEST_SUITE_P(
    States, RovaloStateTest,
    ::testing::Values(
        StateCase{"NotConnected", -1, "wifi_disconnect.png", "Not connected.", true},
        StateCase{"ConnectingStep0", 0, "wifi_connect1.png", "Connecting to robot.local.", false},
        StateCase{"ConnectingStep1", 1, "wifi_connect2.png", "Connecting to robot.local.", false},
        StateCase{"ConnectingStep2", 2, "wifi_connect3.png", "Connecting to robot.local.", false},
        StateCase{"Connected", 3, "wifi_connect3.png", "Connected to robot.local.\nA click disconnects.",
                  true},
        StateCase{"Passive", 4, "wifi_connect3passive.png", nullptr, true},
        StateCase{"Unknown", 7, "", nullptr, true}, StateCase{"Largest", INT_MAX, "", nullptr, true},
        StateCase{"Negative", -2, "", nullptr, true}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(RovaloTest, StartsWithTheRunTimeSidesStateAndTheStoredAddressAndHistory) {
  host.setConfig("ipAddressHistory", Variant(listOf({"10.0.0.7", "sim"})));
  // The answer has to be set before make(), because the control takes its first state from the
  // run-time side and not from a message.
  answer = Variant(3);
  auto rovalo = make();
  EXPECT_EQ(rovalo->connectButton()->toolTip(), "Connected to 10.0.0.7.\nA click disconnects.");
  EXPECT_FALSE(rovalo->addressInput()->isEnabled());
  EXPECT_EQ(rovalo->addressInput()->text(), "10.0.0.7");
  EXPECT_EQ(entries(*rovalo->addressInput()), (std::vector<std::string>{"10.0.0.7", "sim"}));
  EXPECT_EQ(rovalo->connectButton()->objectName(), "TYK GmbH Rovalo ConnectButton");
  EXPECT_EQ(rovalo->connectButton()->size(), QSize(40, 40));
  EXPECT_EQ(rovalo->connectButton()->iconSize(), QSize(40, 40));
  // Each variable is registered with a depth of 1.
  EXPECT_EQ(host.delegate.configVariableDepths().at("ipAddress"), 1u);
  EXPECT_EQ(host.delegate.configVariableDepths().at("ipAddressHistory"), 1u);
  // Showing the stored values must not write them back, or merely opening the control would change
  // the project.
  EXPECT_TRUE(host.writes().empty());

  // The new answer concerns only the control made next.
  answer = Variant();
  auto unanswered = make();
  EXPECT_TRUE(unanswered->addressInput()->isEnabled()) << "no run-time side counts as not connected";
  EXPECT_EQ(unanswered->connectButton()->toolTip(), "Not connected.");
}

TEST_F(RovaloTest, AfterAClickFurtherClicksAreIgnoredUntilAStateOutsideTheConnectingStepsArrives) {
  auto rovalo = make();
  rovalo->show();
  ASSERT_TRUE(clickTaken(*rovalo));
  EXPECT_EQ(host.sim.connects, 1);
  // The run-time side still answers -1 here, so it is the control itself that holds back the
  // second click, before it sends any request.
  EXPECT_FALSE(clickTaken(*rovalo));
  // Role 0 carries the connecting steps; step 1 is still within them, so the block stays.
  post(0, Variant(1));
  EXPECT_FALSE(clickTaken(*rovalo));
  EXPECT_EQ(host.sim.connects, 1);

  host.forget();
  // The block belongs to the button alone: Return in the field goes past it and raises the count
  // from 1 to 2.
  QTest::keyClick(rovalo->addressInput(), Qt::Key_Return);
  EXPECT_EQ(host.sim.connects, 2) << "Return in the field still toggles";

  // The message releases the button. The answer must become 3 as well, because a click asks for
  // the state again, and the state decides between connecting and disconnecting.
  post(1005, Variant(3));
  answer = Variant(3);
  EXPECT_TRUE(clickTaken(*rovalo));
  EXPECT_EQ(host.sim.disconnects, 1) << "a click while connected disconnects";
}

// One typed text and the value it should leave in the config. An empty stored text is a real write
// of "", unlike null.
struct EditCase {
  const char* name;
  const char* typed;
  const char* stored; ///< null: nothing written
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class RovaloEditTest : public RovaloTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(RovaloEditTest, AnEditEndingStoresTheTextWithoutWhiteSpaceAndOnlyAChange) {
  auto rovalo = make();
  rovalo->show();
  host.forget();
  QLineEdit* const edit = rovalo->addressInput()->lineEdit();
  edit->clear();
  edit->insert(QString::fromUtf8(GetParam().typed));
  // The signal is emitted by hand because pressing Return would also connect, and the count of
  // connects must stay 0 here.
  emit edit->editingFinished();
  const std::vector<std::string> expected =
      GetParam().stored
          ? std::vector<std::string>{std::string("writeConfigVariable(ipAddress,") + GetParam().stored + ")"}
          : std::vector<std::string>{};
  EXPECT_EQ(host.writes(), expected);
  EXPECT_EQ(edit->text().toStdString(), GetParam().stored ? GetParam().stored : "10.0.0.7");
  EXPECT_EQ(host.sim.connects, 0);
}

INSTANTIATE_TEST_SUITE_P(Edits, RovaloEditTest,
                         ::testing::Values(EditCase{"BlanksInsideAndAround", "1 2.3 ", "12.3"},
                                           EditCase{"TabsAndBlanks", "\t s i m ", "sim"},
                                           EditCase{"Unchanged", "10.0.0.7", nullptr},
                                           EditCase{"UnchangedOnceTrimmed", " 10.0.0.7 ", nullptr},
                                           EditCase{"OnlyWhiteSpace", "   ", ""}),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                           return std::string(info.param.name);
                         });

// One connect: the history before, the address in the field and the history after. An empty after
// stands for "unchanged", so the test then compares with before.
struct HistoryCase {
  const char* name;
  std::vector<std::string> before;
  const char* address;
  std::vector<std::string> after; ///< empty: the history is not written
};

void PrintTo(const HistoryCase& c, std::ostream* out) { *out << c.name; }

class RovaloConnectTest : public RovaloTest, public ::testing::WithParamInterface<HistoryCase> {};

// A connect to a new address is one undo step that stores it and puts it first in the history; a
// connect to the stored address changes nothing of the project.
TEST_P(RovaloConnectTest, ConnectingIsOneUndoStepThatPutsANewAddressFirst) {
  const HistoryCase& c = GetParam();
  host.setConfig("ipAddressHistory", Variant(listOf(c.before)));
  auto rovalo = make();
  rovalo->show();
  // Setting the text does not finish an edit, so the address is still unsaved when the button is
  // clicked and the click has to store it.
  rovalo->addressInput()->setEditText(QString::fromUtf8(c.address));
  host.forget();
  QTest::mouseClick(rovalo->connectButton(), Qt::LeftButton);
  std::vector<std::string> expected;
  if (c.address != std::string("10.0.0.7")) {
    // Both writes must lie between begin and end, otherwise one undo would take back the address
    // but leave the history entry, or the reverse.
    expected = {"beginTransaction(Set IP Address)", "writeConfigVariable(ipAddress)"};
    if (!c.after.empty()) {
      expected.push_back("writeConfigVariable(ipAddressHistory)");
    }
    expected.push_back("endTransaction");
  }
  EXPECT_EQ(operations(), expected);
  EXPECT_EQ(host.config("ipAddressHistory").toStringList(), listOf(c.after.empty() ? c.before : c.after));
  EXPECT_EQ(host.sim.connects, 1);
}

// A known address is not moved to the front: connecting to "a" leaves sim, a, b as it is. The
// comparison respects letter case, so "Robot" is added beside "robot". An unchanged address is not
// added even to an empty history.
INSTANTIATE_TEST_SUITE_P(
    Histories, RovaloConnectTest,
    ::testing::Values(HistoryCase{"NewAddressGoesFirst", {"sim", "b"}, "a", {"a", "sim", "b"}},
                      HistoryCase{"KnownAddressKeepsItsPlace", {"sim", "a", "b"}, "a", {}},
                      HistoryCase{"LetterCaseCounts", {"sim", "robot"}, "Robot", {"Robot", "sim", "robot"}},
                      HistoryCase{"UnchangedAddressNewToTheHistory", {}, "10.0.0.7", {}},
                      HistoryCase{"UnchangedKnownAddress", {"10.0.0.7"}, "10.0.0.7", {}}),
    [](const ::testing::TestParamInfo<HistoryCase>& info) { return std::string(info.param.name); });

// Guards against a cap on the number of entries or on the length of the text. With 10000 entries
// before, the new address makes 10001, and the former last one, host9999, moves from index 9999 to
// 10000.
TEST_F(RovaloTest, ALongHistoryStaysWholeAndALongAddressIsStoredWhole) {
  std::vector<std::string> longHistory;
  for (int i = 0; i < 10000; ++i) {
    longHistory.push_back("host" + std::to_string(i));
  }
  host.setConfig("ipAddressHistory", Variant(listOf(longHistory)));
  auto rovalo = make();
  EXPECT_EQ(rovalo->addressInput()->count(), 10000);
  const std::string address(10000, 'x');
  rovalo->addressInput()->setEditText(QString::fromStdString(address));
  // Called directly, without the button, it still stores the address and the history.
  rovalo->connectDevice();
  const StringList stored = host.config("ipAddressHistory").toStringList();
  ASSERT_EQ(stored.size(), 10001);
  EXPECT_EQ(stored.at(0), address);
  EXPECT_EQ(stored.at(10000), "host9999");
  EXPECT_EQ(host.config("ipAddress").toString(), address);
}

// The number 42.5 cannot be read as a list of texts. The history then counts as empty, and the
// address is shown all the same.
TEST_F(RovaloTest, AHistoryThatIsNoListOfTextsGivesAnEmptyList) {
  host.setConfig("ipAddressHistory", Variant(42.5));
  auto rovalo = make();
  EXPECT_EQ(rovalo->addressInput()->count(), 0);
  EXPECT_EQ(rovalo->addressInput()->text(), "10.0.0.7");
}

// One message sent to a connected control, with the field and tool tip expected after it.
struct MessageCase {
  const char* name;
  int role;
  Variant value;
  bool enabledAfter; ///< the field starts disabled (connected)
  const char* toolTip;
};

void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

class RovaloMessageTest : public RovaloTest, public ::testing::WithParamInterface<MessageCase> {};

// Two roles reach the button but only 1005 reaches the field: -1 on role 0 changes the tool tip to
// "Not connected." and leaves the field disabled. A value must be numeric to count, so -1.0f works
// as -1, while a text or an empty value is ignored even on the right role.
TEST_P(RovaloMessageTest, OnlyTheStateMessageChangesWhetherTheFieldIsEnabled) {
  answer = Variant(3);
  auto rovalo = make();
  ASSERT_FALSE(rovalo->addressInput()->isEnabled());
  host.forget();
  post(GetParam().role, GetParam().value);
  EXPECT_EQ(rovalo->addressInput()->isEnabled(), GetParam().enabledAfter);
  EXPECT_EQ(rovalo->connectButton()->toolTip().toStdString(), GetParam().toolTip);
  EXPECT_TRUE(host.writes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Messages, RovaloMessageTest,
    ::testing::Values(MessageCase{"StateNotConnected", 1005, Variant(-1), true, "Not connected."},
                      MessageCase{"StateConnected", 1005, Variant(3), false,
                                  "Connected to 10.0.0.7.\nA click disconnects."},
                      MessageCase{"StateAsFloat", 1005, Variant(-1.0f), true, "Not connected."},
                      MessageCase{"StepLeavesTheField", 0, Variant(-1), false, "Not connected."},
                      MessageCase{"StepConnecting", 0, Variant(2), false, "Connecting to 10.0.0.7."},
                      MessageCase{"TextOnStepRole", 0, Variant(QStringLiteral("two")), false,
                                  "Connected to 10.0.0.7.\nA click disconnects."},
                      MessageCase{"TextOnStateRole", 1005, Variant(std::string("x")), false,
                                  "Connected to 10.0.0.7.\nA click disconnects."},
                      MessageCase{"EmptyOnStateRole", 1005, Variant(), false,
                                  "Connected to 10.0.0.7.\nA click disconnects."},
                      MessageCase{"ConnectionQuality", 1013, Variant(-1), false,
                                  "Connected to 10.0.0.7.\nA click disconnects."},
                      MessageCase{"OtherRole", 1004, Variant(-1), false,
                                  "Connected to 10.0.0.7.\nA click disconnects."}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// A refused attempt may bring no state message of its own, so the block set by the first click
// would stay. The error text on role 1000 makes the control request 1005 once; the answer -1 lies
// outside the connecting steps and frees the button.
TEST_F(RovaloTest, AnErrorTextAsksTheStateAgainSoThatARefusedAttemptReleasesTheButton) {
  auto rovalo = make();
  rovalo->show();
  ASSERT_TRUE(clickTaken(*rovalo));
  ASSERT_FALSE(clickTaken(*rovalo));
  host.forget();
  post(1000, Variant(QStringLiteral("refused")));
  EXPECT_EQ(host.requests(), (std::vector<std::string>{"1005"}));
  EXPECT_TRUE(rovalo->addressInput()->isEnabled());
  EXPECT_TRUE(clickTaken(*rovalo));
}

// The two notifications are not symmetric: connected() disables the field at once, but
// disconnected() does not enable it again. Only the state message does that.
TEST_F(RovaloTest, ConnectedDisablesTheFieldAndDisconnectedLeavesItToTheStateMessage) {
  auto rovalo = make();
  host.delegate.connected();
  EXPECT_FALSE(rovalo->addressInput()->isEnabled());
  host.delegate.disconnected();
  EXPECT_FALSE(rovalo->addressInput()->isEnabled());
  post(1005, Variant(-1));
  EXPECT_TRUE(rovalo->addressInput()->isEnabled());
}

TEST_F(RovaloTest, BundlesShowTheStoredAddressAndHistory) {
  auto rovalo = make();
  host.setConfig("ipAddress", Variant(std::string("sim")));
  host.setConfig("ipAddressHistory", Variant(listOf({"sim", "10.0.0.7"})));
  // The bundle holds the history alone, yet the field changes to "sim" too: a refresh of the
  // history also brings in the stored address.
  host.refreshConfig({{"ipAddressHistory", {Variant(listOf({"sim", "10.0.0.7"}))}}});
  EXPECT_EQ(entries(*rovalo->addressInput()), (std::vector<std::string>{"sim", "10.0.0.7"}));
  EXPECT_EQ(rovalo->addressInput()->text(), "sim");
  // Here no setConfig precedes the refresh; the new text arrives with the bundle.
  host.refreshConfig({{"ipAddress", {Variant(std::string("other"))}}});
  EXPECT_EQ(rovalo->addressInput()->text(), "other");
  host.refreshConfig({{"ipAddress", {}}});
  EXPECT_EQ(rovalo->addressInput()->text(), "other") << "an empty history changes nothing";
  EXPECT_TRUE(host.writes().empty());
}

// Both delegates share one run-time side and one editor, but each control hears only from its own
// delegate, so every message and bundle is sent to both.
TEST_F(RovaloTest, TwoControlsOnTheirOwnDelegatesFollowEveryMessage) {
  plugin::gui::DeviceDelegate second(&host.sim, &host.gui);
  auto first = make();
  rovalogui::Toolbar bar(second);
  for (plugin::gui::DeviceDelegate* delegate : {&host.delegate, &second}) {
    delegate->messageReceived(static_cast<plugin::plugin::DataRole>(1005), Variant(3));
  }
  EXPECT_FALSE(first->addressInput()->isEnabled());
  EXPECT_FALSE(bar.addressInput()->isEnabled());
  EXPECT_EQ(bar.connectButton()->toolTip(), "Connected to 10.0.0.7.\nA click disconnects.");
  for (plugin::gui::DeviceDelegate* delegate : {&host.delegate, &second}) {
    // The lambda is called on the spot: it fills a buffer of one value before the bundle receives
    // it.
    delegate->bundle().addConfigVariableHistory("ipAddress", [] {
      auto buffer = plugin::gui::VariableHistoryBuffer::create(1);
      buffer->insert(Variant(std::string("sim")));
      return buffer;
    }());
    delegate->flush();
  }
  EXPECT_EQ(first->addressInput()->text(), "sim");
  EXPECT_EQ(bar.addressInput()->text(), "sim");
}

// The tool bar reuses the connection control in a smaller form, with a button of 27 instead of 40
// pixels. The row may grow with the space it gets, but not beyond 250 pixels.
TEST_F(RovaloTest, TheToolBarIsOneCompactRow) {
  rovalogui::Toolbar bar(host.delegate);
  EXPECT_EQ(bar.parentWidget(), nullptr);
  EXPECT_EQ(bar.helpContext(), "toolbar");
  EXPECT_EQ(bar.connectButton()->size(), QSize(27, 27));
  EXPECT_EQ(bar.connectButton()->iconSize(), QSize(27, 27));
  EXPECT_EQ(bar.maximumWidth(), 250);
  EXPECT_EQ(bar.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
  EXPECT_EQ(bar.sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
  auto* const layout = qobject_cast<QHBoxLayout*>(bar.layout());
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->spacing(), 5);
  EXPECT_EQ(layout->contentsMargins(), QMargins(0, 0, 0, 0));
  // This must hold before the items are read, as itemAt() gives null for an index past the end.
  ASSERT_EQ(layout->count(), 3);
  EXPECT_EQ(layout->itemAt(0)->widget(), bar.connectButton());
  EXPECT_EQ(layout->itemAt(1)->widget(), bar.addressInput());
  EXPECT_EQ(layout->itemAt(2)->widget(), bar.worldButton());
  EXPECT_EQ(bar.worldButton()->text(), "World");
  EXPECT_EQ(bar.worldButton()->toolTip(), "Show the simulated robot's world.");
}

TEST_F(RovaloTest, RightClicksOfferTheHelpForTheControlsContext) {
  // The action lives on the stack and is declared before the bar, so it is destroyed after the bar
  // that shows it in its menus.
  QAction help(QStringLiteral("Help here"));
  host.gui.help = &help;
  rovalogui::Toolbar bar(host.delegate);
  bar.resize(250, 40);
  bar.show();
  QStringList seen;
  // Notes the entries of the open menu and closes it. It is scheduled before each click because an
  // open menu can keep control in its own event loop, and then nothing after the click would run
  // until it closes.
  auto closeMenu = [&seen] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* action : menu->actions()) {
        seen << action->text();
      }
      menu->close();
    }
  };
  QTimer::singleShot(50, closeMenu);
  // The click goes to the bar itself, so this covers the control's own menu, which holds the help
  // entry and nothing else.
  QTest::mouseClick(&bar, Qt::RightButton, Qt::NoModifier, QPoint(245, 1));
  ASSERT_WAIT_TRUE(!seen.isEmpty());
  EXPECT_EQ(seen, QStringList{QStringLiteral("Help here")});

  seen.clear();
  host.forget();
  QTimer::singleShot(50, closeMenu);
  QLineEdit* const edit = bar.addressInput()->lineEdit();
  // The field's menu is opened by a context menu event, which is built and sent directly here. The
  // position is needed twice, in the field's coordinates and in those of the screen.
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(edit, &event);
  ASSERT_WAIT_TRUE(!seen.isEmpty());
  EXPECT_EQ(seen.last(), "Help here") << "the field's menu ends with the help entry";
  // A separator is an action without text, so the empty entry before the last one is the dividing
  // line.
  EXPECT_TRUE(seen.at(seen.size() - 2).isEmpty()) << "after a separator";
  // The help must be looked up for the context "toolbar", the one the bar reports as its
  // helpContext(), and not for the one of another control.
  bool askedForToolbar = false;
  for (const plugin_test::Call& call : host.gui.calls) {
    askedForToolbar |= call.operation == "helpAction" && call.arguments.at(0) == "toolbar";
  }
  EXPECT_TRUE(askedForToolbar);
}

} // namespace
} // namespace devicedialogtest
