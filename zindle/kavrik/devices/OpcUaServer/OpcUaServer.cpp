#include "OpcUaServer.h"

#include <QNetworkInterface>

#include "OPCUA_Server.h"
#include "ServerTexts.h"
#include "tyk/core/StringList.h"

namespace opcuadevice {

namespace {

/// How long an open waits for a server that is still shutting down.
const unsigned long StopWaitMs = 1000;

const char* const InputNames[8] = {"in1", "in2", "in3", "in4", "in5", "in6", "in7", "in8"};
const char* const OutputNames[8] = {"out1", "out2", "out3", "out4", "out5", "out6", "out7", "out8"};

} // namespace

OpcUaServer::OpcUaServer(plugin::simulation::DeviceDelegate& delegate, plugin::simulation::Device* parent)
    : Device(delegate, parent), _shared(std::make_shared<ServerShared>()) {
  // The server thread's lines cross to this object's thread whole.
  qRegisterMetaType<tyk::core::Message>();
  // The interfaces and their addresses, so that the user can choose the host to announce.
  for (const QNetworkInterface& network : QNetworkInterface::allInterfaces()) {
    QString line = network.name();
    for (const QNetworkAddressEntry& entry : network.addressEntries()) {
      line += QLatin1Char(' ') + entry.ip().toString();
    }
    log(tyk::core::Message::verbatim(line.toStdString()));
  }
}

OpcUaServer::~OpcUaServer() {
  _shared->detach();
  if (_thread) {
    // The stop is not reported from a device that is going away.
    QObject::disconnect(_thread, nullptr, this, nullptr);
    _thread->requestInterruption();
    // The loop looks for the interruption at least every 50 ms.
    _thread->wait();
    delete _thread.data();
  }
}

void OpcUaServer::open() {
  if (_thread && _thread->isRunning() && !_thread->isInterruptionRequested()) {
    // Reported by the server itself while it is still starting.
    if (_listening) {
      serverStarted();
    }
    return;
  }
  if (_thread) {
    // A close has asked the old server to stop: its end is reported before the new one starts.
    if (!_thread->wait(StopWaitMs)) {
      log(TYK_MESSAGE("opcuadevice::OpcUaServer",
                      "The previous server did not stop within 1 s; not started again"));
      return;
    }
    delete _thread.data();
  }
  _shared->clearValues();

  OPCUA_Server::Settings settings;
  settings.port = static_cast<std::uint16_t>(readConfigVariable("portName").toInt());
  settings.host = QString::fromStdString(readConfigVariable("discoveryUrl").toString());
  settings.bindAddress =
      QString::fromStdString(readConfigVariable("bindAddress").toString()).trimmed().toStdString();
  for (const std::string& entry : readConfigVariable("allowedClients").toStringList()) {
    const QString address = QString::fromStdString(entry).trimmed();
    if (!address.isEmpty()) {
      settings.allowedClients.push_back(address.toStdString());
    }
  }

  bool isNumber = false;
  const int perClient = readConfigVariable("sessionsPerClient").toInt(&isNumber);
  // A project saved before the setting existed gets the default.
  if (isNumber) {
    settings.sessionsPerClient = perClient;
  }

  QThread* thread = new QThread;
  OPCUA_Server* worker = new OPCUA_Server(settings, _shared);
  worker->moveToThread(thread);
  QObject::connect(worker, &OPCUA_Server::log, this, &OpcUaServer::log);
  // A start that a close or a newer open overtook is not reported: its stop is, or was already.
  const QPointer<QThread> starting(thread);
  QObject::connect(worker, &OPCUA_Server::started, this, [this, starting] {
    if (starting && starting == _thread && starting->isRunning() && !starting->isInterruptionRequested()) {
      _listening = true;
      serverStarted();
    }
  });
  {
    std::lock_guard<std::mutex> lock(_failureLock);
    _failure = tyk::core::Message();
  }
  // Direct: the reason is kept before the thread's end reports the server stopped.
  QObject::connect(
      worker, &OPCUA_Server::failed, this,
      [this](const tyk::core::Message& reason) {
        std::lock_guard<std::mutex> lock(_failureLock);
        _failure = reason;
      },
      Qt::DirectConnection);
  QObject::connect(thread, &QThread::started, worker, &OPCUA_Server::process);
  // Direct: the device's thread may be waiting for this thread to end.
  QObject::connect(worker, &OPCUA_Server::finished, thread, &QThread::quit, Qt::DirectConnection);
  QObject::connect(worker, &OPCUA_Server::finished, worker, &QObject::deleteLater);
  QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  QObject::connect(thread, &QThread::finished, this, &OpcUaServer::serverStopped, Qt::DirectConnection);
  _thread = thread;
  thread->start(QThread::InheritPriority);
}

void OpcUaServer::close() {
  if (_thread) {
    _thread->requestInterruption();
  }
}

void OpcUaServer::read() {
  // Only values that changed since this device last wrote them are written: the host keeps the
  // others, and whatever else set an input (a test's sweep, say) is not overwritten with the same 0.
  for (int i = 0; i < 8; ++i) {
    const std::int32_t value = _shared->value(InputNames[i]);
    if (!_inputWritten[i] || _lastInput[i] != value) {
      writeInput(InputNames[i], Variant(value));
      _lastInput[i] = value;
      _inputWritten[i] = true;
    }
  }
}

void OpcUaServer::write() {
  for (const char* name : OutputNames) {
    _shared->setValue(name, readOutput(name).toInt32());
  }
}

OpcUaServer::Variant OpcUaServer::simulationDirectExec(const Variant& role, const Variant&) {
  std::vector<tyk::core::Message> lines = _shared->takeMessages();
  bool isRole = false;
  if (role.get<SimulationDirectExecRole>(&isRole) == MessagesRole && isRole) {
    return Variant(std::move(lines));
  }
  tyk::core::StringList list;
  for (const tyk::core::Message& line : lines) {
    list.append(line.english());
  }
  return Variant(list);
}

void OpcUaServer::log(const tyk::core::Message& message) {
  // Lines are cut as the server's own log lines are, whatever text went into them.
  const std::size_t count = _shared->appendMessage(keptLine(message));
  writeStateVariable("numMessages", Variant(static_cast<int>(count)));
}

void OpcUaServer::serverStarted() {
  writeStateVariable("running", Variant(true));
  connected();
}

void OpcUaServer::serverStopped() {
  _listening = false;
  writeStateVariable("running", Variant(false));
  tyk::core::Message failure;
  {
    std::lock_guard<std::mutex> lock(_failureLock);
    std::swap(failure, _failure);
  }
  if (failure.empty()) {
    disconnected();
  } else {
    // A server that never listened: the host hears why.
    connectFailed(failure);
  }
}

} // namespace opcuadevice
