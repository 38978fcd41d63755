// The connection's state machine fed with hand-written bytes, with a clock the tests advance.
#include "tyk/opcua/Connection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "TestLimits.h"
#include "UaBytes.h"

namespace tyk::opcua {
namespace {

using namespace test;
using std::chrono::milliseconds;

// One message chunk cut out of the output. The type is the three letters, the kind is the byte
// after them ('F' final, 'C' more to come, 'A' abort), and the body starts after the 8-byte
// header, so it still holds the channel and sequence fields.
struct Chunk {
  std::string type;
  char kind = 0;
  std::string body;
};

// The status of an ERR chunk.
uint32_t errorCode(const Chunk& c) {
  EXPECT_EQ(c.type, "ERR");
  BinaryReader in(c.body);
  // A body too short for a status gives 0 instead of a decoding exception. As 0 is no error code,
  // the caller's comparison with the expected one then fails and names the problem.
  return c.body.size() >= 4 ? in.readUInt32() : 0;
}

// The service result in a response's header, and the response's type id.
struct Response {
  uint32_t type = 0;
  uint32_t handle = 0;
  StatusCode result = 0;
  std::string payload; // after the header
};

// The header has no length of its own, so its fields must be read one by one in their wire order,
// including those whose values are dropped, to learn where the payload begins. Leaving out one
// read would shift all that callers read from the payload.
Response parseResponse(const std::string& body) {
  Response r;
  BinaryReader in(body);
  r.type = in.readNodeId().numeric;
  in.readDateTime();
  r.handle = in.readUInt32();
  r.result = in.readUInt32();
  in.readDiagnosticInfo();
  in.readStringArray();
  in.readExtensionObject();
  r.payload = body.substr(in.position());
  return r;
}

// Holds a server core, its connections and a clock, and plays the client's side. The usual order
// is start, openChannel, then session; the channel id, token id and sequence number that
// openChannel stores are what send puts into later requests. Time passes only when a test moves
// `clock` and hands it to a tick or a feed.
class ConnectionTest : public ::testing::Test {
protected:
  void SetUp() override { start(Limits()); }

  // Tests that need other limits call this again after SetUp. It throws away the old server with
  // its connections, channels and sessions, so the test has to open a channel and create a session
  // anew afterwards.
  void start(const Limits& limits) {
    ServerConfig config;
    config.port = 4840;
    config.applicationUri = "urn:test:server";
    config.customHostName = "robot";
    config.limits = limits;
    config.logger = [this](LogLevel, LogCategory, const std::string& text) { logLines.push_back(text); };
    // The connections work on the core they were made with and give up sessions there when they
    // close, so they have to go before the core is replaced. Until connect() below runs,
    // `connection` points to a destroyed object.
    connections.clear();
    core = std::make_unique<ServerCore>(config);
    DataSourceVariable in1;
    in1.nodeId = NodeId::string(1, "in1");
    in1.browseName = QualifiedName{1, "in1"};
    in1.displayName = LocalizedText{"en", "in1"};
    in1.accessLevel = access::Read | access::Write;
    // The map's operator[] creates a missing entry as 0, so a variable that no test has set reads
    // as 0.
    in1.read = [this](void*, const NodeId&) { return DataValue(Variant::int32(values["in1"])); };
    // Picks the entry by the node's own text rather than a fixed name, as the copy made for out1
    // below shares this callback. The std::get relies on the server having checked the value's
    // type first; `writes` counts the calls, so that tests can tell a refused write never got
    // here.
    in1.write = [this](void*, const NodeId& id, const DataValue& v) {
      values[id.text] = std::get<int32_t>(v.value.values.front());
      ++writes;
      return status::Good;
    };
    ASSERT_EQ(core->addDataSourceVariable(in1), status::Good);
    // Copied from in1, so out1 also has a working write callback. Only the access level keeps
    // clients from it, and the ReadOnly write case depends on that.
    DataSourceVariable out1 = in1;
    out1.nodeId = NodeId::string(1, "out1");
    out1.browseName = QualifiedName{1, "out1"};
    out1.accessLevel = access::Read;
    out1.read = [this](void*, const NodeId&) {
      DataValue v(Variant::int32(values["out1"]));
      // Gives the value a source timestamp of its own, unlike in1. The timestamp test uses the
      // difference: 1234 must be passed on, and for in1 the server has to supply one.
      v.hasSourceTimestamp = true;
      v.sourceTimestamp = 1234;
      return v;
    };
    ASSERT_EQ(core->addDataSourceVariable(out1), status::Good);
    connection = connect();
  }

  // The returned pointer stays good while more connections are added, since the vector moves only
  // its unique_ptrs. It ends with drop() or start(). The current clock is handed over as the
  // starting point for the connection's timeouts.
  Connection* connect(const std::string& peer = "127.0.0.1") {
    connections.push_back(
        std::make_unique<Connection>(*core, static_cast<uint32_t>(connections.size() + 1), peer, clock));
    return connections.back().get();
  }

  // Closes the connection, as its socket's end does.
  void drop(Connection* c) {
    // Destroys the connection, so the caller's pointer must not be used again. When it was
    // `connection` itself, that member has to be set anew before feed or call is used without an
    // explicit connection.
    connections.erase(std::remove_if(connections.begin(), connections.end(),
                                     [c](const std::unique_ptr<Connection>& p) { return p.get() == c; }),
                      connections.end());
  }

  bool logged(const std::string& text) const {
    return std::any_of(logLines.begin(), logLines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }

  // Hands the bytes to the connection and cuts whatever it has put out since the last call into
  // chunks. Feeding an empty string is the way to collect output that a tick produced.
  std::vector<Chunk> feed(const std::string& bytes, Connection* c = nullptr) {
    if (!c)
      c = connection;
    c->receive(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), clock);
    std::vector<Chunk> chunks;
    std::string& out = c->output();
    size_t at = 0;
    // Goes on only while a whole 8-byte header is left. The size in the header counts the header
    // itself, which is why the body is size - 8 bytes long and the next chunk starts at at + size.
    while (at + 8 <= out.size()) {
      BinaryReader in(out);
      // A fresh reader starts at the front of the output each time round, so it first skips the
      // earlier chunks and then the four bytes of type and kind to stand on the size.
      in.take(at + 4);
      uint32_t size = in.readUInt32();
      Chunk chunk;
      chunk.type = out.substr(at, 3);
      chunk.kind = out[at + 3];
      chunk.body = out.substr(at + 8, size - 8);
      chunks.push_back(chunk);
      at += size;
    }
    // Stands in for the socket having sent the bytes. Left in place, they would be returned again
    // by the next feed and counted twice.
    out.clear();
    return chunks;
  }

  // HEL and OPN (Issue): remembers the channel id and token.
  void openChannel(Connection* c = nullptr, uint32_t receive = 65536, uint32_t lifetime = 600000,
                   uint32_t send = 65536) {
    // The buffer sizes are seen from the client: `receive` bounds the chunks of the server's
    // responses, `send` those of the requests. A test that wants split responses lowers the first,
    // one that wants small request chunks lowers the second.
    auto ack = feed(hello(receive, send), c);
    ASSERT_EQ(ack.size(), 1u);
    ASSERT_EQ(ack[0].type, "ACK");
    // Sets the fixture's sequence number within the argument list: a channel may start at a number
    // such as 51, and later chunks must count on from it. Channel id 0 with request type 0 asks
    // for a new channel; renewals pass the existing id and type 1.
    auto opn = feed(open(0, sequence = 51, 1, 0, lifetime), c);
    ASSERT_EQ(opn.size(), 1u);
    ASSERT_EQ(opn[0].type, "OPN");
    // In front of the response, an OPN body carries the channel id, the policy URI, a certificate,
    // a thumbprint, the sequence number and the request id. The strings differ in length, so they
    // have to be read to find where the response starts.
    BinaryReader in(opn[0].body);
    channelId = in.readUInt32();
    ASSERT_EQ(in.readString().text, policyNone());
    in.readString();
    in.readString();
    in.readUInt32();
    in.readUInt32();
    Response r = parseResponse(opn[0].body.substr(in.position()));
    ASSERT_EQ(r.type, service::OpenSecureChannelResponse);
    // The payload opens with a protocol version, followed by the token: channel id, token id,
    // creation time and lifetime. The channel id appears here a second time and must agree with
    // the one in front.
    BinaryReader token(r.payload);
    token.readUInt32();
    EXPECT_EQ(token.readUInt32(), channelId);
    tokenId = token.readUInt32();
    token.readDateTime();
    revisedLifetime = token.readUInt32();
    // The OPN used up number 51, so the first request goes out with 52.
    ++sequence;
  }

  // A channel of 8192-byte chunks to a server of 30000-byte messages: four chunks to a request.
  void openChannelOfFourChunks() {
    // A message of 30000 bytes does not fit three chunks of 8192 (24576 bytes) and so takes four.
    // The limits must be set through start() first, as that replaces the connection on which the
    // channel is opened.
    Limits limits;
    limits.maxMessageSize = 30000;
    start(limits);
    openChannel(connection, 65536, 600000, 8192);
    EXPECT_EQ(connection->receiveBufferSize(), 8192u);
  }

  // Sends one request in one chunk; returns the chunks that came back.
  std::vector<Chunk> send(const std::string& body, Connection* c = nullptr) {
    // The sequence number is used and then raised, the request id raised and then used. Both are
    // kept once for the whole fixture, not per connection, so a test that goes back to an earlier
    // connection has to restore its channel id, token id and sequence number itself.
    return feed(message(channelId, tokenId, sequence++, ++requestId, body), c);
  }

  // Sends one request and returns its response, put together from its chunks.
  Response call(const std::string& body, Connection* c = nullptr) {
    auto chunks = send(body, c);
    std::string whole;
    for (const auto& chunk : chunks) {
      EXPECT_EQ(chunk.type, "MSG");
      // Drops the 16 bytes that each chunk repeats before its share of the message: channel id,
      // token id, sequence number and request id, four bytes each. What is left joins into one
      // unbroken response.
      whole += chunk.body.substr(16);
    }
    EXPECT_FALSE(chunks.empty());
    // The empty Response has the result 0, which reads as Good. A missing answer is therefore
    // reported by the expectation above, not by callers that compare the result.
    return chunks.empty() ? Response() : parseResponse(whole);
  }

  // CreateSession: the authentication token in its encoded form.
  std::string createSession(const std::string& name = "test") {
    // Asks for a timeout of 1000 ms, below what the server grants, so `sessionTimeout` ends up at
    // the revised 5000. SessionTimeoutIsRevisedAndEnforced builds on this.
    Response r = call(createSessionRequest(name, 1000));
    EXPECT_EQ(r.type, service::CreateSessionResponse);
    EXPECT_EQ(r.result, status::Good);
    // The response gives the session id first and the authentication token second. Later requests
    // carry the token, not the id, and it is encoded again because the request builders paste it
    // into the header as raw bytes.
    BinaryReader in(r.payload);
    in.readNodeId();
    NodeId token = in.readNodeId();
    sessionTimeout = in.readDouble();
    EXPECT_EQ(in.readString().text.size(), 32u); // nonce
    std::string encoded;
    BinaryWriter(encoded).writeNodeId(token);
    return encoded;
  }

  // CreateSession and ActivateSession on the connection: the token, or empty with the fault in
  // `result`.
  std::string activatedSession(Connection* c, const std::string& name, double timeout, StatusCode& result) {
    // `result` is written twice, first with the outcome of CreateSession and then with that of
    // ActivateSession. The returned token is empty only when creation failed; a failed activation
    // still returns it, so callers check `result` as well.
    Response r = call(createSessionRequest(name, timeout), c);
    result = r.result;
    if (r.result != status::Good)
      return std::string();
    BinaryReader in(r.payload);
    in.readNodeId();
    std::string token;
    BinaryWriter(token).writeNodeId(in.readNodeId());
    sessionTimeout = in.readDouble();
    result = call(activateSessionRequest(token), c).result;
    return token;
  }

  std::string session() {
    std::string token = createSession();
    Response r = call(activateSessionRequest(token));
    EXPECT_EQ(r.result, status::Good);
    return token;
  }

  std::vector<DataValue> readValues(const Response& r) {
    BinaryReader in(r.payload);
    std::vector<DataValue> values;
    // The lambda runs once per element and reads from the same reader, so it has to consume
    // exactly one data value each time. The local `values` hides the fixture's map of the same
    // name.
    in.readArray([&] { values.push_back(in.readDataValue()); });
    return values;
  }

  // By default reads attribute 13, the value, with both timestamps (2). The status that comes back
  // inside the data value belongs to this node alone; the result of the service as a whole is
  // checked here to be Good.
  DataValue readOne(const std::string& token, const std::string& node, uint32_t attribute = 13,
                    uint32_t timestamps = 2) {
    Response r = call(readRequest(token, readValueId(node, attribute), 1, timestamps));
    EXPECT_EQ(r.result, status::Good);
    auto values = readValues(r);
    // When the array came back empty this returns a blank data value without a value, so a caller
    // that goes on to use std::get should check hasValue first.
    return values.empty() ? DataValue() : values[0];
  }

