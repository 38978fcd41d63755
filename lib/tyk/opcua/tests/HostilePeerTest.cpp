// The server over sockets against a Python peer that sends hostile bytes: each case gets a Bad
// status or ERR and one log line, and the server goes on serving.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "PeerProcess.h"
#include "TestLimits.h"
#include "tyk/opcua/Server.h"

namespace tyk::opcua {
namespace {

using test::jsonField;
using test::oneClientMayTakeAll;
using test::PeerProcess;

// The server lives in the test's own process and the peer in a child process, and they meet over a
// loopback socket. No thread is started for the server here: it is handed to the peer's readLine
// or iterated by settle. A test declares its servers as locals, so they are gone before the
// fixture that owns the log lines their loggers write to.
class ServerFixture : public ::testing::Test {
protected:
  // Returns the server even when startup fails, because the ASSERT macros of GoogleTest only work
  // in functions returning void; the failure is recorded and the test goes on. An empty allowed
  // list is the default.
  std::unique_ptr<Server> makeServer(Limits limits, std::vector<std::string> allowed = {}) {
    ServerConfig config;
    // Port 0 lets the system pick a free port, so two servers can run in one test. Whoever needs
    // the real number asks server.port() after startup.
    config.port = 0;
    config.bindAddress = "127.0.0.1";
    config.allowedClients = std::move(allowed);
    config.limits = limits;
    // Captures the fixture by pointer: every server made in a test appends to the same list,
    // whatever its level or category.
    config.logger = [this](LogLevel, LogCategory, const std::string& text) { logLines.push_back(text); };
    auto server = std::make_unique<Server>(config);
    EXPECT_EQ(server->startup(), status::Good);
    return server;
  }

  // Each call starts a new peer process, told the port and the case to play, and returns the line
  // read from it, whose fields the tests pick out with jsonField. The server is passed along
  // because it has to answer while the test waits for that line.
  std::string runPeer(Server& server, const std::string& peerCase) {
    PeerProcess peer({"python3", std::string(TYK_OPCUA_TEST_DIR) + "/hostile_peer.py",
                      std::to_string(server.port()), peerCase});
    EXPECT_EQ(peer.problem(), "");
    return peer.readLine(&server, 90000);
  }

  // Iterates the server until no connection is left (or a bound passes).
  void settle(Server& server) {
    // With the bound, a connection that is never dropped ends in a failed expectation below
    // instead of a hanging test. A steady clock keeps it unaffected by changes to the system time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server.connectionCount() > 0 && std::chrono::steady_clock::now() < deadline)
      server.iterate(true);
    EXPECT_EQ(server.connectionCount(), 0u);
  }

  // Looks for a substring in everything logged since the test began, so a match may come from an
  // earlier server or peer of the same test. Pick a text that only the expected event produces.
  bool logged(const std::string& text) const {
    for (const auto& line : logLines)
      if (line.find(text) != std::string::npos)
        return true;
    return false;
  }

