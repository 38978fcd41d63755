// The data exchange server device from its plug-in, with the Python peer as its client.
#include <QHostAddress>
#include <QTcpSocket>

#include "DxFixture.h"
#include "tyk/core/StringList.h"
#include "tyk/core/variant/VariantText.h"
#include "tyk/core/Vector.h"
#include "tyk/dataexchange/configuration/Item.h"

namespace dxtest {
namespace {

using tyk::core::StringList;
namespace dx = tyk::dataexchange;

// Runs the server device against a stub of its host and checks what crosses the TCP connection to
// a client peer. The usual order is variants(), which builds the channel table, then listen(),
// then attach(), which returns the first configuration the peer received; after that step() moves
// values between the host's inputs and outputs and the channels. Events reach the tests as
// numbered messages: 1 and 2 for variants added and removed, 1000 for errors, 1001 and 1002 for
// clients that join and leave. messages() hands out what has come since its last call, so loops
// that wait collect the results in a vector. The device reports from a thread of its own, which is
// why most checks poll with waitFor.
const char* const kReaderFloat = "TYK GmbH Data Exchange Reader Float32";
const char* const kWriterFloat = "TYK GmbH Data Exchange Writer Float32";

class ServerTest : public DeviceFixture {
protected:
  void SetUp() override {
    load("dev_dataexchange_server_sim", "TYK GmbH Data Exchange Server");
    setConfig("queuedSendingInterval", Variant(20u));
  }

  /// Listens on a free port and waits for the host's connected notice.
  void listen() {
    port = freeTcpPort();
    setConfig("port", Variant(port));
    // Counted before open(), so that a notice left from an earlier round is not taken for this
    // one; the page examples call listen() several times on one device.
    const int before = connections();
    device->open();
    ASSERT_TRUE(waitFor([&] { return connections() > before; })) << "not listening on " << port;
  }
  /// A client peer on the device, after its first configuration message (returned).
  QString attach(std::unique_ptr<Peer>& peer) {
    // Needs listen() first, which chooses the port. The caller owns the peer, and the returned
    // text has the form "name:TYPE,name:TYPE".
    peer.reset(new Peer({"drive-client", QString::number(port)}));
    return peer->waitForLine("CONFIG");
  }
  // Each pair is a variant's name and its type id. The list may hold a name twice, which the test
  // of duplicate names relies on. init() has to follow, because that is where the device builds
  // its table from the list.
  void variants(const std::vector<std::pair<std::string, std::string>>& list) {
    host.setActorVariants(list);
    device->init();
  }