  std::vector<std::string> logLines;
  // The device behind in1 and out1: the callbacks read and write these entries, and tests set them
  // to make a variable change.
  std::map<std::string, int32_t> values;
  int writes = 0;
  Clock::time_point clock = Clock::time_point() + std::chrono::hours(1);
  // Declared before `connections`, and members are destroyed in reverse order, so at the end of a
  // test the connections close while the core they report to still exists.
  std::unique_ptr<ServerCore> core;
  std::vector<std::unique_ptr<Connection>> connections;
  Connection* connection = nullptr;
  // These describe the channel opened last. Opening one on a second connection overwrites them.
  uint32_t channelId = 0, tokenId = 0, revisedLifetime = 0, sequence = 0, requestId = 0;
  double sessionTimeout = 0;
};

std::string in1() { return Bytes().stringId(1, "in1").b; }
std::string out1() { return Bytes().stringId(1, "out1").b; }

// The client offers 655360 bytes each way and 0, no limit, for message size and chunk count. The
// server cuts the buffers to 65536 and names its own message size of 1 << 20, for which sixteen
// chunks of that size are needed. The product is taken in 64 bits so that a large chunk count
// cannot wrap and seem too small.
TEST_F(ConnectionTest, AcknowledgeRevisesBuffersAndCoversTheMessageSize) {
  auto ack = feed(hello(655360, 655360, 0, 0));
  ASSERT_EQ(ack.size(), 1u);
  ASSERT_EQ(ack[0].type, "ACK");
  BinaryReader in(ack[0].body);
  EXPECT_EQ(in.readUInt32(), 0u);
  uint32_t receive = in.readUInt32();
  EXPECT_EQ(receive, 65536u);
  EXPECT_EQ(in.readUInt32(), 65536u);
  uint32_t maxMessage = in.readUInt32();
  EXPECT_EQ(maxMessage, 1u << 20);
  uint32_t maxChunks = in.readUInt32();
  EXPECT_GE(uint64_t(maxChunks) * receive, maxMessage);
  EXPECT_FALSE(connection->closing());
}

struct FramingCase {
  const char* name;
  std::string bytes;
  StatusCode expected;
};

// Draws the case from WithParamInterface, since the fixture already derives from Test through
// ConnectionTest and TestWithParam would bring in a second Test base.
class FramingTest : public ConnectionTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(FramingTest, AnswersErrAndCloses) {
  auto chunks = feed(GetParam().bytes);
  ASSERT_FALSE(chunks.empty());
  // Looks at the last chunk, because the cases that begin with a valid hello get its ACK first and
  // the ERR after it. Comparing names instead of numbers makes a failure readable.
  EXPECT_EQ(statusName(errorCode(chunks.back())), statusName(GetParam().expected));
  EXPECT_TRUE(connection->closing());
  EXPECT_FALSE(logLines.empty());
}

// Puts the hello and the bytes after it into a single feed, so these cases also need the
// connection to take two messages out of one read.
std::string withHello(const std::string& rest) { return hello() + rest; }

// SizeBelowEight announces less than the header it stands in, and SizeAboveBuffer more than the
// 65536-byte buffer; neither sends a body, so both must be refused from the header alone.
// UrlOver4096 is one byte over its limit. HelloTrailingBytes is a complete hello with one byte too
// many inside the announced size. The Sign and Encrypt cases differ from an accepted OPN in the
// security mode, 2 or 3 where None is 1.
INSTANTIATE_TEST_SUITE_P(
    Bad, FramingTest,
    ::testing::Values(
        FramingCase{"SizeBelowEight", Bytes().raw("HELF").u32(4).b, status::BadTcpMessageTooLarge},
        FramingCase{"SizeAboveBuffer", Bytes().raw("HELF").u32(70000).b, status::BadTcpMessageTooLarge},
        FramingCase{"UnknownType", Bytes().raw("XYZF").u32(8).b, status::BadTcpMessageTypeInvalid},
        FramingCase{"UnknownChunkType", Bytes().raw("HELX").u32(8).b, status::BadTcpMessageTypeInvalid},
        FramingCase{"MessageBeforeHello", message(1, 1, 1, 1, "x"), status::BadTcpMessageTypeInvalid},
        FramingCase{"OpenBeforeHello", open(0, 1, 1, 0, 60000), status::BadTcpMessageTypeInvalid},
        FramingCase{"SecondHello", withHello(hello()), status::BadTcpMessageTypeInvalid},
        FramingCase{"ReceiveBufferBelow8192", hello(4096), status::BadTcpNotEnoughResources},
        FramingCase{"SendBufferBelow8192", hello(65536, 100), status::BadTcpNotEnoughResources},
        FramingCase{"UrlOver4096", hello(65536, 65536, 0, 0, std::string(4097, 'u')),
                    status::BadTcpEndpointUrlInvalid},
        FramingCase{"HelloTrailingBytes",
                    chunk("HEL", 'F', Bytes().u32(0).u32(8192).u32(8192).u32(0).u32(0).str("u").u8(7).b),
                    status::BadDecodingError},
        FramingCase{"HelloTruncated", chunk("HEL", 'F', Bytes().u32(0).u32(8192).b),
                    status::BadDecodingError},
        FramingCase{"PolicyRejected",
                    withHello(open(0, 1, 1, 0, 60000, 1,
                                   "http://opcfoundation.org/UA/SecurityPolicy#Basic256Sha256")),
                    status::BadSecurityPolicyRejected},
        FramingCase{"SignRejected", withHello(open(0, 1, 1, 0, 60000, 2)), status::BadSecurityModeRejected},
        FramingCase{"EncryptRejected", withHello(open(0, 1, 1, 0, 60000, 3)),
                    status::BadSecurityModeRejected},
        FramingCase{"RenewWithoutChannel", withHello(open(7, 1, 1, 1, 60000)),
                    status::BadSecureChannelIdInvalid},
        FramingCase{"MessageWithoutChannel", withHello(message(1, 1, 1, 1, "x")),
                    status::BadTcpSecureChannelUnknown},
        FramingCase{"OpenInChunks", withHello(chunk("OPN", 'C', "abc")), status::BadTcpMessageTypeInvalid}),
    [](const ::testing::TestParamInfo<FramingCase>& info) { return std::string(info.param.name); });

TEST_F(ConnectionTest, TokenLifetimeIsRevisedIntoItsBounds) {
  struct Case {
    uint32_t requested, revised;
  };
  // The bounds are 5000 and 3600000 ms: 1000 is raised to the lower one, 36000000 cut to the upper
  // one, and 600000 lies between and stays. Each request gets a connection of its own, as
  // openChannel always starts with a hello and a second hello on one connection is an error.
  for (Case c : {Case{1000, 5000}, Case{600000, 600000}, Case{36000000, 3600000}}) {
    connection = connect();
    openChannel(connection, 65536, c.requested);
    EXPECT_EQ(revisedLifetime, c.revised) << c.requested;
  }
}

TEST_F(ConnectionTest, WrongChannelTokenOrSequenceNumberCloses) {
  struct Case {
    const char* name;
    int channelDelta, tokenDelta, sequenceDelta;
    StatusCode expected;
  };
  // In each case one number is wrong and the other two are right, so the status shows which check
  // refused the message. A fresh connection is needed per round because the refusal closes the one
  // before.
  for (Case c : {Case{"channel", 1, 0, 0, status::BadTcpSecureChannelUnknown},
                 Case{"token", 0, 5, 0, status::BadSecureChannelTokenUnknown},
                 Case{"sequence", 0, 0, 3, status::BadSequenceNumberInvalid}}) {
    connection = connect();
    openChannel();
    auto chunks = feed(message(channelId + c.channelDelta, tokenId + c.tokenDelta, sequence + c.sequenceDelta,
                               9, readRequest("", readValueId(in1()), 1)));
    ASSERT_EQ(chunks.size(), 1u) << c.name;
    EXPECT_EQ(errorCode(chunks[0]), c.expected) << c.name;
    EXPECT_TRUE(connection->closing()) << c.name;
  }
}

TEST_F(ConnectionTest, RenewedTokenReplacesTheOldOneOnceUsed) {
  openChannel();
  std::string token = session();
  // Request type 1 renews: the channel id stays and the client gets a further token. The OPN takes
  // its sequence number from the same count as the messages around it.
  auto opn = feed(open(channelId, sequence++, 50, 1, 60000));
  ASSERT_EQ(opn.size(), 1u);
  ASSERT_EQ(opn[0].type, "OPN");
  uint32_t oldToken = tokenId;
  // The old token still counts...
  EXPECT_EQ(readOne(token, in1()).hasValue, true);
  // ...until the new one is used.
  tokenId = oldToken + 1;
  // The renewed token's number is taken to be the old one plus 1. This first use of it is what
  // retires the old token, so the order of the three reads matters.
  EXPECT_EQ(readOne(token, in1()).hasValue, true);
  tokenId = oldToken;
  // Uses send instead of call, since the answer is expected to be an ERR chunk and call insists on
  // MSG.
  auto refused = send(readRequest(token, readValueId(in1()), 1));
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(errorCode(refused[0]), status::BadSecureChannelTokenUnknown);
}

// Five quarters of 8000 ms are 10000 ms. At 9900 the channel is still open although its lifetime
// is over, and at 10100 the tick closes it. The connection's tick does this work; the core's tick
// deals with sessions and subscriptions.
TEST_F(ConnectionTest, UnrenewedChannelClosesAtFiveQuartersOfItsLifetime) {
  openChannel(connection, 65536, 8000);
  clock += milliseconds(9900);
  connection->tick(clock);
  EXPECT_FALSE(connection->closing());
  clock += milliseconds(200);
  connection->tick(clock);
  EXPECT_TRUE(connection->closing());
}

// The last tick comes 15000 ms after the channel was opened, well past the 10000 at which it would
// have closed, but 9000 after the renewal. The channel stays open only if the count starts again
// with the renewal.
TEST_F(ConnectionTest, RenewalRestartsTheLifetime) {
  openChannel(connection, 65536, 8000);
  clock += milliseconds(6000);
  ASSERT_EQ(feed(open(channelId, sequence++, 50, 1, 8000)).at(0).type, "OPN");
  clock += milliseconds(9000);
  connection->tick(clock);
  EXPECT_FALSE(connection->closing());
}

// The two ticks stand at 9999 and 10001 ms after the connection was made, one on each side of the
// limit. No bytes are fed, so the clock given to the constructor must be the start of the count.
TEST_F(ConnectionTest, NoHelloWithinTenSecondsCloses) {
  clock += milliseconds(9999);
  connection->tick(clock);
  EXPECT_FALSE(connection->closing());
  clock += milliseconds(2);
  connection->tick(clock);
  EXPECT_TRUE(connection->closing());
}

TEST_F(ConnectionTest, StalledChunkedRequestCloses) {
  openChannel();
  std::string body = readRequest("", readValueId(in1()), 1);
  // A chunk of kind 'C' promises more, so ten bytes of the request bring no answer. After 10001 ms
  // without the rest the connection gives up; otherwise a client could hold the partial request in
  // memory without end.
  EXPECT_TRUE(feed(message(channelId, tokenId, sequence++, 7, body.substr(0, 10), 'C')).empty());
  clock += milliseconds(10001);
  connection->tick(clock);
  EXPECT_TRUE(connection->closing());
}

// An answered hello does not satisfy the timeout; the channel has to be open too. The ERR with
// BadTimeout is produced by the tick and fetched with an empty feed.
TEST_F(ConnectionTest, HelloWithoutAChannelClosesAtTheHelloTimeout) {
  ASSERT_EQ(feed(hello()).at(0).type, "ACK");
  clock += milliseconds(9999);
  connection->tick(clock);
  EXPECT_FALSE(connection->closing());
  clock += milliseconds(2);
  connection->tick(clock);
  ASSERT_TRUE(connection->closing());
  EXPECT_EQ(errorCode(feed("").at(0)), status::BadTimeout);
}

// The bytes arrive at 0, 4000 and 8000 ms, and the last tick is at 12000. Counting from the latest
// byte would find a pause of 4000 and keep waiting, so the ten seconds must run from the start of
// the chunk.
TEST_F(ConnectionTest, IncompleteChunkIsDroppedAtTheChunkTimeoutHoweverSlowlyItDrips) {
  openChannel();
  std::string whole = message(channelId, tokenId, sequence++, 7, readRequest("", readValueId(in1()), 1));
  // One byte every 4 s: each is progress, but the chunk never completes.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(feed(whole.substr(i, 1)).empty());
    connection->tick(clock);
    EXPECT_FALSE(connection->closing()) << i;
    clock += milliseconds(4000);
  }
  connection->tick(clock);
  ASSERT_TRUE(connection->closing());
  EXPECT_EQ(errorCode(feed("").at(0)), status::BadTimeout);
}

// Sixteen sessions fill the server and the next is refused. Each asked for an hour, but while not
// activated it holds its place for 5000 ms only, so one core tick at 5001 clears them all. The
// session created after that is activated, and the same wait leaves it alone.
TEST_F(ConnectionTest, UnactivatedSessionsHoldTheirSlotsForTheMinimumTimeoutOnly) {
  start(oneClientMayTakeAll());
  openChannel();
  for (int i = 0; i < 16; ++i)
    ASSERT_EQ(call(createSessionRequest("idle" + std::to_string(i), 3600000)).result, status::Good);
  EXPECT_EQ(call(createSessionRequest("late", 3600000)).result, status::BadTooManySessions);
  clock += milliseconds(5001);
  core->tick(clock);
  EXPECT_EQ(core->sessionCount(), 0u);
  Response created = call(createSessionRequest("after", 60000));
  ASSERT_EQ(created.result, status::Good);
  BinaryReader in(created.payload);
  in.readNodeId();
  std::string token;
  BinaryWriter(token).writeNodeId(in.readNodeId());
  EXPECT_EQ(call(activateSessionRequest(token)).result, status::Good);
  // Once activated, the requested timeout holds.
  clock += milliseconds(5001);
  core->tick(clock);
  EXPECT_EQ(core->sessionCount(), 1u);
}

// One activated session and fifteen idle ones make the full sixteen. Destroying the connections
// removes the fifteen at once, with no tick needed, while the activated one remains and can be
// taken up from a new channel. The freed places are then shown to be usable by creating another
// session.
TEST_F(ConnectionTest, UnactivatedSessionsGoWithTheirChannel) {
  start(oneClientMayTakeAll());
  openChannel();
  std::string kept = session();
  for (int i = 0; i < 15; ++i)
    ASSERT_EQ(call(createSessionRequest("idle" + std::to_string(i), 3600000)).result, status::Good);
  EXPECT_EQ(core->sessionCount(), 16u);
  connections.clear();
  EXPECT_EQ(core->sessionCount(), 1u) << "the activated session waits for its client to come back";
  connection = connect();
  openChannel();
  EXPECT_EQ(call(activateSessionRequest(kept)).result, status::Good);
  EXPECT_EQ(call(createSessionRequest("new", 60000)).result, status::Good);
}

// Walks one session through its life: no token gives BadSessionIdInvalid, a created one
// BadSessionNotActivated, an activated one reads the value, and a closed one is unknown again.
// None of these faults closes the connection.
TEST_F(ConnectionTest, SessionMustExistAndBeActivated) {
  openChannel();
  EXPECT_EQ(call(readRequest("", readValueId(in1()), 1)).result, status::BadSessionIdInvalid);
  std::string token = createSession();
  EXPECT_EQ(call(readRequest(token, readValueId(in1()), 1)).result, status::BadSessionNotActivated);
  EXPECT_EQ(call(activateSessionRequest(token)).result, status::Good);
  values["in1"] = 42;
  DataValue v = readOne(token, in1());
  ASSERT_TRUE(v.hasValue);
  EXPECT_EQ(std::get<int32_t>(v.value.values.at(0)), 42);
  Response closed = call(Bytes().id(473).requestHeader(token, 9).u8(1).b);
  EXPECT_EQ(closed.type, service::CloseSessionResponse);
  EXPECT_EQ(closed.result, status::Good);
  EXPECT_EQ(call(readRequest(token, readValueId(in1()), 1)).result, status::BadSessionIdInvalid);
  EXPECT_FALSE(connection->closing());
}

// The read at 4000 ms starts the timeout again. The next step of 5001 is measured from that read
// and is just over the revised 5000, so the session is gone.
TEST_F(ConnectionTest, SessionTimeoutIsRevisedAndEnforced) {
  openChannel();
  std::string token = session();
  EXPECT_EQ(sessionTimeout, 5000);
  clock += milliseconds(4000);
  core->tick(clock);
  EXPECT_TRUE(readOne(token, in1()).hasValue);
  clock += milliseconds(5001);
  core->tick(clock);
  EXPECT_EQ(call(readRequest(token, readValueId(in1()), 1)).result, status::BadSessionIdInvalid);
}

// A refused identity must leave the session as it was, since the second activation uses the same
// token and succeeds.
TEST_F(ConnectionTest, OnlyAnonymousIdentityIsAccepted) {
  openChannel();
  std::string token = createSession();
  EXPECT_EQ(call(activateSessionRequest(token, 324)).result, status::BadIdentityTokenInvalid);
  EXPECT_EQ(call(activateSessionRequest(token, 0)).result, status::Good);
}

TEST_F(ConnectionTest, CreateSessionTakesACertificateUnderNone) {
  openChannel();
  EXPECT_EQ(call(createSessionRequest("with certificate", 60000, 1041)).result, status::Good);
}

TEST_F(ConnectionTest, SessionMovesToANewChannelOnActivation) {
  openChannel();
  std::string token = session();
  Connection* second = connect();
  // openChannel(second) overwrites these members, so the first channel's numbers are set aside
  // here and put back before its last request. With the second channel's numbers that request
  // would fail on the channel id instead of reaching the session check.
  uint32_t firstChannel = channelId, firstToken = tokenId, firstSequence = sequence;
  openChannel(second);
  EXPECT_NE(channelId, firstChannel);
  // Knowing the token is not enough: a session answers on the channel it was activated on.
  // Activating it on the second channel moves it, and from then on the first channel gets the same
  // refusal.
  EXPECT_EQ(call(readRequest(token, readValueId(in1()), 1), second).result,
            status::BadSecureChannelIdInvalid);
  EXPECT_EQ(call(activateSessionRequest(token), second).result, status::Good);
  EXPECT_EQ(call(readRequest(token, readValueId(in1()), 1), second).result, status::Good);
  channelId = firstChannel;
  tokenId = firstToken;
  sequence = firstSequence;
  EXPECT_EQ(call(readRequest(token, readValueId(in1()), 1)).result, status::BadSecureChannelIdInvalid);
}

TEST_F(ConnectionTest, SessionsAreLimited) {
  Limits limits;
  limits.maxSessions = 2;
  start(limits);
  openChannel();
  createSession("a");
  createSession("b");
  EXPECT_EQ(call(createSessionRequest("c", 60000)).result, status::BadTooManySessions);
}

// Clients that take sessions and stay, or leave them behind: each case a near-copy of the others.
// A newcomer then asks for one session.
struct SessionHogCase {
  const char* name;
  int clients;     // hog addresses 127.0.0.1, 127.0.0.2, ...
  int connections; // of each client
  int asked;       // sessions on each connection, each for 10 minutes
  bool leaves;     // the hogs' connections close without closing their sessions
  int laterMs;     // then the server runs on this long
  const char* newcomer;
  int held; // sessions the hogs got
  StatusCode newcomerResult;
  const char* logLine; // what the log says
};

// GoogleTest finds this function through the argument's namespace and uses it to print the case.
// Without it a failure would show the struct's raw bytes.
void PrintTo(const SessionHogCase& c, std::ostream* os) { *os << c.name; }

class SessionHogTest : public ConnectionTest, public ::testing::WithParamInterface<SessionHogCase> {};

// The hogs open their connections and take what sessions they can, then perhaps leave; time
// passes, and a newcomer asks for one session. The log is checked as well, because the same
// outcome can come from different rules.
TEST_P(SessionHogTest, LeavesASessionForOthers) {
  const SessionHogCase& c = GetParam();
  std::vector<Connection*> hogs;
  int held = 0;
  for (int k = 1; k <= c.clients; ++k) {
    for (int i = 0; i < c.connections; ++i) {
      Connection* hog = connect("127.0.0." + std::to_string(k));
      hogs.push_back(hog);
      // Stores this hog's channel numbers in the fixture, so all of its sessions have to be asked
      // for before the next hog opens its channel.
      openChannel(hog);
      for (int j = 0; j < c.asked; ++j) {
        StatusCode result;
        std::string name = "hog" + std::to_string(k) + "." + std::to_string(i) + "." + std::to_string(j);
        // An empty token means that CreateSession was refused, and then the one acceptable reason
        // is BadTooManySessions. A granted session asked for 600000 ms and gets 300000.
        if (!activatedSession(hog, name, 600000, result).empty()) {
          EXPECT_EQ(result, status::Good);
          EXPECT_EQ(sessionTimeout, 300000) << "granted at most 5 minutes";
          ++held;
        } else {
          EXPECT_EQ(result, status::BadTooManySessions);
        }
      }
    }
  }
  EXPECT_EQ(held, c.held);
  if (c.leaves) {
    for (Connection* hog : hogs)
      drop(hog);
    // Activated sessions outlive their connection, so right after the hogs leave the count is
    // unchanged. This is the situation in which the newcomer must still get a place.
    EXPECT_EQ(core->sessionCount(), static_cast<size_t>(held)) << "they wait for their clients a while";
  }
  clock += milliseconds(c.laterMs);
  core->tick(clock);
  // The newcomer may come from a hog's own address. Then it is the limit per client that stands in
  // its way, not only the one for the whole server.
  Connection* newcomer = connect(c.newcomer);
  openChannel(newcomer);
  StatusCode result;
  activatedSession(newcomer, "newcomer", 60000, result);
  EXPECT_EQ(statusName(result), statusName(c.newcomerResult));
  EXPECT_TRUE(logged(c.logLine)) << c.logLine << "\n" << ::testing::PrintToString(logLines);
}

// The log lines tell the rules apart. A thousand requests on one connection stop at 4 per
// connection; sixteen spread over four connections stop at 4 per client, all of them on the first
// connection. Sessions left behind yield to a newcomer, the oldest first, as hog1.0.0 shows, or
// run out by themselves after 30001 ms. Four clients with four sessions each reach the server's
// 16; while they stay connected the newcomer is refused.
INSTANTIATE_TEST_SUITE_P(
    Clients, SessionHogTest,
    ::testing::Values(
        SessionHogCase{"ThousandOnOneConnection", 1, 1, 1000, false, 0, "127.0.0.2", 4, status::Good,
                       "Session refused: 4 sessions on the connection of client 127.0.0.1 already (at most "
                       "4 per connection)"},
        SessionHogCase{"FourOnEachOfFourConnections", 1, 4, 4, false, 0, "127.0.0.2", 4, status::Good,
                       "Session refused: 4 sessions of client 127.0.0.1 already (at most 4 per client)"},
        SessionHogCase{
            "SixteenAskedThenGone", 1, 1, 16, true, 0, "127.0.0.1", 4, status::Good,
            "Session \"hog1.0.0\" ended: its connection had closed, and a new session needed its place"},
        SessionHogCase{
            "SixteenAskedThenGoneLongAgo", 1, 1, 16, true, 30001, "127.0.0.1", 4, status::Good,
            "Session \"hog1.0.3\" timed out: its connection closed and no channel activated it again"},
        SessionHogCase{
            "FourClientsFillTheServerThenGo", 4, 1, 4, true, 0, "127.0.0.9", 16, status::Good,
            "Session \"hog1.0.0\" ended: its connection had closed, and a new session needed its place"},
        SessionHogCase{"FourClientsFillTheServerAndStay", 4, 1, 4, false, 0, "127.0.0.9", 16,
                       status::BadTooManySessions, "Session refused: 16 sessions open already"}),
    [](const ::testing::TestParamInfo<SessionHogCase>& info) { return std::string(info.param.name); });

TEST_F(ConnectionTest, SessionWhoseConnectionClosedIsActivatedAgainOnANewOne) {
  Connection* first = connect();
  openChannel(first);
  StatusCode result;
  std::string token = activatedSession(first, "returns", 600000, result);
  ASSERT_EQ(result, status::Good);
  drop(first);
  // Within the detached timeout, counted from its last request.
  clock += milliseconds(29000);
  core->tick(clock);
  Connection* second = connect();
  openChannel(second);
  EXPECT_EQ(call(activateSessionRequest(token), second).result, status::Good);
  EXPECT_TRUE(logged("Session \"returns\" activated again on a new channel"));
  EXPECT_EQ(call(readRequest(token, readValueId(in1()), 1), second).result, status::Good);
  // Attached again, it keeps its own timeout.
  clock += milliseconds(60000);
  core->tick(clock);
  EXPECT_EQ(call(readRequest(token, readValueId(in1()), 1), second).result, status::Good);
  EXPECT_EQ(core->sessionCount(), 1u);
}

TEST_F(ConnectionTest, ChunkedRequestIsAnsweredAndAbortDropsIt) {
  openChannel();
  std::string token = session();
  values["in1"] = 7;
  std::string body = readRequest(token, readValueId(in1()), 1);
  // The three chunks share the request id 70 while the sequence number rises with each. The cuts
  // at 20 and 40 pay no heed to field borders, so the body can only be decoded once it is whole.
  EXPECT_TRUE(feed(message(channelId, tokenId, sequence++, 70, body.substr(0, 20), 'C')).empty());
  EXPECT_TRUE(feed(message(channelId, tokenId, sequence++, 70, body.substr(20, 20), 'C')).empty());
  auto answer = feed(message(channelId, tokenId, sequence++, 70, body.substr(40), 'F'));
  ASSERT_EQ(answer.size(), 1u);
  Response r = parseResponse(answer[0].body.substr(16));
  EXPECT_EQ(r.type, service::ReadResponse);
  EXPECT_EQ(std::get<int32_t>(readValues(r).at(0).value.values.at(0)), 7);

  // Request 71 begins and is then aborted by a chunk of kind 'A' that carries a status and a null
  // reason. The abort is not answered, and it must discard the first part: the read that follows
  // would otherwise be joined to it.
  EXPECT_TRUE(feed(message(channelId, tokenId, sequence++, 71, body.substr(0, 20), 'C')).empty());
  EXPECT_TRUE(
      feed(message(channelId, tokenId, sequence++, 71, Bytes().u32(0x802C0000).null().b, 'A')).empty());
  EXPECT_TRUE(readOne(token, in1()).hasValue);
}

TEST_F(ConnectionTest, RequestOverTheChunkCountIsRefusedAndFreed) {
  openChannelOfFourChunks();
  ASSERT_EQ(connection->maxChunkCount(), 4u);
  std::string part(8000, 'x');
  // Three parts of 8000 bytes make 24000 and are taken in silence. The fourth would bring the
  // request to 32000, over the 30000 allowed, and is refused though no final chunk has come, so an
  // endless request cannot pile up.
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(feed(message(channelId, tokenId, sequence++, 80, part, 'C')).empty());
  auto refused = feed(message(channelId, tokenId, sequence++, 80, part, 'C'));
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(errorCode(refused[0]), status::BadTcpMessageTooLarge);
  EXPECT_TRUE(connection->closing());
}

TEST_F(ConnectionTest, RequestOfExactlyTheChunkCountIsAnsweredAndOneChunkMoreRefused) {
  openChannelOfFourChunks();
  ASSERT_EQ(connection->maxChunkCount(), 4u);
  std::string token = session();
  values["in1"] = 7;
  const std::string body = readRequest(token, readValueId(in1()), 1);
  // Chunks far below the buffer size: the count is the limit that is reached, not the size.
  const auto sendInChunks = [&](uint32_t request, size_t count) {
    // The division rounds down, so the first count - 1 chunks are of equal length and the final
    // one takes the remainder. With a count of 5 the loop sends four unfinished chunks that are
    // still accepted, and only the fifth is refused.
    const size_t part = body.size() / count;
    for (size_t i = 0; i + 1 < count; ++i)
      EXPECT_TRUE(
          feed(message(channelId, tokenId, sequence++, request, body.substr(i * part, part), 'C')).empty());
    return feed(message(channelId, tokenId, sequence++, request, body.substr((count - 1) * part), 'F'));
  };
  auto answer = sendInChunks(90, 4);
  ASSERT_EQ(answer.size(), 1u);
  ASSERT_EQ(answer[0].type, "MSG");
  Response r = parseResponse(answer[0].body.substr(16));
  EXPECT_EQ(r.type, service::ReadResponse);
  EXPECT_EQ(std::get<int32_t>(readValues(r).at(0).value.values.at(0)), 7);

  auto refused = sendInChunks(91, 5);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(errorCode(refused[0]), status::BadTcpMessageTooLarge);
  EXPECT_TRUE(connection->closing());
}

TEST_F(ConnectionTest, ResponsesAreSplitToTheClientsReceiveBuffer) {
  // The client announces a receive buffer of 8192 bytes. Four hundred copies of the namespace
  // array do not fit into two such chunks, so the response has to be split.
  openChannel(connection, 8192);
  std::string token = session();
  std::string nodes;
  for (int i = 0; i < 400; ++i)
    nodes += readValueId(Bytes().id(2255).b); // the namespace array
  auto chunks = send(readRequest(token, nodes, 400));
  ASSERT_GT(chunks.size(), 2u);
  std::string whole;
  for (size_t i = 0; i < chunks.size(); ++i) {
    // Kind 'C' marks all chunks but the last, and each chunk with its 8-byte header must stay
    // within the client's buffer. Reading all 400 values from the joined bodies then shows that
    // nothing was lost at the cuts.
    EXPECT_EQ(chunks[i].kind, i + 1 == chunks.size() ? 'F' : 'C');
    EXPECT_LE(chunks[i].body.size() + 8, 8192u);
    whole += chunks[i].body.substr(16);
  }
  Response r = parseResponse(whole);
  ASSERT_EQ(r.result, status::Good);
  auto values = readValues(r);
  ASSERT_EQ(values.size(), 400u);
  EXPECT_EQ(std::get<String>(values[399].value.values.at(1)).text, "urn:test:server");
}

TEST_F(ConnectionTest, ResponseOverTheClientsMessageSizeIsAFault) {
  // The channel is opened by hand because this hello also names a largest message, 9000 bytes,
  // which openChannel has no parameter for. The chunk count of 0 sets no limit, so the size alone
  // decides.
  feed(hello(8192, 8192, 9000, 0));
  connection->output().clear();
  auto opn = feed(open(0, sequence = 1, 1, 0, 60000));
  BinaryReader in(opn.at(0).body);
  channelId = in.readUInt32();
  // Takes the server's first token to be number 1 instead of reading it out of the response.
  tokenId = 1;
  ++sequence;
  std::string token = session();
  std::string nodes;
  for (int i = 0; i < 400; ++i)
    nodes += readValueId(Bytes().id(2255).b);
  // The short session responses fit into 9000 bytes, while the one to 400 reads does not. The
  // client then gets a small fault it can accept instead of a response it would have to refuse.
  EXPECT_EQ(call(readRequest(token, nodes, 400)).result, status::BadResponseTooLarge);
}

struct WriteCase {
  const char* name;
  std::string node;
  // The encoded data value, starting with its mask byte, so that cases can leave the value out or
  // add a timestamp.
  std::string dataValue;
  std::string indexRange;
  StatusCode expected;
};

class WriteTest : public ConnectionTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteTest, IsCheckedBeforeTheCallback) {
  openChannel();
  std::string token = session();
  const WriteCase& c = GetParam();
  Response r = call(writeRequest(token, c.node, c.dataValue, c.indexRange));
  // The service itself succeeds even when the write is refused; the refusal stands in the one
  // status inside the payload.
  ASSERT_EQ(r.result, status::Good);
  BinaryReader in(r.payload);
  ASSERT_EQ(in.readInt32(), 1);
  EXPECT_EQ(statusName(in.readUInt32()), statusName(c.expected));
  // Zero calls for a refused write prove that the server decided before the callback, which could
  // have changed the device.
  EXPECT_EQ(writes, c.expected == status::Good ? 1 : 0);
  if (c.expected == status::Good) {
    EXPECT_EQ(values["in1"], -5);
  }
}

