#include "Dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/core/variant/VariantText.h"
#include "tyk/qt/log/View.h"

namespace zumiodialog {

using tyk::core::variant::Variant;

Dialog::Dialog(plugin::gui::DeviceDelegate& delegate)
    : DeviceDialog(delegate), _portSelector(new QComboBox(this)), _connectButton(new QPushButton(this)),
      _log(this, [this] { return helpAction(QString()); }) {
  _portSelector->setObjectName(QStringLiteral("portSelector"));
  _connectButton->setObjectName(QStringLiteral("connectButton"));
  _log.view()->setObjectName(QStringLiteral("log"));
  _portSelector->setEditable(false);

  auto* const layout = new QVBoxLayout(this);
  auto* const row = new QHBoxLayout;
  row->addWidget(_portSelector);
  row->addWidget(_connectButton);
  layout->addLayout(row);
  layout->addWidget(_log.view());

  // Each entry holds the port as it is stored; the search ("auto") shows in the dialog's language.
  for (const QString& port : {QStringLiteral("auto"), QStringLiteral("/dev/ttyUSB") + QString::number(0),
                              QStringLiteral("/dev/ttyUSB") + QString::number(1)}) {
    _portSelector->addItem(port, port);
  }
  // A stored port other than the three (a pseudo-terminal, "/dev/ttyACM0") is kept: it is shown
  // as a fourth entry, and opening the dialog writes nothing. An empty one is a search, as "auto".
  const QString stored = QString::fromStdString(readConfigVariable("portName").toString());
  int found = _portSelector->findData(stored);
  if (found < 0 && !stored.isEmpty()) {
    _portSelector->addItem(stored, stored);
    found = _portSelector->count() - 1;
  }
  _portSelector->setCurrentIndex(found < 0 ? 0 : found);

  connect(_portSelector, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
    on_portSelector_currentIndexChanged(_portSelector->itemData(index).toString());
  });
  connect(_connectButton, &QPushButton::clicked, this, &Dialog::on_connectButton_clicked);
  delegate.registerStateVariable("infoMessage", 10);
}

Dialog::~Dialog() = default;

bool Dialog::boxConnected() const { return readStateVariable("isConnected").toBool(); }

void Dialog::translate() {
  const bool isOn = boxConnected();
  _connectButton->setText(isOn ? trans("Disconnect") : trans("Connect"));
  _portSelector->setItemText(0, trans("auto"));
  _portSelector->setEnabled(!isOn);
}

void Dialog::connected() { translate(); }

void Dialog::disconnected() { translate(); }

void Dialog::on_portSelector_currentIndexChanged(const QString& text) {
  writeConfigVariable("portName", Variant(text.toStdString()));
}

void Dialog::on_connectButton_clicked() {
  if (boxConnected()) {
    disconnectDevice();
  } else {
    connectDevice();
  }
}

void Dialog::update(const plugin::gui::DeviceHistoryBundle& bundle) {
  if (const plugin::gui::VariableHistoryBuffer* history = bundle.getStateVariableHistory("infoMessage")) {
    for (auto value = history->begin(); value != history->end(); ++value) {
      // The line as the device posted it whole, where it did (in the language chosen now).
      _log.postFromHistory(value->toString());
    }
  }
}

void Dialog::on_messageReceived(plugin::plugin::DataRole role, const Variant& value) {
  if (role != plugin::plugin::LOG_MESSAGE) {
    return;
  }
  _log.keepPosted(tyk::core::variant::variantMessage(value));
}

} // namespace zumiodialog
