/*
 * Wraps blocking POSIX calls for TCP and UDP endpoints on the loopback address. Listening and
 * bound sockets take port 0 and report the port they got, which the caller passes to tcpConnect()
 * or udpSend().
 */
#include "PlainSockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
sockaddr_in loopback(std::uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// Turns off Nagle's algorithm, which could hold back a small write while an earlier one is
// unacknowledged and so distort the times.
void noDelay(int fd) {
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

std::uint16_t localPort(int fd) {
  sockaddr_in a{};
  socklen_t length = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
  return ntohs(a.sin_port);
}
} // namespace

int tcpListen(std::uint16_t* port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = loopback(0);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  listen(fd, 8);
  *port = localPort(fd);
  return fd;
}

int tcpAccept(int listener) {
  const int fd = accept(listener, nullptr, nullptr);
  noDelay(fd);
  return fd;
}

int tcpConnect(std::uint16_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = loopback(port);
  connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  noDelay(fd);
  return fd;
}

// A stream may deliver a message in pieces, say 10 bytes and then 8 of 18, so reading goes on
// until all are there. End of stream and errors both give false.
bool readAll(int fd, void* buffer, std::size_t size) {
  char* p = static_cast<char*>(buffer);
  while (size > 0) {
    const ssize_t n = read(fd, p, size);
    if (n <= 0) {
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool writeAll(int fd, const void* buffer, std::size_t size) {
  const char* p = static_cast<const char*>(buffer);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n <= 0) {
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

int udpBind(std::uint16_t* port) {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a = loopback(0);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  *port = localPort(fd);
  return fd;
}

void udpSend(int fd, const void* buffer, std::size_t size, std::uint16_t port) {
  sockaddr_in a = loopback(port);
  sendto(fd, buffer, size, 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
}

void closeSocket(int fd) {
  // The shutdown wakes a thread blocked in a read on this socket, which close() alone does not do
  // on Linux.
  shutdown(fd, SHUT_RDWR);
  close(fd);
}
