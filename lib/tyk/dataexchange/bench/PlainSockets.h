#ifndef TYK_DATAEXCHANGE_BENCH_PLAINSOCKETS_H
#define TYK_DATAEXCHANGE_BENCH_PLAINSOCKETS_H

#include <cstddef>
#include <cstdint>

// Plain blocking POSIX sockets on 127.0.0.1: the references the library's
// figures are set beside.

/// A listening TCP socket on a port of the system's choice.
int tcpListen(std::uint16_t* port);
int tcpAccept(int listener);
int tcpConnect(std::uint16_t port);
bool readAll(int fd, void* buffer, std::size_t size);
bool writeAll(int fd, const void* buffer, std::size_t size);
/// A UDP socket bound to 127.0.0.1 on a port of the system's choice.
int udpBind(std::uint16_t* port);
void udpSend(int fd, const void* buffer, std::size_t size, std::uint16_t port);
void closeSocket(int fd);

#endif
