/*
 * Helpers that let a test follow work on other threads or across a socket without hanging.
 * waitUntil runs the calling thread's events between checks of a condition, and EventLog builds on
 * it: handlers add texts, the test waits for a count of them. MessageCapture swaps in a
 * process-wide Qt message handler and shares its lines among nested captures. RawPeer gathers
 * received bytes in one buffer, filled by read and waitClosed alike, so messages that TCP splits
 * or joins still come out whole.
 */
#include "TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QThread>
#include <QUdpSocket>

#include "tyk/dataexchange/messages/Header.h"

namespace {
std::mutex g_captureLock;
QStringList g_captured;
int g_captures = 0;
QtMessageHandler g_previous = nullptr;

void captureHandler(QtMsgType, const QMessageLogContext&, const QString& text) {
  std::lock_guard<std::mutex> locker(g_captureLock);
  g_captured << text;
}
} // namespace

void ensureTestApplication() {
  if (!QCoreApplication::instance()) {
    // QCoreApplication keeps references to argc and argv, so both are static and outlive this
    // call.
    static int argc = 1;
    static char name[] = "tyk_dataexchange_tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
  }
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  // The condition is tested before the clock, so one that already holds succeeds even with a
  // timeout of 0.
  while (!condition()) {
    if (timer.elapsed() > timeoutMs) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return true;
}

void EventLog::add(const QString& event) {
  std::lock_guard<std::mutex> locker(_lock);
  _events << event;
}

QStringList EventLog::events() const {
  std::lock_guard<std::mutex> locker(_lock);
  return _events;
}

int EventLog::count(const QString& event) const {
  std::lock_guard<std::mutex> locker(_lock);
  return _events.count(event);
}

bool EventLog::waitForCount(const QString& event, int n, int timeoutMs) {
  // count takes the lock anew for each check. Held during the whole wait, the mutex would deadlock
  // as soon as a handler run by waitUntil called add on this thread.
  return waitUntil([&]() { return count(event) >= n; }, timeoutMs);
}

void EventLog::clear() {
  std::lock_guard<std::mutex> locker(_lock);
  _events.clear();
}

MessageCapture::MessageCapture() {
  std::lock_guard<std::mutex> locker(g_captureLock);
  // The outermost capture clears the lines and installs the handler; a nested one also sees lines
  // logged before it was made.
  if (g_captures++ == 0) {
    g_captured.clear();
    g_previous = qInstallMessageHandler(captureHandler);
  }
}

MessageCapture::~MessageCapture() {
  std::lock_guard<std::mutex> locker(g_captureLock);
  if (--g_captures == 0) {
    qInstallMessageHandler(g_previous);
  }
}

QStringList MessageCapture::lines() const {
  std::lock_guard<std::mutex> locker(g_captureLock);
  return g_captured;
}

int MessageCapture::count(const QString& line) const { return lines().count(line); }

int MessageCapture::countContaining(const QString& part) const {
  int n = 0;
  for (const QString& line : lines()) {
    n += line.contains(part) ? 1 : 0;
  }
  return n;
}

bool RawPeer::connectTo(quint16 port) {
  _socket.connectToHost(QHostAddress::LocalHost, port);
  return _socket.waitForConnected(testTimeoutMs);
}

void RawPeer::write(const QByteArray& data) {
  _socket.write(data);
  _socket.waitForBytesWritten(testTimeoutMs);
}

RawMessage RawPeer::read(int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    // A type byte and a 4-byte length come first: 2, 2, 0, 0, 0, 97, 98 is whole at 5 + 2 = 7
    // bytes. Bytes beyond that stay for the next call.
    if (_buffer.size() >= 5) {
      const qint64 length = tyk::dataexchange::messages::readUInt32(_buffer.constData() + 1);
      if (_buffer.size() >= 5 + length) {
        RawMessage message;
        message.type = static_cast<unsigned char>(_buffer[0]);
        message.payload = _buffer.mid(5, static_cast<int>(length));
        _buffer.remove(0, static_cast<int>(5 + length));
        return message;
      }
    }
    const qint64 left = timeoutMs - timer.elapsed();
    // Bytes already held by the socket are looked for first, since waitForReadyRead waits for new
    // ones.
    if (left <= 0 || (!_socket.bytesAvailable() && !_socket.waitForReadyRead(static_cast<int>(left)))) {
      return RawMessage();
    }
    _buffer.append(_socket.readAll());
  }
}

bool RawPeer::hasMessageWithin(int timeoutMs) { return read(timeoutMs).type >= 0; }

bool RawPeer::waitClosed(int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (_socket.state() == QAbstractSocket::ConnectedState && timer.elapsed() < timeoutMs) {
    if (_socket.waitForReadyRead(50)) {
      // Kept so that a later read still finds messages sent before the close.
      _buffer.append(_socket.readAll());
    }
  }
  return _socket.state() != QAbstractSocket::ConnectedState;
}

QByteArray bytes(const std::vector<int>& values) {
  QByteArray out;
  for (int v : values) {
    out.append(static_cast<char>(v & 0xff));
  }
  return out;
}

bool tcpPortFree(quint16 port) {
  QTcpServer probe;
  return probe.listen(QHostAddress::Any, port);
}

bool udpPortFree(quint16 port) {
  QUdpSocket probe;
  // Without sharing, bind fails when another socket holds the port.
  return probe.bind(QHostAddress(QHostAddress::Any), port, QAbstractSocket::DontShareAddress);
}
