#ifndef DEV_DATAEXCHANGE_TESTS_DIALOGS_PEERPROCESS_H
#define DEV_DATAEXCHANGE_TESTS_DIALOGS_PEERPROCESS_H

#include <QProcess>
#include <QStringList>
#include <QTest>

namespace dxdialogtest {

/// The Python peer in one of its driven modes; its output lines are read while the event loop
/// runs, so that the editor's queued work goes on meanwhile.
class Peer {
public:
  explicit Peer(const QStringList& arguments) {
    _process.setProgram(QStringLiteral(TYK_DATAEXCHANGE_PYTHON));
    _process.setArguments(QStringList{QStringLiteral(TYK_DATAEXCHANGE_PEER)} + arguments);
    _process.start();
  }
  ~Peer() {
    _process.write("QUIT\n");
    if (!_process.waitForFinished(3000)) {
      _process.kill();
      _process.waitForFinished(1000);
    }
  }
  /// The first line starting with the prefix, waiting up to 8 s; empty when none came.
  QString waitLine(const QString& prefix) {
    QString found;
    const bool came = QTest::qWaitFor(
        [&] {
          while (_process.canReadLine()) {
            const QString line = QString::fromUtf8(_process.readLine()).trimmed();
            _seen << line;
            if (line.startsWith(prefix)) {
              found = line;
              return true;
            }
          }
          return false;
        },
        8000);
    return came ? found : QString();
  }
  void send(const QByteArray& command) { _process.write(command + "\n"); }
  QStringList seen() const { return _seen; }

private:
  QProcess _process;
  QStringList _seen;
};

/// A free TCP port on 127.0.0.1, as the system gave it to a short-lived listener of the peer; 0
/// when the peer did not answer.
inline int freePort() {
  Peer probe({"drive-server", "0"});
  const int port = probe.waitLine("PORT ").mid(5).toInt();
  probe.send("STOP");
  probe.waitLine("DONE");
  return port;
}

} // namespace dxdialogtest

#endif
