/*
 * Exchanges JSON with a fleet server over HTTP, between the host's cycle on one side and a timer
 * on the other. `write` turns the outputs into request bodies queued by path; the timer posts them
 * and polls the robot state; the finished handler keeps the replies, and `read` gives the newest
 * state to the host. The mutex guards the address, the poll list, the queue and the stored replies
 * that these steps share. `start` sets the address and the poll list, `stop` empties the list, the
 * queue and the stored bodies.
 */
#include "FactoryClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QNetworkReply>

#include "DeviceLog.h"
#include "Factory.h"
#include "GatewayReply.h"
#include "GatewayRequest.h"
#include "tyk/core/Vector.h"

namespace factory {

const char* const FactoryClient::DefaultPort = "8180";

namespace {

// A command queued by `write` waits for the next tick, so it leaves up to 500 ms later.
const int TickMs = 500;
const char* const RobotStatePath = "v1/robotstate";

/// What a finished reply was for, kept on the reply.
const char* const KindProperty = "factoryKind";
const char* const PathProperty = "factoryPath";
// Starts at 1 because a reply without the property reads as 0, which then matches no kind.
enum Kind { Poll = 1, Command, Query };

/// The command outputs, in the order `read` resets and `write` reads them.
const char* const CommandOutputs[] = {"gotoposition",          "abortjob",   "clearerror",
                                      "batterychargerdocking", "qvsdocking", "robotgripper"};

QByteArray serialise(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

/// The output as an integer vector of exactly `size` elements.
bool vectorOf(const tyk::core::variant::Variant& value, int size, tyk::core::Vector<int>* out) {
  // `*out` is overwritten even when the result is false, so callers may use it only after true.
  bool ok = false;
  *out = value.get<tyk::core::Vector<int>>(&ok);
  return ok && out->size() == size;
}

/// The output as an integer above 0 (an integer vector is no integer).
bool robotOf(const tyk::core::variant::Variant& value, int* robot) {
  if (value.type() == typeid(tyk::core::Vector<int>)) {
    return false;
  }
  bool ok = false;
  *robot = value.toInt32(&ok);
  // 0 is what `read` resets the outputs to, so it stands for no command.
  return ok && *robot > 0;
}

} // namespace

FactoryClient::FactoryClient(plugin::simulation::DeviceDelegate& delegate, Factory* owner)
    : Device(delegate, nullptr), _owner(owner), _manager(new QNetworkAccessManager(this)),
      _commandManager(new QNetworkAccessManager(this)), _updateTimer(new QTimer(this)) {
  // Commands have a manager of their own, but both managers end in the same handler, which tells
  // the replies apart by their kind property.
  QObject::connect(_manager, &QNetworkAccessManager::finished, this, &FactoryClient::on_manager_finished);
  QObject::connect(_commandManager, &QNetworkAccessManager::finished, this,
                   &FactoryClient::on_manager_finished);
  QObject::connect(_updateTimer, &QTimer::timeout, this, &FactoryClient::on_updateTimer_timeout);
  _updateTimer->setSingleShot(false);
  _updateTimer->setInterval(TickMs);
  // The timer runs for the client's whole life, not just from start to stop; after a stop it finds
  // nothing to send.
  _updateTimer->start();
}

FactoryClient::~FactoryClient() {
  // Replies still open end with the manager; none of their handlers may run on a half-gone client.
  QObject::disconnect(_manager, nullptr, this, nullptr);
  QObject::disconnect(_commandManager, nullptr, this, nullptr);
}

void FactoryClient::start() {
  // Failures counted in an earlier run must not add to those of the new one.
  _misses.reset();
  connectToServer();
}

void FactoryClient::stop() {
  // Called before the lock is taken, because it locks the same mutex and std::mutex can't be
  // locked twice by one thread.
  disconnectFromServer();
  std::lock_guard<std::mutex> lock(_mutex);
  for (auto& entry : _storedReplies) {
    entry.second.clear();
  }
  _pendingRequests.clear();
}

void FactoryClient::connectToServer() {
  // The address is read once per start, so polls and commands keep to it until the next start even
  // if the variable changes.
  const httpgateway::GatewayAddress address = readAddress();
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _address = address;
    _pollList << RobotStatePath;
  }
  if (!address.isValid()) {
    log(address.noRequests());
  }
}

void FactoryClient::disconnectFromServer() {
  std::lock_guard<std::mutex> lock(_mutex);
  _pollList.clear();
  _pendingRequests.clear();
}

httpgateway::GatewayAddress FactoryClient::readAddress() const {
  return httpgateway::parseAddress(QString::fromStdString(readConfigVariable("ipAddress").toString()),
                                   QString::fromLatin1(DefaultPort));
}

// Without an address the shared `_address` is used, and the caller must then hold the mutex, as
// the timer's handler does.
QUrl FactoryClient::createQueryUrl(const QString& path, const httpgateway::GatewayAddress* address) const {
  return httpgateway::createQueryUrl(address ? *address : _address, path);
}

void FactoryClient::on_updateTimer_timeout() {
  std::lock_guard<std::mutex> lock(_mutex);
  if (!_address.isValid()) {
    // Nothing goes to an address that was refused at start.
    _pendingRequests.clear();
    return;
  }
  for (const QString& path : _pollList) {
    // Only one poll per path is open at a time. If a reply takes 1200 ms, the ticks at 500 and
    // 1000 skip the path and the one at 1500 asks again.
    if (_openPolls.count(path)) {
      continue;
    }
    QNetworkReply* reply = _manager->get(httpgateway::makeRequest(createQueryUrl(path)));
    httpgateway::guardReply(reply);
    reply->setProperty(KindProperty, Poll);
    reply->setProperty(PathProperty, path);
    _openPolls.insert(path);
  }
  for (const auto& pending : _pendingRequests) {
    QNetworkRequest request = httpgateway::makeRequest(createQueryUrl(pending.first));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = _commandManager->post(request, pending.second);
    httpgateway::guardReply(reply);
    reply->setProperty(KindProperty, Command);
    reply->setProperty(PathProperty, pending.first);
  }
  // The queue is emptied once the requests are posted, whatever becomes of them; a failed command
  // is logged but not repeated.
  _pendingRequests.clear();
}

void FactoryClient::on_manager_finished(QNetworkReply* reply) {
  // The reply is still emitting its signal, so it is only marked for deletion and stays usable
  // until control is back in the event loop.
  reply->deleteLater();
  const int kind = reply->property(KindProperty).toInt();
  const QString path = reply->property(PathProperty).toString();
  if (kind == Poll) {
    // Done before any failure is looked at, so that a failed poll is repeated at the next tick.
    _openPolls.erase(path);
  }
  const bool failed = httpgateway::replyFailed(reply);
  if (failed) {
    log(httpgateway::replyFailure(reply));
  }
  tyk::core::Message lost;
  // Replies of all kinds count here, good ones too. Reporting the loss leaves the poll list as it
  // is, so polling goes on.
  if (_misses.lostWith(reply, failed, &lost)) {
    log(lost);
    disconnected();
  }
  const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
  switch (kind) {
  case Poll: {
    if (failed) {
      return; // the last good robot state stays
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
      log(httpgateway::jsonError(reply->url(), body, error));
      return;
    }
    // A document that isn't an object gives an empty object here and is refused as well.
    // {"robotstates": []} is accepted, a bare [] is not.
    if (!document.object().value(QStringLiteral("robotstates")).isArray()) {
      log(TYK_MESSAGE("factory::FactoryClient", "%1 : no \"robotstates\" array in the reply\n%2")
              .arg(reply->url().toString().toStdString())
              .arg(httpgateway::quoteBody(body).toStdString()));
      return;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _storedReplies[path] = body;
    break;
  }
  case Command: {
    {
      // The inner block releases the mutex before the response is logged.
      std::lock_guard<std::mutex> lock(_mutex);
      _storedReplies[path] = body;
    }
    if (!failed) {
      log(TYK_MESSAGE("factory::FactoryClient", "Response from %1\n%2")
              .arg(path.toStdString())
              .arg(httpgateway::quoteBody(body).toStdString()));
    }
    break;
  }
  case Query:
    // The body goes to the log alone, so a query from the dialog doesn't change what `read` hands
    // to the host.
    if (!failed) {
      log(TYK_MESSAGE("factory::FactoryClient", "Robotstate data: %1")
              .arg(httpgateway::quoteBody(body).toStdString()));
    }
    break;
  default:
    break;
  }
}

// Reads the configured address itself and needs neither a start nor the mutex, so the dialog can
// try an address while the device is stopped.
void FactoryClient::getRobotState() {
  const httpgateway::GatewayAddress address = readAddress();
  if (!address.isValid()) {
    log(address.noRequests());
    return;
  }
  QNetworkReply* reply =
      _manager->get(httpgateway::makeRequest(createQueryUrl(QString::fromLatin1(RobotStatePath), &address)));
  httpgateway::guardReply(reply);
  reply->setProperty(KindProperty, Query);
}

void FactoryClient::read() {
  std::lock_guard<std::mutex> lock(_mutex);
  const auto stored = _storedReplies.find(QString::fromLatin1(RobotStatePath));
  // The host gets an empty array until the first good poll, and again after a stop.
  writeInput("robotstate", Variant(stored == _storedReplies.end() ? QByteArray() : stored->second));
  for (const char* output : CommandOutputs) {
    // Resetting the outputs in each cycle means a command goes out only if it was set since the
    // last `read`.
    writeOutput(output, Variant(0));
  }
}

void FactoryClient::write() {
  std::lock_guard<std::mutex> lock(_mutex);
  tyk::core::Vector<int> v;
  int robot = 0;
  if (vectorOf(readOutput("gotoposition"), 2, &v)) {
    // The queue holds one body per path, so the newest command wins: {1, 4} followed by {2, 7}
    // before the next tick sends only robot 2 to position 7.
    _pendingRequests[QStringLiteral("v1/gotoposition")] =
        serialise(QJsonObject{{QStringLiteral("robot"), v[0]}, {QStringLiteral("position"), v[1]}});
  }
  if (robotOf(readOutput("abortjob"), &robot)) {
    _pendingRequests[QStringLiteral("v1/abortjob")] =
        serialise(QJsonObject{{QStringLiteral("robot"), robot}});
  }
  if (robotOf(readOutput("clearerror"), &robot)) {
    _pendingRequests[QStringLiteral("v1/clearerror")] =
        serialise(QJsonObject{{QStringLiteral("robot"), robot}});
  }
  // Any action other than 0 docks: {3, 1} sends DOCK for robot 3 and {3, 0} sends UNDOCK.
  if (vectorOf(readOutput("batterychargerdocking"), 2, &v)) {
    _pendingRequests[QStringLiteral("v1/batterychargerdocking")] = serialise(QJsonObject{
        {QStringLiteral("robot"), v[0]},
        {QStringLiteral("action"), v[1] != 0 ? QStringLiteral("DOCK") : QStringLiteral("UNDOCK")}});
  }
  // All four elements are required; {2, 1, 5, 0} docks robot 2 at station 5 with belt 0.
  if (vectorOf(readOutput("qvsdocking"), 4, &v)) {
    _pendingRequests[QStringLiteral("v1/qvsdocking")] = serialise(
        QJsonObject{{QStringLiteral("robot"), v[0]},
                    {QStringLiteral("action"), v[1] != 0 ? QStringLiteral("DOCK") : QStringLiteral("UNDOCK")},
                    {QStringLiteral("station"), v[2]},
                    {QStringLiteral("belt"), v[3]}});
  }
  if (vectorOf(readOutput("robotgripper"), 2, &v)) {
    _pendingRequests[QStringLiteral("v1/robotgripper")] = serialise(QJsonObject{
        {QStringLiteral("robot"), v[0]},
        {QStringLiteral("action"), v[1] != 0 ? QStringLiteral("GRASP") : QStringLiteral("RELEASE")}});
  }
}

void FactoryClient::log(const tyk::core::Message& message) { _owner->postLog(message); }

} // namespace factory
