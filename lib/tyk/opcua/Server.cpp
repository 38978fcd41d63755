/*
 * Serves UA clients over TCP from one poll loop, with all sockets non-blocking. Work happens
 * inside iterate, which the caller must call again and again after startup has opened a listening
 * socket. Received bytes go from a socket into that client's Connection, which leaves its answers
 * in an output buffer that flush sends. The connections share one ServerCore, whose tick runs
 * before the last flush of the round. Closing goes through closeClient, which drops descriptor and
 * list entry together, and shutdown closes whatever is left.
 */
#include "tyk/opcua/Server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <list>
#include <vector>

#include "tyk/opcua/Connection.h"
#include "tyk/opcua/ServerCore.h"

namespace tyk::opcua {

namespace {

// Upper bound for one sleep in poll, so that the connection timers are looked at even when no
// traffic arrives and nothing is due.
constexpr int maxWaitMs = 50;

// The numeric text of an address; IPv4 addresses mapped into IPv6 are given as IPv4.
std::string addressText(const sockaddr_storage& address) {
  // Starts zeroed, so an address of any other family gives an empty string.
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    auto* a = reinterpret_cast<const sockaddr_in*>(&address);
    inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
  } else if (address.ss_family == AF_INET6) {
    auto* a = reinterpret_cast<const sockaddr_in6*>(&address);
    // A dual-stack socket reports an IPv4 peer as ::ffff:a.b.c.d; the last four of the sixteen
    // bytes are the IPv4 address.
    if (IN6_IS_ADDR_V4MAPPED(&a->sin6_addr))
      inet_ntop(AF_INET, &a->sin6_addr.s6_addr[12], text, sizeof text);
    else
      inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
  }
  return text;
}

// The same text form for an address written by a person ("::ffff:127.0.0.1" becomes "127.0.0.1").
std::string normalisedAddress(const std::string& text) {
  // Parsing and printing again gives one spelling per address, which the plain string comparison
  // in accept relies on: "0:0:0:0:0:0:0:1" becomes "::1". Text that is no numeric address comes
  // back unchanged, so a host name matches no peer.
  sockaddr_storage address{};
  auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
  if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
    address.ss_family = AF_INET;
  } else if (inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1) {
    address.ss_family = AF_INET6;
  } else {
    return text;
  }
  return addressText(address);
}

std::string errorText() { return std::strerror(errno); }

} // namespace

struct Server::Impl {
  explicit Impl(ServerConfig config) : core(std::move(config)) {}

  // The descriptor is a plain int that no destructor closes: whoever drops a Client must close fd
  // as well.
  struct Client {
    int fd = -1;
    std::unique_ptr<Connection> connection;
  };

  // Declared before clients because a Connection keeps a reference to it; members are destroyed in
  // reverse order, so the core outlives them.
  ServerCore core;
  std::vector<int> listeners;
  // A list, because iterate and makeRoom erase single entries while iterators to others must stay
  // valid.
  std::list<Client> clients;
  // Peer addresses let in, in the form addressText gives; when empty, every address is let in.
  std::vector<std::string> allowed;
  uint32_t nextConnectionId = 1;
  bool running = false;

  void log(LogLevel level, const std::string& text) const { core.log(level, LogCategory::Network, text); }
  StatusCode listenOn(const addrinfo& address);
  void accept(int listener, Clock::time_point now);
  bool makeRoom(const std::string& peer, Clock::time_point now);
  void closeClient(std::list<Client>::iterator it, const char* why);
  bool flush(Client& client);
};

