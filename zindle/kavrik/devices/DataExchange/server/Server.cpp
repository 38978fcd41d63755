/*
 * Runs a data exchange server as a device: reader variants become channels, client values are read
 * into inputs, and used outputs are sent back. The constructor turns the server's signals into
 * posts to the host: 1000 for error texts, 1001 for a client that came and 1002 for one that left.
 * open() applies the access settings first and listens only if that succeeds. init() fills the
 * channel table from the variants at hand, and the two actor variant handlers then keep it in
 * step.
 */
#include "Server.h"

#include <algorithm>

#include <QHostAddress>

#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/Message.h"
#include "tyk/core/StringList.h"
#include "tyk/dataexchange/configuration/Item.h"

namespace dxdevice {

using tyk::core::variant::Variant;
namespace dx = tyk::dataexchange;

Server::Server(plugin::simulation::DeviceDelegate& delegate) : ChannelDevice(delegate) {
  typedef dx::server::Server Link;
  const auto reportError = [this](QAbstractSocket::SocketError code, const QString& text) {
    // A dropped connection is told as a message of its own (clientTimedOut).
    if (code != QAbstractSocket::SocketTimeoutError) {
      guarded([&] { postText(1000, text); });
    }
  };
  // A direct connection runs the handler at once on the emitting thread, not on the device's own,
  // so a handler here must not touch device state that has no protection against other threads.
  QObject::connect(&_server, &Link::serverError, this, reportError, Qt::DirectConnection);
  QObject::connect(&_server, &Link::clientError, this, reportError, Qt::DirectConnection);
  QObject::connect(
      &_server, &Link::clientRefused, this,
      [this](const QHostAddress& address, quint16) {
        // A dual-stack server sees IPv4 peers as ::ffff:a.b.c.d; they are told in their own form.
        bool isIPv4 = false;
        // The flag is set for plain and for mapped IPv4 addresses; a true IPv6 peer leaves it
        // false and keeps its IPv6 text.
        const quint32 ipv4 = address.toIPv4Address(&isIPv4);
        const QString peer = isIPv4 ? QHostAddress(ipv4).toString() : address.toString();
        guarded([&] {
          post(
              1000,
              Variant(TYK_MESSAGE("dxdevice::Server", "Connection from %1 refused").arg(peer.toStdString())));
        });
      },
      Qt::DirectConnection);
  QObject::connect(
      &_server, &Link::clientTimedOut, this,
      [this](const QString& peer, bool afterMessages, double seconds) {
        // The texts tell a client that stalled after complete messages from one that sent none. %1
        // takes the peer and %2 the seconds, written without trailing zeros: 2.5 gives "2.5", 30.0
        // gives "30".
        tyk::core::Message dropped =
            afterMessages ? TYK_MESSAGE("dxdevice::Server",
                                        "Connection from %1 dropped: a message left incomplete for %2 s")
                          : TYK_MESSAGE("dxdevice::Server",
                                        "Connection from %1 dropped: no complete message within %2 s");
        dropped.arg(peer.toStdString()).arg(QString::number(seconds).toStdString());
        guarded([&] { post(1000, Variant(dropped)); });
      },
      Qt::DirectConnection);
  QObject::connect(
      &_server, QOverload<const QHostAddress&, quint16>::of(&Link::clientConnected), this,
      [this](const QHostAddress& address, quint16 port) {
        // Address and port travel as one pair, so a receiver must ask the Variant for exactly
        // std::pair<QHostAddress, quint16>.
        guarded([&] { post(1001, Variant(std::make_pair(address, port))); });
      },
      Qt::DirectConnection);
  QObject::connect(
      &_server, QOverload<const QHostAddress&, quint16>::of(&Link::clientDisconnected), this,
      [this](const QHostAddress& address, quint16 port) {
        guarded([&] { post(1002, Variant(std::make_pair(address, port))); });
      },
      Qt::DirectConnection);
  // The host learns of success from this signal, not from the return of open().
  QObject::connect(
      &_server, &Link::listening, this, [this]() { guarded([&] { connected(); }); }, Qt::DirectConnection);
  QObject::connect(
      &_server, &Link::closed, this, [this]() { guarded([&] { disconnected(); }); }, Qt::DirectConnection);
  // Values from clients reach the program through the table in read().
}

Server::~Server() {
  // The server's last closed() comes while it is destroyed, after this class is gone.
  shutGate();
  // Disconnecting stops later calls but does not wait for a handler already running on another
  // thread, so it cannot replace shutting the gate first.
  _server.disconnect(this);
}

// A reader type without a channel type, such as "Reader Bool", yields NOTYPE and adds nothing.
void Server::addChannel(const char* name, const char* typeId) {
  const dx::DataType type = channelTypeOf(typeId);
  if (type != dx::NOTYPE) {
    // A name the table has already is refused and changes nothing.
    _server.configuration()->addItem(QString::fromUtf8(name), type);
  }
}

void Server::init() {
  char** names = nullptr;
  char** typeIds = nullptr;
  int count = 0;
  getActorVariants(&names, &typeIds, &count);
  if (!names || !typeIds) {
    return;
  }
  for (int i = 0; i < count; ++i) {
    // Every variant is recorded, whatever its kind, so that a later removal can look the kind up
    // by name; readers alone get a channel.
    if (_variants.add(names[i], typeIds[i]) == VariantKind::Reader) {
      addChannel(names[i], typeIds[i]);
    }
  }
}

void Server::on_actorVariantAdded(const char* name, const char* unitTypeId) {
  if (!name) {
    return;
  }
  const VariantKind kind = _variants.add(name, unitTypeId);
  // A writer has no channel of its own: it is recorded, but neither the table nor the base class
  // hears of it.
  if (kind == VariantKind::Writer) {
    return;
  }
  if (kind == VariantKind::Reader) {
    addChannel(name, unitTypeId);
  }
  ChannelDevice::on_actorVariantAdded(name, unitTypeId);
}

void Server::on_actorVariantRemoved(const char* name) {
  if (!name) {
    return;
  }
  // No type id is passed on removal, so the kind comes from the record made when the variant was
  // added.
  const VariantKind kind = _variants.remove(name);
  if (kind == VariantKind::Writer) {
    return;
  }
  if (kind == VariantKind::Reader) {
    _server.configuration()->removeItem(QString::fromUtf8(name));
  }
  ChannelDevice::on_actorVariantRemoved(name);
}

// A bad bind address returns false before the policy is touched, so the earlier policy stays
// whole. Bad client entries are reported but do not stop the opening.
bool Server::applyAccessPolicy() {
  dx::AccessPolicy* policy = _server.accessPolicy();
  const QString bind = QString::fromStdString(readConfigVariable("bindAddress").toString()).trimmed();
  QHostAddress bindAddress(QHostAddress::Any);
  // Empty text keeps Any, which listens on all interfaces. setAddress() parses numeric forms and
  // looks up no host names.
  if (!bind.isEmpty() && !bindAddress.setAddress(bind)) {
    post(1000, Variant(TYK_MESSAGE("dxdevice::Server", "Bind address %1 is no numeric address")
                           .arg(bind.toStdString())));
    return false;
  }
  policy->setBindAddress(bindAddress);
  QList<QHostAddress> allowed;
  for (const std::string& entry : readConfigVariable("allowedClients").toStringList()) {
    const QString text = QString::fromStdString(entry).trimmed();
    QHostAddress address;
    if (!address.setAddress(text)) {
      // Kept as the null address, which matches no peer: a mistyped entry must not open the
      // server to everybody.
      post(1000, Variant(TYK_MESSAGE("dxdevice::Server", "Allowed client %1 is no numeric address")
                             .arg(text.toStdString())));
    }
    allowed.append(address);
  }
  policy->setAllowedPeers(allowed);
  bool ok = false;
  const int maxClients = readConfigVariable("maxClients").toInt(&ok);
  policy->setMaxConnections(ok ? maxClients : 0);
  // The cap is applied before the conversion to milliseconds: 2000000 s becomes 2000000000 ms,
  // which still fits an int, while 30 s becomes 30000 ms.
  const int messageTimeout = readConfigVariable("messageTimeout").toInt(&ok);
  // Seconds; a project saved before the setting existed gets the default.
  policy->setMessageTimeout(ok ? std::min(messageTimeout, 2000000) * 1000
                               : dx::AccessPolicy::defaultMessageTimeoutMs);
  return true;
}

// The settings are read anew on each opening, so a change takes effect the next time. When they
// are refused, disconnected() tells the host that the attempt is over.
void Server::open() {
  if (!applyAccessPolicy()) {
    disconnected();
    return;
  }
  _server.listen(readConfigVariable("port").toInt(), false);
}

// The host is told by the closed signal, not here.
void Server::close() { _server.close(); }

// Listening follows open() and close(), so a starting or stopping program leaves the clients
// connected.
void Server::start() {}

void Server::stop() {}

void Server::read() {
  // A name missing from the table ends up as text in the state variable "error".
  readChannels(*_server.configuration(), [this](const char* name) {
    writeStateVariable("error",
                       Variant(QStringLiteral("Configuration does not contain a channel with name %1")
                                   .arg(QString::fromUtf8(name))
                                   .toStdString()));
  });
}

void Server::write() {
  writeUsedOutputs(
      [this](const QString& channel, const Variant& value) { _server.sendData(channel, value); });
  // The interval is read again on each write, so a change during a run needs no reopening.
  _server.setQueuedSendingInterval(readConfigVariable("queuedSendingInterval").toUInt());
}

// Roles: 0 asks whether the server listens, 1 adds a channel, 2 removes one; others give an empty
// Variant. The role may come as the enum or as a plain number. Adding and removing here change the
// channel table but not the variant record.
Variant Server::simulationDirectExec(const Variant& roleValue, const Variant& argument) {
  bool isRole = false;
  int role = static_cast<int>(roleValue.get<SimulationDirectExecRole>(&isRole));
  if (!isRole) {
    role = roleValue.toInt();
  }
  switch (role) {
  case 0:
    return Variant(_server.isListening());
  case 1: {
    bool isItem = false;
    // An argument that holds no Item gives false without touching the table.
    const dx::configuration::Item item = argument.get<dx::configuration::Item>(&isItem);
    return Variant(isItem && _server.configuration()->addItem(item));
  }
  case 2: {
    bool isQString = false;
    QString name = argument.get<QString>(&isQString);
    if (!isQString) {
      name = QString::fromStdString(argument.toString());
    }
    return Variant(_server.configuration()->removeItem(name));
  }
  default:
    return Variant();
  }
}

// True while the server listens, even with no client connected.
bool Server::isConnected() const { return _server.isListening(); }

} // namespace dxdevice
