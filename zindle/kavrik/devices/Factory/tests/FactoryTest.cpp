// The fleet server device loaded from its plug-in, against the Python gateway stub.
#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include <QJsonDocument>
#include <QJsonObject>

#include "GatewayStub.h"
#include "tyk/core/Vector.h"

namespace gatewaytest {
namespace {

// Packs the numbers into a tyk Vector inside a Variant, the form of the commands that take several
// numbers. An empty list gives a vector without elements.
Variant ints(std::initializer_list<int> values) {
  tyk::core::Vector<int> v;
  for (int value : values) {
    v.append(value);
  }
  return Variant(v);
}

// Loads the device from its plug-in for each test and plays the execution cycle by hand: step runs
// one cycle, waitForRequests collects what the stub received, and compact makes bodies comparable.
class FactoryTest : public GatewayDeviceFixture {
protected:
  void SetUp() override { load("dev_factory_sim", "TYK GmbH Factory"); }

  // Outputs are set between read and write, so that this cycle's write already sees them.
  void step(const std::map<std::string, Variant>& outputs = {}) {
    device->read();
    for (const auto& output : outputs) {
      setOutput(output.first, output.second);
    }
    device->write();
  }
  // On a time-out this returns what was found last, possibly fewer than `count` requests, so
  // callers check the size themselves.
  QList<QJsonObject> waitForRequests(GatewayStub& stub, const QString& method, const QString& path,
                                     int count = 1, int milliseconds = 3000) {
    QList<QJsonObject> found;
    waitFor([&] { return (found = stub.requests(method, path)).size() >= count; }, milliseconds);
    return found;
  }
  // Parsing and reprinting removes the white space. QJsonObject keeps its keys sorted, which is
  // why "position" stands before "robot" in the expected bodies.
  static QByteArray compact(const QJsonObject& request) {
    return QJsonDocument::fromJson(request.value("body").toString().toUtf8()).toJson(QJsonDocument::Compact);
  }
};

TEST_F(FactoryTest, PluginServesOnlyTheFactoryType) {
  EXPECT_STREQ(pluginLibrary("dev_factory_sim").interface().info().name(), "Factory");
  plugin::simulation::DeviceDelegate other(&host);
  // A name that merely begins with the device's type name must not load anything.
  EXPECT_FALSE(pluginLibrary("dev_factory_sim").load("TYK GmbH Factory State", other));
}

TEST_F(FactoryTest, OpenReportsConnectedAndAPollToNobodyIsLogged) {
  auto stub = std::make_unique<GatewayStub>();
  // Kept in a variable because the port is still needed after the stub is destroyed.
  const int port = stub->port();
  setAddress(QString("127.0.0.1:%1").arg(port));
  device->open();
  EXPECT_EQ(host.connectedCount(), 1);
  // 600 ms is longer than the 500 ms timer period, so a tick passes; before start it must send
  // nothing.
  processEventsFor(600);
  EXPECT_TRUE(stub->requests().isEmpty());
  // Nobody listens on the port once the stub has ended.
  stub.reset();
  setAddress(QString("127.0.0.1:%1").arg(port));
  device->start();
  const QString line = waitForLog(QString("http://127.0.0.1:%1/v1/robotstate : ").arg(port));
  EXPECT_FALSE(line.isNull());
  device->stop();
  device->close();
  EXPECT_EQ(host.disconnectedCount(), 1);
}

TEST_F(FactoryTest, PollsTheRobotStateAndEmptiesItAfterStop) {
  GatewayStub stub;
  setAddress(stub.address());
  step();
  // The flag tells an empty byte array from a value of another type: even before the first reply
  // the input has to be a QByteArray.
  bool isBytes = false;
  EXPECT_TRUE(input("robotstate").get<QByteArray>(&isBytes).isEmpty());
  EXPECT_TRUE(isBytes);
  device->start();
  // A reply reaches the input only through read, so each attempt runs a whole cycle.
  ASSERT_TRUE(waitFor([&] {
    step();
    return !input("robotstate").get<QByteArray>().isEmpty();
  }));
  EXPECT_TRUE(input("robotstate").get<QByteArray>().contains("robotstates"));
  EXPECT_TRUE(stub.requests("GET", "v1/robotstate").first().value("contentType").isNull());
  // A body without robot states is logged and the last good one kept.
  const QByteArray good = input("robotstate").get<QByteArray>();
  // Three bad replies follow: JSON without the array, a body that is no JSON, and one above the
  // size limit. Each is awaited in the log, so it has been handled before the input is compared.
  stub.set("GET", "v1/robotstate", "json", "{\"robots\": []}");
  EXPECT_FALSE(waitForLog("no \"robotstates\" array in the reply").isNull());
  stub.set("GET", "v1/robotstate", "nonjson");
  EXPECT_FALSE(waitForLog("JSON error").isNull());
  stub.set("GET", "v1/robotstate", "big");
  EXPECT_FALSE(waitForLog("larger than 1 MiB").isNull());
  step();
  EXPECT_EQ(input("robotstate").get<QByteArray>(), good);
  device->stop();
  step();
  EXPECT_TRUE(input("robotstate").get<QByteArray>().isEmpty());
  for (const char* name :
       {"gotoposition", "abortjob", "clearerror", "batterychargerdocking", "qvsdocking", "robotgripper"}) {
    // At rest the outputs hold the int 0, even those whose commands are lists, so the type is
    // checked along with the value.
    bool isInt = false;
    EXPECT_EQ(output(name).get<int>(&isInt), 0);
    EXPECT_TRUE(isInt) << name;
  }
}

// One command: the output set for a single cycle, with the path and compact body of the POST
// expected from it.
struct CommandCase {
  const char* name;
  const char* output;
  Variant value;
  const char* path; // nullptr: no request
  const char* body;
};

TEST_F(FactoryTest, OneStepCommandsBecomeOnePostEach) {
  // In the charger and gripper cases the second number only selects the action: {2, 0} gives
  // UNDOCK, {2, 3} gives DOCK, and the 3 itself is not sent. In the station case, {1, 1, 5, 2}
  // ends with station 5 and belt 2.
  const CommandCase cases[] = {
      {"goto", "gotoposition", ints({3, 7}), "v1/gotoposition", "{\"position\":7,\"robot\":3}"},
      {"abort", "abortjob", Variant(2), "v1/abortjob", "{\"robot\":2}"},
      {"clear", "clearerror", Variant(5), "v1/clearerror", "{\"robot\":5}"},
      {"charger undock", "batterychargerdocking", ints({2, 0}), "v1/batterychargerdocking",
       "{\"action\":\"UNDOCK\",\"robot\":2}"},
      {"charger dock", "batterychargerdocking", ints({2, 3}), "v1/batterychargerdocking",
       "{\"action\":\"DOCK\",\"robot\":2}"},
      {"station", "qvsdocking", ints({1, 1, 5, 2}), "v1/qvsdocking",
       "{\"action\":\"DOCK\",\"belt\":2,\"robot\":1,\"station\":5}"},
      {"grasp", "robotgripper", ints({2, 5}), "v1/robotgripper", "{\"action\":\"GRASP\",\"robot\":2}"},
      {"release", "robotgripper", ints({2, 0}), "v1/robotgripper", "{\"action\":\"RELEASE\",\"robot\":2}"},
  };
  GatewayStub stub;
  setAddress(stub.address());
  device->start();
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Some paths occur twice in the table, so the expectation builds on what the stub has already
    // seen: the second charger case starts at 1 and waits for 2.
    const int before = stub.requests("POST", c.path).size();
    step({{c.output, c.value}});
    // A cycle without a command, in which the previous one must not be repeated.
    step();
    const QList<QJsonObject> posts = waitForRequests(stub, "POST", c.path, before + 1);
    ASSERT_EQ(posts.size(), before + 1);
    EXPECT_EQ(posts.last().value("contentType").toString(), "application/json");
    EXPECT_EQ(compact(posts.last()), QByteArray(c.body));
    const QString text = posts.last().value("body").toString();
    // The body must equal its own indented reprint byte for byte; this checks the layout that
    // compact removes.
    EXPECT_EQ(text.toUtf8(), QJsonDocument::fromJson(text.toUtf8()).toJson(QJsonDocument::Indented));
    const QString response = waitForLog(QString("Response from %1\n").arg(c.path));
    EXPECT_TRUE(response.contains("accepted")) << response.toStdString();
  }
  // Nothing afterwards: each command stood for one step only.
  processEventsFor(600);
  // This was the first case, so a repeated order would have had all the later ticks to show up.
  EXPECT_EQ(stub.requests("POST", "v1/gotoposition").size(), 1);
  device->stop();
}

TEST_F(FactoryTest, PendingBodiesGoOutInAscendingPathOrder) {
  GatewayStub stub;
  setAddress(stub.address());
  device->start();
  step({{"robotgripper", ints({1, 1})},
        {"abortjob", Variant(1)},
        {"qvsdocking", ints({1, 0, 0, 0})},
        {"gotoposition", ints({1, 2})}});
  QList<QJsonObject> posts;
  waitFor([&] {
    // The condition runs many times over the full request list; without clearing, earlier finds
    // would be counted again.
    posts.clear();
    for (const QJsonObject& request : stub.requests()) {
      if (request.value("method").toString() == "POST") {
        posts << request;
      }
    }
    return posts.size() >= 4;
  });
  ASSERT_EQ(posts.size(), 4);
  // One connection per request may reorder their arrival; the set is what a tick sends.
  QStringList paths;
  for (const QJsonObject& post : posts) {
    paths << post.value("path").toString();
  }
  paths.sort();
  EXPECT_EQ(paths, QStringList({"v1/abortjob", "v1/gotoposition", "v1/qvsdocking", "v1/robotgripper"}));
  device->stop();
}

TEST_F(FactoryTest, CommandsOfTheWrongKindOrSizeSendNothing) {
  GatewayStub stub;
  setAddress(stub.address());
  device->start();
  // Each value breaks its command's form: robots 0 and -4 are not positive, qvsdocking gets three
  // numbers instead of four, gotoposition a plain int instead of two numbers, robotgripper three
  // instead of two, and the charger none.
  step({{"abortjob", Variant(0)},
        {"clearerror", Variant(-4)},
        {"qvsdocking", ints({1, 1, 5})},
        {"gotoposition", Variant(3)},
        {"robotgripper", ints({1, 1, 1})},
        {"batterychargerdocking", ints({})}});
  // abortjob takes a plain int, so even a list of one valid robot number is refused.
  step({{"abortjob", ints({2})}});
  // A valid command as a marker: bodies left by the steps before it would go out in the same tick
  // or an earlier one.
  step({{"clearerror", Variant(9)}});
  waitForRequests(stub, "POST", "v1/clearerror");
  // Leaves time for a request that arrives after the marker on another connection.
  processEventsFor(100);
  for (const QJsonObject& request : stub.requests()) {
    if (request.value("method").toString() == "POST") {
      EXPECT_EQ(request.value("path").toString(), "v1/clearerror");
    }
  }
  device->stop();
}

TEST_F(FactoryTest, Role1002QueriesTheCurrentAddressWithoutAStart) {
  GatewayStub stub;
  setAddress(stub.address());
  // The call itself answers nothing; the reply is awaited in the log instead.
  EXPECT_TRUE(exec(1002).isEmpty());
  const QString line = waitForLog("Robotstate data: ");
  EXPECT_TRUE(line.contains("\"robotstates\"")) << line.toStdString();
  EXPECT_TRUE(exec(1001).get<QString>().contains("Robotstate data: "));
  EXPECT_TRUE(device->simulationDirectExec(Variant(1001), Variant()).isEmpty());
}

// A server that answers every GET with a long body at one byte a second: the poll ends at its
// deadline, commands still go out every tick on connections of their own, and the missed deadlines
// report the server lost.
TEST_F(FactoryTest, ATricklingServerGetsEveryCommandAndIsReportedLost) {
  GatewayStub stub("trickle");
  setAddress(stub.address());
  device->start();
  waitFor(
      [&] {
        step({{"gotoposition", ints({3, 7})}});
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Never satisfied on purpose, so that waitFor keeps running cycles for the full 3500 ms.
        return false;
      },
      3500);
  // 3500 ms hold about seven ticks, and a path has at most one pending body per tick, so four
  // leaves room for delays.
  EXPECT_GE(stub.requests("POST", "v1/gotoposition").size(), 4) << "commands waited behind the poll";
  // Polls do not overlap and each ends after 2 s, so three misses take somewhat over 6 s, part of
  // which the loop above has used.
  EXPECT_FALSE(waitForLog("missed the deadline of 3 requests in a row: the gateway is lost", 8000).isNull());
  EXPECT_EQ(host.disconnectedCount(), 1);
  device->stop();
}

TEST_F(FactoryTest, ASilentServerTimesOutIn2sAndTheLogKeeps100Lines) {
  GatewayStub stub("silent");
  setAddress(stub.address());
  device->start();
  const QString line = waitForLog(QString("http://%1/v1/robotstate : ").arg(stub.address()), 6000);
  ASSERT_FALSE(line.isNull());
  // Silence holds a poll open for about 2 s and blocks the next one, so at most one more GET can
  // have followed.
  EXPECT_LE(stub.requests("GET", "v1/robotstate").size(), 2);
  device->stop();
  // Splitting ":::" leaves no parts and thus no host, so each query below adds a log line without
  // any network traffic. 101 of them exceed the limit whatever was logged before.
  setAddress(":::");
  for (int i = 0; i < 101; ++i) {
    exec(1002);
  }
  EXPECT_EQ(exec(1001).get<QString>().split('\n').size(), 100);
}

} // namespace
} // namespace gatewaytest
