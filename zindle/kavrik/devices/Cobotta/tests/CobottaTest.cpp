// The robot-arm gateway device loaded from its plug-in, against the Python gateway stub.
#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include <QJsonDocument>
#include <QJsonObject>

#include "GatewayStub.h"

namespace gatewaytest {
namespace {

// Every test gets a freshly loaded device. The test thread is the creating thread, so the poll
// timer and the reply handlers run only while a test processes events.
class CobottaTest : public GatewayDeviceFixture {
protected:
  void SetUp() override { load("dev_cobotta_sim", "TYK GmbH Cobotta"); }

  /// One diagram step: read, the blocks' outputs, write.
  void step(const std::map<std::string, Variant>& outputs = {}) {
    // Outputs are set between read and write because they are reset for every step. A command that
    // is to stay held must therefore be passed again in each step.
    device->read();
    for (const auto& output : outputs) {
      setOutput(output.first, output.second);
    }
    device->write();
  }
  /// Waits until the stub saw `count` requests of the method and path; gives them.
  QList<QJsonObject> waitForRequests(GatewayStub& stub, const QString& method, const QString& path,
                                     int count = 1, int milliseconds = 3000) {
    QList<QJsonObject> found;
    // The result of waitFor is dropped on purpose: after a timeout the last list fetched is
    // returned, possibly shorter than count, so callers check its size themselves.
    waitFor([&] { return (found = stub.requests(method, path)).size() >= count; }, milliseconds);
    return found;
  }
  // A body that is not a JSON object gives an empty object here.
  static QJsonObject body(const QJsonObject& request) {
    return QJsonDocument::fromJson(request.value("body").toString().toUtf8()).object();
  }
};

// One plug-in serves the device type alone. The block id "TYK GmbH Cobotta Status" begins with the
// device's id, so it would pass a prefix match, and the second id differs only in the case of one
// letter.
TEST_F(CobottaTest, PluginServesOnlyTheCobottaType) {
  EXPECT_STREQ(pluginLibrary("dev_cobotta_sim").interface().info().name(), "Cobotta");
  EXPECT_STREQ(pluginLibrary("dev_cobotta_sim").interface().info().vendor(), "TYK GmbH");
  plugin::simulation::DeviceDelegate other(&host);
  EXPECT_FALSE(pluginLibrary("dev_cobotta_sim").load("TYK GmbH Cobotta Status", other));
  EXPECT_FALSE(pluginLibrary("dev_cobotta_sim").load("TYK GmbH cobotta", other));
}

// Opening reports the connection without asking the gateway. The 700 ms wait is longer than one
// 500 ms tick, so the timer has fired at least once while the device was not started.
TEST_F(CobottaTest, OpenReportsConnectedWithoutTraffic) {
  GatewayStub stub;
  setAddress(stub.address());
  device->open();
  EXPECT_EQ(host.connectedCount(), 1);
  processEventsFor(700);
  EXPECT_TRUE(stub.requests().isEmpty());
  device->close();
  EXPECT_EQ(host.disconnectedCount(), 1);
}

// Covers the log role, the rejection of unknown roles and the limit of the kept log.
TEST_F(CobottaTest, LogRoles) {
  // A fresh device has an empty log; a plain int is no role.
  const Variant fresh = exec(1001);
  EXPECT_EQ(fresh.get<QString>(), QString());
  EXPECT_TRUE(device->simulationDirectExec(Variant(1001), Variant()).isEmpty());
  EXPECT_TRUE(exec(4711).isEmpty());
  // Every status request to an empty address makes one log line.
  setAddress(QString());
  // 101 requests are one more than the 100 lines kept, so the oldest line falls out and the kept
  // log begins with posted[1].
  for (int i = 0; i < 101; ++i) {
    EXPECT_TRUE(exec(1002).isEmpty());
  }
  const QStringList posted = messages(1000);
  ASSERT_EQ(posted.size(), 101);
  const QStringList kept = exec(1001).get<QString>().split('\n');
  ASSERT_EQ(kept.size(), 100);
  EXPECT_EQ(kept.first(), posted[1]);
  EXPECT_EQ(kept.last(), posted[100]);
  EXPECT_TRUE(posted[0].contains(" | No requests to \""));
}

// Follows the inputs through their whole life: empty before start, filled by polling, and empty
// again after stop.
TEST_F(CobottaTest, PollsStatusAndInputsWhileStartedAndEmptiesThemAfterStop) {
  GatewayStub stub;
  setAddress(stub.address());
  // A step before start finds no reply to publish, so the status stays empty.
  step();
  EXPECT_TRUE(input("cobotta_status").get<QByteArray>().isEmpty());
  device->start();
  ASSERT_TRUE(waitFor([&] {
    step();
    return !input("cobotta_din7").get<QByteArray>().isEmpty() &&
           !input("cobotta_status").get<QByteArray>().isEmpty();
  }));
  EXPECT_EQ(
      QJsonDocument::fromJson(input("cobotta_status").get<QByteArray>()).object().value("speed").toInt(), 40);
  // The stub's value for DIN3 equals the input's number, so a reply stored under a neighbouring
  // input would show up here.
  EXPECT_EQ(QJsonDocument::fromJson(input("cobotta_din3").get<QByteArray>()).object().value("value").toInt(),
            3);
  const QList<QJsonObject> gets = stub.requests();
  QStringList paths;
  for (const QJsonObject& request : gets) {
    EXPECT_EQ(request.value("method").toString(), "GET");
    EXPECT_TRUE(request.value("contentType").isNull());
    paths << request.value("path").toString();
  }
  // The eight inputs DIN0 to DIN7 are read from Io/128 to Io/135, so DIN3 comes from Io/131.
  for (int i = 128; i <= 135; ++i) {
    EXPECT_TRUE(paths.contains(QString("cobotta/Io/%1").arg(i)));
  }
  EXPECT_TRUE(paths.contains("cobotta/Status"));
  device->stop();
  step();
  EXPECT_TRUE(input("cobotta_status").get<QByteArray>().isEmpty());
  for (int i = 0; i < 8; ++i) {
    // The flag tells an empty byte array from a variant of another type: after stop the inputs
    // keep their type and lose only their content.
    bool isBytes = false;
    EXPECT_TRUE(input("cobotta_din" + std::to_string(i)).get<QByteArray>(&isBytes).isEmpty());
    EXPECT_TRUE(isBytes);
  }
  // The outputs are reset before every step.
  EXPECT_EQ(output("cobotta_hold").get<int>(), 0);
  // Speed and digital outputs rest at -1 because 0 is a real command for them, such as speed 0 or
  // switching an output off. Hold can rest at 0.
  EXPECT_EQ(output("cobotta_setspeed").get<int>(), -1);
  EXPECT_EQ(output("cobotta_dout5").get<int>(), -1);
  // Stopped: nothing more is asked.
  processEventsFor(200);
  // The 200 ms before this count let requests already under way reach the stub. The 700 ms after
  // it span at least one tick, which would add polls if the device were still started.
  const int before = stub.requests().size();
  processEventsFor(700);
  EXPECT_EQ(stub.requests().size(), before);
}

// One row of the command table: the outputs set in a single step and the PUT they must cause.
struct CommandCase {
  const char* name;
  std::map<std::string, Variant> outputs;
  const char* path;    // nullptr: no request
  const char* members; // the body, compact JSON
};

// The table also fixes how values are normalised: speed 250 is limited to 100, output value 7
// becomes 1, and stop at 2 still sends execute 1. DOUT n goes to Io/(136 + n), so DOUT3 is Io/139.
TEST_F(CobottaTest, CommandsBecomeOnePutEachWithAnIndentedJsonBody) {
  const CommandCase cases[] = {
      {"reference", {{"cobotta_reference", Variant(1)}}, "cobotta/Reference", "{\"execute\":1}"},
      {"start",
       {{"cobotta_start", Variant(1)}, {"cobotta_program_name", Variant(std::string("pick"))}},
       "cobotta/Program/Start",
       "{\"execute\":1,\"progname\":\"pick\"}"},
      {"stop", {{"cobotta_stop", Variant(2)}}, "cobotta/Program/Stop", "{\"execute\":1}"},
      {"hold", {{"cobotta_hold", Variant(1)}}, "cobotta/Program/Hold", "{\"execute\":1}"},
      {"resume", {{"cobotta_resume", Variant(1)}}, "cobotta/Program/Resume", "{\"execute\":1}"},
      {"reset", {{"cobotta_reset", Variant(1)}}, "cobotta/Error/Reset", "{\"execute\":1}"},
      {"speed 250", {{"cobotta_setspeed", Variant(250)}}, "cobotta/Speed", "{\"speed\":100}"},
      {"speed 0", {{"cobotta_setspeed", Variant(0)}}, "cobotta/Speed", "{\"speed\":0}"},
      {"dout3 7", {{"cobotta_dout3", Variant(7)}}, "cobotta/Io/139", "{\"value\":1}"},
      {"dout0 0", {{"cobotta_dout0", Variant(0)}}, "cobotta/Io/136", "{\"value\":0}"},
      {"dout7 1", {{"cobotta_dout7", Variant(1)}}, "cobotta/Io/143", "{\"value\":1}"},
  };
  GatewayStub stub;
  setAddress(stub.address());
  device->start();
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both speed rows use the same path, so each row counts from the number of requests already
    // there.
    const int before = stub.requests("PUT", c.path).size();
    // The command is set for one step only. The idle step after it must not withdraw the body that
    // is waiting for the next tick.
    step(c.outputs);
    step();
    const QList<QJsonObject> puts = waitForRequests(stub, "PUT", c.path, before + 1);
    ASSERT_EQ(puts.size(), before + 1);
    const QJsonObject put = puts.last();
    EXPECT_EQ(put.value("contentType").toString(), "application/json");
    const QString text = put.value("body").toString();
    // Parsing the text and writing it again in Qt's indented form must give the same bytes, which
    // pins the layout of the body as well as its content.
    EXPECT_EQ(text.toUtf8(), QJsonDocument::fromJson(text.toUtf8()).toJson(QJsonDocument::Indented));
    EXPECT_EQ(QJsonDocument(body(put)).toJson(QJsonDocument::Compact), QByteArray(c.members));
    for (const QJsonValue& member : body(put)) {
      if (member.isDouble()) {
        // toInt() gives 0 for a number with a fraction, so a speed of 20.5 would fail this
        // comparison.
        EXPECT_EQ(member.toDouble(), static_cast<double>(member.toInt()));
      }
    }
  }
  device->stop();
}

// Start without a program name, the resting speed -1, hold at 0 and a negative output value must
// all stay silent.
TEST_F(CobottaTest, CommandsThatDoNotApplySendNothing) {
  GatewayStub stub;
  setAddress(stub.address());
  device->start();
  step({{"cobotta_start", Variant(1)}, {"cobotta_program_name", Variant(std::string())}});
  step({{"cobotta_setspeed", Variant(-1)}, {"cobotta_hold", Variant(0)}, {"cobotta_dout2", Variant(-3)}});
  step();
  // A marker command after them: once it arrived, the others would have too.
  step({{"cobotta_reference", Variant(1)}});
  waitForRequests(stub, "PUT", "cobotta/Reference");
  processEventsFor(100);
  for (const QJsonObject& request : stub.requests()) {
    if (request.value("method").toString() == "PUT") {
      EXPECT_EQ(request.value("path").toString(), "cobotta/Reference");
    }
  }
  device->stop();
}

// Steps come about every 20 ms but sending follows the 500 ms timer, so many writes of the same
// command collapse into one PUT per tick.
TEST_F(CobottaTest, AHeldCommandGoesOutOncePerTick) {
  GatewayStub stub;
  setAddress(stub.address());
  device->start();
  int steps = 0;
  waitFor(
      [&] {
        step({{"cobotta_hold", Variant(1)}});
        ++steps;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Returning false keeps waitFor running for its full 1300 ms.
        return false;
      },
      1300);
  device->stop();
  processEventsFor(300);
  const int puts = stub.requests("PUT", "cobotta/Program/Hold").size();
  // The timer has been running since construction, so its phase against start varies: ticks at 400
  // and 900 ms give two requests, ticks at 100, 600 and 1100 ms give three.
  EXPECT_GE(puts, 2);
  EXPECT_LE(puts, 3);
  EXPECT_GT(steps, 20);
}

// Goes through four kinds of bad reply: a refused result, a body that is not JSON, a server error
// and an oversized body. Each must be logged, and none may replace the last good status.
TEST_F(CobottaTest, AFailedStatusKeepsTheLastGoodBody) {
  GatewayStub stub;
  setAddress(stub.address());
  device->start();
  ASSERT_TRUE(waitFor([&] {
    step();
    return !input("cobotta_status").get<QByteArray>().isEmpty();
  }));
  const QByteArray good = input("cobotta_status").get<QByteArray>();
  stub.set("GET", "cobotta/Status", "ng", "arm busy");
  const QString failed = waitForLog("Failed with reason: arm busy");
  EXPECT_TRUE(
      failed.contains(QString("http://%1/cobotta/Status Failed with reason: arm busy").arg(stub.address())))
      << failed.toStdString();
  stub.set("GET", "cobotta/Status", "nonjson");
  const QString json = waitForLog("JSON error");
  EXPECT_TRUE(
      json.contains(QString("http://%1/cobotta/Status JSON error: 1 illegal value").arg(stub.address())))
      << json.toStdString();
  EXPECT_TRUE(json.contains("\n<html>no json</html>"));
  stub.set("GET", "cobotta/Status", "http500");
  const QString server = waitForLog(QString("http://%1/cobotta/Status : ").arg(stub.address()));
  EXPECT_FALSE(server.isNull());
  stub.set("GET", "cobotta/Status", "big");
  const QString big = waitForLog("larger than 1 MiB");
  EXPECT_TRUE(big.contains(QString("http://%1/cobotta/Status : ").arg(stub.address()))) << big.toStdString();
  step();
  // The step before this publishes the cache once more, so the comparison sees what the blocks
  // would read after all four failures.
  EXPECT_EQ(input("cobotta_status").get<QByteArray>(), good);
  device->stop();
}

// Start, read, write and stop run on a second thread while this one serves the timer and the
// replies, as in a real run. The flags are atomic because both threads use them.
TEST_F(CobottaTest, StepsOnAnExecutionThreadWhileTheTimerRunsOnTheCreatingThread) {
  GatewayStub stub;
  setAddress(stub.address());
  std::atomic<bool> quit{false};
  std::atomic<bool> sawStatus{false};
  std::thread execution([&] {
    device->start();
    while (!quit) {
      step({{"cobotta_dout1", Variant(1)}});
      if (!input("cobotta_status").get<QByteArray>().isEmpty()) {
        sawStatus = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    device->stop();
  });
  // The outcome is kept and checked only after the join: leaving the test early with the thread
  // still joinable would terminate the process.
  const bool arrived =
      waitFor([&] { return sawStatus && !stub.requests("PUT", "cobotta/Io/137").isEmpty(); });
  quit = true;
  execution.join();
  EXPECT_TRUE(arrived);
}

// The redirect reply is treated as an ordinary body and fails the JSON check, so its log line
// shows that it was handled. The 200 ms afterwards would reveal a request to the redirect's
// target.
TEST_F(CobottaTest, ARedirectIsNotFollowed) {
  GatewayStub stub;
  stub.set("GET", "cobotta/Status", "redirect", "elsewhere/Status");
  setAddress(stub.address());
  device->start();
  const QString line = waitForLog(QString("http://%1/cobotta/Status JSON error").arg(stub.address()));
  EXPECT_FALSE(line.isNull());
  processEventsFor(200);
  EXPECT_TRUE(stub.requests("GET", "elsewhere/Status").isEmpty());
  step();
  EXPECT_TRUE(input("cobotta_status").get<QByteArray>().isEmpty());
  device->stop();
}

TEST_F(CobottaTest, ASilentPeerTimesOutIn2sWithOneOpenGetPerPath) {
  GatewayStub stub("silent");
  setAddress(stub.address());
  device->start();
  const auto started = std::chrono::steady_clock::now();
  const QString line = waitForLog(QString("http://%1/cobotta/Status : ").arg(stub.address()), 6000);
  ASSERT_FALSE(line.isNull());
  // The first poll leaves within one tick and ends 2 s later, so the line is due after about 2.5
  // s; the limit of 4 s leaves room for a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(4000));
  // Four ticks went by, but each path was asked once until its request ended.
  EXPECT_LE(stub.requests("GET", "cobotta/Status").size(), 2);
  // The same limit holds for an input's path: the first request, and at most one more sent after
  // that one ended.
  EXPECT_LE(stub.requests("GET", "cobotta/Io/128").size(), 2);
  device->stop();
}

// A gateway that answers every GET with a long body at one byte a second: polls end at their
// deadline, commands still go out every tick on connections of their own, and the missed deadlines
// report the gateway lost.
TEST_F(CobottaTest, ATricklingGatewayGetsEveryCommandAndIsReportedLost) {
  // The status and the eight inputs make nine polls that can be open together, so one round of
  // expired requests can already supply the three misses in a row.
  GatewayStub stub("trickle");
  setAddress(stub.address());
  device->start();
  waitFor(
      [&] {
        step({{"cobotta_hold", Variant(1)}});
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return false;
      },
      3500);
  device->stop();
  EXPECT_GE(stub.requests("PUT", "cobotta/Program/Hold").size(), 4) << "commands waited behind polls";
  EXPECT_FALSE(waitForLog("missed the deadline of 3 requests in a row: the gateway is lost", 3000).isNull());
  // Further polls may miss their deadline after the third, but the loss is reported once.
  EXPECT_EQ(host.disconnectedCount(), 1);
  EXPECT_FALSE(
      waitForLog(QString("http://%1/cobotta/Status : no complete reply within 2000 ms").arg(stub.address()), 100)
          .isNull());
}

// The addresses fail in different ways: no usable host, port 0, a port above 65535, a user name in
// front, and a bracketed IPv6 address.
TEST_F(CobottaTest, ABadAddressLogsOnceAndSendsNothing) {
  GatewayStub stub;
  for (const QString& bad :
       {QString(":::"), QString("127.0.0.1:0"), QString("127.0.0.1:70000"),
        QString("user@127.0.0.1:%1").arg(stub.port()), QString("[::1]:%1").arg(stub.port())}) {
    SCOPED_TRACE(bad.toStdString());
    setAddress(bad);
    // Takes the lines posted so far out of the way, so that the count below covers this address
    // alone.
    messages();
    device->start();
    step({{"cobotta_reference", Variant(1)}});
    processEventsFor(1100);
    // The 1100 ms cover at least two ticks with a command written, yet the bad address is logged
    // once and not at every tick.
    EXPECT_EQ(messages().size(), 1);
    device->stop();
  }
  EXPECT_TRUE(stub.requests().isEmpty());
}

// The dialog's two queries work on a device that was never started. With no polling going on,
// every request the stub sees comes from them.
TEST_F(CobottaTest, OnDemandStatusAndProgramListBeforeStart) {
  GatewayStub stub;
  setAddress(stub.address());
  EXPECT_TRUE(exec(1002).isEmpty());
  const QString status = waitForLog("Status data: ");
  ASSERT_FALSE(status.isNull());
  EXPECT_TRUE(status.contains("\"speed\": 40")) << status.toStdString();
  EXPECT_TRUE(exec(1003).isEmpty());
  const QString list = waitForLog("Program list:");
  EXPECT_TRUE(list.endsWith("Program list:\npick\nplace\nhome")) << list.toStdString();
  // The log shows one program per line, while the stored variable joins the same names with
  // semicolons.
  EXPECT_EQ(host.get(HostStub::Config, "cobotta_programlist").toString(), "pick;place;home");
  // The address is read at each request.
  GatewayStub second;
  // Changing the address between two queries must send the next one to the second stub, which sees
  // exactly one request.
  setAddress(second.address());
  exec(1002);
  ASSERT_FALSE(waitForLog("Status data: ").isNull());
  EXPECT_EQ(second.requests("GET", "cobotta/Status").size(), 1);
}

} // namespace
} // namespace gatewaytest
