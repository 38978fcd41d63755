/*
 * Lets the user connect the client device, set its options and add the server's channels to the
 * program. User input is written to config variables, and update() brings their values back into
 * the controls without writing them again. The device answers through connected(), disconnected()
 * and on_messageReceived(); a received channel table is stored in _configuration, whose change
 * signal refills the table widget. The same stored table supplies the menu that libraryActions()
 * builds and decides which channels may be added.
 */
#include "Dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ChannelPairs.h"
#include "DialogText.h"
#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/dataexchange/DataType.h"
#include "tyk/qt/gui/widgets/LabeledLineEdit.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"
#include "tyk/qt/log/View.h"

namespace dxclient {

using tyk::core::variant::Variant;
namespace dx = tyk::dataexchange;

// Fills each control from its config variable before connecting its signal, so that opening the
// dialog writes nothing back.
Dialog::Dialog(plugin::gui::DeviceDelegate& delegate)
    : DeviceDialog(delegate), _configuration(nullptr),
      _address(new tyk::qt::gui::widgets::LabeledLineEdit(this)), _connectButton(new QPushButton(this)),
      _autoReconnect(new QCheckBox(this)), _sendingInterval(new tyk::qt::gui::widgets::LabeledSpinBox(this)),
      _table(new QTableWidget(this)), _log(this, [this] { return helpAction(QString()); }) {
  _address->setObjectName(QStringLiteral("address"));
  _connectButton->setObjectName(QStringLiteral("connectButton"));
  _autoReconnect->setObjectName(QStringLiteral("autoReconnect"));
  _sendingInterval->setObjectName(QStringLiteral("sendingInterval"));
  _table->setObjectName(QStringLiteral("channels"));
  _log.view()->setObjectName(QStringLiteral("log"));
  _addItemMenu.setObjectName(QStringLiteral("addItemMenu"));
  _addAllItems.setObjectName(QStringLiteral("addAllItems"));
  _removeItem.setObjectName(QStringLiteral("removeItemAction"));
  _connect.setObjectName(QStringLiteral("connectAction"));

  auto* const layout = new QVBoxLayout(this);
  auto* const row = new QHBoxLayout;
  row->addWidget(_address);
  row->addWidget(_connectButton);
  layout->addLayout(row, 0);
  layout->addWidget(_autoReconnect, 0);
  layout->addWidget(_sendingInterval, 0);
  layout->addWidget(_table, 0);
  layout->addWidget(_log.view(), 0);
  _table->setColumnCount(2);
  _table->verticalHeader()->hide();

  _address->setText(QString::fromStdString(readConfigVariable("address").toString()));
  _autoReconnect->setChecked(readConfigVariable("autoReconnect").toBool());

  connect(_connectButton, &QPushButton::clicked, this, &Dialog::on_connectButton_clicked);
  // The button and the library action share one handler, so both connect or disconnect by the same
  // rule.
  connect(&_connect, &QAction::triggered, this, &Dialog::on_connectButton_clicked);
  connect(_autoReconnect, &QCheckBox::stateChanged, this, &Dialog::on_autoReconnect_stateChanged);
  connect(&_addItemMenu, &QMenu::triggered, this, &Dialog::on_addItemMenu_triggered);
  connect(&_addAllItems, &QAction::triggered, this, &Dialog::on_addAllItems_triggered);
  connect(&_removeItem, &QAction::triggered, this, &Dialog::on_removeItemAction_triggered);
  connect(&_configuration, &dx::configuration::Configuration::changed, this, &Dialog::on_configuration_changed);
  delegate.registerConfigVariable("autoReconnect", 1);
  delegate.registerConfigVariable("address", 1);

  // The range comes before the value, which a spin box would otherwise clamp to its default range.
  _sendingInterval->setRange(0, 10000);
  _sendingInterval->setSingleStep(20);
  _sendingInterval->setValue(static_cast<int>(readConfigVariable("queuedSendingInterval").toUInt()));
  connect(_sendingInterval, QOverload<int>::of(&tyk::qt::gui::widgets::LabeledSpinBox::valueChanged), this,
          &Dialog::on_sendingInterval_valueChanged);
  delegate.registerConfigVariable("queuedSendingInterval", 1);
}

Dialog::~Dialog() = default;

void Dialog::log(const QString& line) { _log.post(line); }

// Besides the texts this sets what depends on the connection, which is why connected() and
// disconnected() call it too. The address can be edited only while there is no connection.
void Dialog::translate() {
  _addItemMenu.setTitle(trans("Add channel"));
  _addAllItems.setText(trans("Add all channels"));
  _removeItem.setText(trans("Remove channel"));
  _address->setLabelText(trans("Server address"));
  const bool isConnected = this->isConnected();
  _address->setEnabled(!isConnected);
  const QString connectText = isConnected ? trans("Disconnect") : trans("Connect");
  _connectButton->setText(connectText);
  _connect.setText(connectText);
  _autoReconnect->setText(trans("Auto reconnect"));
  _table->setHorizontalHeaderLabels({trans("name"), trans("type")});
  kavrik::devices::relabelChannelPairs(*this);
  _sendingInterval->setLabelText(trans("Sending interval"));
}

void Dialog::on_connectButton_clicked() {
  // Stays disabled until connected() or disconnected() reports the outcome, so a second click
  // cannot start another request meanwhile.
  _connectButton->setEnabled(false);
  if (isConnected()) {
    disconnectDevice();
    return;
  }
  // Written before connecting, because the device reads the address from this variable when it
  // opens.
  writeConfigVariable("address", Variant(dxdialog::cleanAddress(_address->text()).toStdString()));
  connectDevice();
}

void Dialog::on_autoReconnect_stateChanged(int state) {
  writeConfigVariable("autoReconnect", Variant(state == Qt::Checked));
}

// Written as a signed number though the device reads it as unsigned; the range from 0 to 10000
// keeps it from being negative.
void Dialog::on_sendingInterval_valueChanged(int value) { writeConfigVariable("queuedSendingInterval", Variant(value)); }

void Dialog::connected() {
  log(trans("Connected"));
  _connectButton->setEnabled(true);
  translate();
}

void Dialog::disconnected() {
  log(trans("Disconnected"));
  _connectButton->setEnabled(true);
  translate();
}

// The numbers match those the client device posts: 1000 carries an error text and 1001 a channel
// table. Other roles are ignored.
void Dialog::on_messageReceived(plugin::plugin::DataRole role, const Variant& value) {
  switch (static_cast<int>(role)) {
  case 1000: {
    bool isText = false;
    // If the value holds no QString, the log gets its general string form instead.
    const QString text = value.get<QString>(&isText);
    log(QStringLiteral("%1: %2").arg(trans("Error"), isText ? text : QString::fromStdString(value.toString())));
    break;
  }
  case 1001: {
    bool isTable = false;
    const dx::configuration::Configuration received = value.get<dx::configuration::Configuration>(&isTable);
    if (!isTable) {
      // Anything but a channel table leaves the table shown as it is.
      return;
    }
    log(trans("New configuration"));
    // The table widget is not touched here; on_configuration_changed() follows from the signal of
    // _configuration.
    _configuration = received;
    break;
  }
  default:
    break;
  }
}

void Dialog::on_configuration_changed() {
  // A copy of the items, so the row count and the rows filled below come from the same state.
  const dx::configuration::Configuration::ItemContainer items = _configuration.itemContainer();
  // clear() also removes the header texts, so they are set again below.
  _table->clear();
  _table->setColumnCount(2);
  _table->setHorizontalHeaderLabels({trans("name"), trans("type")});
  // The rows must exist before setItem(), which does not store an item outside the table.
  _table->setRowCount(items.size());
  int row = 0;
  for (auto item = items.constBegin(); item != items.constEnd(); ++item, ++row) {
    auto* const name = new QTableWidgetItem(item.key());
    auto* const type = new QTableWidgetItem(QString::fromLatin1(dx::dataTypeName(item.value().type)));
    // Taking away the editable flag makes the cells read-only, as they show the server's table and
    // edits would lead nowhere.
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    type->setFlags(type->flags() & ~Qt::ItemIsEditable);
    _table->setItem(row, 0, name);
    _table->setItem(row, 1, type);
  }
}

// Takes over values changed elsewhere. A variable without a history in the bundle leaves its
// control as it is.
void Dialog::update(const plugin::gui::DeviceHistoryBundle& bundle) {
  if (const plugin::gui::VariableHistoryBuffer* history = bundle.getConfigVariableHistory("autoReconnect")) {
    // Without the blocker, setting the box would run its handler and write the value straight back
    // to the variable.
    const QSignalBlocker blocker(_autoReconnect);
    _autoReconnect->setChecked(history->last().toBool());
  }
  if (const plugin::gui::VariableHistoryBuffer* history = bundle.getConfigVariableHistory("address")) {
    // Needs no blocker, since no handler is connected to the text; it is written only when the
    // user connects.
    _address->setText(QString::fromStdString(history->last().toString()));
  }
  if (const plugin::gui::VariableHistoryBuffer* history = bundle.getConfigVariableHistory("queuedSendingInterval")) {
    const QSignalBlocker blocker(_sendingInterval);
    _sendingInterval->setValue(static_cast<int>(history->last().toUInt()));
  }
}

// Builds the actions for one library item on demand. The device's own item gets the add menu, "Add
// all channels" and connect; a variant's item gets remove and connect. Adding and removing are
// disabled while the program is running.
QList<QAction*> Dialog::libraryActions(const QString& variantName, const QString&, bool deviceItem) {
  const bool running = isExecutionRunning();
  _removeItem.setEnabled(!running);
  // The action is shared by all variants, so it carries the name of the one last asked about for
  // on_removeItemAction_triggered().
  _removeItem.setData(variantName);
  if (!deviceItem) {
    return {&_removeItem, &_connect};
  }
  if (_configuration.isEmpty()) {
    // Without a table both are only disabled; the menu may still hold its earlier entries.
    _addItemMenu.setEnabled(false);
    _addAllItems.setEnabled(false);
  } else {
    // Deletes the entries of the previous call, so pointers to them must not be kept across calls.
    _addItemMenu.clear();
    const dx::configuration::Configuration::ItemContainer items = _configuration.itemContainer();
    for (auto item = items.constBegin(); item != items.constEnd(); ++item) {
      // Plain text: a channel name is never read as a shortcut mnemonic or markup.
      QAction* const entry = _addItemMenu.addAction(QString(item.key()).replace(QLatin1Char('&'), QStringLiteral("&&")));
      // The handler takes the name from here and not from the text, which differs for some names:
      // "a&b" has the text "a&&b".
      entry->setData(item.key());
    }
    _addItemMenu.setEnabled(!running);
    _addAllItems.setEnabled(!running);
  }
  return {_addItemMenu.menuAction(), &_addAllItems, &_connect};
}

void Dialog::on_addItemMenu_triggered(QAction* action) {
  if (action) {
    addChannel(action->data().toString());
  }
}

void Dialog::on_addAllItems_triggered() {
  // Read once before the loop. That is enough, because the names are keys of the table and none of
  // them comes up twice.
  const QStringList present = kavrik::devices::channelNames(kavrik::devices::unitVariants(*this));
  const dx::configuration::Configuration::ItemContainer items = _configuration.itemContainer();
  for (auto item = items.constBegin(); item != items.constEnd(); ++item) {
    if (!present.contains(item.key())) {
      addChannel(item.key());
    }
  }
}

void Dialog::on_removeItemAction_triggered() {
  kavrik::devices::removeChannelPair(*this, _removeItem.data().toString());
}

// Shared by the menu entry and "Add all channels". The pair gets its type from the table, so a
// name the table no longer has, such as one from an older menu, is ignored.
void Dialog::addChannel(const QString& name) {
  if (!_configuration.contains(name)) {
    return;
  }
  kavrik::devices::addChannelPair(*this, name, _configuration.type(name), [this](const QString& line) { log(line); });
}

} // namespace dxclient
