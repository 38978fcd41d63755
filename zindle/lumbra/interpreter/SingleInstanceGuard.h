#ifndef LUMBRA_INTERPRETER_SINGLEINSTANCEGUARD_H
#define LUMBRA_INTERPRETER_SINGLEINSTANCEGUARD_H

#include <memory>

#include <QString>

class QLocalServer;

namespace lumbra {
namespace interpreter {

/// Keeps a second instance of a program from running, per login account: the first instance
/// listens on a local socket whose name holds the application's id, the user id and a digest of the
/// home folder (so that processes given another home folder, as tests are, count as another
/// account); a later one reaches it with sendMessage.
class SingleInstanceGuard {
public:
  /// `appId` names the program; the user id is added to it.
  explicit SingleInstanceGuard(const QString& appId);
  ~SingleInstanceGuard();

  /// The socket name, unique to the program and the login account.
  const QString& serverName() const { return _serverName; }
  /// True when another instance accepted the connection within the time limit; the message is
  /// then handed to it.
  bool sendMessage(const QString& message, int timeoutMs);
  /// Starts listening (removing a name left behind by a crashed instance); false when that fails.
  bool listen();

private:
  /// Reads and drops what later instances send.
  void acceptAnswers();

  QString _serverName;
  std::unique_ptr<QLocalServer> _server;
};

} // namespace interpreter
} // namespace lumbra

#endif