  std::vector<std::string> logLines;
};

// The name serves twice: as the peer's case argument and as the GoogleTest parameter name, so it
// must be unique and hold only letters, digits and underscores. A code of 0 means that no code is
// compared.
struct HostileCase {
  const char* name;
  const char* result;
  StatusCode code;
};

// Adds WithParamInterface instead of deriving from TestWithParam, since ServerFixture already
// brings in the Test base and a second one would make it ambiguous.
class HostilePeerTest : public ServerFixture, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostilePeerTest, IsRefusedAndOthersAreServed) {
  Limits limits;
  // Both timeouts are short so that no_hello and stalled_chunk, which wait for BadTimeout, end
  // quickly. They hold for the other cases too.
  limits.helloTimeoutMs = 300;
  limits.chunkTimeoutMs = 300;
  auto server = makeServer(limits);
  const HostileCase& c = GetParam();
  std::string reply = runPeer(*server, c.name);
  EXPECT_EQ(jsonField(reply, "result"), c.result) << reply;
  if (c.code) {
    // The reply carries the code as decimal text. Both sides are turned into names so that a
    // mismatch prints readable statuses instead of two large numbers.
    EXPECT_EQ(
        statusName(static_cast<StatusCode>(std::strtoul(jsonField(reply, "code").c_str(), nullptr, 10))),
        statusName(c.code))
        << reply;
  }
  // The hostile connection must be gone before the next peer starts, so the second reply shows a
  // server that has cleaned up and still serves.
  settle(*server);
  EXPECT_FALSE(logLines.empty());
  // Served after it: a plain client gets its endpoints.
  std::string after = runPeer(*server, "connect_close_cycles");
  EXPECT_EQ(jsonField(after, "result"), "response") << after;
}

INSTANTIATE_TEST_SUITE_P(
    Bad, HostilePeerTest,
    ::testing::Values(HostileCase{"size_below_8", "ERR", status::BadTcpMessageTooLarge},
                      HostileCase{"size_above_buffer", "ERR", status::BadTcpMessageTooLarge},
                      HostileCase{"unknown_type", "ERR", status::BadTcpMessageTypeInvalid},
                      HostileCase{"message_before_hello", "ERR", status::BadTcpMessageTypeInvalid},
                      HostileCase{"open_before_hello", "ERR", status::BadTcpMessageTypeInvalid},
                      HostileCase{"second_hello", "ERR", status::BadTcpMessageTypeInvalid},
                      HostileCase{"buffer_below_8192", "ERR", status::BadTcpNotEnoughResources},
                      HostileCase{"url_over_4096", "ERR", status::BadTcpEndpointUrlInvalid},
                      HostileCase{"request_over_chunk_count", "ERR", status::BadTcpMessageTooLarge},
                      HostileCase{"request_over_size", "ERR", status::BadTcpMessageTooLarge},
                      HostileCase{"decoding_error_channel_stays", "fault", status::BadDecodingError},
                      HostileCase{"unknown_channel", "ERR", status::BadTcpSecureChannelUnknown},
                      HostileCase{"unknown_token", "ERR", status::BadSecureChannelTokenUnknown},
                      HostileCase{"session_invalid", "fault", status::BadSessionIdInvalid},
                      HostileCase{"session_not_activated", "fault", status::BadSessionNotActivated},
                      HostileCase{"too_many_operations", "fault", status::BadTooManyOperations},
                      HostileCase{"no_hello", "ERR", status::BadTimeout},
                      HostileCase{"stalled_chunk", "ERR", status::BadTimeout},
                      HostileCase{"not_reading", "closed", 0}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// Plays a case from the table above again, under default limits, and looks at another field: what
// the peer got on the same channel after the fault.
TEST_F(ServerFixture, ChannelStaysAfterADecodingError) {
  auto server = makeServer(Limits());
  std::string reply = runPeer(*server, "decoding_error_channel_stays");
  EXPECT_EQ(jsonField(reply, "then"), "response") << reply;
}

// Both halves use one server. Sixteen sessions succeed before BadTooManySessions comes back;
// settle then empties the server, so the connections left by the first peer don't take slots from
// the sixteen that the second one counts.
TEST_F(ServerFixture, LimitsCountWhatTheyName) {
  auto server = makeServer(oneClientMayTakeAll());
  std::string sessions = runPeer(*server, "sessions_limit");
  EXPECT_EQ(jsonField(sessions, "good"), "16");
  EXPECT_EQ(jsonField(sessions, "code"), std::to_string(status::BadTooManySessions));
  settle(*server);
  std::string connections = runPeer(*server, "connections_limit");
  EXPECT_EQ(jsonField(connections, "good"), "16") << connections;
  EXPECT_EQ(jsonField(connections, "closed"), "0") << connections;
  EXPECT_EQ(jsonField(connections, "code"), std::to_string(status::BadTcpServerTooBusy)) << connections;
  EXPECT_TRUE(logged("the longest of 16 connections"));
}

TEST_F(ServerFixture, PeersSilentAfterHelloAreClosedAndANewClientIsServed) {
  Limits limits;
  limits.helloTimeoutMs = 300;
  auto server = makeServer(limits);
  std::string reply = runPeer(*server, "silent_hello_peers");
  EXPECT_EQ(jsonField(reply, "result"), "session") << reply;
  EXPECT_EQ(jsonField(reply, "code"), "0") << reply;
  EXPECT_EQ(jsonField(reply, "closed"), "16") << reply;
  // The number in this text is the helloTimeoutMs set above, so the two must change together.
  EXPECT_TRUE(logged("No secure channel within 300 ms of the HEL"));
}

// Every connection slot taken, then one more client: a connection without an activated session
// makes room for it, the one that has gone longest without, and never one with an activated session.
struct SlotsFullCase {
  const char* name;
  const char* result; // what the newcomer gets
  StatusCode code;
  // Which of the earlier peers the server closed: silent ones first, then those whose session
  // ended, then those with sessions; each oldest first.
  const char* closed;
  // A count, unlike closed, which identifies peers by their place in that order: "8" means eight
  // sessions still answer.
  const char* kept; // peers whose activated sessions still answer
  const char* logLine;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a parameter is printed as raw bytes, pointers included, which differ from run to run.
void PrintTo(const SlotsFullCase& c, std::ostream* os) { *os << c.name; }

class SlotsFullTest : public ServerFixture, public ::testing::WithParamInterface<SlotsFullCase> {};

TEST_P(SlotsFullTest, NewcomerIsServedByClosingTheLongestWithoutASession) {
  auto server = makeServer(oneClientMayTakeAll());
  const SlotsFullCase& c = GetParam();
  std::string reply = runPeer(*server, c.name);
  EXPECT_EQ(jsonField(reply, "result"), c.result) << reply;
  EXPECT_EQ(jsonField(reply, "code"), std::to_string(c.code)) << reply;
  EXPECT_EQ(jsonField(reply, "closed"), c.closed) << reply;
  EXPECT_EQ(jsonField(reply, "kept"), c.kept) << reply;
  EXPECT_TRUE(logged(c.logLine)) << c.logLine;
}

// In the second case eight activated sessions survive and peer 0, the oldest silent one, gives
// way. In the third, the peer whose session was closed has been without one for less time than the
// silent peers, so peer 0 goes again. In the last, all 16 hold activated sessions, so none is
// closed and the newcomer gets BadTcpServerTooBusy.
INSTANTIATE_TEST_SUITE_P(
    Connections, SlotsFullTest,
    ::testing::Values(SlotsFullCase{"silent_channels_then_session", "session", status::Good, "0", "0",
                                    "the longest of 16 connections"},
                      SlotsFullCase{"sessions_and_silent_channels_then_session", "session", status::Good, "0",
                                    "8", "the longest of 16 connections"},
                      SlotsFullCase{"session_closed_after_silent_channels_then_session", "session",
                                    status::Good, "0", "0", "the longest of 16 connections"},
                      SlotsFullCase{"activated_sessions_then_refused", "ERR", status::BadTcpServerTooBusy, "",
                                    "16", "16 connections open"}),
    [](const ::testing::TestParamInfo<SlotsFullCase>& info) { return std::string(info.param.name); });

// Sixteen is also where sessions_limit is refused under these same limits, so the newcomer can
// only get its session once one that was created but not activated has given way.
TEST_F(ServerFixture, SessionsNeverActivatedDoNotLockOutNewClients) {
  auto server = makeServer(oneClientMayTakeAll());
  std::string reply = runPeer(*server, "unactivated_sessions");
  EXPECT_EQ(jsonField(reply, "created"), "16") << reply;
  EXPECT_EQ(jsonField(reply, "result"), "session") << reply;
  EXPECT_EQ(jsonField(reply, "code"), "0") << reply;
}

TEST_F(ServerFixture, ClientsKilledMidSessionLeaveItServing) {
  Limits limits;
  // Twenty abandoned connections plus the new client make 21, so 24 leaves room and neither limit
  // decides the outcome.
  limits.maxConnections = 24;
  limits.maxSecureChannels = 24;
  auto server = makeServer(limits);
  // Twenty clients, sixteen of them with sessions, close abortively; once the sessions' timeout
  // has passed a new client gets one.
  std::string reply = runPeer(*server, "killed_mid_session");
  EXPECT_EQ(jsonField(reply, "result"), "session") << reply;
  EXPECT_EQ(jsonField(reply, "code"), "0") << reply;
  settle(*server);
}

TEST_F(ServerFixture, ClientOutsideTheAllowListIsClosedAndLogged) {
  // This address is reserved for documentation, so a loopback peer never matches it.
  auto server = makeServer(Limits(), {"192.0.2.1"});
  EXPECT_EQ(jsonField(runPeer(*server, "refused"), "result"), "closed");
  EXPECT_TRUE(logged("refused from 127.0.0.1"));
  // The same loopback address in its IPv4-mapped IPv6 form: the entry has to match a peer that
  // connects over plain IPv4. The first server is still alive, on its own port.
  auto allowed = makeServer(Limits(), {"::ffff:127.0.0.1"});
  EXPECT_EQ(jsonField(runPeer(*allowed, "connect_close_cycles"), "result"), "response");
  EXPECT_TRUE(logged("| opened from 127.0.0.1"));
}

// Builds its failing servers directly, since makeServer expects startup to succeed. The first
// server must stay alive throughout, because it holds the port that the second one fails to get.
TEST_F(ServerFixture, StartupReportsWhyItCannotListen) {
  auto first = makeServer(Limits());
  ServerConfig config;
  config.port = first->port();
  config.bindAddress = "127.0.0.1";
  config.logger = [this](LogLevel, LogCategory, const std::string& text) { logLines.push_back(text); };
  Server second(config);
  EXPECT_TRUE(isBad(second.startup()));
  EXPECT_TRUE(logged("Cannot listen on 127.0.0.1 port " + std::to_string(first->port())));
  config.bindAddress = "no-such-address";
  Server third(config);
  EXPECT_TRUE(isBad(third.startup()));
  EXPECT_TRUE(logged("Unknown bind address \"no-such-address\""));
}

TEST_F(ServerFixture, ListensOnEveryAddressWithoutABindAddress) {
  ServerConfig config;
  config.port = 0;
  Server server(config);
  // ASSERT rather than EXPECT: if startup fails there is no port for the peer to reach, so the
  // rest would only add noise.
  ASSERT_EQ(server.startup(), status::Good);
  EXPECT_NE(server.port(), 0);
  EXPECT_EQ(jsonField(runPeer(server, "connect_close_cycles"), "result"), "response");
}

} // namespace
} // namespace tyk::opcua
