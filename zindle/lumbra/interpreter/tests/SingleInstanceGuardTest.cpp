/*
 * Checks that SingleInstanceGuard objects with the same id reach each other, and that a send
 * succeeds only once one of them listens. Both tests put the process id into the id, so that test
 * runs at the same time do not share a name.
 */
#include "lumbra/interpreter/SingleInstanceGuard.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <gtest/gtest.h>

namespace lumbra {
namespace interpreter {
namespace {

TEST(SingleInstanceGuardTest, LaterInstanceReachesTheFirst) {
  const QString id = QString("interp-guard-test-%1").arg(QCoreApplication::applicationPid());
  SingleInstanceGuard first(id);
  SingleInstanceGuard second(id);
  EXPECT_EQ(first.serverName(), second.serverName());
  EXPECT_FALSE(second.sendMessage("Hello", 1000));
  ASSERT_TRUE(first.listen());
  EXPECT_TRUE(second.sendMessage("Hello", 5000));
  EXPECT_NE(first.serverName(), SingleInstanceGuard("other").serverName());
}

TEST(SingleInstanceGuardTest, NameLeftBehindIsTakenOver) {
  const QString id = QString("interp-guard-stale-%1").arg(QCoreApplication::applicationPid());
  SingleInstanceGuard guard(id);
  // A socket file without a listener, as a crashed instance leaves it behind.
  const QByteArray file = QDir(QDir::tempPath()).filePath(guard.serverName()).toUtf8();
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copying one byte less than the field holds keeps the final zero of the cleared address.
  std::strncpy(address.sun_path, file.constData(), sizeof address.sun_path - 1);
  // bind creates the socket file, and closing the descriptor does not remove it.
  ASSERT_EQ(0, ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address));
  ::close(fd);
  ASSERT_TRUE(QFileInfo::exists(file));

  // The file exists but nobody accepts connections, so the send must fail.
  EXPECT_FALSE(SingleInstanceGuard(id).sendMessage("Hello", 1000));
  EXPECT_TRUE(guard.listen());
  EXPECT_TRUE(SingleInstanceGuard(id).sendMessage("Hello", 5000));
}

} // namespace
} // namespace interpreter
} // namespace lumbra
