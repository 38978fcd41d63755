#ifndef KAVRIK_DEVICES_FACTORY_FACTORYCLIENT_H
#define KAVRIK_DEVICES_FACTORY_FACTORYCLIENT_H

#include <map>
#include <mutex>
#include <set>

#include <QByteArray>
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

namespace factory {

class Factory;

/// The HTTP client of the fleet server. Built on its owner's delegate, so it reads and writes the
/// owner's device variables. A 500 ms timer, running from construction on, polls "v1/robotstate"
/// while started and POSTs the command bodies that `write` left as pending requests, in ascending
/// order of their paths. Requests end 2 s after they were sent at the latest, follow no redirects,
/// and the poll path gets no new GET while its last one is open; commands have connections of
/// their own. Three requests in a row that miss their deadline report the gateway lost
/// (disconnected).
///
/// Threads: the timer and the reply handlers run on the creating thread; start, stop, read and
/// write on the execution thread. One mutex guards the poll list, the stored replies and the
/// pending requests.
class FactoryClient : public QObject, public plugin::simulation::Device {
  Q_OBJECT
public:
  static const char* const DefaultPort;

  FactoryClient(plugin::simulation::DeviceDelegate& delegate, Factory* owner);
  ~FactoryClient() override;

  void open() override {}
  void close() override {}
  void start() override;
  void stop() override;
  void read() override;
  void write() override;

  /// One GET of the robot states at the address now in "ipAddress"; the reply is logged.
  void getRobotState();

  void connectToServer();
  void disconnectFromServer();
  httpgateway::GatewayAddress readAddress() const;
  QUrl createQueryUrl(const QString& path, const httpgateway::GatewayAddress* address = nullptr) const;

public slots:
  void on_manager_finished(QNetworkReply* reply);
  void on_updateTimer_timeout();

private:
  void log(const tyk::core::Message& message);

  Factory* _owner;
  QNetworkAccessManager* _manager;
  /// Commands go through a manager of their own: its connections never wait behind polls.
  QNetworkAccessManager* _commandManager;
  httpgateway::GatewayAddress _address;
  QTimer* _updateTimer;
  std::map<QString, QByteArray> _storedReplies;
  std::map<QString, QByteArray> _pendingRequests;
  mutable std::mutex _mutex;
  QStringList _pollList;
  /// Poll paths whose last GET has not finished (creating thread only).
  std::set<QString> _openPolls;
  httpgateway::DeadlineMisses _misses;
};

} // namespace factory

#endif
