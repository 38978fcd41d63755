// The data exchange UDP device from its plug-in, with the Python peer as its partner.
#include "DxFixture.h"
#include "tyk/core/StringList.h"
#include "tyk/core/variant/VariantText.h"

namespace dxtest {
namespace {

using tyk::core::StringList;

StringList listOf(const std::vector<std::string>& texts) {
  StringList list;
  for (const std::string& text : texts) {
    list.append(text);
  }
  return list;
}

// Must give the names the device itself builds, since the host finds variables by text: message 1,
// index 7 is "in_1_7".
std::string inName(int message, int index) {
  return "in_" + std::to_string(message) + "_" + std::to_string(index);
}
std::string outName(int message, int index) {
  return "out_" + std::to_string(message) + "_" + std::to_string(index);
}

// Runs the plug-in's device against a peer process and makes that peer the device's sole listener.
// Both messages start disabled, so a test enables just the traffic it wants to see. Configuration
// has to be changed before bind(), because init() and open() read the listeners, port and access
// rules there; the sending settings are read anew in each step.
class ComTest : public DeviceFixture {
protected:
  void SetUp() override {
    load("dev_dataexchange_udp_sim", "TYK GmbH Data Exchange UDP");
    peer.reset(new Peer({"drive-udp"}));
    peerPort = peer->port();
    // If no PORT line arrives, port() converts a null text and returns 0.
    ASSERT_NE(0, peerPort);
    setConfig("listeners", Variant(listOf({"127.0.0.1:" + std::to_string(peerPort)})));
    setConfig("sendingInterval", Variant(100));
    setConfig("message0SendingEnabled", Variant(false));
    setConfig("message1SendingEnabled", Variant(false));
  }
  // The base class destroys the device first, so its sending has ended before the peer is told to
  // quit.
  void TearDown() override {
    DeviceFixture::TearDown();
    peer.reset();
  }
  /// Binds a free local port and waits for the host's connected notice.
  void bind() {
    localPort = freeUdpPort();
    setConfig("local_port", Variant(localPort));
    device->init();
    device->open();
    ASSERT_TRUE(waitFor([&] { return device->isConnected(); }));
    // The peer is told the port only once the device holds it. A later close and open with the
    // same local_port needs no new TARGET.
    peer->command(QString("TARGET %1").arg(localPort));
  }
  // Sets the host's outputs only; the device takes them over in the next write(). `values` needs
  // at least eight entries, as the index is not checked.
  void setMessage(int message, const std::vector<int>& values) {
    for (int i = 0; i < 8; ++i) {
      setOutput(outName(message, i), Variant(values[i]));
    }
  }

