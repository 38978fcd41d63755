// The data exchange client's dialog on a fake editor: settings, connecting, the server's channel
// table, and the component library's actions that add and remove channel pairs.
#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "DialogHost.h"
#include "client/Dialog.h"
#include "tyk/dataexchange/configuration/Configuration.h"
#include "tyk/qt/gui/widgets/LabeledLineEdit.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"

namespace dxdialogtest {
namespace {

namespace dx = tyk::dataexchange;
using Strings = std::vector<std::string>;

// Builds the channel table a server would send. The items go in as listed, which lets a test hand
// them over unsorted and check the order the dialog shows.
dx::configuration::Configuration table(const std::vector<std::pair<QString, dx::DataType>>& channels) {
  dx::configuration::Configuration configuration;
  for (const auto& channel : channels) {
    configuration.addItem(channel.first, channel.second);
  }
  return configuration;
}

const std::set<std::string> Structure = {"beginTransaction", "endTransaction", "addActorVariant", "addOutput",
                                         "addInput", "removeActorVariant", "removeOutput", "removeInput"};

class ClientDialogTest : public ::testing::Test {
protected:
  // The settings have to be in the model before the dialog is built, because the tests expect the
  // controls to show them without any refresh. The texts come from translate(), which is called as
  // a step of its own.
  ClientDialogTest() {
    host.model.config["address"] = Variant(std::string("10.1.2.3:9080"));
    host.model.config["autoReconnect"] = Variant(true);
    host.model.config["queuedSendingInterval"] = Variant(140u);
    dialog.reset(new dxclient::Dialog(host.delegate));
    dialog->translate();
  }

  // Looks a control up by its object name and gives null when there is none of that name and type;
  // the tests use the result unchecked, so renaming a control in the dialog breaks them here.
  template <class T> T* child(const char* name) const { return dialog->findChild<T*>(QString::fromLatin1(name)); }
  // The name belongs to the labelled widget, and the line edit inside it is found by its type.
  QLineEdit* addressEdit() const {
    return child<tyk::qt::gui::widgets::LabeledLineEdit>("address")->findChild<QLineEdit*>();
  }
  QPushButton* button() const { return child<QPushButton>("connectButton"); }
  QTableWidget* channels() const { return child<QTableWidget>("channels"); }
  // The role numbers used by the tests are 1000 for an error text and 1001 for a new channel
  // table; 7 stands for a role the dialog does not know.
  void receive(int role, const Variant& value) {
    dialog->on_messageReceived(static_cast<plugin::plugin::DataRole>(role), value);
  }
  std::vector<std::string> written() const { return host.editorCalls({"writeConfigVariable"}); }
  // Asks for the device item's actions anew and searches the menu of the first one, "Add channel".
  // The match is on the entry's data, which holds the plain channel name, because the text is
  // escaped for the menu. Gives null when no entry carries the name.
  QAction* menuEntry(const QString& name) {
    const QList<QAction*> actions = dialog->libraryActions(QString(), QStringLiteral("dev"), true);
    for (QAction* entry : actions.at(0)->menu()->actions()) {
      if (entry->data().toString() == name) {
        return entry;
      }
    }
    return nullptr;
  }

