// The data exchange client device from its plug-in, with the Python peer as its server.
#include "DxFixture.h"
#include "tyk/dataexchange/configuration/Configuration.h"

namespace dxtest {
namespace {

namespace dx = tyk::dataexchange;

const char* const kReaderFloat = "TYK GmbH Data Exchange Reader Float32";
const char* const kWriterFloat = "TYK GmbH Data Exchange Writer Float32";

// Loads the client device from its plug-in for each test. The short interval keeps sending quick,
// and reconnecting is off, so a test that wants it must switch it on before open().
class ClientTest : public DeviceFixture {
protected:
  void SetUp() override {
    load("dev_dataexchange_client_sim", "TYK GmbH Data Exchange Client");
    setConfig("queuedSendingInterval", Variant(20u));
    setConfig("autoReconnect", Variant(false));
  }
  // The host's list must be set before init(), which is where the device takes in its variants.
  void variants(const std::vector<std::pair<std::string, std::string>>& list) {
    host.setActorVariants(list);
    device->init();
  }
  /// A server peer and the device connected to it.
  void connectTo(std::unique_ptr<Peer>& peer, const QString& address = QString()) {
    // The peer comes first because its port is part of the address, and the address must be set
    // before open(). An explicit address replaces the default one built from that port.
    peer.reset(new Peer({"drive-server"}));
    const int port = peer->port();
    ASSERT_NE(0, port);
    setConfig("address",
              Variant((address.isNull() ? QString("127.0.0.1:%1").arg(port) : address).toStdString()));
    device->open();
    ASSERT_FALSE(peer->waitForLine("ACCEPTED").isNull()) << peer->output();
    // Acceptance by the peer does not mean the device has noticed yet, so both its state and its
    // notice are awaited.
    ASSERT_TRUE(waitFor([&] { return device->isConnected() && connections() > 0; }));
  }
  // Gathers messages over several polls, since messages() hands each one out once. When time runs
  // out the result may hold fewer than count, so callers check its size.
  std::vector<Variant> waitForMessages(int role, std::size_t count = 1) {
    std::vector<Variant> out;
    waitFor([&] {
      for (const Variant& v : messages(role)) {
        out.push_back(v);
      }
      return out.size() >= count;
    });
    return out;
  }
};

// The two notices arrive by different ways: connected comes straight from the client thread,
// disconnected through the event queue of the thread that made the device. The latter needs events
// to be processed, which waiting does.
TEST_F(ClientTest, ConnectsToTheAddressAndPortGiven) {
  std::unique_ptr<Peer> peer;
  connectTo(peer);
  for (const HostStub::Notice& notice : notices()) {
    if (notice.kind == HostStub::Notice::Connected) {
      EXPECT_NE(std::this_thread::get_id(), notice.thread) << "connected comes from the client thread";
    }
  }
  device->close();
  EXPECT_FALSE(peer->waitForLine("CLOSED").isNull());
  ASSERT_TRUE(waitFor([&] { return disconnections() > 0; }));
  for (const HostStub::Notice& notice : notices()) {
    if (notice.kind == HostStub::Notice::Disconnected) {
      EXPECT_EQ(std::this_thread::get_id(), notice.thread)
          << "disconnected is handled on the creating thread";
    }
  }
}

// A host name is not looked up: it must give an error with a text and a disconnected notice, and
// leave the device unconnected.
TEST_F(ClientTest, AnAddressThatIsNoNumberFailsThroughRole1000) {
  setConfig("address", Variant(std::string("robot.local")));
  device->open();
  std::vector<Variant> errors;
  ASSERT_TRUE(waitFor([&] {
    for (const HostStub::Notice& notice : notices()) {
      if (notice.kind == HostStub::Notice::Post && notice.role == 1000) {
        errors.push_back(notice.value);
        EXPECT_EQ(std::this_thread::get_id(), notice.thread) << "errors are handled on the creating thread";
      }
    }
    return !errors.empty();
  }));
  EXPECT_FALSE(errors[0].get<QString>().isEmpty());
  EXPECT_TRUE(waitFor([&] { return disconnections() > 0; }));
  EXPECT_FALSE(device->isConnected());
}

TEST_F(ClientTest, ReaderVariantsRegisterAndUnregister) {
  variants({{"speed", kReaderFloat}, {"speedw", kWriterFloat}, {"temp", "TYK GmbH Basic Addition"}});
  std::unique_ptr<Peer> peer;
  connectTo(peer);
  // Registrations made while disconnected go out after the configuration.
  peer->command("CONFIG speed:FLOAT32,count:U32,temp:I32");
  // "temp" is also in the configuration, but its variant is no reader, so a registration for it
  // would show up in the later REG checks.
  EXPECT_EQ("speed", peer->waitForLine("REG")) << peer->output();

  device->on_actorVariantAdded("count", "TYK GmbH Data Exchange Reader U32");
  EXPECT_EQ("count", peer->waitForLine("REG"));
  // Taking the messages empties the list, so the check after "countw" sees what that writer alone
  // caused: nothing.
  EXPECT_EQ(1u, messages(1).size());
  device->on_actorVariantAdded("countw", "TYK GmbH Data Exchange Writer U32");
  EXPECT_TRUE(messages(1).empty());
  device->on_actorVariantRemoved("countw");
  EXPECT_TRUE(messages(2).empty());
  device->on_actorVariantRemoved("count");
  EXPECT_EQ("count", peer->waitForLine("UNREG"));
  EXPECT_EQ(1u, messages(2).size());
  // A variant of a type that is no reader registers nothing; the marker shows the order.
  device->on_actorVariantAdded("gain", "TYK GmbH Basic Addition");
  device->on_actorVariantAdded("marker", kReaderFloat);
  EXPECT_EQ("marker", peer->waitForLine("REG"));
  // "gain" was added before "marker". As "marker" was the next REG line and none is left, "gain"
  // was not registered.
  EXPECT_TRUE(peer->takeLines("REG").isEmpty()) << peer->output();
  // Both "gain" and "marker" are posted with role 1, though just one of them is registered.
  EXPECT_EQ(2u, messages(1).size());
}

// Each CONFIG must lead to a post with role 1001 that carries a whole table. The second one is
// judged by the last message received, which is the newest.
TEST_F(ClientTest, EveryConfigurationIsPostedAsATableCopy) {
  std::unique_ptr<Peer> peer;
  connectTo(peer);
  peer->command("CONFIG speed:FLOAT32");
  std::vector<Variant> tables = waitForMessages(1001);
  ASSERT_FALSE(tables.empty());
  bool isTable = false;
  const auto first = tables[0].get<dx::configuration::Configuration>(&isTable);
  ASSERT_TRUE(isTable);
  EXPECT_TRUE(first.contains("speed"));
  peer->command("CONFIG speed:FLOAT32,level:U32");
  tables = waitForMessages(1001);
  ASSERT_FALSE(tables.empty());
  EXPECT_TRUE(tables.back().get<dx::configuration::Configuration>().contains("level"));
  for (const HostStub::Notice& notice : host.takeNotices()) {
    EXPECT_NE(std::this_thread::get_id(), notice.thread) << "the table comes from the client thread";
  }
  for (const HostStub::Notice& notice : kept) {
    if (notice.kind == HostStub::Notice::Post && notice.role == 1001) {
      EXPECT_NE(std::this_thread::get_id(), notice.thread);
    }
  }
}

// "ghost" is a declared input without a channel. It must be left unwritten and, unlike in the
// server device, set no "error" state.
TEST_F(ClientTest, ReadCopiesValuesAndSkipsMissingChannels) {
  variants({{"speed", kReaderFloat}});
  host.declare(HostStub::Input, {"speed", "ghost"});
  std::unique_ptr<Peer> peer;
  connectTo(peer);
  peer->command("CONFIG speed:FLOAT32");
  ASSERT_EQ("speed", peer->waitForLine("REG"));
  peer->command("SEND speed FLOAT32 7");
  // The value arrives at its own time and reaches the input in a step, so each poll makes one. 7
  // is exact in a float, so comparing with == is sound.
  EXPECT_TRUE(waitFor([&] {
    step();
    return input("speed").toFloat() == 7.0f;
  }));
  EXPECT_EQ(0, host.writes(HostStub::Input, "ghost"));
  EXPECT_FALSE(host.has(HostStub::State, "error"));
}

// Five steps with an unchanged 3.5 must give one DATA line. If the value were sent again, the next
// line read would be 3.5 and not 4.5. "gainw" has a use count of 0, so a line for "gain" would
// fail the same checks.
TEST_F(ClientTest, WriteSendsUsedOutputsOnce) {
  variants(
      {{"speed", kReaderFloat}, {"speedw", kWriterFloat}, {"gain", kReaderFloat}, {"gainw", kWriterFloat}});
  host.declare(HostStub::Output, {"speedw", "gainw"});
  host.setUseCount("speedw", 2);
  host.setUseCount("gainw", 0);
  std::unique_ptr<Peer> peer;
  connectTo(peer);
  peer->command("CONFIG speed:FLOAT32,gain:FLOAT32");
  // Sending starts after both channels are registered with the peer.
  ASSERT_TRUE(waitFor([&] { return peer->linesStartingWith("REG").size() >= 2; }));
  for (int i = 0; i < 5; ++i) {
    step([&] {
      setOutput("speedw", Variant(3.5f));
      setOutput("gainw", Variant(1.0f));
    });
  }
  EXPECT_EQ("speed FLOAT32 3.5", peer->waitForLine("DATA")) << peer->output();
  step([&] { setOutput("speedw", Variant(4.5f)); });
  EXPECT_EQ("speed FLOAT32 4.5", peer->waitForLine("DATA")) << peer->output();
}

TEST_F(ClientTest, WithoutAutoReconnectALostConnectionStaysLost) {
  std::unique_ptr<Peer> peer;
  connectTo(peer);
  peer->command("DROP");
  ASSERT_TRUE(waitFor([&] { return disconnections() > 0; }));
  // Gives an unwanted retry time to show. connectTo() has already taken the first ACCEPTED line,
  // so one found afterwards would belong to a new connection.
  processEventsFor(800);
  EXPECT_TRUE(peer->takeLines("ACCEPTED").isEmpty());
  EXPECT_FALSE(device->isConnected());
  EXPECT_EQ(1, disconnections()) << "one remote close, one notice";
}

TEST_F(ClientTest, WithAutoReconnectALostConnectionComesBack) {
  setConfig("autoReconnect", Variant(true));
  std::unique_ptr<Peer> peer;
  connectTo(peer);
  peer->command("DROP");
  ASSERT_TRUE(waitFor([&] { return disconnections() > 0; }));
  // The first ACCEPTED line was used up by connectTo(), so this one proves a second connection.
  EXPECT_FALSE(peer->waitForLine("ACCEPTED").isNull()) << peer->output();
  EXPECT_TRUE(waitFor([&] { return device->isConnected(); }));
}

// No server listens at first. Three seconds must bring two to four errors: fewer would mean no
// retrying, more would mean pauses that are too short. Then a peer takes the same port, and the
// device must find it unaided.
TEST_F(ClientTest, RetriesBackOffAndReachAServerThatAppears) {
  setConfig("autoReconnect", Variant(true));
  const int port = freeTcpPort();
  setConfig("address", Variant(QString("127.0.0.1:%1").arg(port).toStdString()));
  device->open();
  std::vector<Variant> errors;
  const auto started = std::chrono::steady_clock::now();
  // Used as a timed collector: the condition turns true after three seconds, however many errors
  // came.
  waitFor([&] {
    for (const Variant& v : messages(1000)) {
      errors.push_back(v);
    }
    return std::chrono::steady_clock::now() - started > std::chrono::seconds(3);
  });
  EXPECT_GE(errors.size(), 2u);
  EXPECT_LE(errors.size(), 4u);
  Peer peer({"drive-server", QString::number(port)});
  ASSERT_EQ(port, peer.port());
  EXPECT_FALSE(peer.waitForLine("ACCEPTED").isNull()) << "reached within the current pause";
}

TEST_F(ClientTest, CloseEndsRetrying) {
  setConfig("autoReconnect", Variant(true));
  setConfig("address", Variant(QString("127.0.0.1:%1").arg(freeTcpPort()).toStdString()));
  device->open();
  ASSERT_FALSE(waitForMessages(1000).empty());
  device->close();
  // Throws away errors posted before or during close(), so that the check after the pause counts
  // new attempts alone.
  messages(1000);
  processEventsFor(1200);
  EXPECT_TRUE(messages(1000).empty());
}

// Destroys the device while up to 50 values may still be on their way. This must take less than
// two seconds, and the peer must see the connection close.
TEST_F(ClientTest, DestructionWithAServerSendingIsQuick) {
  variants({{"speed", kReaderFloat}});
  std::unique_ptr<Peer> peer;
  connectTo(peer);
  peer->command("CONFIG speed:FLOAT32");
  for (int i = 0; i < 50; ++i) {
    peer->command(QString("SEND speed FLOAT32 %1").arg(i));
  }
  const auto before = std::chrono::steady_clock::now();
  device.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
  EXPECT_FALSE(peer->waitForLine("CLOSED").isNull());
}

// The default port cannot be swapped for a free one, so the test is skipped where 9080 is taken.
TEST(ClientDefaultPortTest, AnAddressWithoutPortConnectsTo9080) {
  if (!tcpPortFree(9080)) {
    GTEST_SKIP() << "port 9080 is taken on this machine";
  }
  Peer peer({"drive-server", "9080"});
  ASSERT_EQ(9080, peer.port());
  // Locals are destroyed in reverse order, so the device goes before the plug-in that made it, and
  // the delegate before its host. Keep this order of declaration.
  HostStub host;
  plugin::simulation::DeviceDelegate delegate(&host);
  devicetest::DevicePlugin plugin("dev_dataexchange_client_sim");
  auto device = plugin.load("TYK GmbH Data Exchange Client", delegate);
  host.set(HostStub::Config, "address", Variant(std::string("127.0.0.1")));
  device->open();
  EXPECT_FALSE(peer.waitForLine("ACCEPTED").isNull());
  device->close();
}

} // namespace
} // namespace dxtest
