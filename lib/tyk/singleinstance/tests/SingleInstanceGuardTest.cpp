// The single-instance guard between two guards of one process (two instances as far as the
// socket goes): reaching a listener, a name left behind, the messages heard and the reader's
// limits.
#include "tyk/singleinstance/SingleInstanceGuard.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QLocalSocket>
#include <QSignalSpy>

#include "tyk/singleinstance/MessageReader.h"

namespace tyk {
namespace singleinstance {
namespace {

// Both guards live in one process and no event loop runs here: the system completes the connection
// for the listening socket, so sendMessage succeeds before the first guard has handled it.
TEST(SingleInstanceGuardTest, LaterInstanceReachesTheFirst) {
  // The process id keeps test runs that overlap from reaching each other's socket.
  const QString id = QString("interp-guard-test-%1").arg(QCoreApplication::applicationPid());
  SingleInstanceGuard first(id);
  SingleInstanceGuard second(id);
  EXPECT_EQ(first.serverName(), second.serverName());
  EXPECT_FALSE(second.sendMessage("Hello", 1000));
  ASSERT_TRUE(first.listen());
  // Neither 0 nor a process id, so a value left untouched would show.
  qint64 other = -1;
  EXPECT_TRUE(second.sendMessage("Hello", 5000, &other));
  EXPECT_EQ(QCoreApplication::applicationPid(), other) << "the process that listens";
  EXPECT_NE(first.serverName(), SingleInstanceGuard("other").serverName());
}

TEST(SingleInstanceGuardTest, NameLeftBehindIsTakenOver) {
  const QString id = QString("interp-guard-stale-%1").arg(QCoreApplication::applicationPid());
  SingleInstanceGuard guard(id);
  // A socket file without a listener, as a crashed instance leaves it behind.
  const QByteArray file = QDir(QDir::tempPath()).filePath(guard.serverName()).toUtf8();
  // Binding creates the socket file and closing the descriptor does not remove it. As listen is
  // never called, a connection to it is refused.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The structure starts zeroed and its last byte is left alone, so the path stays terminated.
  std::strncpy(address.sun_path, file.constData(), sizeof address.sun_path - 1);
  ASSERT_EQ(0, ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address));
  ::close(fd);
  ASSERT_TRUE(QFileInfo::exists(file));

  // The failed attempt leaves the name in place, so listen below still has to deal with it.
  EXPECT_FALSE(SingleInstanceGuard(id).sendMessage("Hello", 1000));
  EXPECT_TRUE(guard.listen());
  EXPECT_TRUE(SingleInstanceGuard(id).sendMessage("Hello", 5000));
}

TEST(SingleInstanceGuardTest, TheRunningInstanceHearsWholeMessagesOnly) {
  const QString id = QString("guard-messages-%1").arg(QCoreApplication::applicationPid());
  SingleInstanceGuard first(id);
  ASSERT_TRUE(first.listen());
  // The message is handled once the event loop runs, which happens inside wait; the spy must be
  // connected before that.
  QSignalSpy heard(&first, &SingleInstanceGuard::messageReceived);
  EXPECT_TRUE(SingleInstanceGuard(id).sendMessage(QString::fromUtf8("activate \xc3\xa4"), 5000));
  ASSERT_TRUE(heard.wait(5000));
  // The two bytes c3 a4 are one character, so this also checks the way through UTF-8 and back.
  EXPECT_EQ(QString::fromUtf8("activate \xc3\xa4"), heard.at(0).at(0).toString());

  // Beyond the limit: the connection is dropped and nothing is heard; the next message is.
  heard.clear();
  {
    QLocalSocket socket;
    socket.connectToServer(first.serverName());
    ASSERT_TRUE(socket.waitForConnected(5000));
    // 1,048,576 bytes, 16 times the reader's limit of 65,536. Waiting below runs the events of
    // both ends, so the guard can read, refuse and abort.
    socket.write(QByteArray(1 << 20, 'x'));
    socket.flush();
    EXPECT_TRUE(QTest::qWaitFor([&socket] { return socket.state() == QLocalSocket::UnconnectedState; }, 5000))
        << "a message of 1 MiB ends the connection";
  }
  EXPECT_TRUE(SingleInstanceGuard(id).sendMessage("activate", 5000));
  ASSERT_TRUE(heard.wait(5000));
  // The aborted connection also ends in the disconnected handler, but its reader stays Refused and
  // emits nothing, so one message is counted.
  EXPECT_EQ(1, heard.count());
  EXPECT_EQ("activate", heard.at(0).at(0).toString());
}

TEST(MessageReaderTest, PiecesLimitAndBadText) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    MessageReader::State state;
    QString message;
  };
  // Exactly 65,536 bytes: they fit, as the room left is just as large. After them the room is 0,
  // and the single byte "b" is refused, which also discards what was kept.
  const std::string big(MessageReader::maxBytes, 'a');
  const std::vector<Case> cases = {
      {"empty", {}, MessageReader::State::Complete, QString()},
      {"in pieces", {"act", "iv", "ate"}, MessageReader::State::Complete, "activate"},
      {"at the limit", {big}, MessageReader::State::Complete, QString::fromStdString(big)},
      {"one byte beyond", {big, "b"}, MessageReader::State::Refused, QString()},
      {"binary",
       {std::string("\xff\x00z", 3)},
       MessageReader::State::Complete,
       QString::fromUtf8("\xff\x00z", 3)},
      {"cut UTF-8", {"\xc3"}, MessageReader::State::Complete, QString::fromUtf8("\xc3")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageReader reader;
    for (const std::string& piece : c.pieces) {
      // The result is ignored on purpose of the table: finish below must report a refusal that
      // happened in an earlier piece.
      reader.feed(piece.data(), piece.size());
    }
    EXPECT_EQ(c.state, reader.finish());
    EXPECT_EQ(c.message, reader.message());
    EXPECT_EQ(c.state, reader.feed("more", 4)) << "nothing changes after the end";
  }
}

// The peer stays connected after five bytes. The guard starts its timer once, on accepting, and
// arriving data does not restart it, so the connection ends after about 5 seconds; 3 more are
// allowed for delay.
TEST(SingleInstanceGuardTest, APeerThatNeverFinishesIsDropped) {
  const QString id = QString("guard-silent-%1").arg(QCoreApplication::applicationPid());
  SingleInstanceGuard first(id);
  ASSERT_TRUE(first.listen());
  QLocalSocket socket;
  socket.connectToServer(first.serverName());
  ASSERT_TRUE(socket.waitForConnected(5000));
  socket.write("activ");
  socket.flush();
  EXPECT_TRUE(QTest::qWaitFor([&socket] { return socket.state() == QLocalSocket::UnconnectedState; },
                              SingleInstanceGuard::messageTimeoutMs + 3000));
}

} // namespace
} // namespace singleinstance
} // namespace tyk

int main(int argc, char** argv) {
  // Has to exist before the tests run, as the sockets, timers and waits depend on Qt's event
  // handling.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