  // Declared before the dialog so that it is destroyed after it; the dialog works through the
  // host's delegate.
  DialogHost host;
  std::unique_ptr<dxclient::Dialog> dialog;
};

TEST_F(ClientDialogTest, ShowsTheSettingsRegistersThemAndWritesNothing) {
  EXPECT_EQ(addressEdit()->text(), "10.1.2.3:9080");
  EXPECT_TRUE(child<QCheckBox>("autoReconnect")->isChecked());
  auto* const interval = child<tyk::qt::gui::widgets::LabeledSpinBox>("sendingInterval");
  EXPECT_EQ(interval->value(), 140);
  EXPECT_EQ(interval->spinbox()->minimum(), 0);
  EXPECT_EQ(interval->spinbox()->maximum(), 10000);
  EXPECT_EQ(interval->spinbox()->singleStep(), 20);
  // Filling the controls changes their values, and a change normally leads to a write. Opening a
  // dialog must not touch the project, so that path has to stay silent here.
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(button()->text(), "Connect");
  EXPECT_EQ(child<QCheckBox>("autoReconnect")->text(), "Auto reconnect");
  EXPECT_EQ(channels()->horizontalHeaderItem(0)->text(), "name");
  EXPECT_EQ(channels()->horizontalHeaderItem(1)->text(), "type");
  EXPECT_TRUE(screenshot(*dialog, "client_dialog"));
}

TEST_F(ClientDialogTest, ARefreshSetsTheControlsWithoutWritingBack) {
  host.forget();
  // Plays a change that comes from the editor, such as an undo. If the controls wrote these values
  // back, an undo would itself make new changes.
  host.refreshConfig({{"autoReconnect", Variant(false)},
                      {"queuedSendingInterval", Variant(600u)},
                      {"address", Variant(std::string("192.168.0.9"))}});
  EXPECT_FALSE(child<QCheckBox>("autoReconnect")->isChecked());
  EXPECT_EQ(child<tyk::qt::gui::widgets::LabeledSpinBox>("sendingInterval")->value(), 600);
  EXPECT_EQ(addressEdit()->text(), "192.168.0.9");
  EXPECT_TRUE(written().empty());
}

TEST_F(ClientDialogTest, EditsOfTheCheckBoxAndIntervalAreWrittenAtOnce) {
  host.forget();
  QTest::mouseClick(child<QCheckBox>("autoReconnect"), Qt::LeftButton);
  QSpinBox* const spin = child<tyk::qt::gui::widgets::LabeledSpinBox>("sendingInterval")->spinbox();
  // One key press moves the value by the single step of 20, so 140 becomes 160.
  QTest::keyClick(spin, Qt::Key_Up);
  EXPECT_EQ(written(), (Strings{"writeConfigVariable(autoReconnect,false)", "writeConfigVariable(queuedSendingInterval,160)"}));
  // The fixture stored the interval as an unsigned number, but the dialog writes it back as an
  // int; whoever reads the variable has to cope with both.
  EXPECT_EQ(host.model.config["queuedSendingInterval"].type(), typeid(int));
}

// What the person types into the field against what reaches the "address" variable.
struct AddressCase {
  const char* name;
  const char* typed;
  const char* written;
};

class ClientAddressTest : public ClientDialogTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(ClientAddressTest, ConnectWritesTheAddressWithoutWhiteSpaceAndKeepsTheField) {
  addressEdit()->clear();
  typeText(addressEdit(), QString::fromUtf8(GetParam().typed));
  // Forgetting after the typing leaves only what the click on the button causes in the record.
  host.forget();
  QTest::mouseClick(button(), Qt::LeftButton);
  EXPECT_EQ(written(), Strings{std::string("writeConfigVariable(address,") + GetParam().written + ")"});
  EXPECT_EQ(host.model.config["address"].type(), typeid(std::string));
  EXPECT_EQ(addressEdit()->text(), QString::fromUtf8(GetParam().typed));
  // The button stays off until the connection reports back, so a second click cannot start another
  // attempt meanwhile.
  EXPECT_FALSE(button()->isEnabled());
  // Has to be an ASSERT, since back() on an empty list is undefined.
  ASSERT_FALSE(host.sim.calls.empty());
  EXPECT_EQ(host.sim.calls.back().operation, "connect");
}

// The last case uses the UTF-8 bytes of the no-break space, which often comes along with copied
// text and which a search for the plain blank would miss.
const AddressCase addressCases[] = {
    {"Plain", "127.0.0.1:9080", "127.0.0.1:9080"},
    {"BlanksAround", "  127.0.0.1  ", "127.0.0.1"},
    {"BlanksAroundTheColon", "127.0.0.1 : 9080", "127.0.0.1:9080"},
    {"BlanksInsideTheHost", "127. 0.0 .1", "127.0.0.1"},
    {"NoBreakSpaces", "127.0.0.1\xC2\xA0:9080\xC2\xA0", "127.0.0.1:9080"},
};
INSTANTIATE_TEST_SUITE_P(Addresses, ClientAddressTest, ::testing::ValuesIn(addressCases),
                         [](const ::testing::TestParamInfo<AddressCase>& info) { return info.param.name; });

TEST_F(ClientDialogTest, ConnectionChangesEnableTheButtonLogAndRelabel) {
  QTest::mouseClick(button(), Qt::LeftButton);
  // The model's state is set before the dialog is told, so the notification and anything the
  // dialog asks the host agree. The same order is kept for the disconnection below.
  host.model.connected = true;
  dialog->connected();
  EXPECT_TRUE(button()->isEnabled());
  EXPECT_EQ(button()->text(), "Disconnect");
  EXPECT_FALSE(addressEdit()->isEnabled());
  host.forget();
  QTest::mouseClick(button(), Qt::LeftButton);
  // Disconnecting waits for its answer just as connecting does: the button is off until
  // disconnected() arrives.
  EXPECT_FALSE(button()->isEnabled());
  EXPECT_EQ(host.sim.calls.back().operation, "disconnect");
  // The address is written on the way to a connection only; disconnecting leaves the project
  // unchanged.
  EXPECT_TRUE(written().empty());
  host.model.connected = false;
  dialog->disconnected();
  EXPECT_TRUE(button()->isEnabled());
  EXPECT_EQ(button()->text(), "Connect");
  EXPECT_TRUE(addressEdit()->isEnabled());
  EXPECT_EQ(logLines(dialog->logDocument()), (Strings{"Connected", "Disconnected"}));
}

TEST_F(ClientDialogTest, MessagesLogErrorsAndFillTheTableInNameOrder) {
  receive(1000, Variant(QStringLiteral("Connection refused")));
  // The channels are handed over as speed, blob, count and must show up as blob, count, speed. The
  // byte array is listed too, although no pair can be made for it.
  receive(1001, Variant(table({{"speed", dx::FLOAT32}, {"blob", dx::BYTEARRAY}, {"count", dx::U32}})));
  // An unknown role must leave neither a log line nor a change in the table.
  receive(7, Variant(QStringLiteral("ignored")));
  EXPECT_EQ(logLines(dialog->logDocument()), (Strings{"Error: Connection refused", "New configuration"}));
  ASSERT_EQ(channels()->rowCount(), 3);
  const Strings expected[] = {{"blob", "BYTEARRAY"}, {"count", "U32"}, {"speed", "FLOAT32"}};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 2; ++column) {
      QTableWidgetItem* const item = channels()->item(row, column);
      EXPECT_EQ(item->text().toStdString(), expected[row][static_cast<std::size_t>(column)]);
      // The table only reports what the server offers, so its cells must not accept edits.
      EXPECT_FALSE(item->flags() & Qt::ItemIsEditable);
    }
  }
}