  int port = 0;
};

// The channel table comes from the reader variants by their type ids.
TEST_F(ServerTest, InitMakesAChannelOfEveryReaderVariant) {
  // Eight variants give six channels: the writer speedw and the addition are no readers and stay
  // out. The configuration comes back in name order, not in the order given here.
  variants({{"speed", kReaderFloat},
            {"speedw", kWriterFloat},
            {"count", "TYK GmbH Data Exchange Reader U32"},
            {"delta", "TYK GmbH Data Exchange Reader I32"},
            {"label", "TYK GmbH Data Exchange Reader String"},
            {"arr", "TYK GmbH Data Exchange Reader Float Array"},
            {"flow", kReaderFloat},
            {"other", "TYK GmbH Basic Addition"}});
  listen();
  std::unique_ptr<Peer> peer;
  EXPECT_EQ("arr:FLOATARRAY,count:U32,delta:I32,flow:FLOAT32,label:STRING,speed:FLOAT32", attach(peer));
  // Variants already present at init() are not announced; message 1 is for those added later.
  EXPECT_TRUE(messages(1).empty());
}

TEST_F(ServerTest, ANameInTheTableAlreadyChangesNothing) {
  variants({{"speed", kReaderFloat}, {"speed", "TYK GmbH Data Exchange Reader U32"}});
  listen();
  std::unique_ptr<Peer> peer;
  // The first entry wins: speed stays FLOAT32 and the U32 entry is dropped.
  EXPECT_EQ("speed:FLOAT32", attach(peer));
}

TEST_F(ServerTest, AddedAndRemovedVariantsChangeTheTableAtOnce) {
  variants({{"speed", kReaderFloat}});
  listen();
  std::unique_ptr<Peer> peer;
  ASSERT_EQ("speed:FLOAT32", attach(peer));

  // Calls the device's handler directly while a client is attached. The client gets the whole new
  // configuration, not only the difference.
  device->on_actorVariantAdded("temp", "TYK GmbH Data Exchange Reader I32");
  EXPECT_EQ("speed:FLOAT32,temp:I32", peer->waitForLine("CONFIG")) << peer->output();
  std::vector<Variant> added = messages(1);
  ASSERT_EQ(1u, added.size());
  const StringList pair = added[0].toStringList();
  ASSERT_EQ(2, pair.size());
  EXPECT_EQ("temp", pair.at(0));
  EXPECT_EQ("TYK GmbH Data Exchange Reader I32", pair.at(1));

  // A writer adds and posts nothing; a reader whose name ends in "w" is a channel all the same.
  device->on_actorVariantAdded("tempw", "TYK GmbH Data Exchange Writer I32");
  EXPECT_TRUE(messages(1).empty());
  device->on_actorVariantAdded("flow", kReaderFloat);
  EXPECT_EQ("flow:FLOAT32,speed:FLOAT32,temp:I32", peer->waitForLine("CONFIG"));
  EXPECT_EQ(1u, messages(1).size());

  // The writer's removal must not send a configuration either: the next wait would read it first
  // and fail on its text.
  device->on_actorVariantRemoved("tempw");
  EXPECT_TRUE(messages(2).empty());
  device->on_actorVariantRemoved("flow");
  EXPECT_EQ("speed:FLOAT32,temp:I32", peer->waitForLine("CONFIG"));
  device->on_actorVariantRemoved("temp");
  EXPECT_EQ("speed:FLOAT32", peer->waitForLine("CONFIG"));
  const std::vector<Variant> removed = messages(2);
  // The removals of flow and temp are read together, in the order of the calls; tempw is not among
  // them.
  ASSERT_EQ(2u, removed.size());
  EXPECT_EQ("flow", removed[0].toString());
  EXPECT_EQ("temp", removed[1].toString());
}

TEST_F(ServerTest, AVariantOfAnotherTypeIsAnnouncedButMakesNoChannel) {
  variants({{"speed", kReaderFloat}});
  device->on_actorVariantAdded("gain", "TYK GmbH Basic Addition");
  EXPECT_EQ(1u, messages(1).size());
  // The declared input makes the step look for a channel named gain, and the error text shows that
  // there is none.
  host.declare(HostStub::Input, {"gain"});
  step();
  EXPECT_EQ("Configuration does not contain a channel with name gain", state("error").toString());
}

TEST_F(ServerTest, ReadWritesChannelValuesAndReportsMissingChannels) {
  variants({{"speed", kReaderFloat}});
  // One step covers both cases: speed has a channel without a value and stays empty, while ghost
  // has no channel, sets the error state and is not written at all.
  host.declare(HostStub::Input, {"speed", "ghost"});
  step();
  EXPECT_TRUE(input("speed").isEmpty()) << "empty until the channel has a value";
  EXPECT_EQ("Configuration does not contain a channel with name ghost", state("error").toString());
  EXPECT_EQ(0, host.writes(HostStub::Input, "ghost"));

  listen();
  std::unique_ptr<Peer> peer;
  attach(peer);
  peer->command("SEND speed FLOAT32 7");
  // The value arrives at a moment the test does not know and reaches the input only in a step, so
  // the step is repeated inside the condition.
  EXPECT_TRUE(waitFor([&] {
    step();
    return input("speed").toFloat() == 7.0f;
  })) << peer->output();
}

TEST_F(ServerTest, APeersValueOfAnotherTypeKeepsTheChannelsKind) {
  variants({{"speed", kReaderFloat}});
  host.declare(HostStub::Input, {"speed"});
  listen();
  std::unique_ptr<Peer> peer;
  attach(peer);
  // The integer 5 goes to a FLOAT32 channel and must come out as the float 5.0, so both the stored
  // type and the value are checked.
  peer->command("SEND speed I32 5");
  EXPECT_TRUE(waitFor([&] {
    step();
    return !input("speed").isEmpty();
  }));
  EXPECT_EQ(typeid(float), input("speed").type());
  EXPECT_EQ(5.0f, input("speed").toFloat());
}

TEST_F(ServerTest, WriteSendsUsedOutputsOnceAtTheNextTick) {
  // The two pairs differ only in the use count of their writers: speedw with 1 is sent, gainw with
  // 0 is not.
  variants(
      {{"speed", kReaderFloat}, {"speedw", kWriterFloat}, {"gain", kReaderFloat}, {"gainw", kWriterFloat}});
  host.declare(HostStub::Input, {"speed", "gain"});
  host.declare(HostStub::Output, {"speedw", "gainw"});
  host.setUseCount("speedw", 1);
  host.setUseCount("gainw", 0);
  listen();
  std::unique_ptr<Peer> peer;
  attach(peer);
  peer->command("REG speed");
  peer->command("REG gain");
  // Each registration is answered with the channel's present (empty) value.
  ASSERT_EQ("speed FLOAT32 0", peer->waitForLine("DATA"));
  ASSERT_EQ("gain FLOAT32 0", peer->waitForLine("DATA"));

  // The same value is set in five steps but may reach the peer only once.
  for (int i = 0; i < 5; ++i) {
    step([&] {
      setOutput("speedw", Variant(3.5f));
      setOutput("gainw", Variant(9.0f));
    });
  }
  EXPECT_EQ("speed FLOAT32 3.5", peer->waitForLine("DATA")) << peer->output();
  EXPECT_EQ(3.5f, input("speed").toFloat()) << "the table holds the sent value";
  step([&] { setOutput("speedw", Variant(4.5f)); });
  // The stream is ordered: had 3.5 gone out twice, or the unused gainw at all, it would come first.
  EXPECT_EQ("speed FLOAT32 4.5", peer->waitForLine("DATA")) << peer->output();
  EXPECT_TRUE(input("gain").isEmpty());
}

TEST_F(ServerTest, ClientsArePostedWithAddressAndPort) {
  listen();
  std::unique_ptr<Peer> peer;
  attach(peer);
  std::vector<Variant> joined;
  ASSERT_TRUE(waitFor([&] {
    for (const Variant& v : messages(1001)) {
      joined.push_back(v);
    }
    return !joined.empty();
  }));
  peer->command("CLOSE");
  std::vector<Variant> gone;
  ASSERT_TRUE(waitFor([&] {
    for (const Variant& v : messages(1002)) {
      gone.push_back(v);
    }
    return !gone.empty();
  }));
  // Both messages carry an address and a port as one pair; the flag turns false if the variant
  // holds another type.
  for (const Variant& v : {joined[0], gone[0]}) {
    bool isPair = false;
    const auto pair = v.get<std::pair<QHostAddress, quint16>>(&isPair);
    ASSERT_TRUE(isPair);
    // The tolerant comparison also accepts the IPv4 address written in its IPv6-mapped form,
    // ::ffff:127.0.0.1.
    EXPECT_TRUE(pair.first.isEqual(QHostAddress::LocalHost, QHostAddress::TolerantConversion))
        << pair.first.toString().toStdString();
    EXPECT_NE(0, pair.second);
  }
  // From here on this local name hides the peer process class of the same name.
  typedef std::pair<QHostAddress, quint16> Peer;
  // The same port in both messages shows that the client that left is the one that joined.
  EXPECT_EQ(joined[0].get<Peer>().second, gone[0].get<Peer>().second);
}

TEST_F(ServerTest, APortInUseIsReportedAndTheNextOpenBindsAgain) {
  // Here the peer plays the server and holds the port, so the device's first attempt to bind must
  // fail.
  Peer holder({"drive-server"});
  port = holder.port();
  ASSERT_NE(0, port);
  setConfig("port", Variant(port));
  device->open();
  std::vector<Variant> errors;
  ASSERT_TRUE(waitFor([&] {
    for (const Variant& v : messages(1000)) {
      errors.push_back(v);
    }
    // The error and the disconnected notice are separate events, so the wait asks for both.
    return !errors.empty() && disconnections() > 0;
  }));
  EXPECT_FALSE(tyk::core::variant::variantText(errors[0]).isEmpty());
  EXPECT_FALSE(device->isConnected());
  holder.command("STOP");
  // Only after STOPPED is the port free; an earlier open() could meet it still in use.
  ASSERT_FALSE(holder.waitForLine("STOPPED").isNull());
  device->open();
  EXPECT_TRUE(waitFor([&] { return device->isConnected() && connections() > 0; }));
}

TEST_F(ServerTest, TableAndValuesSurviveCloseAndOpen) {
  variants({{"speed", kReaderFloat}, {"speedw", kWriterFloat}});
  host.declare(HostStub::Input, {"speed"});
  host.declare(HostStub::Output, {"speedw"});
  host.setUseCount("speedw", 1);
  // The value enters the table before the server listens. When 2.5 is the answer to REG after
  // closing and reopening, it must have been kept in the table.
  step([&] { setOutput("speedw", Variant(2.5f)); });
  listen();
  const auto before = std::chrono::steady_clock::now();
  device->close();
  // The limit of two seconds catches a close() that hangs on the server's thread.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
  EXPECT_FALSE(device->isConnected());
  EXPECT_TRUE(waitFor([&] { return disconnections() > 0; }));
  device->open();
  ASSERT_TRUE(waitFor([&] { return device->isConnected(); }));
  std::unique_ptr<Peer> peer;
  EXPECT_EQ("speed:FLOAT32", attach(peer));
  peer->command("REG speed");
  EXPECT_EQ("speed FLOAT32 2.5", peer->waitForLine("DATA"));
  step();
  EXPECT_EQ(2.5f, input("speed").toFloat());
}

TEST_F(ServerTest, DirectRequestsEditTheTable) {
  // The first argument is the request: 0 asks whether the server is up, 1 adds a channel from an
  // item, 2 removes one by name, and an unknown number such as 7 gives an empty answer.
  EXPECT_FALSE(exec(0).toBool());
  listen();
  EXPECT_TRUE(exec(0).toBool());
  EXPECT_TRUE(device->simulationDirectExec(Variant(0), Variant()).toBool()) << "the role may come as an int";
  EXPECT_TRUE(exec(1, Variant(dx::configuration::Item("level", dx::U32))).toBool());
  // Same name, other type: the request is refused and level stays U32, as the peer's configuration
  // shows below.
  EXPECT_FALSE(exec(1, Variant(dx::configuration::Item("level", dx::I32))).toBool());
  EXPECT_FALSE(exec(1, Variant(std::string("level"))).toBool()) << "no item";
  std::unique_ptr<Peer> peer;
  EXPECT_EQ("level:U32", attach(peer));
  EXPECT_TRUE(exec(2, Variant(std::string("level"))).toBool());
  // The name was removed by the request before, so there is nothing left to remove.
  EXPECT_FALSE(exec(2, Variant(QString("level"))).toBool());
  EXPECT_EQ("", peer->waitForLine("CONFIG"));
  EXPECT_TRUE(exec(7).isEmpty());
}

TEST_F(ServerTest, RefusedClientsArePosted) {
  setConfig("allowedClients", Variant(StringList(tyk::core::split("10.1.2.3", ','))));
  listen();
  Peer peer({"drive-client", QString::number(port)});
  std::vector<Variant> errors;
  ASSERT_TRUE(waitFor([&] {
    for (const Variant& v : messages(1000)) {
      errors.push_back(v);
    }
    return !errors.empty();
  }));
  EXPECT_EQ("Connection from 127.0.0.1 refused", tyk::core::variant::variantText(errors[0]).toStdString());
  EXPECT_FALSE(peer.waitForLine("CLOSED").isNull());
  // A refused client is not announced as joined.
  EXPECT_TRUE(messages(1001).empty());
}

TEST_F(ServerTest, MaxClientsLimitsConnections) {
  setConfig("maxClients", Variant(1));
  listen();
  std::unique_ptr<Peer> first;
  ASSERT_FALSE(attach(first).isNull());
  // The second client may start only when the first one is counted; otherwise it could take the
  // single place itself.
  ASSERT_TRUE(waitFor([&] { return !messages(1001).empty(); }));
  Peer second({"drive-client", QString::number(port)});
  EXPECT_FALSE(second.waitForLine("CLOSED").isNull());
  std::vector<Variant> errors;
  ASSERT_TRUE(waitFor([&] {
    for (const Variant& v : messages(1000)) {
      errors.push_back(v);
    }
    return !errors.empty();
  }));
  EXPECT_NE(std::string::npos, tyk::core::variant::variantText(errors[0]).toStdString().find("refused"));
}

TEST_F(ServerTest, AClientThatSendsNothingIsDroppedAfterTheMessageTimeout) {
  setConfig("messageTimeout", Variant(1));
  listen();
  // A bare socket is used instead of the peer so that not a single byte is sent.
  QTcpSocket silent;
  silent.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
  ASSERT_TRUE(silent.waitForConnected(5000));
  // The client counts as joined as soon as it connects, before any message, so dropping it must
  // also post that it left.
  ASSERT_TRUE(waitFor([&] { return !messages(1001).empty(); }));
  std::vector<Variant> errors;
  ASSERT_TRUE(waitFor([&] {
    for (const Variant& v : messages(1000)) {
      errors.push_back(v);
    }
    return !errors.empty();
  }));
  EXPECT_EQ("Connection from 127.0.0.1 dropped: no complete message within 1 s",
            tyk::core::variant::variantText(errors[0]).toStdString());
  ASSERT_TRUE(waitFor([&] { return !messages(1002).empty(); })) << "its place is free again";
  EXPECT_TRUE(messages(1000).empty()) << "said once";
}

TEST_F(ServerTest, ABindAddressThatIsNoAddressDoesNotListen) {
  setConfig("bindAddress", Variant(std::string("robot.local")));
  setConfig("port", Variant(freeTcpPort()));
  device->open();
  // Read without waiting: the error must be there when open() returns.
  const std::vector<Variant> errors = messages(1000);
  ASSERT_EQ(1u, errors.size());
  EXPECT_EQ("Bind address robot.local is no numeric address",
            tyk::core::variant::variantText(errors[0]).toStdString());
  EXPECT_EQ(1, disconnections());
  // Gives a late start of listening another 100 ms to show itself.
  processEventsFor(100);
  EXPECT_FALSE(device->isConnected());
}

TEST_F(ServerTest, HandlersReportFromTheServerThread) {
  listen();
  std::unique_ptr<Peer> peer;
  attach(peer);
  ASSERT_TRUE(waitFor([&] { return !messages(1001).empty(); }));
  // Handlers are called neither on the test's thread nor on the one that executes the steps, so a
  // host's handlers must be ready for a third thread.
  for (const HostStub::Notice& notice : notices()) {
    EXPECT_NE(std::this_thread::get_id(), notice.thread);
    EXPECT_NE(execution.id(), notice.thread);
  }
}

TEST_F(ServerTest, DestructionWithAPeerSendingIsQuick) {
  variants({{"speed", kReaderFloat}});
  listen();
  std::unique_ptr<Peer> peer;
  attach(peer);
  // Fifty values are sent without waiting for any of them, so that data can still be on its way
  // when the device is destroyed.
  for (int i = 0; i < 50; ++i) {
    peer->command(QString("SEND speed FLOAT32 %1").arg(i));
  }
  const auto before = std::chrono::steady_clock::now();
  device.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
  // Destroying the device also has to end the client's connection.
  EXPECT_FALSE(peer->waitForLine("CLOSED").isNull());
}

// Port -1 stands for the default, 9080. Since that number is fixed, the test is skipped when the
// port is taken and cannot move to a free one. The locals are destroyed in reverse order, so the
// device goes before the plug-in it was loaded from.
TEST(ServerDefaultPortTest, PortMinusOneListensOn9080) {
  if (!tcpPortFree(9080)) {
    GTEST_SKIP() << "port 9080 is taken on this machine";
  }
  HostStub host;
  plugin::simulation::DeviceDelegate delegate(&host);
  devicetest::DevicePlugin plugin("dev_dataexchange_server_sim");
  auto device = plugin.load("TYK GmbH Data Exchange Server", delegate);
  host.set(HostStub::Config, "port", Variant(-1));
  device->open();
  ASSERT_TRUE(waitFor([&] { return device->isConnected(); }));
  Peer peer({"drive-client", "9080"});
  EXPECT_FALSE(peer.waitForLine("CONFIG").isNull());
  device->close();
}

/// An example of a data exchange page: a channel of the server, and either the peer's value that
/// the channel's reader gets or the writer's value that reaches the peer.
struct PageExample {
  // Names the example in failure messages.
  const char* page;
  const char* channel;
  const char* readerType;
  const char* writerType;
  // In each example exactly one of peerSends and peerGets is set, and that decides which way the
  // value travels.
  const char* peerSends; // "SEND" command of the peer, or nullptr when the diagram sends
  Variant written;       // the writer's value when the diagram sends; else the value the reader gets
  const char* peerGets;  // the DATA line the peer reads when the diagram sends
};

TEST_F(ServerTest, ThePageExamplesCrossTheServer) {
  const PageExample examples[] = {
      {"Reader Float32: a set point", "setpoint", kReaderFloat, kWriterFloat, "SEND setpoint FLOAT32 0.5",
       Variant(0.5f), nullptr},
      {"Reader I32: a mode number", "mode", "TYK GmbH Data Exchange Reader I32",
       "TYK GmbH Data Exchange Writer I32", "SEND mode I32 3", Variant(std::int32_t(3)), nullptr},
      {"Writer Float32: the battery voltage", "battery", kReaderFloat, kWriterFloat, nullptr, Variant(12.5f),
       "battery FLOAT32 12.5"},
      {"Server device: the pose (x, y, phi)", "pose", "TYK GmbH Data Exchange Reader Float Array",
       "TYK GmbH Data Exchange Writer Float Array", nullptr,
       Variant(tyk::core::Vector<float>() << 1.5f << 2.0f << 0.25f), "pose FLOATARRAY 1.5,2,0.25"},
  };
  // All examples share one device: each round replaces the variants, listens on a newly chosen
  // port and closes again at the end.
  for (const PageExample& example : examples) {
    SCOPED_TRACE(example.page);
    const std::string reader = example.channel;
    const std::string writer = reader + "w";
    variants({{reader, example.readerType}, {writer, example.writerType}});
    host.declare(HostStub::Input, {reader});
    // The writer of a channel is named after it with a "w": only the examples that send use it. A
    // used writer sends its value on the channel at every step, over what the peer sent there.
    if (!example.peerSends) {
      host.declare(HostStub::Output, {writer});
      host.setUseCount(writer, 1);
    }
    listen();
    std::unique_ptr<Peer> peer;
    EXPECT_TRUE(attach(peer).contains(QString::fromStdString(reader))) << peer->output();
    if (example.peerSends) {
      peer->command(example.peerSends);
      EXPECT_TRUE(waitFor([&] {
        step();
        return !input(reader).isEmpty();
      })) << peer->output();
      // The type is compared first, because the comparison as float alone would accept the mode
      // number 3 as 3.0 too.
      EXPECT_EQ(input(reader).type(), example.written.type());
      EXPECT_EQ(input(reader).toFloat(), example.written.toFloat());
    } else {
      peer->command(QString::fromStdString("REG " + reader));
      // Takes the answer to the registration off the stream, so the next DATA line is the writer's
      // value.
      peer->waitForLine("DATA");
      step([&] { setOutput(writer, example.written); });
      // For the pose the floats 1.5, 2.0 and 0.25 arrive as "pose FLOATARRAY 1.5,2,0.25".
      EXPECT_EQ(example.peerGets, peer->waitForLine("DATA")) << peer->output();
    }
    // The peer goes first, then the device closes, so the next round starts without an old
    // connection.
    peer.reset();
    device->close();
  }
}

} // namespace
} // namespace dxtest
