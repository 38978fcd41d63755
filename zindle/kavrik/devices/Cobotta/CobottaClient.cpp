/*
 * Polls a robot-arm gateway over HTTP and sends it commands, with a cache of bodies keyed by
 * request path between the host's cycle and the network. A timer tick sends the GETs and the
 * waiting PUTs; good poll replies land in the cache for read(), and write() leaves command bodies
 * there for the next tick. Nothing is polled or commanded until start() has filled the path lists,
 * and stop() empties them again. The mutex guards cache, address and lists; it is not recursive,
 * so a method holding it must not call another that locks.
 */
#include "CobottaClient.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonParseError>
#include <QNetworkReply>

#include "Cobotta.h"
#include "DeviceLog.h"
#include "GatewayReply.h"
#include "GatewayRequest.h"

namespace cobotta {

const char* const CobottaClient::DefaultPort = "8280";

namespace {

// A command stored by write() waits up to this long before it is sent.
const int TickMs = 500;

/// What a finished reply was for, kept on the reply.
const char* const KindProperty = "cobottaKind";
const char* const PathProperty = "cobottaPath";
// Counting starts at 1 because a reply without the property reads as 0, which then matches no
// kind.
enum Kind { Poll = 1, Command, Status, ProgramList };

const char* const StatusPath = "cobotta/Status";
// The path and name arrays run in parallel: index 3 pairs cobotta/Io/131 with cobotta_din3, and
// cobotta/Io/139 with cobotta_dout3.
const char* const DinPaths[8] = {"cobotta/Io/128", "cobotta/Io/129", "cobotta/Io/130", "cobotta/Io/131",
                                 "cobotta/Io/132", "cobotta/Io/133", "cobotta/Io/134", "cobotta/Io/135"};
const char* const DoutPaths[8] = {"cobotta/Io/136", "cobotta/Io/137", "cobotta/Io/138", "cobotta/Io/139",
                                  "cobotta/Io/140", "cobotta/Io/141", "cobotta/Io/142", "cobotta/Io/143"};
const char* const DinInputs[8] = {"cobotta_din0", "cobotta_din1", "cobotta_din2", "cobotta_din3",
                                  "cobotta_din4", "cobotta_din5", "cobotta_din6", "cobotta_din7"};
const char* const DoutOutputs[8] = {"cobotta_dout0", "cobotta_dout1", "cobotta_dout2", "cobotta_dout3",
                                    "cobotta_dout4", "cobotta_dout5", "cobotta_dout6", "cobotta_dout7"};

/// The commands with the member "execute": device output and request path, in the order `write`
/// handles them (the start command also needs a program name).
struct ExecuteCommand {
  const char* output;
  const char* path;
};
// A path added here must also go into _commandPaths in connectToServer(), or its stored body is
// never sent.
const ExecuteCommand ExecuteCommands[] = {
    {"cobotta_reference", "cobotta/Reference"},   {"cobotta_start", "cobotta/Program/Start"},
    {"cobotta_stop", "cobotta/Program/Stop"},     {"cobotta_hold", "cobotta/Program/Hold"},
    {"cobotta_resume", "cobotta/Program/Resume"}, {"cobotta_reset", "cobotta/Error/Reset"}};

QByteArray serialise(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

} // namespace

CobottaClient::CobottaClient(plugin::simulation::DeviceDelegate& delegate, Cobotta* owner)
    : Device(delegate, nullptr), _owner(owner), _manager(new QNetworkAccessManager(this)),
      _commandManager(new QNetworkAccessManager(this)), _updateTimer(new QTimer(this)) {
  // Both managers report to one handler, which tells replies apart by their kind property. With a
  // manager of their own, commands do not queue behind open polls.
  QObject::connect(_manager, &QNetworkAccessManager::finished, this, &CobottaClient::on_manager_finished);
  QObject::connect(_commandManager, &QNetworkAccessManager::finished, this,
                   &CobottaClient::on_manager_finished);
  QObject::connect(_updateTimer, &QTimer::timeout, this, &CobottaClient::on_updateTimer_timeout);
  _updateTimer->setSingleShot(false);
  _updateTimer->setInterval(TickMs);
  // The timer runs for the client's whole life; start() and stop() only change what a tick finds
  // in the path lists.
  _updateTimer->start();
}

CobottaClient::~CobottaClient() {
  // Replies still open end with the manager; none of their handlers may run on a half-gone client.
  QObject::disconnect(_manager, nullptr, this, nullptr);
  QObject::disconnect(_commandManager, nullptr, this, nullptr);
}

void CobottaClient::start() {
  _misses.reset();
  connectToServer();
}

void CobottaClient::stop() {
  // This takes and releases the mutex itself, so it has to come before the lock below.
  disconnectFromServer();
  std::lock_guard<std::mutex> lock(_mutex);
  for (auto& entry : _replyCache) {
    // Emptied entries count as absent: a tick skips them, so a command still waiting is not sent
    // after the next start, and read() hands out empty bytes.
    entry.second.clear();
  }
}

void CobottaClient::connectToServer() {
  const httpgateway::GatewayAddress address = readAddress();
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _address = address;
    _pollPaths << StatusPath;
    for (const char* path : DinPaths) {
      _pollPaths << path;
    }
    _commandPaths << "cobotta/Reference"
                  << "cobotta/Program/Start"
                  << "cobotta/Program/Stop"
                  << "cobotta/Program/Hold"
                  << "cobotta/Program/Resume"
                  << "cobotta/Speed"
                  << "cobotta/Error/Reset";
    for (const char* path : DoutPaths) {
      _commandPaths << path;
    }
  }
  // Logged after the lock is released, since the message goes out to the host and a call from
  // there back into read() or write() would block.
  if (!address.isValid()) {
    log(address.noRequests());
  }
}

void CobottaClient::disconnectFromServer() {
  std::lock_guard<std::mutex> lock(_mutex);
  _pollPaths.clear();
  _commandPaths.clear();
}

// Reads the configuration afresh on each call. Polls and commands keep the address taken at start,
// while getStatus() and getProgramList() use the current one and so work without a start.
httpgateway::GatewayAddress CobottaClient::readAddress() const {
  return httpgateway::parseAddress(QString::fromStdString(readConfigVariable("ipAddress").toString()),
                                   QString::fromLatin1(DefaultPort));
}

// Without an address argument this reads _address, so the caller must hold the mutex.
QUrl CobottaClient::createQueryUrl(const QString& path, const httpgateway::GatewayAddress* address) const {
  return httpgateway::createQueryUrl(address ? *address : _address, path);
}

QJsonDocument CobottaClient::checkResult(const QUrl& url, const QByteArray& body) {
  tyk::core::Message problem;
  const QJsonDocument document = httpgateway::checkResult(url, body, &problem);
  if (document.isNull()) {
    log(problem);
  }
  return document;
}

int CobottaClient::openPolls() const { return static_cast<int>(_openPolls.size()); }

// The caller sets the kind property straight after this returns; that is in time because the
// finished signal comes from the event loop.
QNetworkReply* CobottaClient::get(const QUrl& url) {
  QNetworkReply* reply = _manager->get(httpgateway::makeRequest(url));
  httpgateway::guardReply(reply);
  return reply;
}

void CobottaClient::on_updateTimer_timeout() {
  std::lock_guard<std::mutex> lock(_mutex);
  if (!_address.isValid()) {
    // Nothing goes to an address that was refused at start; waiting commands are dropped.
    for (const QString& path : _commandPaths) {
      _replyCache.erase(path);
    }
    return;
  }
  for (const QString& path : _pollPaths) {
    // One open request per path at most: if a reply takes 1.8 s, the ticks in between skip that
    // path instead of piling up requests.
    if (_openPolls.count(path)) {
      continue;
    }
    QNetworkReply* reply = get(createQueryUrl(path));
    reply->setProperty(KindProperty, Poll);
    reply->setProperty(PathProperty, path);
    _openPolls.insert(path);
  }
  for (const QString& path : _commandPaths) {
    const auto entry = _replyCache.find(path);
    if (entry == _replyCache.end() || entry->second.isEmpty()) {
      continue;
    }
    QNetworkRequest request = httpgateway::makeRequest(createQueryUrl(path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = _commandManager->put(request, entry->second);
    httpgateway::guardReply(reply);
    reply->setProperty(KindProperty, Command);
    // Erased as soon as it is handed over, so a command goes out once; a failure is logged but not
    // sent again.
    _replyCache.erase(entry);
  }
}

void CobottaClient::on_manager_finished(QNetworkReply* reply) {
  // Deferred deletion keeps the reply valid for the rest of this handler.
  reply->deleteLater();
  const int kind = reply->property(KindProperty).toInt();
  const QString path = reply->property(PathProperty).toString();
  if (kind == Poll) {
    // Released before any early return, for failures too; otherwise the path would never be polled
    // again.
    _openPolls.erase(path);
  }
  const bool failed = httpgateway::replyFailed(reply);
  if (failed) {
    log(httpgateway::replyFailure(reply));
  }
  tyk::core::Message lost;
  // Told of successes as well as failures, so it has to stand before the returns below.
  if (_misses.lostWith(reply, failed, &lost)) {
    log(lost);
    disconnected();
  }
  const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
  if (failed && body.isEmpty()) {
    return;
  }
  const QJsonDocument document = checkResult(reply->url(), body);
  // A failed reply's body is only checked for a problem to log. The cache keeps the last good
  // value, which read() goes on delivering.
  if (document.isNull() || failed) {
    return;
  }
  switch (kind) {
  case Poll: {
    std::lock_guard<std::mutex> lock(_mutex);
    _replyCache[path] = body;
    break;
  }
  case Status:
    log(TYK_MESSAGE("cobotta::CobottaClient", "Status data: %1")
            .arg(document.toJson(QJsonDocument::Indented).toStdString()));
    break;
  case ProgramList: {
    QStringList names;
    // Names "a" and "b" are logged on separate lines and stored as "a;b". A reply without
    // "programs" gives an empty array and stores an empty string.
    for (const QJsonValue& program : document.object().value(QStringLiteral("programs")).toArray()) {
      names << program.toObject().value(QStringLiteral("name")).toString();
    }
    log(TYK_MESSAGE("cobotta::CobottaClient", "Program list:\n%1")
            .arg(names.join(QLatin1Char('\n')).toStdString()));
    writeConfigVariable("cobotta_programlist", Variant(names.join(QLatin1Char(';')).toStdString()));
    break;
  }
  default:
    break;
  }
}

void CobottaClient::getStatus() {
  const httpgateway::GatewayAddress address = readAddress();
  if (!address.isValid()) {
    log(address.noRequests());
    return;
  }
  get(createQueryUrl(QString::fromLatin1(StatusPath), &address))->setProperty(KindProperty, Status);
}

void CobottaClient::getProgramList() {
  const httpgateway::GatewayAddress address = readAddress();
  if (!address.isValid()) {
    log(address.noRequests());
    return;
  }
  get(createQueryUrl(QStringLiteral("cobotta/Program/GetList"), &address))
      ->setProperty(KindProperty, ProgramList);
}

// Touches only the cache, never the network, so the inputs are as old as the last good poll, and
// empty before the first one.
void CobottaClient::read() {
  std::lock_guard<std::mutex> lock(_mutex);
  const auto cached = [this](const char* path) {
    const auto entry = _replyCache.find(QString::fromLatin1(path));
    return entry == _replyCache.end() ? QByteArray() : entry->second;
  };
  writeInput("cobotta_status", Variant(cached(StatusPath)));
  for (int i = 0; i < 8; ++i) {
    writeInput(DinInputs[i], Variant(cached(DinPaths[i])));
  }
  // Puts the outputs back to their idle values, so that write() sends only what was set since.
  // Speed and digital outputs idle at -1 because 0 is a real command for them.
  for (const ExecuteCommand& command : ExecuteCommands) {
    writeOutput(command.output, Variant(0));
  }
  writeOutput("cobotta_setspeed", Variant(-1));
  for (const char* output : DoutOutputs) {
    writeOutput(output, Variant(-1));
  }
}

void CobottaClient::storeCommand(const QString& path, const QJsonObject& body) {
  // A newer body replaces one still waiting: speeds 30 and then 50 within one tick send only 50.
  // The caller holds the mutex.
  _replyCache[path] = serialise(body);
}

void CobottaClient::write() {
  std::lock_guard<std::mutex> lock(_mutex);
  const QJsonObject execute{{QStringLiteral("execute"), 1}};
  for (const ExecuteCommand& command : ExecuteCommands) {
    if (readOutput(command.output).toInt32() <= 0) {
      continue;
    }
    // Compared as a std::string, since == on two char pointers would compare addresses. A start
    // without a program name stores nothing.
    if (command.path == std::string("cobotta/Program/Start")) {
      const QString name = QString::fromStdString(readOutput("cobotta_program_name").toString());
      if (!name.isEmpty()) {
        storeCommand(command.path,
                     QJsonObject{{QStringLiteral("execute"), 1}, {QStringLiteral("progname"), name}});
      }
    } else {
      storeCommand(command.path, execute);
    }
  }
  const std::int32_t speed = readOutput("cobotta_setspeed").toInt32();
  if (speed >= 0) {
    // Capped at 100, so 250 is sent as 100.
    storeCommand(QStringLiteral("cobotta/Speed"),
                 QJsonObject{{QStringLiteral("speed"), std::min(speed, 100)}});
  }
  for (int i = 0; i < 8; ++i) {
    const std::int32_t value = readOutput(DoutOutputs[i]).toInt32();
    if (value >= 0) {
      // Any positive value switches on: 7 is sent as 1, 0 as 0, and -1 sends nothing.
      storeCommand(QString::fromLatin1(DoutPaths[i]),
                   QJsonObject{{QStringLiteral("value"), value > 0 ? 1 : 0}});
    }
  }
}

void CobottaClient::log(const tyk::core::Message& message) { _owner->postCobottaLog(message); }

} // namespace cobotta