TEST_F(ClientDialogTest, ARole1001WithoutATableChangesNothing) {
  receive(1001, Variant(table({{"speed", dx::FLOAT32}})));
  // Neither a value of another type nor an empty one may clear the table received before or count
  // as a new configuration: one row and one log line remain.
  receive(1001, Variant(QStringLiteral("no table")));
  receive(1001, Variant());
  EXPECT_EQ(channels()->rowCount(), 1);
  EXPECT_EQ(logLines(dialog->logDocument()), Strings{"New configuration"});
  EXPECT_TRUE(dialog->configuration().contains("speed"));
}

TEST_F(ClientDialogTest, DeviceItemActionsWaitForAConfigurationAndAreOffWhileRunning) {
  // The empty name together with the true flag asks for the actions of the device's own item.
  // Before a table has arrived there is nothing to add, so both adding actions are off, while
  // "Connect" is still offered.
  QList<QAction*> actions = dialog->libraryActions(QString(), QStringLiteral("dev"), true);
  ASSERT_EQ(actions.size(), 3);
  EXPECT_FALSE(actions[0]->isEnabled());
  EXPECT_FALSE(actions[1]->isEnabled());
  EXPECT_EQ(actions[0]->text(), "Add channel");
  EXPECT_EQ(actions[1]->text(), "Add all channels");
  EXPECT_EQ(actions[2]->text(), "Connect");

  receive(1001, Variant(table({{"speed", dx::FLOAT32}, {"count", dx::U32}})));
  // The actions are fetched again after each change, as their state is checked at the moment the
  // menu is asked for.
  actions = dialog->libraryActions(QString(), QStringLiteral("dev"), true);
  EXPECT_TRUE(actions[0]->isEnabled());
  EXPECT_TRUE(actions[1]->isEnabled());
  QStringList entries;
  for (QAction* entry : actions[0]->menu()->actions()) {
    entries << entry->text();
  }
  // The menu follows the order of names, as the table does, and not the order in which the
  // channels arrived.
  EXPECT_EQ(entries, (QStringList{"count", "speed"}));

  // The channel table is still there, so running alone has to switch the adding off.
  host.model.running = true;
  actions = dialog->libraryActions(QString(), QStringLiteral("dev"), true);
  EXPECT_FALSE(actions[0]->isEnabled());
  EXPECT_FALSE(actions[1]->isEnabled());
}

