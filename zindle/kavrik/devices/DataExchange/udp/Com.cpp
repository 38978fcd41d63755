/*
 * Connects a UDP endpoint to the simulation's device interface, carrying two messages of eight
 * integers in each direction. open() applies the access rules and binds; read() then applies the
 * sending settings and copies received values to the inputs, and write() hands the outputs to the
 * endpoint. The endpoint's callbacks become host notices, and _notices, armed in open() and
 * listening(), lets closed() report a loss once.
 */
#include "Com.h"

#include <QHostAddress>
#include <QString>

#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/Message.h"
#include "tyk/core/StringList.h"

using tyk::core::variant::Variant;

namespace {

// The fixed variable names, "in_0_0" ... "out_1_7", made once.
struct Names {
  Names() {
    for (int message = 0; message < 2; ++message) {
      for (int index = 0; index < 8; ++index) {
        inputs[message][index] = "in_" + std::to_string(message) + "_" + std::to_string(index);
        outputs[message][index] = "out_" + std::to_string(message) + "_" + std::to_string(index);
      }
    }
  }
  std::string inputs[2][8];
  std::string outputs[2][8];
};

// Built on the first call, which the constructor makes, so that no step has to build the names.
const Names& names() {
  static const Names n;
  return n;
}

std::string textOf(const Variant& value) {
  bool isQString = false;
  const QString text = value.get<QString>(&isQString);
  return isQString ? text.toStdString() : value.toString();
}

} // namespace

Com::Com(plugin::simulation::DeviceDelegate& delegate) : plugin::simulation::Device(delegate, nullptr) {
  names();
}

// The call names Endpoint because a plain stop() would find Com::stop(), which only turns sending
// off.
Com::~Com() {
  // No callback may reach this object while it is destroyed.
  Endpoint::stop();
}

// Adds to the listeners already present and is the only place that reads this variable; later
// edits go through simulationDirectExec().
void Com::init() {
  for (const std::string& listener : readConfigVariable("listeners").toStringList()) {
    addListener(listener.c_str());
  }
}

bool Com::applyAccessPolicy() {
  // Empty keeps the endpoint's default, every local address. A text that is no address must not
  // fall back to that default.
  const QString bind = QString::fromStdString(readConfigVariable("bindAddress").toString()).trimmed();
  if (!bind.isEmpty()) {
    if (QHostAddress(bind).isNull()) {
      postMessage(static_cast<plugin::plugin::DataRole>(1000),
                  Variant(TYK_MESSAGE("dataexchange::udp::Com", "Bind address %1 is no numeric address")
                              .arg(bind.toStdString())));
      return false;
    }
    setBindAddress(bind.toUtf8().constData());
  }
  // Rebuilt at each open, so a sender dropped from the configuration is no longer accepted after
  // close() and open().
  clearAllowedSenders();
  for (const std::string& sender : readConfigVariable("allowedSenders").toStringList()) {
    addAllowedSender(sender.c_str());
  }
  return true;
}

void Com::open() {
  // Armed before anything can fail, so that a refused address or a failed bind also reaches the
  // host as a disconnect.
  _notices.arm();
  if (!applyAccessPolicy()) {
    closed();
    return;
  }
  listen(readConfigVariable("local_port").toInt(), false);
}

void Com::close() { Endpoint::close(); }

void Com::start() {
  if (!isListening()) {
    open();
  }
}

// The port stays bound. Sending resumes with the next read(), which applies the configured flags,
// not with start().
void Com::stop() {
  setSendingEnabled(MESSAGE_0, false);
  setSendingEnabled(MESSAGE_1, false);
}

void Com::read() {
  setSendingInterval(readConfigVariable("sendingInterval").toInt());
  setSendingEnabled(MESSAGE_0, readConfigVariable("message0SendingEnabled").toBool());
  setSendingEnabled(MESSAGE_1, readConfigVariable("message1SendingEnabled").toBool());
  // Each message read whole, so that a step never sees values of two datagrams.
  int received[2][8];
  message0ReceivedData(received[0]);
  message1ReceivedData(received[1]);
  const Names& n = names();
  for (int i = 0; i < 8; ++i) {
    writeInput(n.inputs[0][i].c_str(), Variant(received[0][i]));
    writeInput(n.inputs[1][i].c_str(), Variant(received[1][i]));
  }
}

// Values are handed over even while sending is disabled; the endpoint decides what goes out.
void Com::write() {
  const Names& n = names();
  int values[2][8];
  for (int i = 0; i < 8; ++i) {
    values[0][i] = readOutput(n.outputs[0][i].c_str()).toInt();
    values[1][i] = readOutput(n.outputs[1][i].c_str()).toInt();
  }
  sendMessage0Data(values[0]);
  sendMessage1Data(values[1]);
}

Variant Com::simulationDirectExec(const Variant& role, const Variant& argument) {
  // Any value that is no SimulationDirectExecRole, a plain int included, reads as role 0.
  switch (static_cast<int>(role.get<SimulationDirectExecRole>())) {
  case 0:
    addListener(textOf(argument).c_str());
    break;
  case 1:
    removeListener(textOf(argument).c_str());
    break;
  default:
    break;
  }
  return Variant();
}

bool Com::isConnected() const { return isListening(); }

void Com::closed() {
  if (_notices.takeLoss()) {
    disconnected();
  }
}

void Com::listening() {
  _notices.arm();
  connected();
}

void Com::error(const char* text) {
  postMessage(static_cast<plugin::plugin::DataRole>(1000), Variant(QString::fromUtf8(text ? text : "")));
}

// Nothing to do on arrival: the next read() fetches the values.
void Com::message0DataReceived() {}

void Com::message1DataReceived() {}
