#ifndef KAVRIK_DEVICES_COBOTTA_COBOTTACLIENT_H
#define KAVRIK_DEVICES_COBOTTA_COBOTTACLIENT_H

#include <map>
#include <mutex>
#include <set>

#include <QByteArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include "tyk/core/Message.h"
#include "GatewayAddress.h"
#include "GatewayRequest.h"
#include "plugin/simulation/Device.h"

class QNetworkReply;

namespace cobotta {

class Cobotta;

/// The HTTP client of the robot-arm gateway. Built on its owner's delegate, so it reads and writes
/// the owner's device variables. A 500 ms timer, running from construction on, polls the status
/// and the eight digital inputs while started and sends the command bodies that `write` left in
/// the reply cache; `read` publishes the newest good reply bodies. Requests end 2 s after they were
/// sent at the latest, follow no redirects, and a poll path gets no new GET while its last one is
/// open; commands have connections of their own. Three requests in a row that miss their deadline
/// report the gateway lost (disconnected).
///
/// Threads: the timer and the reply handlers run on the creating thread; start, stop, read and
/// write on the execution thread. One mutex guards the cache and the path lists.
class CobottaClient : public QObject, public plugin::simulation::Device {
  Q_OBJECT
public:
  static const char* const DefaultPort;

  CobottaClient(plugin::simulation::DeviceDelegate& delegate, Cobotta* owner);
  ~CobottaClient() override;

  void open() override {}
  void close() override {}
  void start() override;
  void stop() override;
  void read() override;
  void write() override;

  /// On-demand requests to the address now in "ipAddress".
  void getStatus();
  void getProgramList();

  void connectToServer();
  void disconnectFromServer();
  /// The address rule applied to "ipAddress".
  httpgateway::GatewayAddress readAddress() const;
  /// The URL of the path at the address; the remembered address when none is given.
  QUrl createQueryUrl(const QString& path, const httpgateway::GatewayAddress* address = nullptr) const;
  /// The parsed reply when it is JSON whose "result" is "OK"; otherwise logs why and gives a null
  /// document.
  QJsonDocument checkResult(const QUrl& url, const QByteArray& body);

  /// Open poll requests (for tests and benchmarks).
  int openPolls() const;

public slots:
  void on_manager_finished(QNetworkReply* reply);
  void on_updateTimer_timeout();

private:
  void log(const tyk::core::Message& message);
  void storeCommand(const QString& path, const QJsonObject& body);
  QNetworkReply* get(const QUrl& url);

  Cobotta* _owner;
  QNetworkAccessManager* _manager;
  /// Commands go through a manager of their own: its connections never wait behind polls.
  QNetworkAccessManager* _commandManager;
  httpgateway::GatewayAddress _address;
  QTimer* _updateTimer;
  std::map<QString, QByteArray> _replyCache;
  mutable std::mutex _mutex;
  QStringList _commandPaths;
  QStringList _pollPaths;
  /// Poll paths whose last GET has not finished (creating thread only).
  std::set<QString> _openPolls;
  httpgateway::DeadlineMisses _misses;
};

} // namespace cobotta

#endif