// The first byte of each data value is its mask: 1 is a value alone, 5 a value with a source
// timestamp, 2 a status without a value. Int32 is type 6, so Double (11), UInt32 (7) and an array
// of Int32 (0x86) all mismatch, even though the UInt32 holds a number that would fit. IndexRange
// sends a proper Int32 and is refused for the range alone.
INSTANTIATE_TEST_SUITE_P(
    Values, WriteTest,
    ::testing::Values(
        WriteCase{"Int32", in1(), Bytes().u8(1).u8(6).i32(-5).b, "", status::Good},
        WriteCase{"WithTimestamp", in1(), Bytes().u8(5).u8(6).i32(-5).u64(99).b, "", status::Good},
        WriteCase{"ReadOnly", out1(), Bytes().u8(1).u8(6).i32(1).b, "", status::BadNotWritable},
        WriteCase{"StandardNode", Bytes().id(2259).b, Bytes().u8(1).u8(6).i32(1).b, "",
                  status::BadNotWritable},
        WriteCase{"Double", in1(), Bytes().u8(1).u8(11).f64(1.5).b, "", status::BadTypeMismatch},
        WriteCase{"UInt32", in1(), Bytes().u8(1).u8(7).u32(1).b, "", status::BadTypeMismatch},
        WriteCase{"Array", in1(), Bytes().u8(1).u8(0x86).i32(1).i32(3).b, "", status::BadTypeMismatch},
        WriteCase{"NoValue", in1(), Bytes().u8(2).u32(0).b, "", status::BadTypeMismatch},
        WriteCase{"EmptyVariant", in1(), Bytes().u8(1).u8(0).b, "", status::BadTypeMismatch},
        WriteCase{"IndexRange", in1(), Bytes().u8(1).u8(6).i32(1).b, "0", status::BadWriteNotSupported},
        WriteCase{"UnknownNode", Bytes().stringId(1, "nope").b, Bytes().u8(1).u8(6).i32(1).b, "",
                  status::BadNodeIdUnknown}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// The node in1 is writable, but that covers its value. The request names attribute 4 and brings a
// well-formed localized text (type 21, mask 2), so it is neither the node nor the encoding that is
// refused.
TEST_F(ConnectionTest, WriteOfAnotherAttributeIsRefused) {
  openChannel();
  std::string token = session();
  std::string body =
      Bytes().id(673).requestHeader(token, 5).u32(1).raw(in1()).u32(4).null().u8(1).u8(21).u8(2).str("x").b;
  Response r = call(body);
  BinaryReader in(r.payload);
  in.readInt32();
  EXPECT_EQ(in.readUInt32(), status::BadNotWritable);
}

TEST_F(ConnectionTest, ReadHonoursTimestampsToReturn) {
  openChannel();
  std::string token = session();
  struct Case {
    uint32_t timestamps;
    bool source, server;
  };
  // The request's numbers mean source (0), server (1), both (2) and neither (3); 4 is no valid
  // choice and faults the whole request. For out1 the callback's 1234 must come through unchanged,
  // and in1, whose callback sets no time, must still get a source timestamp when one is asked for.
  for (Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, true, true}, Case{3, false, false}}) {
    DataValue v = readOne(token, out1(), 13, c.timestamps);
    EXPECT_EQ(v.hasSourceTimestamp, c.source) << c.timestamps;
    EXPECT_EQ(v.hasServerTimestamp, c.server) << c.timestamps;
    if (c.source) {
      EXPECT_EQ(v.sourceTimestamp, 1234) << "the callback's own";
    }
    DataValue own = readOne(token, in1(), 13, c.timestamps);
    EXPECT_EQ(own.hasSourceTimestamp, c.source) << c.timestamps;
  }
  EXPECT_EQ(call(readRequest(token, readValueId(in1()), 1, 4)).result, status::BadTimestampsToReturnInvalid);
}

