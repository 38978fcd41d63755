#ifndef TYK_DATAEXCHANGE_TESTS_TESTSUPPORT_H
#define TYK_DATAEXCHANGE_TESTS_TESTSUPPORT_H

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include <QByteArray>
#include <mutex>
#include <QStringList>
#include <QTcpSocket>

/// Lets test messages and failures show Qt texts.
inline std::ostream& operator<<(std::ostream& out, const QString& text) { return out << text.toStdString(); }
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) {
  *out << '[' << list.join(", ").toStdString() << ']';
}

// Every wait in these tests ends after this long.
const int testTimeoutMs = 5000;

/// Runs the calling thread's events until the condition holds or the time is up.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = testTimeoutMs);

/// Makes the process's Qt application object when there is none yet.
void ensureTestApplication();

/// A thread-safe list of what happened, filled from any thread.
class EventLog {
public:
  void add(const QString& event);
  QStringList events() const;
  int count(const QString& event) const;
  bool waitForCount(const QString& event, int count, int timeoutMs = testTimeoutMs);
  void clear();

private:
  mutable std::mutex _lock;
  QStringList _events;
};

/// Collects Qt log lines while it lives.
class MessageCapture {
public:
  MessageCapture();
  ~MessageCapture();
  QStringList lines() const;
  int count(const QString& line) const;
  int countContaining(const QString& part) const;
};

/// One message as framed on the TCP link.
struct RawMessage {
  int type = -1;
  QByteArray payload;
};

/// A blocking TCP peer on 127.0.0.1 that writes and reads raw link bytes.
class RawPeer {
public:
  bool connectTo(quint16 port);
  void write(const QByteArray& bytes);
  /// The next whole message; type -1 when none arrives in time.
  RawMessage read(int timeoutMs = testTimeoutMs);
  /// Whether a further message arrives within the time (for "nothing more").
  bool hasMessageWithin(int timeoutMs);
  /// Whether the other side closed the connection within the time.
  bool waitClosed(int timeoutMs = testTimeoutMs);
  QTcpSocket& socket() { return _socket; }

private:
  QTcpSocket _socket;
  QByteArray _buffer;
};

/// Bytes from a list of numbers, for expected wire forms.
QByteArray bytes(const std::vector<int>& values);

/// Whether a local TCP or UDP port is free to bind on every address.
bool tcpPortFree(quint16 port);
bool udpPortFree(quint16 port);

#endif