TEST_F(ClientDialogTest, VariantItemActionsAreRemoveAndConnect) {
  // With a variant's name and the flag false the list is the short one of a channel, and "Remove
  // channel" takes the place of the two adding actions.
  QList<QAction*> actions = dialog->libraryActions(QStringLiteral("speedw"), QStringLiteral("v"), false);
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions[0]->text(), "Remove channel");
  EXPECT_TRUE(actions[0]->isEnabled());
  EXPECT_EQ(actions[1]->text(), "Connect");
  host.model.running = true;
  actions = dialog->libraryActions(QStringLiteral("speedw"), QStringLiteral("v"), false);
  EXPECT_FALSE(actions[0]->isEnabled());
}

TEST_F(ClientDialogTest, AMenuEntryAddsThePairOfItsChannel) {
  receive(1001, Variant(table({{"speed", dx::FLOAT32}, {"count", dx::U32}})));
  QAction* const entry = menuEntry("count");
  ASSERT_TRUE(entry);
  // Forgets what building the menu asked of the host, so the record starts with the trigger.
  host.forget();
  entry->trigger();
  // Only the chosen channel is added, although "speed" is on offer too. The U32 of the table turns
  // into the U32 variants with uint32 ports.
  EXPECT_EQ(host.editorCalls(Structure),
            (Strings{"beginTransaction()",
                     "addActorVariant(countw,TYK GmbH Data Exchange Writer U32,true,false,count,count Writer)",
                     "addOutput(countw,uint32)",
                     "addActorVariant(count,TYK GmbH Data Exchange Reader U32,true,false,count,count Reader)",
                     "addInput(count,uint32)", "endTransaction()"}));
}

TEST_F(ClientDialogTest, AddAllSkipsPresentChannelsAndByteArraysSilently) {
  // Of the three channels offered below, "count" is already in the project and "blob" has no
  // variant for its type, which leaves "speed" as the one to add.
  host.model.variants = {{"count", "TYK GmbH Data Exchange Reader U32"}, {"countw", "TYK GmbH Data Exchange Writer U32"}};
  receive(1001, Variant(table({{"speed", dx::FLOAT32}, {"count", dx::U32}, {"blob", dx::BYTEARRAY}})));
  // The result is dropped on purpose: asking a second time, as a person does by opening the menu
  // again, must still give an action that works.
  dialog->libraryActions(QString(), QStringLiteral("dev"), true);
  host.forget();
  dialog->libraryActions(QString(), QStringLiteral("dev"), true).at(1)->trigger();
  EXPECT_EQ(host.editorCalls({"addActorVariant"}),
            (Strings{"addActorVariant(speedw,TYK GmbH Data Exchange Writer Float32,true,false,speed,speed Writer)",
                     "addActorVariant(speed,TYK GmbH Data Exchange Reader Float32,true,false,speed,speed Reader)"}));
  // Neither of the two skipped channels is an error, so no "Failed to add" line may appear.
  EXPECT_EQ(logLines(dialog->logDocument()), Strings{"New configuration"});
  host.forget();
  // Now "speed" is present as well, and adding all once more must not even open a transaction.
  dialog->on_addAllItems_triggered();
  EXPECT_TRUE(host.editorCalls(Structure).empty());
}

TEST_F(ClientDialogTest, AChannelWhoseWriterNameIsTakenIsRefusedOnceWithoutAskingTheEditor) {
  // "flow" is a channel whose writer "floww" exists: the offered channel "floww" may not be added.
  host.model.variants = {{"flow", "TYK GmbH Data Exchange Reader I32"}, {"floww", "TYK GmbH Data Exchange Writer I32"}};
  receive(1001, Variant(table({{"floww", dx::I32}})));
  host.forget();
  dialog->on_addAllItems_triggered();
  // "floww" is not skipped as present, because only a writer has that name and no reader. It is
  // tried and refused before a transaction is opened, and the refusal is logged once.
  EXPECT_TRUE(host.editorCalls(Structure).empty());
  EXPECT_EQ(logLines(dialog->logDocument()), (Strings{"New configuration", "Failed to add floww"}));
}

