#include "Rovalo.h"

#include <exception>

#include <QLineEdit>

#include "AddressInput.h"
#include "ConnectButton.h"
#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/StringList.h"
#include "tyk/core/variant/VariantText.h"

namespace rovalogui {

namespace {

const char IpAddress[] = "ipAddress";
const char IpAddressHistory[] = "ipAddressHistory";

/// Ends the editor's transaction however the writes inside it end.
class Transaction {
public:
  Transaction(plugin::gui::DeviceInterface& owner, const QString& description) : _owner(owner) {
    _owner.beginTransaction(description);
  }
  ~Transaction() { _owner.endTransaction(); }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

private:
  plugin::gui::DeviceInterface& _owner;
};

} // namespace

Rovalo::Rovalo(plugin::gui::DeviceDelegate& delegate, QWidget* parent, const QString& helpContext)
    : DeviceWidget(delegate, parent), _helpContext(helpContext) {
  _addressInput = new AddressInput(this);
  _connectButton = new ConnectButton(this);
  delegate.registerConfigVariable(IpAddress, 1);
  delegate.registerConfigVariable(IpAddressHistory, 1);
  QLineEdit* const edit = _addressInput->lineEdit();
  connect(edit, &QLineEdit::returnPressed, _connectButton, &ConnectButton::on_clicked);
  connect(edit, &QLineEdit::editingFinished, this, &Rovalo::on_addressInput_editingFinished);
  applyConnectionState(askConnectionState());
}

Rovalo::~Rovalo() {
  // The field and the button call back into this widget (an edit ends when the focused field
  // goes): they go first, wherever they were placed.
  delete _connectButton.data();
  delete _addressInput.data();
}

AddressInput* Rovalo::addressInput() const { return _addressInput.data(); }

ConnectButton* Rovalo::connectButton() const { return _connectButton.data(); }

QString Rovalo::helpContext() const { return _helpContext; }

QAction* Rovalo::helpAction() const { return helpAction(_helpContext); }

QString Rovalo::ipAddress() const { return QString::fromStdString(readConfigVariable(IpAddress).toString()); }

void Rovalo::setIpAddress(const QString& address) {
  if (address == ipAddress()) {
    return;
  }
  writeConfigVariable(IpAddress, Variant(address.toStdString()));
}

QStringList Rovalo::ipAddressHistory() const {
  bool ok = false;
  const tyk::core::StringList stored = readConfigVariable(IpAddressHistory).toStringList(&ok);
  QStringList history;
  if (!ok) {
    return history;
  }
  history.reserve(stored.size());
  for (const std::string& entry : stored) {
    history.append(QString::fromStdString(entry));
  }
  return history;
}

int Rovalo::askConnectionState() {
  try {
    bool ok = false;
    const int state =
        simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(ConnectionStateRole)), Variant())
            .toInt(&ok);
    return ok ? state : -1;
  } catch (const std::exception&) {
    // A run-time side that cannot answer counts as not connected: the field stays usable.
    return -1;
  }
}

void Rovalo::applyConnectionState(int state) {
  _connectButton->setConnectionState(state);
  _addressInput->setEnabled(state == -1);
}

void Rovalo::toggleConnectionState() {
  if (askConnectionState() < 0) {
    connectDevice();
  } else {
    disconnectDevice();
  }
}

void Rovalo::connectDevice() {
  // Connecting to the address the project holds changes nothing of the project, so that closing
  // it afterwards asks nothing; an address the connect stores joins the history in the same step.
  if (_addressInput->text() != ipAddress()) {
    const Transaction transaction(*this, trans("Set IP Address"));
    setIpAddress(_addressInput->text());
    const QString address = ipAddress();
    QStringList history = ipAddressHistory();
    if (!history.contains(address, Qt::CaseSensitive)) {
      tyk::core::StringList stored;
      stored.append(address.toStdString());
      for (const QString& entry : history) {
        stored.append(entry.toStdString());
      }
      writeConfigVariable(IpAddressHistory, Variant(stored));
    }
  }
  plugin::gui::DeviceInterface::connectDevice();
}

void Rovalo::on_addressInput_editingFinished() { setIpAddress(_addressInput->text()); }

void Rovalo::translate() { _connectButton->translate(askConnectionState()); }

void Rovalo::update(const plugin::gui::DeviceHistoryBundle& bundle) {
  const plugin::gui::VariableHistoryBuffer* address = bundle.getConfigVariableHistory(IpAddress);
  if (address && !address->empty()) {
    _addressInput->setEditText(QString::fromStdString(address->last().toString()));
  }
  if (bundle.getConfigVariableHistory(IpAddressHistory)) {
    _addressInput->updateIpAddressHistory();
  }
}

void Rovalo::connected() { _addressInput->setEnabled(false); }

void Rovalo::disconnected() {}

void Rovalo::on_messageReceived(::plugin::plugin::DataRole role, const Variant& value) {
  switch (static_cast<int>(role)) {
  case ConnectingStepRole:
  case ConnectionStateRole: {
    bool ok = false;
    const int state = value.toInt(&ok);
    // A value that is no number says nothing about the connection.
    if (!ok) {
      return;
    }
    if (role == ConnectionStateRole) {
      applyConnectionState(state);
    } else {
      _connectButton->setConnectionState(state);
    }
    return;
  }
  case LogRole:
    // The robot library's error text: while not connected, the button's tool tip gives it.
    _connectButton->setFailure(tyk::core::variant::variantMessage(value));
    // An attempt the run-time side refuses at once sends only its error text: asking again
    // releases the button, which would otherwise ignore clicks until some later state message.
    applyConnectionState(askConnectionState());
    return;
  default:
    return;
  }
}

} // namespace rovalogui
