/*
 * Links the program's reader and writer variants to the channels of a data exchange server and
 * keeps the connection up while it is wanted. Variants are registered in init() and kept up to
 * date as they come and go; open() starts the connection, and each step then runs read() and
 * write() against the library client. Errors and disconnections are queued to the device's own
 * thread, where they lead to one pending retry with a growing pause. The retry state is shared
 * between threads, so the flag and the pause are atomic, while the timer belongs to the device's
 * thread.
 */
#include "Client.h"

#include <algorithm>

#include <QThread>

namespace dxdevice {

using tyk::core::variant::Variant;
namespace dx = tyk::dataexchange;

Client::Client(plugin::simulation::DeviceDelegate& delegate) : ChannelDevice(delegate) {
  typedef dx::client::Client Link;
  _retryTimer.setSingleShot(true);
  QObject::connect(&_retryTimer, &QTimer::timeout, this, &Client::on_retryTimer_timeout);
  // Queued, because the handler ends in scheduleRetry(), which starts a timer that may only be
  // used on the device's thread.
  QObject::connect(
      &_client, &Link::error, this,
      [this](QAbstractSocket::SocketError, const QString& text) { on_client_error(text); },
      Qt::QueuedConnection);
  QObject::connect(&_client, &Link::disconnected, this, &Client::on_client_disconnected,
                   Qt::QueuedConnection);
  // Direct, so this runs on whichever thread emits the signal; it resets the pause but must not
  // touch the timer.
  QObject::connect(
      &_client, &Link::connected, this,
      [this]() {
        guarded([&] {
          _retryMs = firstRetryMs;
          _notices.arm();
          connected();
        });
      },
      Qt::DirectConnection);
  QObject::connect(
      _client.configuration(), &dx::configuration::Configuration::changed, this,
      [this]() {
        // The message carries its own copy of the table, since the client may change the live one
        // at any time.
        guarded([&] { post(1001, Variant(dx::configuration::Configuration(*_client.configuration()))); });
      },
      Qt::DirectConnection);
  // Received values reach the program through the table in read().
}

// Closes the gate and cuts the signal connections before any member goes, so that no handler
// starts on a device half destroyed.
Client::~Client() {
  shutGate();
  _connectionWanted = false;
  _retryTimer.stop();
  _client.disconnect(this);
  _client.configuration()->disconnect(this);
}

void Client::init() {
  char** names = nullptr;
  char** typeIds = nullptr;
  int count = 0;
  getActorVariants(&names, &typeIds, &count);
  if (!names || !typeIds) {
    return;
  }
  for (int i = 0; i < count; ++i) {
    // Writers are only remembered; channels are registered for readers alone.
    if (_variants.add(names[i], typeIds[i]) == VariantKind::Reader) {
      _client.registerChannel(QString::fromUtf8(names[i]));
    }
  }
}

void Client::on_actorVariantAdded(const char* name, const char* unitTypeId) {
  if (!name) {
    return;
  }
  const VariantKind kind = _variants.add(name, unitTypeId);
  // A writer ends here; readers and all other variants go on to the base class. Removal follows
  // the same rule.
  if (kind == VariantKind::Writer) {
    return;
  }
  if (kind == VariantKind::Reader) {
    _client.registerChannel(QString::fromUtf8(name));
  }
  ChannelDevice::on_actorVariantAdded(name, unitTypeId);
}

void Client::on_actorVariantRemoved(const char* name) {
  if (!name) {
    return;
  }
  const VariantKind kind = _variants.remove(name);
  if (kind == VariantKind::Writer) {
    return;
  }
  if (kind == VariantKind::Reader) {
    _client.unregisterChannel(QString::fromUtf8(name));
  }
  ChannelDevice::on_actorVariantRemoved(name);
}

void Client::open() {
  _connectionWanted = true;
  _retryMs = firstRetryMs;
  _notices.arm();
  _client.setAddress(QString::fromStdString(readConfigVariable("address").toString()).trimmed());
  _client.connectToServer();
}

void Client::close() {
  // Cleared first, so that the disconnection this causes starts no new attempt.
  _connectionWanted = false;
  // A timer can be stopped only from its own thread. If close() runs on another one, a pending
  // retry still fires, but finds the connection no longer wanted.
  if (QThread::currentThread() == thread()) {
    _retryTimer.stop();
  }
  _client.disconnectFromServer();
}

void Client::start() {}

void Client::stop() {}

void Client::read() {
  readChannels(*_client.configuration(), [](const char*) {});
}

void Client::write() {
  writeUsedOutputs(
      [this](const QString& channel, const Variant& value) { _client.sendData(channel, value); });
  // Read anew in each step, so a changed interval takes effect without reconnecting.
  _client.setQueuedSendingInterval(readConfigVariable("queuedSendingInterval").toUInt());
}

bool Client::isConnected() const { return _client.isConnected(); }

void Client::on_client_error(const QString& text) {
  postText(1000, text);
  on_client_disconnected();
}

void Client::on_client_disconnected() {
  if (_notices.takeLoss()) {
    disconnected();
  }
  scheduleRetry();
}

void Client::scheduleRetry() {
  // An error and the disconnection it brings both ask: one attempt stays pending.
  if (!_connectionWanted || !readConfigVariable("autoReconnect").toBool() || _retryTimer.isActive()) {
    return;
  }
  const int pause = _retryMs;
  // The pauses run 500, 1000, 2000, 4000, 8000 and then 10000 ms, as 16000 is cut to the limit.
  // int() makes a temporary, since std::min takes references and would otherwise need a definition
  // of the constant.
  _retryMs = std::min(pause * 2, int(longestRetryMs));
  _retryTimer.start(pause);
}

void Client::on_retryTimer_timeout() {
  // Asked again, because close() may have come between starting the timer and its timeout.
  if (_connectionWanted) {
    _client.connectToServer();
  }
}

} // namespace dxdevice