// Which attributes exist depends on the class of the node. Attribute 13, the value, works on the
// variable 2259 but not on the object 85, and attribute 9 on the reference type 35 but not on the
// data type 6. Node 63 has the attribute without a value in it, hence Good with a Null type. An
// unknown attribute and an unknown node have different status codes.
TEST_F(ConnectionTest, ReadAnswersEachNodeClassesAttributes) {
  openChannel();
  std::string token = session();
  struct Case {
    uint32_t node, attribute;
    StatusCode expected;
    BuiltinType type;
  };
  const Case cases[] = {
      {85, 1, status::Good, BuiltinType::NodeId},
      {85, 2, status::Good, BuiltinType::Int32},
      {85, 3, status::Good, BuiltinType::QualifiedName},
      {85, 4, status::Good, BuiltinType::LocalizedText},
      {85, 12, status::Good, BuiltinType::Byte},
      {85, 13, status::BadAttributeIdInvalid, BuiltinType::Null},
      {2259, 13, status::Good, BuiltinType::Int32},
      {2259, 14, status::Good, BuiltinType::NodeId},
      {2259, 15, status::Good, BuiltinType::Int32},
      {2259, 17, status::Good, BuiltinType::Byte},
      {2258, 13, status::Good, BuiltinType::DateTime},
      {2257, 13, status::Good, BuiltinType::DateTime},
      {2256, 13, status::Good, BuiltinType::ExtensionObject},
      {2255, 13, status::Good, BuiltinType::String},
      {2254, 13, status::Good, BuiltinType::String},
      {61, 8, status::Good, BuiltinType::Boolean},
      {63, 13, status::Good, BuiltinType::Null},
      {35, 9, status::Good, BuiltinType::Boolean},
      {35, 10, status::Good, BuiltinType::LocalizedText},
      {6, 8, status::Good, BuiltinType::Boolean},
      {6, 9, status::BadAttributeIdInvalid, BuiltinType::Null},
      {85, 99, status::BadAttributeIdInvalid, BuiltinType::Null},
      {99999, 1, status::BadNodeIdUnknown, BuiltinType::Null},
  };
  for (const Case& c : cases) {
    DataValue v = readOne(token, Bytes().id(c.node).b, c.attribute);
    EXPECT_EQ(statusName(v.status), statusName(c.expected)) << "i=" << c.node << " attribute " << c.attribute;
    EXPECT_EQ(v.value.type, c.type) << "i=" << c.node << " attribute " << c.attribute;
  }
  DataValue state = readOne(token, Bytes().id(2259).b);
  EXPECT_EQ(std::get<int32_t>(state.value.values.at(0)), 0); // Running
}

// Browses and returns the results' status, continuation point and target node ids.
struct BrowseOutcome {
  StatusCode status = 0;
  std::string continuationPoint;
  std::vector<std::string> targets;
};

std::vector<BrowseOutcome> browseResults(const Response& r) {
  std::vector<BrowseOutcome> out;
  BinaryReader in(r.payload);
  // Results and the references within them are nested arrays on one reader. Each reference has
  // seven fields, and all must be read, though only the target is kept, or the next reference
  // would start in the wrong place.
  in.readArray([&] {
    BrowseOutcome o;
    o.status = in.readUInt32();
    o.continuationPoint = in.readString().text;
    in.readArray([&] {
      in.readNodeId();
      in.readBoolean();
      o.targets.push_back(in.readExpandedNodeId().nodeId.toString());
      in.readQualifiedName();
      in.readLocalizedText();
      in.readInt32();
      in.readExpandedNodeId();
    });
    out.push_back(o);
  });
  return out;
}

TEST_F(ConnectionTest, BrowseFollowsDirectionTypesAndMasks) {
  openChannel();
  std::string token = session();
  struct Case {
    const char* name;
    uint32_t node, direction, referenceType;
    bool subtypes;
    uint32_t classMask;
    std::vector<std::string> expected;
  };
  // The columns are node, direction (0 forward, 1 inverse, 2 both), reference type (0 for any),
  // subtypes, and a mask of node classes (0 for all, 2 for variables). RootExactHierarchical finds
  // nothing because the references from Root are of subtypes of 33, which count only when subtypes
  // are asked for. RootAll also finds i=61, whose reference is not hierarchical.
  const Case cases[] = {
      {"RootHierarchical", 84, 0, 33, true, 0, {"i=85", "i=86", "i=87"}},
      {"RootExactHierarchical", 84, 0, 33, false, 0, {}},
      {"RootAll", 84, 0, 0, true, 0, {"i=61", "i=85", "i=86", "i=87"}},
      {"ObjectsHierarchical", 85, 0, 33, true, 0, {"i=2253", "ns=1;s=in1", "ns=1;s=out1"}},
      {"ObjectsVariablesOnly", 85, 0, 33, true, 2, {"ns=1;s=in1", "ns=1;s=out1"}},
      {"ObjectsInverse", 85, 1, 0, true, 0, {"i=84"}},
      {"ServerStatusComponents",
       2256,
       0,
       47,
       true,
       0,
       {"i=2257", "i=2258", "i=2259", "i=2260", "i=2992", "i=2993"}},
      {"ServerProperties", 2253, 0, 46, true, 0, {"i=2254", "i=2255", "i=2267", "i=2994"}},
      {"ServerAggregates",
       2253,
       0,
       44,
       true,
       0,
       {"i=2254", "i=2255", "i=2256", "i=2267", "i=2994", "i=2268", "i=2296", "i=11492"}},
      {"OperationLimitsProperties",
       11704,
       0,
       46,
       true,
       0,
       {"i=11705", "i=11707", "i=11709", "i=11710", "i=11711", "i=11712", "i=11714"}},
      {"HasChildSubtypes", 34, 0, 45, true, 0, {"i=44", "i=45"}},
      {"Int32Both", 6, 2, 45, true, 0, {"i=27"}},
  };
  for (const Case& c : cases) {
    Response r = call(
        browseRequest(token, Bytes().id(c.node).b, 0, c.direction, c.referenceType, c.subtypes, c.classMask));
    ASSERT_EQ(r.result, status::Good) << c.name;
    auto results = browseResults(r);
    ASSERT_EQ(results.size(), 1u) << c.name;
    std::vector<std::string> targets = results[0].targets;
    // Both lists are sorted as text, so the test does not fix the order in which the server
    // returns references. As text, i=11492 comes before i=2254, which is why the expected list is
    // sorted as well.
    std::sort(targets.begin(), targets.end());
    std::vector<std::string> expected = c.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(targets, expected) << c.name;
  }
  // A bad direction, a reference type that is really an object (85) and an unknown node are each
  // reported in that node's result, not as a fault of the request.
  auto bad = browseResults(call(browseRequest(token, Bytes().id(84).b, 0, 3)));
  EXPECT_EQ(bad.at(0).status, status::BadBrowseDirectionInvalid);
  bad = browseResults(call(browseRequest(token, Bytes().id(84).b, 0, 0, 85)));
  EXPECT_EQ(bad.at(0).status, status::BadReferenceTypeIdInvalid);
  bad = browseResults(call(browseRequest(token, Bytes().id(4242).b, 0)));
  EXPECT_EQ(bad.at(0).status, status::BadNodeIdUnknown);
}

