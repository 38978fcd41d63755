/*
 * Accepts connections, gives each its own ServerThread and passes values between them. A value
 * from one client is queued to the server thread, compared with the table, stored, and sent to the
 * other workers. A client that registers a channel gets the current value directly, in the thread
 * that emits the signal. Requests from outside arrive as events in customEvent. The worker list
 * and the stored configuration message have a lock each; where both are needed, _messageLock is
 * taken first.
 */
#include "tyk/dataexchange/server/Impl.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDebug>

#include "tyk/dataexchange/AccessPolicy.h"
#include "tyk/dataexchange/client/Socket.h"
#include "tyk/dataexchange/configuration/Configuration.h"
#include "tyk/dataexchange/configuration/ConfigurationLocker.h"
#include "tyk/dataexchange/messages/Configuration.h"
#include "tyk/dataexchange/messages/Data.h"
#include "tyk/dataexchange/server/Events.h"
#include "tyk/dataexchange/server/ServerThread.h"

namespace tyk {
namespace dataexchange {
namespace server {

using configuration::ConfigurationLocker;
using tyk::core::variant::Variant;

namespace {

// Asks the system for the peer of a raw descriptor, since no socket object exists yet at that
// point. On failure the address is null and the port 0.
QHostAddress peerOf(qintptr descriptor, quint16* port) {
  sockaddr_storage address;
  socklen_t length = sizeof address;
  *port = 0;
  if (::getpeername(static_cast<int>(descriptor), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return QHostAddress();
  }
  if (address.ss_family == AF_INET) {
    *port = ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
  } else if (address.ss_family == AF_INET6) {
    *port = ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
  }
  return QHostAddress(reinterpret_cast<const sockaddr*>(&address));
}

} // namespace

Impl::Impl(configuration::Configuration* table, const AccessPolicy* policy,
           std::atomic<quint64>* droppedValues)
    : QTcpServer(nullptr), _table(table), _policy(policy), _droppedValues(droppedValues),
      _connectedClients(0) {
  setObjectName(QStringLiteral("tyk::dataexchange::server::Impl"));
  {
    std::lock_guard<std::mutex> locker(_messageLock);
    _configurationMessage = messages::Configuration::encode(*_table);
  }
  // Queued, so the table is encoded again from this object's event loop and not inside the code
  // that changed it.
  connect(_table, &configuration::Configuration::changed, this, &Impl::on_configurationChanged,
          Qt::QueuedConnection);
}

Impl::~Impl() {
  QList<ServerThread*> workers;
  {
    // Emptying the list under the lock first means that sendToAllClient finds no worker that is
    // about to be deleted.
    std::lock_guard<std::mutex> locker(_workersLock);
    workers.swap(_workers);
  }
  // Every worker ends and is waited for while this object is still whole.
  for (ServerThread* worker : findChildren<ServerThread*>()) {
    // The search goes by parentage, so it can also reach workers that on_workerFinished has
    // unlisted but whose deferred deletion is still due. Disconnecting first keeps their last
    // signals from reaching this object during its destruction.
    worker->disconnect(this);
    delete worker;
  }
}

void Impl::sendToAllClient(const QString& name, const QByteArray& message, ServerThread* exclude) {
  // Held for the whole walk: a worker is unlisted under this lock before it is deleted, so the
  // listed pointers stay valid here.
  std::lock_guard<std::mutex> locker(_workersLock);
  for (ServerThread* worker : _workers) {
    if (worker != exclude) {
      worker->send(name, message);
    }
  }
}

int Impl::numClientsConnected() const { return _connectedClients.load(); }

void Impl::disconnectAllClients() {
  std::lock_guard<std::mutex> locker(_workersLock);
  for (ServerThread* worker : _workers) {
    // This asks the worker to end and does not wait. The entry stays listed until
    // on_workerFinished removes it.
    worker->quit();
  }
}

void Impl::incomingConnection(qintptr socketDescriptor) {
  quint16 peerPort = 0;
  const QHostAddress peer = peerOf(socketDescriptor, &peerPort);
  // A connection its peer has closed frees its place at once, before its thread has ended.
  int connections = 0;
  {
    std::lock_guard<std::mutex> locker(_workersLock);
    for (ServerThread* worker : _workers) {
      connections += worker->holdsPlace() ? 1 : 0;
    }
  }
  QString reason;
  // The count leaves out the new connection itself. No worker owns the descriptor yet, so a
  // refusal has to close it here.
  if (_policy && !_policy->accepts(peer, connections, &reason)) {
    qWarning("tyk::dataexchange::server::Impl: connection refused: %s", qPrintable(reason));
    ::close(static_cast<int>(socketDescriptor));
    emit clientRefused(peer, peerPort);
    return;
  }

  ServerThread* worker = new ServerThread(this, socketDescriptor);
  worker->setDropCounter(_droppedValues);
  worker->setMessageTimeout(_policy ? _policy->messageTimeout() : AccessPolicy::defaultMessageTimeoutMs);
  // With this object as context, the handler runs in the server thread although the worker's
  // thread emits finished, so unlisting and deletion happen here.
  connect(worker, &QThread::finished, this, [this, worker]() { on_workerFinished(worker); });
  connect(worker, &ServerThread::dataReceived, this, &Impl::on_dataReceived, Qt::QueuedConnection);
  connect(worker, &ServerThread::connected, this, &Impl::on_connected, Qt::QueuedConnection);
  connect(worker, &ServerThread::disconnected, this, &Impl::on_disconnected, Qt::QueuedConnection);
  // Direct connections run in the thread that emits, so on_channelRegistered and the receivers of
  // these forwarded signals must not assume the server thread.
  connect(worker, &ServerThread::error, this, &Impl::clientError, Qt::DirectConnection);
  connect(worker, &ServerThread::timedOut, this, &Impl::clientTimedOut, Qt::DirectConnection);
  connect(worker, &ServerThread::channelRegistered, this, &Impl::on_channelRegistered, Qt::DirectConnection);
  if (!worker->start()) {
    // Out of threads or memory: drop this connection and go on serving the others.
    qWarning("tyk::dataexchange::server::Impl: connection from %s dropped: its thread could not start",
             qPrintable(peer.toString()));
    // This worker was never listed, so it can be deleted at once; disconnecting first keeps
    // on_workerFinished from being called for it.
    worker->disconnect(this);
    delete worker;
    ::close(static_cast<int>(socketDescriptor));
    return;
  }
  // The configuration goes first and the worker is listed in the same step:
  // nothing else reaches its client before the table, and once the client has
  // the table (and may register a channel) every value sent to all clients
  // reaches it too. Listed only afterwards, a value sent between the client's
  // registration and the listing was lost for it.
  std::lock_guard<std::mutex> messageLocker(_messageLock);
  // Same order as in on_configurationChanged, which holds _messageLock while sendToAllClient takes
  // this one. The opposite order could deadlock.
  std::lock_guard<std::mutex> workersLocker(_workersLock);
  worker->send(QString(), _configurationMessage);
  _workers.append(worker);
}

// Unlists before deleting, so no sender can pick up the pointer in between. The deletion itself
// waits for the event loop.
void Impl::on_workerFinished(ServerThread* worker) {
  {
    std::lock_guard<std::mutex> locker(_workersLock);
    _workers.removeOne(worker);
  }
  worker->deleteLater();
}

void Impl::customEvent(QEvent* event) {
  switch (static_cast<int>(event->type())) {
  case ListenEvent::Type: {
    // A request that arrives while already listening is dropped, and no signal answers it.
    if (isListening()) {
      break;
    }
    const int port = static_cast<ListenEvent*>(event)->port;
    // -1 stands for the default port; 0 is passed on, and the system then picks a free port.
    const quint16 listenPort = port == -1 ? client::Socket::defaultPort : static_cast<quint16>(port);
    const QHostAddress address = _policy ? _policy->bindAddress() : QHostAddress(QHostAddress::Any);
    if (listen(address, listenPort)) {
      emit listening();
    } else {
      emit serverError(QTcpServer::serverError(), errorString());
    }
    break;
  }
  case CloseEvent::Type:
    disconnectAllClients();
    close();
    // Server leaves its event loop on this signal, so it comes after the workers were told to end
    // and the port was closed.
    emit closed();
    break;
  case DisconnectAllClients::Type:
    disconnectAllClients();
    break;
  case SendToAllClientsEvent::Type: {
    SendToAllClientsEvent* e = static_cast<SendToAllClientsEvent*>(event);
    sendToAllClient(e->name, e->message);
    break;
  }
  default:
    break;
  }
}

void Impl::on_configurationChanged() {
  std::lock_guard<std::mutex> locker(_messageLock);
  _configurationMessage = messages::Configuration::encode(*_table);
  // The empty name gets the table past the channel filter, so it also reaches clients that
  // registered nothing.
  sendToAllClient(QString(), _configurationMessage);
}

void Impl::on_dataReceived(ServerThread* worker, const QString& name, DataType type, const Variant& value) {
  QByteArray message;
  {
    ConfigurationLocker locker(*_table);
    if (!_table->contains(name)) {
      return;
    }
    const DataType tableType = _table->type(name);
    // An unchanged value is neither stored nor forwarded, which stops two clients from echoing the
    // same value to each other endlessly.
    if (isEqual(_table->data(name), value, tableType)) {
      qDebug("Impl::on_dataReceived - equal value");
      return;
    }
    _table->setData(name, value);
    // Encoded with the table's type, not the one the client sent: a channel listed as FLOAT32 goes
    // out as FLOAT32 even if an I32 came in.
    message = messages::Data::encode(name, tableType, value);
  }
  // Sent after the locker's scope has ended. The sender is left out because it already has the
  // value.
  sendToAllClient(name, message, worker);
  emit dataReceived(name, type, value);
}

void Impl::on_connected(const QHostAddress& address, quint16 port) {
  // Counted before the signal, because Server::on_clientConnected looks for a count of 1 to start
  // its timer.
  ++_connectedClients;
  emit clientConnected(address, port);
}

void Impl::on_disconnected(const QHostAddress& address, quint16 port) {
  // The loop keeps the count from going below zero: 1 becomes 0, and 0 stays 0. A failed exchange
  // reloads count and the test is made again.
  int count = _connectedClients.load();
  while (count > 0 && !_connectedClients.compare_exchange_weak(count, count - 1)) {
  }
  emit clientDisconnected(address, port);
}

// Answers a registration with the channel's current value, to this worker alone. A name the table
// does not have gets no answer.
void Impl::on_channelRegistered(ServerThread* worker, const QString& name) {
  QByteArray message;
  {
    ConfigurationLocker locker(*_table);
    if (!_table->contains(name)) {
      return;
    }
    message = messages::Data::encode(name, _table->type(name), _table->data(name));
  }
  worker->send(name, message);
}

} // namespace server
} // namespace dataexchange
} // namespace tyk