StatusCode Server::Impl::listenOn(const addrinfo& ai) {
  int fd = socket(ai.ai_family, ai.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai.ai_protocol);
  if (fd < 0) {
    log(LogLevel::Error, "Cannot create a socket: " + errorText());
    return status::BadCommunicationError;
  }
  // Lets a restarted server bind its port while old connections on it are still in TIME_WAIT.
  int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (ai.ai_family == AF_INET6) {
    int only = 0; // the IPv6 socket takes IPv4 too
    setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &only, sizeof only);
  }
  if (bind(fd, ai.ai_addr, ai.ai_addrlen) != 0 || listen(fd, 64) != 0) {
    sockaddr_storage address{};
    std::memcpy(&address, ai.ai_addr, std::min<size_t>(ai.ai_addrlen, sizeof address));
    // Logged before close, which could overwrite the errno that tells why bind or listen failed.
    log(LogLevel::Error, "Cannot listen on " + addressText(address) + " port " + std::to_string(core.port()) +
                             ": " + errorText());
    close(fd);
    return status::BadCommunicationError;
  }
  // Asks the system which port was bound: with port 0 it picks a free one, and the core has to be
  // told the real number.
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
  uint16_t port = bound.ss_family == AF_INET ? ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port)
                                             : ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port);
  core.setPort(port);
  listeners.push_back(fd);
  return status::Good;
}

void Server::Impl::accept(int listener, Clock::time_point now) {
  // Takes waiting connections until the listener reports EAGAIN. After another error the loop ends
  // too, and the next poll reports the listener again if connections still wait.
  for (;;) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    int fd = accept4(listener, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        log(LogLevel::Warning, "Accepting a connection failed: " + errorText());
      return;
    }
    std::string peer = addressText(address);
    if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), peer) == allowed.end()) {
      log(LogLevel::Warning, "Connection refused from " + peer + ": not an allowed client");
      close(fd);
      continue;
    }
    // Without this, Nagle's algorithm could hold back a small response until earlier data is
    // acknowledged.
    int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    uint32_t id = nextConnectionId++;
    // Built before the limit is checked, so that a refused peer can still be sent an ERR. A
    // refused connection therefore uses up an id too.
    Client client;
    client.fd = fd;
    client.connection = std::make_unique<Connection>(core, id, peer, now);
    // makeRoom runs only once the limit is reached. With a limit of 100 and 100 open, it closes
    // one to leave 99, and the new client makes 100 again. The newcomer is not in the list yet, so
    // it cannot be the one chosen.
    if (clients.size() >= core.limits().maxConnections && !makeRoom(peer, now)) {
      client.connection->fail(status::BadTcpServerTooBusy, "Refused from " + peer + ": " +
                                                               std::to_string(clients.size()) +
                                                               " connections open");
      flush(client);
      close(fd);
      continue;
    }
    log(LogLevel::Info, "Connection " + std::to_string(id) + " | opened from " + peer);
    clients.push_back(std::move(client));
  }
}

// A connection without an activated session keeps its slot only until a new client needs it, so
// peers that open a channel and fall silent cannot lock clients out; the one that has gone longest
// without a session goes. Connections with activated sessions are never closed for it.
bool Server::Impl::makeRoom(const std::string& peer, Clock::time_point now) {
  // The earliest withoutSessionSince is the longest wait: at 60 s, a connection without a session
  // since 10 s goes before one since 40 s, and 50000 ms is logged. On equal times the one nearer
  // the front of the list goes.
  auto longest = clients.end();
  for (auto it = clients.begin(); it != clients.end(); ++it) {
    if (it->connection->hasActivatedSession())
      continue;
    if (longest == clients.end() ||
        it->connection->withoutSessionSince() < longest->connection->withoutSessionSince())
      longest = it;
  }
  if (longest == clients.end())
    return false;
  auto waited =
      std::chrono::duration_cast<std::chrono::milliseconds>(now - longest->connection->withoutSessionSince());
  longest->connection->fail(status::BadTcpServerTooBusy,
                            "Closed for a new connection from " + peer + ": no activated session for " +
                                std::to_string(waited.count()) + " ms, the longest of " +
                                std::to_string(clients.size()) + " connections");
  flush(*longest);
  closeClient(longest, "room made for a new connection");
  return true;
}