TEST_F(ConnectionTest, BrowseNextContinuesAndPointsAreLimited) {
  openChannel();
  std::string token = session();
  // Root has three hierarchical targets. With at most two per answer the first brings i=85 and
  // i=86 with a continuation point, and BrowseNext brings i=87 with none. A point works once:
  // using it again is refused.
  auto first = browseResults(call(browseRequest(token, Bytes().id(84).b, 2)));
  ASSERT_EQ(first.at(0).targets, (std::vector<std::string>{"i=85", "i=86"}));
  ASSERT_FALSE(first[0].continuationPoint.empty());
  // Calls BrowseNext with a single point. With `release` set the server gives the point up instead
  // of continuing from it.
  auto next = [&](const std::string& point, bool release) {
    return browseResults(call(Bytes().id(533).requestHeader(token, 8).u8(release).i32(1).str(point).b));
  };
  auto second = next(first[0].continuationPoint, false);
  EXPECT_EQ(second.at(0).targets, (std::vector<std::string>{"i=87"}));
  EXPECT_TRUE(second[0].continuationPoint.empty());
  EXPECT_EQ(next(first[0].continuationPoint, false).at(0).status, status::BadContinuationPointInvalid);

  std::vector<std::string> points;
  // Each browse stops after one of three targets and leaves a point open. Eight are allowed at
  // once, the ninth browse is refused, and releasing one point makes room again.
  for (int i = 0; i < 8; ++i)
    points.push_back(browseResults(call(browseRequest(token, Bytes().id(84).b, 1))).at(0).continuationPoint);
  auto ninth = browseResults(call(browseRequest(token, Bytes().id(84).b, 1)));
  EXPECT_EQ(ninth.at(0).status, status::BadNoContinuationPoints);
  EXPECT_EQ(next(points[0], true).at(0).status, status::Good);
  EXPECT_EQ(browseResults(call(browseRequest(token, Bytes().id(84).b, 1))).at(0).status, status::Good);
}

TEST_F(ConnectionTest, OperationsPerRequestAreLimited) {
  openChannel();
  std::string token = session();
  std::string nodes;
  // One more than the 1000 operations allowed by default. The plain read at the end shows that the
  // refusals left the session usable.
  for (int i = 0; i < 1001; ++i)
    nodes += readValueId(in1());
  EXPECT_EQ(call(readRequest(token, nodes, 1001)).result, status::BadTooManyOperations);
  EXPECT_EQ(call(readRequest(token, "", 0)).result, status::BadNothingToDo);
  EXPECT_EQ(readOne(token, in1()).status, status::Good);
}

TEST_F(ConnectionTest, ServerCapabilitiesHoldTheRealLimits) {
  Limits limits;
  limits.maxOperationsPerRequest = 321;
  limits.maxSubscriptionsPerSession = 5;
  start(limits);
  openChannel();
  std::string token = session();
  struct Case {
    uint32_t node;
    uint32_t expected;
  };
  // Two limits are changed from their defaults, so a capability node with a built-in number would
  // be found out. The 16 for node 24095 comes from a default that this test leaves alone.
  for (Case c : {Case{11705, 321}, Case{11707, 321}, Case{11709, 321}, Case{11710, 321}, Case{11711, 321},
                 Case{11712, 321}, Case{11714, 321}, Case{24098, 5}, Case{24095, 16}}) {
    DataValue v = readOne(token, Bytes().id(c.node).b);
    ASSERT_TRUE(v.hasValue) << c.node;
    EXPECT_EQ(std::get<uint32_t>(v.value.values.at(0)), c.expected) << c.node;
  }
  EXPECT_EQ(std::get<uint8_t>(readOne(token, Bytes().id(2267).b).value.values.at(0)), 255) << "ServiceLevel";
  EXPECT_EQ(readOne(token, Bytes().id(2260).b).value.type, BuiltinType::ExtensionObject) << "BuildInfo";
  EXPECT_EQ(std::get<double>(readOne(token, Bytes().id(2272).b).value.values.at(0)), 10.0);
  DataValue executable = readOne(token, Bytes().id(11492).b, 21);
  ASSERT_TRUE(executable.hasValue);
  EXPECT_TRUE(std::get<bool>(executable.value.values.at(0)));
}

struct TranslateCase {
  const char* name;
  uint32_t start;
  std::vector<PathElement> path;
  StatusCode expected;
  // An empty string means that no target is expected.
  std::string target; // the encoded node id found
};

class TranslateTest : public ConnectionTest, public ::testing::WithParamInterface<TranslateCase> {};

TEST_P(TranslateTest, FollowsEachElement) {
  openChannel();
  std::string token = session();
  const TranslateCase& c = GetParam();
  Response r = call(translateRequest(token, Bytes().id(c.start).b, c.path));
  ASSERT_EQ(r.type, service::TranslateBrowsePathsResponse);
  BinaryReader in(r.payload);
  ASSERT_EQ(in.readInt32(), 1);
  EXPECT_EQ(statusName(in.readUInt32()), statusName(c.expected));
  int32_t targets = in.readInt32();
  // A path that fails must come back with an empty list of targets, not with the part of the way
  // that was found.
  if (c.target.empty()) {
    EXPECT_EQ(targets, 0);
    return;
  }
  ASSERT_EQ(targets, 1);
  std::string found;
  BinaryWriter(found).writeNodeId(in.readExpandedNodeId().nodeId);
  EXPECT_EQ(found, c.target);
  // The largest UINT32 is the service's way of saying that the whole path was followed; a smaller
  // number would be the index of the first element left over.
  EXPECT_EQ(in.readUInt32(), UINT32_MAX);
}

std::string encoded(const NodeId& id) {
  std::string b;
  BinaryWriter(b).writeNodeId(id);
  return b;
}

// ServerStatusState follows four elements from Root down to node 2259. A reference type of 0
// accepts any reference, and the `true` in Inverse walks backwards from Server to Objects. A name
// counts together with its namespace, so in1 is not found under namespace 0. An empty name and an
// empty path are errors of the request and have status codes other than BadNoMatch.
INSTANTIATE_TEST_SUITE_P(
    Paths, TranslateTest,
    ::testing::Values(
        TranslateCase{"ServerStatusState",
                      84,
                      {{33, false, 0, "Objects"},
                       {33, false, 0, "Server"},
                       {47, false, 0, "ServerStatus"},
                       {47, false, 0, "State"}},
                      status::Good,
                      encoded(NodeId(0, 2259))},
        TranslateCase{
            "DeviceVariable", 85, {{35, false, 1, "in1"}}, status::Good, encoded(NodeId::string(1, "in1"))},
        TranslateCase{"AnyReferenceType",
                      2253,
                      {{0, false, 0, "ServerCapabilities"},
                       {0, false, 0, "OperationLimits"},
                       {0, false, 0, "MaxNodesPerRead"}},
                      status::Good,
                      encoded(NodeId(0, 11705))},
        TranslateCase{"Inverse", 2253, {{33, true, 0, "Objects"}}, status::Good, encoded(NodeId(0, 85))},
        TranslateCase{"WrongNamespace", 85, {{35, false, 0, "in1"}}, status::BadNoMatch, ""},
        TranslateCase{"WrongReferenceType", 85, {{47, false, 1, "in1"}}, status::BadNoMatch, ""},
        TranslateCase{"EmptyName", 85, {{35, false, 1, ""}}, status::BadBrowseNameInvalid, ""},
        TranslateCase{"UnknownStart", 9999, {{35, false, 1, "in1"}}, status::BadNodeIdUnknown, ""},
        TranslateCase{"NoElements", 85, {}, status::BadNothingToDo, ""}),
    [](const ::testing::TestParamInfo<TranslateCase>& info) { return std::string(info.param.name); });

TEST_F(ConnectionTest, RegisterNodesHandsTheIdsBackAndUnregisterAnswers) {
  openChannel();
  std::string token = session();
  Response r = call(Bytes().id(560).requestHeader(token, 1).u32(2).raw(in1()).id(2259).b);
  ASSERT_EQ(r.type, service::RegisterNodesResponse);
  // Compares the front of the payload: four bytes of count, the string id, and four more for 2259,
  // which is too large for the two-byte form of a node id. The ids must come back unchanged and in
  // the order sent.
  EXPECT_EQ(r.payload.substr(0, 4 + in1().size() + 4), Bytes().u32(2).raw(in1()).id(2259).b);
  EXPECT_EQ(call(Bytes().id(566).requestHeader(token, 1).u32(1).raw(in1()).b).type,
            service::UnregisterNodesResponse);
  EXPECT_EQ(call(Bytes().id(560).requestHeader(token, 1).u32(0).b).result, status::BadNothingToDo);
}

// Subscriptions on one activated session, with the test's clock driving sampling and publishing.
class SubscriptionTest : public ConnectionTest {
protected:
  // One response taken apart. For any type other than a publish response only `type` and `fault`
  // are filled. `available` lists the sequence numbers the server can still resend, and `results`
  // answers the acknowledgements sent with the request, in their order.
  struct Published {
    uint32_t type = 0; // the response's type id
    StatusCode fault = status::Good;
    uint32_t subscription = 0;
    std::vector<uint32_t> available;
    bool more = false;
    uint32_t sequence = 0;
    bool keepAlive = false;
    std::vector<std::pair<uint32_t, DataValue>> changes; // client handle, value
    std::vector<StatusCode> results;
    StatusCode statusChange = status::Good;
  };

  void SetUp() override {
    // The base has to run first, as it makes the server and the connection. A test that calls
    // start() with its own limits loses the channel and session made here and must repeat the two
    // steps below.
    ConnectionTest::SetUp();
    openChannel();
    token = session();
  }

  // Returns the subscription's id and keeps the revised interval, lifetime and keep-alive count,
  // the latter two counted in publishing cycles, in the fixture. With the defaults a keep-alive is
  // due after 3 cycles of 100 ms.
  uint32_t subscribe(double interval = 100, uint32_t lifetime = 30, uint32_t keepAlive = 3) {
    Response r = call(createSubscriptionRequest(token, interval, lifetime, keepAlive));
    EXPECT_EQ(r.type, service::CreateSubscriptionResponse);
    BinaryReader in(r.payload);
    uint32_t id = in.readUInt32();
    revisedInterval = in.readDouble();
    revisedLifetimeCount = in.readUInt32();
    revisedKeepAlive = in.readUInt32();
    return id;
  }

  // The results of CreateMonitoredItems: (status, item id, sampling interval, queue size).
  struct Created {
    StatusCode status;
    uint32_t id;
    double sampling;
    uint32_t queueSize;
  };
  std::vector<Created> monitor(uint32_t subscription, const std::vector<std::string>& items,
                               uint32_t timestamps = 2) {
    std::string all;
    for (const auto& i : items)
      all += i;
    // The items arrive already encoded and are simply joined, so the count has to be sent beside
    // them. Results come back in the same order, which lets tests match them by index.
    Response r = call(createMonitoredItemsRequest(token, subscription, all,
                                                  static_cast<uint32_t>(items.size()), timestamps));
    EXPECT_EQ(r.type, service::CreateMonitoredItemsResponse);
    std::vector<Created> created;
    BinaryReader in(r.payload);
    in.readArray([&] {
      Created c;
      c.status = in.readUInt32();
      c.id = in.readUInt32();
      c.sampling = in.readDouble();
      c.queueSize = in.readUInt32();
      // Each result ends with a filter result. It is not kept, but skipping the read would
      // misplace the next item.
      in.readExtensionObject();
      created.push_back(c);
    });
    return created;
  }

  // Advances the clock and lets the server sample and publish; returns the publish responses.
  std::vector<Published> advance(int ms) {
    // Moves the time in one step and ticks the server once. Tests that count publishing cycles
    // therefore call this once for each cycle. Responses to requests queued earlier are picked up
    // by the empty feed.
    clock += milliseconds(ms);
    core->tick(clock);
    return published(feed(""));
  }

  // The request usually stays queued in the server, and then this returns nothing; the response
  // comes out of a later advance. It is not empty when a message is already overdue or the request
  // is refused at once.
  std::vector<Published> publish(const std::vector<std::pair<uint32_t, uint32_t>>& acknowledgements = {}) {
    return published(send(publishRequest(token, acknowledgements)));
  }