TEST_F(ClientDialogTest, RemovingThroughEitherVariantRemovesTheWholePair) {
  for (const char* variant : {"flow", "floww"}) {
    // The variants are set again for each round, since the round before removed them.
    host.model.variants = {{"flow", "TYK GmbH Data Exchange Reader I32"}, {"floww", "TYK GmbH Data Exchange Writer I32"}};
    host.forget();
    dialog->libraryActions(QString::fromLatin1(variant), QStringLiteral("v"), false).at(0)->trigger();
    // The order is fixed whichever name was picked: writer with its output, then reader with its
    // input, in one transaction. Removing only one half would leave a channel that can no longer
    // be added under its name.
    EXPECT_EQ(host.editorCalls(Structure),
              (Strings{"beginTransaction()", "removeActorVariant(floww)", "removeOutput(floww)",
                       "removeActorVariant(flow)", "removeInput(flow)", "endTransaction()"}))
        << variant;
  }
}

TEST_F(ClientDialogTest, PeerChannelNamesAreShownLiterally) {
  // 65536 letters, to show that a very long name is neither cut nor refused on its way into the
  // table and the menu.
  const QString longName(64 * 1024, QLatin1Char('n'));
  const QStringList names = {"<b>x</b>", "&", QString::fromUtf8("Drehzahl \xC3\xBC\xE2\x82\xAC"), longName};
  dx::configuration::Configuration offered;
  for (const QString& name : names) {
    offered.addItem(name, dx::I32);
  }
  for (int i = 0; i < 1000; ++i) {
    // The number is padded with zeros to four digits, which gives c0000 to c0999. With the four
    // special names that makes the 1004 rows expected below.
    offered.addItem(QStringLiteral("c%1").arg(i, 4, 10, QLatin1Char('0')), dx::FLOAT32);
  }
  receive(1001, Variant(offered));
  receive(1000, Variant(QStringLiteral("<b>x</b> & more")));
  ASSERT_EQ(channels()->rowCount(), 1004);
  QStringList shown;
  for (int row = 0; row < channels()->rowCount(); ++row) {
    shown << channels()->item(row, 0)->text();
  }
  for (const QString& name : names) {
    // The message shows the first 20 letters only, to keep a failure with the long name readable.
    EXPECT_TRUE(shown.contains(name)) << name.left(20).toStdString();
    QAction* const entry = menuEntry(name);
    ASSERT_TRUE(entry) << name.left(20).toStdString();
  }
  // Qt menus take a single "&" as the mark of a shortcut letter, so it has to be doubled to be
  // seen as one. Labels are escaped, names are not.
  EXPECT_EQ(menuEntry("&")->text(), "&&");
  // The text stays as it was sent: if the log read it as rich text, the tags would vanish from the
  // plain lines.
  EXPECT_EQ(logLines(dialog->logDocument()), (Strings{"New configuration", "Error: <b>x</b> & more"}));
  host.forget();
  menuEntry("<b>x</b>")->trigger();
  // The channel is created under the raw name, without any escaping meant for display.
  EXPECT_EQ(host.editorCalls({"addInput"}), Strings{"addInput(<b>x</b>,int32)"});
}

TEST_F(ClientDialogTest, WithoutARunTimeSideEverythingStaysEmpty) {
  DialogHost bare;
  // Has to come before the dialog is built, so that the constructor too runs without a run-time
  // side.
  bare.delegate.setSimCallback(nullptr);
  dxclient::Dialog lonely(bare.delegate);
  lonely.translate();
  EXPECT_TRUE(lonely.findChild<tyk::qt::gui::widgets::LabeledLineEdit*>("address")->text().isEmpty());
  QList<QAction*> actions = lonely.libraryActions(QString(), QString(), true);
  EXPECT_TRUE(actions.at(0)->menu()->actions().isEmpty());
  // The slots are called directly here, without the menu and its disabled actions in front of
  // them, so they have to cope on their own with no table and no chosen variant.
  lonely.on_addAllItems_triggered();
  lonely.on_removeItemAction_triggered();
}

} // namespace
} // namespace dxdialogtest