// Sends as much as the socket takes now. True does not mean that all is sent: of 1000 bytes with
// 600 taken, 400 stay in the output for a later call. False means the socket failed and the caller
// must close the client.
bool Server::Impl::flush(Client& client) {
  std::string& out = client.connection->output();
  size_t sent = 0;
  while (sent < out.size()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE could
    // end the process.
    ssize_t n = send(client.fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK)
        break;
      return false;
    }
    sent += static_cast<size_t>(n);
  }
  out.erase(0, sent);
  return true;
}

// Destroys the Connection, so the iterator and any reference to the client are invalid afterwards.
// Unsent output is dropped.
void Server::Impl::closeClient(std::list<Client>::iterator it, const char* why) {
  log(LogLevel::Info, "Connection " + std::to_string(it->connection->id()) + " | closed (" + why + ")");
  close(it->fd);
  clients.erase(it);
}

Server::Server(ServerConfig config) : impl_(std::make_unique<Impl>(std::move(config))) {
  for (const auto& a : impl_->core.config().allowedClients)
    impl_->allowed.push_back(normalisedAddress(a));
}

Server::~Server() { shutdown(); }

StatusCode Server::addDataSourceVariable(const DataSourceVariable& variable) {
  StatusCode result = impl_->core.addDataSourceVariable(variable);
  if (isBad(result))
    log(LogLevel::Warning, LogCategory::Server,
        "Variable " + variable.nodeId.toString() + " not added (" + statusName(result) + ")");
  return result;
}

StatusCode Server::startup() {
  if (impl_->running)
    return status::Good;
  const ServerConfig& config = impl_->core.config();
  std::string port = std::to_string(config.port);
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  // Stays the result if neither address family resolves below.
  StatusCode result = status::BadCommunicationError;
  if (config.bindAddress.empty()) {
    // One dual-stack socket takes every IPv4 and IPv6 address on one port; IPv4 alone where
    // IPv6 is missing.
    for (int family : {AF_INET6, AF_INET}) {
      hints.ai_family = family;
      addrinfo* found = nullptr;
      // A null host together with AI_PASSIVE gives the wildcard address.
      if (getaddrinfo(nullptr, port.c_str(), &hints, &found) != 0 || !found)
        continue;
      result = impl_->listenOn(*found);
      freeaddrinfo(found);
      if (!isBad(result))
        break;
    }
  } else {
    // A numeric address: a name would need a resolver, which start-up does not wait for.
    hints.ai_family = AF_UNSPEC;
    hints.ai_flags |= AI_NUMERICHOST;
    addrinfo* found = nullptr;
    int error = getaddrinfo(config.bindAddress.c_str(), port.c_str(), &hints, &found);
    if (error != 0 || !found) {
      log(LogLevel::Error, LogCategory::Network,
          "Unknown bind address \"" + config.bindAddress + "\": " + gai_strerror(error));
      return status::BadCommunicationError;
    }
    result = impl_->listenOn(*found);
    freeaddrinfo(found);
  }
  if (isBad(result))
    return result;
  // Set only once a socket listens; until then iterate returns at once.
  impl_->running = true;
  log(LogLevel::Info, LogCategory::Network, "Listening on " + impl_->core.defaultEndpointUrl());
  return status::Good;
}