  std::vector<Published> published(const std::vector<Chunk>& chunks) {
    std::vector<Published> all;
    std::string whole;
    for (const auto& chunk : chunks) {
      // One feed can bring several responses, each made of one or more chunks. Bodies are joined
      // until a chunk of kind 'F' completes a response, and then the collection starts afresh.
      whole += chunk.body.substr(16);
      if (chunk.kind != 'F')
        continue;
      Response r = parseResponse(whole);
      whole.clear();
      Published p;
      p.type = r.type;
      // Other answers are kept in the list too, so that a test can see the order of faulted
      // publish requests and the response to the service that caused them.
      if (r.type != service::PublishResponse) {
        p.fault = r.result;
        all.push_back(p);
        continue;
      }
      BinaryReader in(r.payload);
      p.subscription = in.readUInt32();
      in.readArray([&] { p.available.push_back(in.readUInt32()); });
      p.more = in.readBoolean();
      p.sequence = in.readUInt32();
      in.readDateTime();
      size_t data = in.readArrayLength();
      // A keep-alive is a message without notification data; its sequence number is that of the
      // next real message.
      p.keepAlive = data == 0;
      for (size_t i = 0; i < data; ++i) {
        ExtensionObject e = in.readExtensionObject();
        if (e.typeId == NodeId(0, 820)) { // StatusChangeNotification
          p.statusChange = BinaryReader(e.body).readUInt32();
          continue;
        }
        // Notifications other than a status change must be data changes: an array of client
        // handles, each with its data value. The handle is the number chosen by the client, not
        // the item's id.
        EXPECT_EQ(e.typeId, NodeId(0, 811));
        BinaryReader changes(e.body);
        changes.readArray([&] {
          uint32_t handle = changes.readUInt32();
          p.changes.emplace_back(handle, changes.readDataValue());
        });
      }
      // The acknowledgement results stand behind the notification message, so they can be read
      // only after all of its data.
      in.readArray([&] { p.results.push_back(in.readUInt32()); });
      all.push_back(p);
    }
    return all;
  }

  static int32_t valueOf(const DataValue& v) { return std::get<int32_t>(v.value.values.at(0)); }

  std::string token;
  double revisedInterval = 0;
  uint32_t revisedLifetimeCount = 0, revisedKeepAlive = 0;
};

TEST_F(SubscriptionTest, DeliversDataChangesThenKeepAlives) {
  values["in1"] = 5;
  uint32_t id = subscribe(100, 30, 3);
  auto created = monitor(id, {monitoredItem(in1(), 7)});
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].status, status::Good);
  EXPECT_TRUE(publish().empty()) << "queued until the publishing interval";
  auto first = advance(100);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].subscription, id);
  EXPECT_EQ(first[0].sequence, 1u);
  ASSERT_EQ(first[0].changes.size(), 1u);
  EXPECT_EQ(first[0].changes[0].first, 7u);
  EXPECT_EQ(valueOf(first[0].changes[0].second), 5);
  // Message 1 lists itself as available, since it is kept for resending until acknowledged.
  EXPECT_EQ(first[0].available, std::vector<uint32_t>{1});

  values["in1"] = 6;
  // Queues the next request and acknowledges message 1 with it; the result of that comes back in
  // the response it gets later.
  EXPECT_TRUE(publish({{id, 1}}).empty());
  auto second = advance(100);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].sequence, 2u);
  ASSERT_EQ(second[0].changes.size(), 1u);
  EXPECT_EQ(valueOf(second[0].changes[0].second), 6);
  EXPECT_EQ(second[0].results, std::vector<StatusCode>{status::Good});
  EXPECT_EQ(second[0].available, std::vector<uint32_t>{2}) << "the acknowledged message is gone";

  // Nothing changes: a keep-alive after the third empty cycle, carrying the next number.
  EXPECT_TRUE(publish({{id, 2}, {id, 2}, {id + 1, 1}}).empty());
  // The two empty cycles pass in silence and the third brings the keep-alive. Three
  // acknowledgements went out with the request: the first removes message 2, its repetition finds
  // that gone, and the last names a subscription that does not exist.
  EXPECT_TRUE(advance(100).empty());
  EXPECT_TRUE(advance(100).empty());
  auto keepAlive = advance(100);
  ASSERT_EQ(keepAlive.size(), 1u);
  EXPECT_TRUE(keepAlive[0].keepAlive);
  EXPECT_EQ(keepAlive[0].sequence, 3u);
  EXPECT_EQ(keepAlive[0].results, (std::vector<StatusCode>{status::Good, status::BadSequenceNumberUnknown,
                                                           status::BadSubscriptionIdInvalid}));
  // A late subscription answers the next request at once.
  values["in1"] = 8;
  // The keep-alive used up the last queued request, so the changed value has nothing to travel in
  // and waits. The next publish is then answered in the same call, without another tick.
  EXPECT_TRUE(advance(100).empty());
  auto late = publish();
  ASSERT_EQ(late.size(), 1u);
  EXPECT_EQ(valueOf(late[0].changes.at(0).second), 8);
  // The data change after the keep-alive carries the number the keep-alive announced: a client
  // sees no gap, and the number is the one it acknowledges.
  EXPECT_FALSE(late[0].keepAlive);
  EXPECT_EQ(late[0].sequence, 3u) << "the number the keep-alive announced";
  EXPECT_EQ(late[0].available, std::vector<uint32_t>{3});
}

TEST_F(SubscriptionTest, ParametersAreRevisedIntoTheBounds) {
  struct Case {
    double interval;
    uint32_t lifetime, keepAlive;
    double revisedInterval;
    uint32_t revisedLifetime, revisedKeepAlive;
  };
  // The interval is kept within 20 and 600000 ms, and NaN becomes 20. The lifetime must be at
  // least three keep-alives, so 10 and 10 become 30 and 10. Lifetime times interval ends at one
  // hour: 6 cycles of 600000 ms and 72000 cycles of 50 ms both make 3600000. In the first of these
  // the keep-alive count falls to a third of the lifetime, 2; in the second it meets its own bound
  // of 1000.
  for (Case c : {Case{0, 0, 0, 20, 3, 1}, Case{100, 10, 10, 100, 30, 10}, Case{1e9, 100, 5, 600000, 6, 2},
                 Case{std::nan(""), 30, 3, 20, 30, 3}, Case{50, 1000000, 5000, 50, 72000, 1000}}) {
    subscribe(c.interval, c.lifetime, c.keepAlive);
    EXPECT_EQ(revisedInterval, c.revisedInterval) << c.interval;
    EXPECT_EQ(revisedLifetimeCount, c.revisedLifetime) << c.interval;
    EXPECT_EQ(revisedKeepAlive, c.revisedKeepAlive) << c.interval;
  }
}

TEST_F(SubscriptionTest, MonitoredItemsAreRevisedOrRefused) {
  uint32_t id = subscribe(100);
  // The first two items are accepted with revised settings: an interval of -1 becomes the
  // publishing interval and a queue of 0 becomes 1, while 5 ms is raised to 10 and a queue of 1000
  // cut to 32. The other nine have one fault each. Item 10 asks for a deadband on an array of
  // strings, and item 9 puts a filter on an attribute that is not the value.
  auto created =
      monitor(id, {monitoredItem(in1(), 1, -1, 0), monitoredItem(in1(), 2, 5, 1000),
                   monitoredItem(Bytes().stringId(1, "x").b, 3), monitoredItem(Bytes().id(85).b, 4),
                   monitoredItem(in1(), 5, 0, 1, true, "", 13, 7),
                   monitoredItem(in1(), 6, 0, 1, true, dataChangeFilter(1, 2, 10)),
                   monitoredItem(in1(), 7, 0, 1, true, dataChangeFilter(5, 0, 0)),
                   monitoredItem(in1(), 8, 0, 1, true, dataChangeFilter(1, 1, -1)),
                   monitoredItem(in1(), 9, 0, 1, true, dataChangeFilter(1, 0, 0), 3),
                   monitoredItem(Bytes().id(2255).b, 10, 0, 1, true, dataChangeFilter(1, 1, 1)),
                   monitoredItem(in1(), 11, 0, 1, true, Bytes().id(727).u8(1).str("").b)});
  ASSERT_EQ(created.size(), 11u);
  EXPECT_EQ(created[0].status, status::Good);
  EXPECT_EQ(created[0].sampling, 100.0) << "-1: the publishing interval";
  EXPECT_EQ(created[0].queueSize, 1u);
  EXPECT_EQ(created[1].sampling, 10.0) << "the fastest rate";
  EXPECT_EQ(created[1].queueSize, 32u);
  EXPECT_NE(created[0].id, created[1].id);
  const StatusCode refused[] = {status::BadNodeIdUnknown,
                                status::BadAttributeIdInvalid,
                                status::BadMonitoringModeInvalid,
                                status::BadMonitoredItemFilterUnsupported,
                                status::BadMonitoredItemFilterInvalid,
                                status::BadDeadbandFilterInvalid,
                                status::BadFilterNotAllowed,
                                status::BadFilterNotAllowed,
                                status::BadMonitoredItemFilterUnsupported};
  // The refusals start at the third result, so refused[0] belongs to created[2], whose client
  // handle is 3.
  for (size_t i = 0; i < 9; ++i)
    EXPECT_EQ(statusName(created[i + 2].status), statusName(refused[i])) << "item " << i + 3;
  EXPECT_EQ(call(createMonitoredItemsRequest(token, id + 1, monitoredItem(in1(), 1), 1)).result,
            status::BadSubscriptionIdInvalid);
  EXPECT_EQ(call(createMonitoredItemsRequest(token, id, monitoredItem(in1(), 1), 1, 4)).result,
            status::BadTimestampsToReturnInvalid);
}

TEST_F(SubscriptionTest, TriggerAndDeadbandDecideWhatIsReported) {
  uint32_t id = subscribe(100, 300, 100);
  // Item 1 reports changes of value beyond an absolute deadband of 2, item 2 changes of status
  // alone, and item 3, without a filter, any change of value.
  monitor(id, {monitoredItem(in1(), 1, 0, 1, true, dataChangeFilter(1, 1, 2)),
               monitoredItem(in1(), 2, 0, 1, true, dataChangeFilter(0, 0, 0)), monitoredItem(in1(), 3)});
  // Sets the value, queues one request and lets one publishing cycle pass. Item 3 changes at each
  // step, so the request is answered each time and none is left over for the next.
  auto handles = [&](int value) {
    values["in1"] = value;
    publish();
    auto p = advance(100);
    std::vector<uint32_t> reported;
    for (const auto& m : p)
      for (const auto& [handle, v] : m.changes)
        reported.push_back(handle);
    return reported;
  };
  EXPECT_EQ(handles(0), (std::vector<uint32_t>{1, 2, 3})) << "first values";
  EXPECT_EQ(handles(1), (std::vector<uint32_t>{3})) << "within the deadband; status unchanged";
  // The deadband is measured from the last reported value. That is still 0 here, as 1 was not
  // reported, so 3 is beyond it; it then becomes the new base, and 4 is only 1 away.
  EXPECT_EQ(handles(3), (std::vector<uint32_t>{1, 3})) << "3 - 0 beyond the deadband of 2";
  EXPECT_EQ(handles(4), (std::vector<uint32_t>{3})) << "4 - 3 within it";
}

TEST_F(SubscriptionTest, FullQueueDiscardsAndMarksTheOverflow) {
  uint32_t id = subscribe(100, 300, 100);
  monitor(id, {monitoredItem(in1(), 1, 10, 3, true), monitoredItem(in1(), 2, 10, 3, false),
               monitoredItem(in1(), 3, 10, 1, true)});
  // Ticking without moving the clock takes the first sample, so the queues see six values, 0 to 5,
  // before anything is published.
  core->tick(clock); // the first sample: 0
  // Five steps of 10 ms, the sampling interval, add one sample each. They stay within the
  // publishing interval of 100 ms, which the later advance of 50 completes.
  for (int v = 1; v <= 5; ++v) {
    values["in1"] = v;
    advance(10);
  }
  publish();
  auto p = advance(50);
  ASSERT_EQ(p.size(), 1u);
  std::map<uint32_t, std::vector<std::pair<int32_t, bool>>> queues; // value, overflow bit
  // Counts a value as marked only when both bits of 0x480 are set in its status: 0x80 for the
  // overflow and 0x400, which says that the low bits describe a data value.
  for (const auto& [handle, v] : p[0].changes)
    queues[handle].emplace_back(valueOf(v), v.hasStatus && (v.status & 0x480) == 0x480);
  using Q = std::vector<std::pair<int32_t, bool>>;
  // Discarding the oldest leaves 3, 4 and 5, with the mark on the first value after the gap.
  // Discarding the newest keeps 0 and 1 and replaces the last place again and again, by 3, then 4,
  // then 5, so the mark is on 5.
  EXPECT_EQ(queues[1], (Q{{3, true}, {4, false}, {5, false}})) << "discard oldest";
  EXPECT_EQ(queues[2], (Q{{0, false}, {1, false}, {5, true}})) << "discard newest";
  EXPECT_EQ(queues[3], (Q{{5, false}})) << "a queue of one keeps the newest, unmarked";
}

TEST_F(SubscriptionTest, BoundsAreRefusedWithTheirStatusCodes) {
  Limits limits;
  limits.maxSubscriptionsPerSession = 2;
  limits.maxMonitoredItemsPerSubscription = 2;
  limits.maxMonitoredItems = 3;
  limits.maxPublishRequestsPerSession = 2;
  // Replaces the server that SetUp prepared, so the channel and session are made again under the
  // new limits.
  start(limits);
  openChannel();
  token = session();
  uint32_t first = subscribe();
  uint32_t second = subscribe();
  EXPECT_EQ(call(createSubscriptionRequest(token, 100, 30, 3)).result, status::BadTooManySubscriptions);
  // The third item would be within the server's total of 3 but exceeds the 2 per subscription.
  // With those two in place the second subscription gets one more item, and its second item then
  // meets the total.
  auto a = monitor(first, {monitoredItem(in1(), 1), monitoredItem(in1(), 2), monitoredItem(in1(), 3)});
  EXPECT_EQ(a.at(1).status, status::Good);
  EXPECT_EQ(a.at(2).status, status::BadTooManyMonitoredItems) << "per subscription";
  auto b = monitor(second, {monitoredItem(in1(), 4), monitoredItem(in1(), 5)});
  EXPECT_EQ(b.at(0).status, status::Good);
  EXPECT_EQ(b.at(1).status, status::BadTooManyMonitoredItems) << "in the server";
  EXPECT_TRUE(publish().empty());
  EXPECT_TRUE(publish().empty());
  // Two requests are queued without an answer, as nothing is due. One more exceeds the limit of 2
  // and brings a fault at once, so a client cannot queue requests without end.
  auto third = publish();
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(third[0].fault, status::BadTooManyPublishRequests);
}

