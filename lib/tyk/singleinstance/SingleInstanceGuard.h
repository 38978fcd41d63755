#ifndef TYK_SINGLEINSTANCE_SINGLEINSTANCEGUARD_H
#define TYK_SINGLEINSTANCE_SINGLEINSTANCEGUARD_H

#include <memory>

#include <QObject>
#include <QString>

class QLocalServer;

namespace tyk {
namespace singleinstance {

/// Keeps a second instance of a program from running, per login account: the first instance
/// listens on a local socket whose name holds the application's id, the user id and a digest of the
/// home folder (so that processes given another home folder, as tests are, count as another
/// account); a later one reaches it with sendMessage, and the first one hears the message through
/// messageReceived.
class SingleInstanceGuard : public QObject {
  Q_OBJECT
public:
  /// `appId` names the program; the user id is added to it.
  explicit SingleInstanceGuard(const QString& appId, QObject* parent = nullptr);
  ~SingleInstanceGuard() override;

  /// The socket name, unique to the program and the login account.
  const QString& serverName() const { return _serverName; }
  /// True when another instance accepted the connection within the time limit; the message is
  /// then handed to it (it ends where the connection ends). `otherProcess`, when given, receives
  /// that instance's process id, or 0 where the system does not tell it.
  bool sendMessage(const QString& message, int timeoutMs, qint64* otherProcess = nullptr);
  /// Starts listening (removing a name left behind by a crashed instance); false when that fails.
  bool listen();

  /// How long a later instance may take to send its message before the connection is dropped.
  static constexpr int messageTimeoutMs = 5000;

signals:
  /// A later instance's message, whole; messages beyond the reader's limit, or not finished in
  /// time, are dropped.
  void messageReceived(const QString& message);

private:
  void acceptConnections();

  QString _serverName;
  std::unique_ptr<QLocalServer> _server;
};

} // namespace singleinstance
} // namespace tyk

#endif