// One round: poll, read and answer the ready clients, accept new ones, then run timers and send.
// With wait false, poll does not sleep.
void Server::iterate(bool wait) {
  Impl& d = *impl_;
  if (!d.running)
    return;
  std::vector<pollfd> fds;
  fds.reserve(d.listeners.size() + d.clients.size());
  for (int fd : d.listeners)
    fds.push_back({fd, POLLIN, 0});
  // Writability is asked for only while output waits; an idle socket is nearly always writable and
  // would keep poll from sleeping.
  for (auto& c : d.clients)
    fds.push_back({c.fd, static_cast<short>(POLLIN | (c.connection->output().empty() ? 0 : POLLOUT)), 0});
  int timeoutMs = 0;
  if (wait) {
    // Until the next sample or publishing cycle is due, at most maxWaitMs.
    Clock::time_point start = Clock::now();
    auto due = d.core.nextDue(start + std::chrono::milliseconds(maxWaitMs));
    // Rounded up, so 2.3 ms becomes 3: rounding down would wake too early and spin with a timeout
    // of 0. A time already past is raised to 0, as poll takes a negative timeout as no limit.
    timeoutMs = static_cast<int>(
        std::max<int64_t>(0, std::chrono::ceil<std::chrono::milliseconds>(due - start).count()));
  }
  int ready = poll(fds.data(), fds.size(), timeoutMs);
  // Read after poll, which may have slept, so that timers and received data get the current time.
  Clock::time_point now = Clock::now();
  if (ready > 0) {
    // The clients before the listeners: accepting may close a client to make room, which would
    // part the list from the polled descriptors.
    size_t i = d.listeners.size();
    // Descriptors after the listeners stand in list order, so i and it advance together. Stepping
    // it before the body lets the body erase current.
    auto it = d.clients.begin();
    for (; i < fds.size(); ++i) {
      auto current = it++;
      short events = fds[i].revents;
      if (!events)
        continue;
      Connection& connection = *current->connection;
      bool gone = false;
      if (events & (POLLIN | POLLHUP | POLLERR)) {
        // Sixteen reads of 64 KiB allow one client at most 1 MiB per round; the rest stays in the
        // socket and poll reports it again.
        uint8_t buffer[65536];
        // Bounded per iteration, so one client cannot starve the others.
        for (int reads = 0; reads < 16 && !connection.closing(); ++reads) {
          ssize_t n = recv(current->fd, buffer, sizeof buffer, 0);
          if (n > 0) {
            connection.receive(buffer, static_cast<size_t>(n), now);
            // A short read means the socket was most likely drained, which saves a further recv
            // that would return EAGAIN.
            if (static_cast<size_t>(n) < sizeof buffer)
              break;
            continue;
          }
          if (n < 0 && errno == EINTR)
            continue;
          if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
          // Reached when recv returns 0, the peer's orderly close, or fails with a lasting error.
          gone = true;
          break;
        }
      }
      if (gone) {
        d.closeClient(current, "by the peer");
        continue;
      }
      if (!d.flush(*current))
        d.closeClient(current, "send failed");
    }
    for (i = 0; i < d.listeners.size(); ++i)
      if (fds[i].revents & POLLIN)
        d.accept(fds[i].fd, now);
  }
  // Samples and publishing first, so that the answers they queue are sent below.
  d.core.tick(now);
  // Goes over all clients, including those just accepted, whether or not poll reported them:
  // timers run out on silent connections too.
  for (auto it = d.clients.begin(); it != d.clients.end();) {
    auto current = it++;
    Connection& connection = *current->connection;
    connection.tick(now);
    if (!connection.output().empty() && !d.flush(*current)) {
      d.closeClient(current, "send failed");
    } else if (connection.closing()) {
      // The size is compared after flush, so it counts just the bytes the socket would not take.
      d.closeClient(current, "closed by the server");
    } else if (connection.output().size() > d.core.limits().maxUnsentBytes) {
      d.log(LogLevel::Warning, "Connection " + std::to_string(connection.id()) + " | " +
                                   std::to_string(connection.output().size()) +
                                   " bytes unsent: client not reading");
      d.closeClient(current, "client stopped reading");
    }
  }
}

// May run twice, as the destructor calls it too: the second time both lists are empty and nothing
// is closed or logged again.
void Server::shutdown() {
  Impl& d = *impl_;
  while (!d.clients.empty())
    d.closeClient(d.clients.begin(), "server shut down");
  for (int fd : d.listeners)
    close(fd);
  d.listeners.clear();
  if (d.running)
    log(LogLevel::Info, LogCategory::Network, "Server shut down");
  d.running = false;
}

uint16_t Server::port() const { return impl_->core.port(); }
size_t Server::connectionCount() const { return impl_->clients.size(); }
size_t Server::sessionCount() const { return impl_->core.sessionCount(); }

void Server::log(LogLevel level, LogCategory category, const std::string& text) const {
  impl_->core.log(level, category, text);
}

} // namespace tyk::opcua