TEST_F(SubscriptionTest, QueuedPublishRequestsAreAnsweredWhenTheirSubscriptionsGo) {
  auto none = publish();
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].fault, status::BadNoSubscription);
  uint32_t id = subscribe(100, 300, 100);
  monitor(id, {monitoredItem(in1(), 1)});
  publish();
  publish();
  // Sent with send because three responses return at once, and call would join them into one. The
  // queued requests are answered first and the deletion after them. The id is given twice; the
  // second finds nothing to delete, which shows only in its own result and not as a fault.
  auto chunks = send(idsRequest(847, token, {id, id}));
  auto faults = published(chunks);
  ASSERT_EQ(faults.size(), 3u) << "two faulted requests, then the DeleteSubscriptions response";
  EXPECT_EQ(faults[0].fault, status::BadNoSubscription);
  EXPECT_EQ(faults[1].fault, status::BadNoSubscription);
  EXPECT_EQ(faults[2].type, service::DeleteSubscriptionsResponse);
  subscribe();
  publish();
  // Closing the session answers the waiting request too, with BadSessionClosed instead of
  // BadNoSubscription, and does so before its own response.
  faults = published(send(Bytes().id(473).requestHeader(token, 9).u8(1).b));
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0].fault, status::BadSessionClosed);
  EXPECT_EQ(faults[1].type, service::CloseSessionResponse);
}

TEST_F(SubscriptionTest, RepublishResendsUntilAcknowledged) {
  uint32_t id = subscribe(100, 300, 100);
  monitor(id, {monitoredItem(in1(), 1)});
  publish();
  auto p = advance(100);
  ASSERT_EQ(p.size(), 1u);
  Response again = call(Bytes().id(832).requestHeader(token, 1).u32(id).u32(p[0].sequence).b);
  ASSERT_EQ(again.type, service::RepublishResponse);
  // The payload of a republish is the stored notification message itself, which begins with its
  // sequence number.
  EXPECT_EQ(BinaryReader(again.payload).readUInt32(), p[0].sequence);
  // The acknowledgement takes effect as soon as the request arrives, although the request itself
  // stays queued: the republish right after it no longer finds the message.
  publish({{id, p[0].sequence}});
  EXPECT_EQ(call(Bytes().id(832).requestHeader(token, 1).u32(id).u32(p[0].sequence).b).result,
            status::BadMessageNotAvailable);
  EXPECT_EQ(call(Bytes().id(832).requestHeader(token, 1).u32(id + 9).u32(1).b).result,
            status::BadSubscriptionIdInvalid);
}

TEST_F(SubscriptionTest, UnacknowledgedMessagesAreKeptUpToTheBound) {
  Limits limits;
  limits.maxRetransmissionQueue = 2;
  start(limits);
  openChannel();
  token = session();
  uint32_t id = subscribe(100, 300, 100);
  monitor(id, {monitoredItem(in1(), 1)});
  // Publishes messages 1 to 3 without acknowledging any. With room for two, message 1 has to give
  // way when 3 is stored, and message 2 when 4 follows.
  for (int v = 1; v <= 3; ++v) {
    values["in1"] = v;
    publish();
    ASSERT_EQ(advance(100).size(), 1u) << v;
  }
  publish();
  values["in1"] = 4;
  auto p = advance(100);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].available, (std::vector<uint32_t>{3, 4})) << "the oldest unacknowledged went";
  EXPECT_EQ(call(Bytes().id(832).requestHeader(token, 1).u32(id).u32(2).b).result,
            status::BadMessageNotAvailable);
  EXPECT_EQ(call(Bytes().id(832).requestHeader(token, 1).u32(id).u32(3).b).type, service::RepublishResponse);
}

TEST_F(SubscriptionTest, SubscriptionWithoutPublishRequestsExpiresAtItsLifetime) {
  uint32_t id = subscribe(100, 6, 2);
  ASSERT_EQ(revisedLifetimeCount, 6u);
  // Five of the six cycles pass without a publish request, which leaves the subscription just
  // alive.
  for (int i = 0; i < 5; ++i)
    advance(100);
  // Probes the subscription by setting its publishing mode to enabled, the state it already has.
  // The probe does not renew the lifetime, since the sixth cycle still ends it.
  auto modes = [&] {
    Response r = call(idsRequest(799, token, {id}, Bytes().u8(1).b));
    BinaryReader in(r.payload);
    in.readInt32();
    return in.readUInt32();
  };
  EXPECT_EQ(modes(), status::Good);
  advance(100);
  EXPECT_EQ(modes(), status::BadSubscriptionIdInvalid);
  // The next Publish learns of the end; the one after it finds no subscription.
  auto ended = publish();
  // The subscription ended while no request was waiting, so the notice with BadTimeout is kept for
  // the next one. It is given once; after it the session has no subscription left.
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].subscription, id);
  EXPECT_EQ(ended[0].statusChange, status::BadTimeout);
  auto none = publish();
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].fault, status::BadNoSubscription);
}

TEST_F(SubscriptionTest, ModesModificationAndDeletion) {
  uint32_t id = subscribe(100, 300, 100);
  auto created = monitor(id, {monitoredItem(in1(), 1), monitoredItem(in1(), 2)});
  uint32_t item = created.at(0).id;
  publish();
  ASSERT_EQ(advance(100).at(0).changes.size(), 2u);
  // Mode 0 disables the item. The unknown id 999 in the same request does not turn the response
  // into a fault.
  Response disabled = call(idsRequest(769, token, {item, 999}, Bytes().u32(id).u32(0).b));
  ASSERT_EQ(disabled.type, service::SetMonitoringModeResponse);
  values["in1"] = 4;
  publish();
  auto p = advance(100);
  ASSERT_EQ(p.at(0).changes.size(), 1u);
  EXPECT_EQ(p[0].changes[0].first, 2u) << "the disabled item reports nothing";
  // Mode 2 reports again. The value has not changed since item 2 reported it, so this time only
  // item 1 speaks: having been disabled, it has no earlier sample to compare with.
  call(idsRequest(769, token, {item}, Bytes().u32(id).u32(2).b));
  publish();
  p = advance(100);
  ASSERT_EQ(p.at(0).changes.size(), 1u);
  EXPECT_EQ(p[0].changes[0].first, 1u) << "enabled again: its first sample is reported";
  // Modify: the queue size grows, the client handle changes.
  Response modified = call(Bytes()
                               .id(763)
                               .requestHeader(token, 1)
                               .u32(id)
                               .u32(2)
                               .u32(1)
                               .u32(item)
                               .u32(77)
                               .f64(10)
                               .nullExtensionObject()
                               .u32(5)
                               .u8(1)
                               .b);
  ASSERT_EQ(modified.type, service::ModifyMonitoredItemsResponse);
  BinaryReader in(modified.payload);
  in.readInt32();
  EXPECT_EQ(in.readUInt32(), status::Good);
  EXPECT_EQ(in.readDouble(), 10.0);
  EXPECT_EQ(in.readUInt32(), 5u);
  values["in1"] = 5;
  publish();
  p = advance(100);
  // Both items may report the new value. The modified one comes first and must carry the new
  // client handle, 77, in place of 1.
  ASSERT_FALSE(p.at(0).changes.empty());
  EXPECT_EQ(p[0].changes[0].first, 77u);
  Response deleted = call(idsRequest(781, token, {item, item}, Bytes().u32(id).b));
  BinaryReader d(deleted.payload);
  d.readInt32();
  // The same id is given twice, and the operations run in order: the first deletes the item, the
  // second no longer finds it.
  EXPECT_EQ(d.readUInt32(), status::Good);
  EXPECT_EQ(d.readUInt32(), status::BadMonitoredItemIdInvalid);
  // Publishing disabled: keep-alives only.
  call(idsRequest(799, token, {id}, Bytes().u8(0).b));
  values["in1"] = 6;
  publish();
  p = advance(100);
  // With a keep-alive count of 100 one cycle normally brings nothing at all; a keep-alive would be
  // acceptable too, but not the change to 6.
  EXPECT_TRUE(p.empty() || p[0].keepAlive);
}

TEST_F(SubscriptionTest, GetMonitoredItemsListsTheHandles) {
  uint32_t id = subscribe();
  auto created = monitor(id, {monitoredItem(in1(), 11), monitoredItem(out1(), 12)});
  Response r = call(callRequest(token, 2253, 11492, {id}));
  ASSERT_EQ(r.type, service::CallResponse);
  BinaryReader in(r.payload);
  ASSERT_EQ(in.readInt32(), 1);
  EXPECT_EQ(in.readUInt32(), status::Good);
  // The results for the input arguments and their diagnostics come before the output arguments and
  // must be passed over to reach them.
  in.readArray([&] { in.readUInt32(); });
  in.skipDiagnosticInfos();
  ASSERT_EQ(in.readInt32(), 2);
  // Declarators separated by commas are evaluated from left to right, so the server's item ids are
  // read first and the client handles second, as the method returns them. The same index in both
  // arrays means the same item.
  Variant server = in.readVariant(), client = in.readVariant();
  ASSERT_EQ(server.values.size(), 2u);
  EXPECT_EQ(std::get<uint32_t>(server.values[0]), created[0].id);
  EXPECT_EQ(std::get<uint32_t>(client.values[0]), 11u);
  EXPECT_EQ(std::get<uint32_t>(client.values[1]), 12u);
  struct Case {
    uint32_t object, method;
    std::vector<uint32_t> arguments;
    StatusCode expected;
  };
  // In turn: a subscription that does not exist, no argument, one argument too many, a node that
  // is a variable and not a method, and an unknown object. They all come back in the method's own
  // result within a normal response.
  for (Case c : {Case{2253, 11492, {id + 5}, status::BadSubscriptionIdInvalid},
                 Case{2253, 11492, {}, status::BadArgumentsMissing},
                 Case{2253, 11492, {id, id}, status::BadTooManyArguments},
                 Case{2253, 2259, {id}, status::BadMethodInvalid},
                 Case{9999, 11492, {id}, status::BadNodeIdUnknown}}) {
    Response f = call(callRequest(token, c.object, c.method, c.arguments));
    BinaryReader fr(f.payload);
    fr.readInt32();
    EXPECT_EQ(statusName(fr.readUInt32()), statusName(c.expected)) << c.object << " " << c.method;
  }
}

TEST_F(ConnectionTest, UnknownServiceIsAFaultAndTheChannelStays) {
  openChannel();
  std::string token = session();
  Response r = call(Bytes().id(841).requestHeader(token, 77).u32(1).b); // a TransferSubscriptions
  EXPECT_EQ(r.type, service::ServiceFault);
  // The fault repeats the handle 77 from the request header, so the server must have read the
  // header even of a service it does not offer. That lets a client match the fault to its request.
  EXPECT_EQ(r.handle, 77u);
  EXPECT_EQ(r.result, status::BadServiceUnsupported);
  EXPECT_FALSE(connection->closing());
  EXPECT_EQ(readOne(token, in1()).status, status::Good);
}

struct DecodingCase {
  const char* name;
  std::string body;
};

class DecodingTest : public ConnectionTest, public ::testing::WithParamInterface<DecodingCase> {};

TEST_P(DecodingTest, IsAFaultAndTheChannelStays) {
  openChannel();
  std::string token = session();
  std::string body = GetParam().body;
  // The session's token stands where the tests wrote "TOKEN".
  auto at = body.find("TOKEN");
  // The cases are built before any session exists, so they hold a placeholder. The real token
  // differs in length, which does no harm here as the header gives no total length. Cases without
  // the placeholder are sent as they are.
  if (at != std::string::npos)
    body.replace(at, 5, token);
  Response r = call(body);
  EXPECT_EQ(r.type, service::ServiceFault);
  EXPECT_EQ(statusName(r.result), statusName(status::BadDecodingError));
  EXPECT_FALSE(connection->closing());
  // Reading on the same session afterwards shows that the bad bytes ended with their own request
  // and left nothing behind in the connection.
  EXPECT_EQ(readOne(token, in1()).status, status::Good);
}

// Here the depth counts only the wrapping variants: 17 gives eighteen levels with the Int32, over
// the sixteen that a reader accepts.
std::string nested(int depth) {
  Bytes b;
  for (int i = 0; i < depth; ++i)
    b.u8(24); // a Variant holding a Variant
  return b.u8(6).i32(1).b;
}