  std::unique_ptr<Peer> peer;
  int peerPort = 0;
  int localPort = 0;
};

TEST_F(ComTest, ReadWritesAllSixteenInputsAsFreshInts) {
  bind();
  step();
  step();
  for (int m = 0; m < 2; ++m) {
    for (int i = 0; i < 8; ++i) {
      // Two steps must give two writes for each input although no datagram came: read() writes the
      // inputs every time, not just on a change.
      EXPECT_EQ(2, host.writes(HostStub::Input, inName(m, i))) << inName(m, i);
      EXPECT_EQ(typeid(int), input(inName(m, i)).type());
      EXPECT_EQ(0, input(inName(m, i)).toInt());
    }
  }
}

TEST_F(ComTest, PeriodicSendingGoesOnBetweenSteps) {
  setConfig("message0SendingEnabled", Variant(true));
  bind();
  step([&] {
    // The -8 checks that the sign survives the way to the peer. Message 1 gets values too but
    // stays disabled, so a MSG1 line would mean that its flag was ignored.
    setMessage(0, {1, 2, 3, 4, 5, 6, 7, -8});
    setMessage(1, {9, 9, 9, 9, 9, 9, 9, 9});
  });
  // The sender runs from the moment the device opens, so on a slow machine one or more
  // messages of zeros can go out before the step sets the outputs.
  QString first = peer->waitForLine("MSG0");
  // The loop also ends when the peer falls silent, because the null text returned then differs
  // from the zeros; the assertion after it reports that.
  while (first == "0 0 0 0 0 0 0 0") {
    first = peer->waitForLine("MSG0");
  }
  ASSERT_EQ("1 2 3 4 5 6 7 -8", first);
  // Eleven more messages come without a step.
  ASSERT_TRUE(waitFor([&] { return peer->linesStartingWith("MSG0").size() >= 11; }, 20000))
      << peer->linesStartingWith("MSG0").size();
  for (const QString& line : peer->takeLines("MSG0")) {
    EXPECT_EQ("1 2 3 4 5 6 7 -8", line);
  }
  EXPECT_TRUE(peer->takeLines("MSG1").isEmpty());
  // They go out at the interval. The kernel's receive times on the loopback are the send times,
  // however late the peer or this test read them. The timer keeps its schedule, so a late tick
  // only shortens the gap after it, and it may fire up to 5 % early; with the first of n sends
  // delayed by up to an interval more, n messages still span (n - 3) intervals less 5 %. A
  // device that sent at every pass of its event loop, or twice as often, would not.
  peer->command("TIMES 0");
  const QStringList times = peer->waitForLine("TIMES0").split(' ', Qt::SkipEmptyParts);
  ASSERT_GE(times.size(), 12) << times.join(' ').toStdString();
  // The times are in nanoseconds, hence the division by 1e6. Index size - 12 to the last covers
  // twelve messages, so n = 12 and the bound is (12 - 3) * 100 ms * 0.95 = 855 ms.
  const double spanMs = (times.last().toLongLong() - times[times.size() - 12].toLongLong()) / 1e6;
  EXPECT_GE(spanMs, 9 * 100 * 0.95) << "the last twelve messages came within " << spanMs << " ms";
}

TEST_F(ComTest, OnChangeSendsOncePerChangedStep) {
  // Interval 0 replaces periodic sending by sending on change: of the three steps below, the first
  // and third send, the second repeats the values and must not.
  setConfig("sendingInterval", Variant(0));
  setConfig("message0SendingEnabled", Variant(true));
  bind();
  step([&] { setMessage(0, {1, 1, 1, 1, 1, 1, 1, 1}); });
  EXPECT_EQ("1 1 1 1 1 1 1 1", peer->waitForLine("MSG0"));
  step([&] { setMessage(0, {1, 1, 1, 1, 1, 1, 1, 1}); });
  step([&] { setMessage(0, {2, 1, 1, 1, 1, 1, 1, 1}); });
  // The datagrams come in order: an unchanged step that sent would show before this one.
  EXPECT_EQ("2 1 1 1 1 1 1 1", peer->waitForLine("MSG0"));
  // The quiet time shows that no timer repeats the last message.
  processEventsFor(300);
  EXPECT_TRUE(peer->takeLines("MSG0").isEmpty());
}

TEST_F(ComTest, NothingGoesOutBetweenRuns) {
  setConfig("message0SendingEnabled", Variant(true));
  bind();
  step([&] { setMessage(0, {5, 0, 0, 0, 0, 0, 0, 0}); });
  ASSERT_FALSE(peer->waitForLine("MSG0").isNull());
  onExecutionThread([&] { device->stop(); });
  // Messages sent before the stop may still be on their way to the test. They get 150 ms to arrive
  // and are dropped, so that a line seen in the next 400 ms, time for about four at the 100 ms
  // interval, was sent after the stop.
  processEventsFor(150);
  peer->takeLines("MSG0");
  processEventsFor(400);
  EXPECT_TRUE(peer->takeLines("MSG0").isEmpty());
  // The port stayed bound through stop(), so start() has nothing to open; it is read() that
  // enables sending again. No write() runs here, so the 5 comes from the values the endpoint kept.
  onExecutionThread([&] {
    device->start();
    device->read();
  });
  EXPECT_EQ("5 0 0 0 0 0 0 0", peer->waitForLine("MSG0"));
}

TEST_F(ComTest, AReceivedMessage1ShowsOnItsInputsOnly) {
  bind();
  peer->command("SEND0 10 11 12 13 14 15 16 17");
  // Arrival is asynchronous, so steps are repeated until the last value shows: 10 + 7 = 17. A
  // message is read whole, so the other seven are then there too.
  ASSERT_TRUE(waitFor([&] {
    step();
    return input("in_0_7").toInt() == 17;
  }));
  peer->command("SEND1 1 2 3 4 5 6 7 8");
  ASSERT_TRUE(waitFor([&] {
    step();
    return input("in_1_7").toInt() == 8;
  }));
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(i + 1, input(inName(1, i)).toInt());
    // Message 0 must still hold its own values after message 1 came in.
    EXPECT_EQ(10 + i, input(inName(0, i)).toInt());
  }
}

// `typedRole` selects whether `role` is passed as the enum or as a bare int. This matters for 1:
// as the enum it removes a listener, as an int it reads as role 0 and adds one.
struct ListenerCase {
  const char* name;
  bool typedRole;
  int role;
  bool added;
};

class ComListenerTest : public ComTest, public ::testing::WithParamInterface<ListenerCase> {};

// Role 0 adds, role 1 removes, and any role value that is no SimulationDirectExecRole is role 0.
TEST_P(ComListenerTest, DirectRequestsEditTheListeners) {
  // With no configured listener, the peer can receive something only through a direct request.
  setConfig("listeners", Variant(StringList()));
  setConfig("sendingInterval", Variant(0));
  setConfig("message0SendingEnabled", Variant(true));
  bind();
  const Variant listener(std::string("127.0.0.1:") + std::to_string(peerPort));
  const ListenerCase& c = GetParam();
  // Both cases with role 1 start with the peer already added. The typed request then takes it
  // away, while the bare int adds it once more and must leave it receiving.
  if (c.role == 1) {
    exec(0, listener);
  }
  const Variant role = c.typedRole ? Variant(static_cast<SimulationDirectExecRole>(c.role)) : Variant(c.role);
  EXPECT_TRUE(device->simulationDirectExec(role, listener).isEmpty());
  step([&] { setMessage(0, {3, 0, 0, 0, 0, 0, 0, 0}); });
  if (c.added) {
    EXPECT_EQ("3 0 0 0 0 0 0 0", peer->waitForLine("MSG0"));
  } else {
    processEventsFor(300);
    EXPECT_TRUE(peer->takeLines("MSG0").isEmpty());
  }
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Roles, ComListenerTest,
                         ::testing::Values(ListenerCase{"Role0Adds", true, 0, true},
                                           ListenerCase{"Role1Removes", true, 1, false},
                                           ListenerCase{"PlainIntOneAdds", false, 1, true},
                                           ListenerCase{"Role5DoesNothing", true, 5, false}),
                         [](const ::testing::TestParamInfo<ListenerCase>& info) { return info.param.name; });

TEST_F(ComTest, RemovingAnUnknownListenerChangesNothing) {
  setConfig("sendingInterval", Variant(0));
  setConfig("message0SendingEnabled", Variant(true));
  bind();
  exec(1, Variant(std::string("127.0.0.1:1")));
  // Passed as a QString where the line before uses a std::string, so both ways the device reads a
  // text are covered.
  exec(1, Variant(QString("no address")));
  step([&] { setMessage(0, {4, 0, 0, 0, 0, 0, 0, 0}); });
  EXPECT_EQ("4 0 0 0 0 0 0 0", peer->waitForLine("MSG0"));
}

TEST_F(ComTest, AListenerWithoutAddressStopsNothing) {
  // The entry that is no numeric address stands first, so sending has to get past it to reach the
  // peer.
  setConfig("listeners", Variant(listOf({"robot.local", "127.0.0.1:" + std::to_string(peerPort)})));
  setConfig("sendingInterval", Variant(0));
  setConfig("message0SendingEnabled", Variant(true));
  bind();
  for (int round = 1; round <= 3; ++round) {
    // The value changes with each round, since at interval 0 an unchanged message would not go
    // out.
    step([&] { setMessage(0, {round, 0, 0, 0, 0, 0, 0, 0}); });
    EXPECT_EQ(QString("%1 0 0 0 0 0 0 0").arg(round), peer->waitForLine("MSG0"));
  }
  EXPECT_TRUE(device->isConnected());
  EXPECT_TRUE(messages(1000).empty());
}

TEST_F(ComTest, APortInUseIsReportedAndTheNextStartBindsAgain) {
  Peer holder({"drive-udp"});
  const int taken = holder.port();
  setConfig("local_port", Variant(taken));
  device->open();
  std::vector<Variant> errors;
  ASSERT_TRUE(waitFor([&] {
    // messages() hands out each post once, so the errors are gathered across the polls; the post
    // and the disconnected notice need not show in the same one.
    for (const Variant& v : messages(1000)) {
      errors.push_back(v);
    }
    return !errors.empty() && disconnections() > 0;
  }));
  EXPECT_FALSE(errors[0].get<QString>().isEmpty());
  EXPECT_FALSE(device->isConnected());
  setConfig("local_port", Variant(freeUdpPort()));
  onExecutionThread([&] { device->start(); });
  EXPECT_TRUE(waitFor([&] { return device->isConnected() && connections() > 0; }));
}

// However the endpoint passes back to unbound, the host hears of it once.
TEST_F(ComTest, EachLossIsReportedOnce) {
  bind();
  device->close();
  ASSERT_TRUE(waitFor([&] { return disconnections() > 0; }));
  device->close();
  processEventsFor(200);
  device.reset();
  EXPECT_EQ(1, disconnections()) << "close, a second close and the teardown";
}

TEST_F(ComTest, AFailedBindIsReportedOnce) {
  Peer holder({"drive-udp"});
  setConfig("local_port", Variant(holder.port()));
  device->open();
  bool reported = false;
  ASSERT_TRUE(waitFor([&] {
    // The flag keeps its value because messages() has already taken the post when the next poll
    // asks.
    reported = reported || !messages(1000).empty();
    return reported && disconnections() > 0;
  }));
  device->close();
  processEventsFor(200);
  device.reset();
  EXPECT_EQ(1, disconnections());
}

TEST_F(ComTest, CallbacksReportFromTheWorkerThread) {
  bind();
  device->close();
  // The state changes within close() itself, while the notice to the host follows later and has to
  // be waited for.
  EXPECT_FALSE(device->isConnected());
  ASSERT_TRUE(waitFor([&] { return disconnections() > 0; }));
  for (const HostStub::Notice& notice : notices()) {
    EXPECT_NE(std::this_thread::get_id(), notice.thread);
    EXPECT_NE(execution.id(), notice.thread);
  }
}

TEST_F(ComTest, AllowedSendersFilterDatagrams) {
  setConfig("allowedSenders", Variant(listOf({"10.1.2.3"})));
  bind();
  peer->command("SEND0 1 1 1 1 1 1 1 1");
  ASSERT_FALSE(peer->waitForLine("SENT").isNull());
  // SENT only tells that the datagram left the peer. The pause gives it time to arrive, so that
  // the 0 below means it was refused and not merely late.
  processEventsFor(200);
  step();
  EXPECT_EQ(0, input("in_0_0").toInt());
  setConfig("allowedSenders", Variant(listOf({"127.0.0.1"})));
  // The sender list is read in open(), so the new one applies only after reopening. The second
  // datagram carries 2 so that it cannot be confused with the refused 1.
  device->close();
  device->open();
  ASSERT_TRUE(waitFor([&] { return device->isConnected(); }));
  peer->command("SEND0 2 2 2 2 2 2 2 2");
  EXPECT_TRUE(waitFor([&] {
    step();
    return input("in_0_0").toInt() == 2;
  }));
}

TEST_F(ComTest, TheBindAddressLimitsTheEndpoint) {
  setConfig("bindAddress", Variant(std::string("robot.local")));
  setConfig("local_port", Variant(freeUdpPort()));
  device->open();
  // Nothing is waited for: a bad bind address is reported inside open(), on the calling thread,
  // before any socket is bound.
  const std::vector<Variant> errors = messages(1000);
  ASSERT_EQ(1u, errors.size());
  EXPECT_EQ("Bind address robot.local is no numeric address",
            tyk::core::variant::variantText(errors[0]).toStdString());
  EXPECT_EQ(1, disconnections());
  processEventsFor(100);
  EXPECT_FALSE(device->isConnected());

  setConfig("bindAddress", Variant(std::string("127.0.0.1")));
  bind();
  peer->command("SEND0 6 0 0 0 0 0 0 0");
  EXPECT_TRUE(waitFor([&] {
    step();
    return input("in_0_0").toInt() == 6;
  }));
}

TEST_F(ComTest, DestructionWithAPeerSendingIsQuick) {
  setConfig("message0SendingEnabled", Variant(true));
  setConfig("sendingInterval", Variant(10));
  bind();
  for (int i = 0; i < 50; ++i) {
    peer->command(QString("SEND0 %1 0 0 0 0 0 0 0").arg(i));
  }
  step();
  const auto before = std::chrono::steady_clock::now();
  // The timer is sending every 10 ms and up to fifty datagrams may be arriving while the device is
  // destroyed; the limit covers its whole teardown.
  device.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
}

TEST(ComDefaultPortTest, LocalPortMinusOneBinds9180) {
  if (!udpPortFree(9180)) {
    GTEST_SKIP() << "port 9180 is taken on this machine";
  }
  // Locals are destroyed in reverse order, so the device goes before the plug-in, delegate and
  // host it depends on. Keep this order.
  HostStub host;
  plugin::simulation::DeviceDelegate delegate(&host);
  devicetest::DevicePlugin plugin("dev_dataexchange_udp_sim");
  auto device = plugin.load("TYK GmbH Data Exchange UDP", delegate);
  host.set(HostStub::Config, "local_port", Variant(-1));
  device->open();
  ASSERT_TRUE(waitFor([&] { return device->isConnected(); }));
  // That the port can no longer be bound shows which one the device chose for -1.
  EXPECT_FALSE(udpPortFree(9180));
  device->close();
}

} // namespace
} // namespace dxtest