// Most cases spoil one field of an otherwise proper read or write request. The announced lengths
// of 100000 and 1000000 have nothing behind them and must be refused without waiting for more
// bytes, as the message is already complete. The nested cases repeat a byte that is at once a type
// or mask and the start of the next level. TruncatedHeader stops one byte after the type id.
INSTANTIATE_TEST_SUITE_P(
    Bad, DecodingTest,
    ::testing::Values(
        DecodingCase{"TrailingBytes", readRequest("TOKEN", readValueId(Bytes().id(85).b), 1) + "x"},
        DecodingCase{"NegativeStringLength", Bytes()
                                                 .id(631)
                                                 .requestHeader("TOKEN", 1)
                                                 .f64(0)
                                                 .u32(0)
                                                 .i32(1)
                                                 .raw(Bytes().id(85).b)
                                                 .u32(13)
                                                 .i32(-7)
                                                 .b},
        DecodingCase{"OversizedStringLength", Bytes()
                                                  .id(631)
                                                  .requestHeader("TOKEN", 1)
                                                  .f64(0)
                                                  .u32(0)
                                                  .i32(1)
                                                  .raw(Bytes().id(85).b)
                                                  .u32(13)
                                                  .i32(100000)
                                                  .b},
        DecodingCase{"ArrayLongerThanTheBytes",
                     Bytes().id(631).requestHeader("TOKEN", 1).f64(0).u32(0).i32(1000000).b},
        DecodingCase{"NegativeArrayLength",
                     Bytes().id(631).requestHeader("TOKEN", 1).f64(0).u32(0).i32(-2).b},
        DecodingCase{"UnknownNodeIdEncoding",
                     Bytes().id(631).requestHeader("TOKEN", 1).f64(0).u32(0).i32(1).u8(9).b},
        DecodingCase{"VariantNestedTooDeep", writeRequest("TOKEN", in1(), Bytes().u8(1).raw(nested(17)).b)},
        DecodingCase{"DataValueNestedTooDeep",
                     writeRequest("TOKEN", in1(), Bytes().u8(1).raw(std::string(20, '\x17')).u8(0).b)},
        DecodingCase{"DiagnosticInfoNestedTooDeep",
                     writeRequest("TOKEN", in1(), Bytes().u8(1).u8(25).raw(std::string(20, '\x40')).u8(0).b)},
        DecodingCase{"ExtensionObjectUnknownEncoding",
                     writeRequest("TOKEN", in1(), Bytes().u8(1).u8(22).u8(0).u8(5).u8(7).b)},
        DecodingCase{"TruncatedHeader", Bytes().id(631).u8(0).b}),
    [](const ::testing::TestParamInfo<DecodingCase>& info) { return std::string(info.param.name); });

TEST_F(ConnectionTest, GetEndpointsCarriesTheClientsUrl) {
  openChannel();
  // Asks for the endpoints without a session, which this service does not need, and returns the
  // URL of the single endpoint. An empty argument is sent as a null string.
  auto endpointUrl = [&](const std::string& url) {
    Bytes b;
    b.id(428).requestHeader("", 1);
    if (url.empty())
      b.null();
    else
      b.str(url);
    Response r = call(b.null().null().b);
    EXPECT_EQ(r.type, service::GetEndpointsResponse);
    BinaryReader in(r.payload);
    EXPECT_EQ(in.readInt32(), 1);
    std::string first = in.readString().text;
    in.readString(); // application URI
    in.readString();
    in.readLocalizedText();
    in.readInt32();
    in.readString();
    in.readString();
    in.readStringArray();
    in.readString();
    // One security mode is offered, None, and behind it one user token policy, named anonymous
    // with the token type 0.
    EXPECT_EQ(in.readInt32(), 1); // None
    EXPECT_EQ(in.readString().text, policyNone());
    EXPECT_EQ(in.readInt32(), 1);
    EXPECT_EQ(in.readString().text, "anonymous");
    EXPECT_EQ(in.readInt32(), 0);
    return first;
  };
  EXPECT_EQ(endpointUrl("opc.tcp://127.0.0.1:4840/path"), "opc.tcp://127.0.0.1:4840/path");
  // Without a URL from the client the server builds one from the configured host name and port.
  EXPECT_EQ(endpointUrl(""), "opc.tcp://robot:4840");
  Response servers = call(Bytes().id(422).requestHeader("", 1).null().null().null().b);
  EXPECT_EQ(servers.type, service::FindServersResponse);
  BinaryReader in(servers.payload);
  EXPECT_EQ(in.readInt32(), 1);
  EXPECT_EQ(in.readString().text, "urn:test:server");
}

TEST_F(ConnectionTest, FailingCallbacksFailTheirValueOnly) {
  DataSourceVariable throwing;
  throwing.nodeId = NodeId::string(1, "throwing");
  throwing.browseName = QualifiedName{1, "throwing"};
  throwing.accessLevel = access::Read | access::Write;
  // An exception from a callback must not leave the server. It turns into BadInternalError for
  // that node, while the service and the connection go on.
  throwing.read = [](void*, const NodeId&) -> DataValue { throw std::runtime_error("device gone"); };
  throwing.write = [](void*, const NodeId&, const DataValue&) -> StatusCode {
    throw std::runtime_error("device gone");
  };
  ASSERT_EQ(core->addDataSourceVariable(throwing), status::Good);
  DataSourceVariable unencodable = throwing;
  unencodable.nodeId = NodeId::string(1, "unencodable");
  // This callback returns normally, but its data value claims an Int32 and holds an empty scalar.
  // That comes to light only while the response is being encoded, so it is the whole read that is
  // answered with BadInternalError and not a single value.
  unencodable.read = [](void*, const NodeId&) {
    DataValue v;
    v.hasValue = true;
    v.value.type = BuiltinType::Int32; // a scalar without its value
    v.value.values.emplace_back();
    return v;
  };
  ASSERT_EQ(core->addDataSourceVariable(unencodable), status::Good);
  openChannel();
  std::string token = session();
  std::string node = Bytes().stringId(1, "throwing").b;
  EXPECT_EQ(readOne(token, node).status, status::BadInternalError);
  Response written = call(writeRequest(token, node, Bytes().u8(1).u8(6).i32(1).b));
  BinaryReader in(written.payload);
  in.readInt32();
  EXPECT_EQ(in.readUInt32(), status::BadInternalError);
  EXPECT_EQ(call(readRequest(token, readValueId(Bytes().stringId(1, "unencodable").b), 1)).result,
            status::BadInternalError);
  EXPECT_FALSE(connection->closing());
  EXPECT_EQ(readOne(token, in1()).status, status::Good);
}

TEST_F(ConnectionTest, CloseSecureChannelEndsTheConnectionQuietly) {
  openChannel();
  // The chunk type CLO takes the place of MSG. The client expects no response to it, so the output
  // has to stay empty while the connection is marked as closing.
  EXPECT_TRUE(
      feed(message(channelId, tokenId, sequence++, 99, Bytes().id(452).requestHeader("", 1).b, 'F', "CLO"))
          .empty());
  EXPECT_TRUE(connection->closing());
}

// A request of many operations: the bytes before its array (given the subscription the test made)
// and one operation, which the test repeats.
struct OperationsCase {
  const char* name;
  uint32_t type;
  // A plain function pointer, so the lambdas in the cases cannot capture anything. What they need
  // of the running test, the subscription's id, is passed in, since the cases are built before it
  // exists.
  std::string (*before)(uint32_t subscription);
  std::string operation;
};

std::string nothingBefore(uint32_t) { return std::string(); }

class OperationCountTest : public ConnectionTest, public ::testing::WithParamInterface<OperationsCase> {
protected:
  static constexpr uint32_t limit = 3;
  // Does not call the base SetUp, as start() with the low limit does the same work. The
  // subscription and its item exist because several of the services look for the subscription
  // before they count operations.
  void SetUp() override {
    Limits limits;
    limits.maxOperationsPerRequest = limit;
    start(limits);
    openChannel();
    token = session();
    Response created = call(createSubscriptionRequest(token, 100, 30, 3));
    ASSERT_EQ(created.type, service::CreateSubscriptionResponse);
    subscription = BinaryReader(created.payload).readUInt32();
    ASSERT_EQ(call(createMonitoredItemsRequest(token, subscription, monitoredItem(in1(), 1), 1)).type,
              service::CreateMonitoredItemsResponse);
  }
  // Builds the request as header, leading fields, count and then the operation repeated `count`
  // times. The count always agrees with the bytes, so a refusal is about the number and not about
  // the decoding.
  Response request(uint32_t count) {
    const OperationsCase& c = GetParam();
    Bytes b;
    b.id(c.type).requestHeader(token, 20).raw(c.before(subscription)).u32(count);
    for (uint32_t i = 0; i < count; ++i)
      b.raw(c.operation);
    return call(b.b);
  }
  std::string token;
  uint32_t subscription = 0;
};

TEST_P(OperationCountTest, NoneAndMoreThanTheLimitAreRefused) {
  // Tries 0, 4 and then exactly 3 operations. The full request comes last because it is carried
  // out, and some of the services delete what they are given.
  Response none = request(0);
  EXPECT_EQ(none.type, service::ServiceFault);
  EXPECT_EQ(statusName(none.result), statusName(status::BadNothingToDo));
  Response over = request(limit + 1);
  EXPECT_EQ(over.type, service::ServiceFault);
  EXPECT_EQ(statusName(over.result), statusName(status::BadTooManyOperations));
  Response full = request(limit);
  // Holds for the services listed here, for example 631 for a read request and 634 for its
  // response.
  EXPECT_EQ(full.type, GetParam().type + 3); // the response's encoding id
  EXPECT_EQ(statusName(full.result), statusName(status::Good));
}

// The operations need not succeed one by one: BrowseNext names a point that was never given out,
// and the deletions repeat one id. Such failures stand in the single results, while the test looks
// at the result of the whole request.
INSTANTIATE_TEST_SUITE_P(
    Services, OperationCountTest,
    ::testing::Values(
        OperationsCase{"Browse", 527, [](uint32_t) { return Bytes().u8(0).u8(0).u64(0).u32(0).u32(0).b; },
                       Bytes().id(84).u32(0).id(33).u8(1).u32(0).u32(63).b},
        OperationsCase{"BrowseNext", 533, [](uint32_t) { return Bytes().u8(1).b; }, Bytes().str("point").b},
        OperationsCase{"Read", 631, [](uint32_t) { return Bytes().f64(0).u32(2).b; }, readValueId(in1())},
        OperationsCase{"Write", 673, nothingBefore, Bytes().raw(in1()).u32(13).null().u8(1).u8(6).i32(7).b},
        OperationsCase{"TranslateBrowsePaths", 554, nothingBefore,
                       Bytes().id(85).u32(1).id(35).u8(0).u8(1).u16(1).str("in1").b},
        OperationsCase{"RegisterNodes", 560, nothingBefore, in1()},
        OperationsCase{"UnregisterNodes", 566, nothingBefore, in1()},
        OperationsCase{"Call", 712, nothingBefore, Bytes().id(2253).id(11492).u32(1).u8(7).u32(1).b},
        OperationsCase{"SetPublishingMode", 799, [](uint32_t) { return Bytes().u8(1).b; }, Bytes().u32(1).b},
        OperationsCase{"DeleteSubscriptions", 847, nothingBefore, Bytes().u32(1).b},
        OperationsCase{"CreateMonitoredItems", 751, [](uint32_t s) { return Bytes().u32(s).u32(2).b; },
                       monitoredItem(in1(), 2)},
        OperationsCase{"ModifyMonitoredItems", 763, [](uint32_t s) { return Bytes().u32(s).u32(2).b; },
                       Bytes().u32(1).u32(2).f64(0).nullExtensionObject().u32(1).u8(1).b},
        OperationsCase{"SetMonitoringMode", 769, [](uint32_t s) { return Bytes().u32(s).i32(1).b; },
                       Bytes().u32(1).b},
        OperationsCase{"DeleteMonitoredItems", 781, [](uint32_t s) { return Bytes().u32(s).b; },
                       Bytes().u32(1).b}),
    [](const ::testing::TestParamInfo<OperationsCase>& info) { return std::string(info.param.name); });

// Where a request has other faults too, the one judged first is answered.
TEST_F(ConnectionTest, OtherFaultsOfARequestOfManyOperationsComeInTheirOrder) {
  openChannel();
  std::string token = session();
  Response created = call(createSubscriptionRequest(token, 100, 30, 3));
  uint32_t subscription = BinaryReader(created.payload).readUInt32();
  auto fault = [&](const std::string& body) { return statusName(call(body).result); };
  // Takes the mode as a plain number, so that a value outside the enumeration, such as 7, can be
  // sent.
  auto monitoringMode = [&](uint32_t s, int32_t mode, const std::vector<uint32_t>& ids) {
    return fault(idsRequest(769, token, ids, Bytes().u32(s).i32(mode).b));
  };
  // Each request also has an empty list of operations, which alone would give BadNothingToDo. A
  // negative maximum age, a bad timestamp choice, an unknown view and an unknown subscription are
  // all judged before that.
  EXPECT_EQ(fault(Bytes().id(631).requestHeader(token, 4).f64(-1).u32(2).u32(0).b),
            statusName(status::BadMaxAgeInvalid));
  EXPECT_EQ(fault(readRequest(token, "", 0, 7)), statusName(status::BadTimestampsToReturnInvalid));
  EXPECT_EQ(fault(Bytes().id(527).requestHeader(token, 6).id(85).u64(0).u32(0).u32(0).u32(0).b),
            statusName(status::BadViewIdUnknown));
  EXPECT_EQ(fault(createMonitoredItemsRequest(token, subscription + 1, "", 0)),
            statusName(status::BadSubscriptionIdInvalid));
  EXPECT_EQ(fault(createMonitoredItemsRequest(token, subscription, "", 0, 9)),
            statusName(status::BadTimestampsToReturnInvalid));
  // Narrows the faults step by step. With all three present the subscription is judged first; once
  // it is right, the empty list comes next; and only with an id in the list is the mode 7 itself
  // refused.
  EXPECT_EQ(monitoringMode(subscription + 1, 7, {}), statusName(status::BadSubscriptionIdInvalid));
  EXPECT_EQ(monitoringMode(subscription, 7, {}), statusName(status::BadNothingToDo));
  EXPECT_EQ(monitoringMode(subscription, 7, {1}), statusName(status::BadMonitoringModeInvalid));
}

} // namespace
} // namespace tyk::opcua
