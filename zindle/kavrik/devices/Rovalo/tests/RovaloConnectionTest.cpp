/*
 * Checks how the robot device makes, reports and ends its connection, mostly against a scripted
 * robot and once against the simulated one. A test sets the address and the robot's next outcome,
 * opens the device, and then reads what reached the host: messages by role number, state variables
 * and the counts of connections and disconnections. Address and outcome have to be set before
 * open(), because the attempt starts there. Some answers are there when open() or close() returns
 * and are read at once; the later ones are polled for with waitFor.
 */
#include <QString>
#include <QStringList>

#include "RovaloFixture.h"
#include "tyk/core/StringList.h"
#include "tyk/core/variant/VariantText.h"
#include "tyk/rovalo/api2/SimulatedRobot.h"

namespace rovalotest {
namespace {

using tyk::core::variant::variantText;
using tyk::rovalo::api2::registerBackend;
using tyk::rovalo::api2::SimulatedRobot;

class RovaloConnectionTest : public RovaloFixture {};

TEST_F(RovaloConnectionTest, ServesOnlyTheRobotType) {
  const auto& info = library().interface().info();
  EXPECT_STREQ("TYK GmbH", info.vendor());
  EXPECT_STREQ("Rovalo", info.name());
  EXPECT_STREQ("not specified", info.publisherUrl());
  EXPECT_EQ(-1, info.majorVersion());
  // The type name has to match exactly: a trailing blank, another case or a missing vendor is
  // enough for load() to give no device.
  for (const char* other : {"TYK GmbH Rovalo ", "tyk gmbh rovalo", "Rovalo", ""}) {
    EXPECT_FALSE(library().load(other, delegate)) << other;
  }
}

struct Trimming {
  const char* name;
  std::string configured;
  std::string reached;
};

class RovaloAddressTest : public RovaloFixture, public ::testing::WithParamInterface<Trimming> {};

TEST_P(RovaloAddressTest, OneBlankIsTrimmedOnEachSide) {
  // The robot is registered under the trimmed address, so the attempt is counted only if the
  // device asked for exactly that. Two leading blanks lose one: "  x" is looked up as " x".
  robot->registerAt(GetParam().reached);
  setConfig("ipAddress", Variant(GetParam().configured));
  device->open();
  EXPECT_EQ(1, robot->attempts());
  EXPECT_EQ(GetParam().reached, robot->lastAddress());
}

INSTANTIATE_TEST_SUITE_P(Addresses, RovaloAddressTest,
                         ::testing::Values(Trimming{"Padded", " 1.2.3.4 ", "1.2.3.4"},
                                           Trimming{"TwoLeading", "  x", " x"},
                                           Trimming{"Bare", "host:80", "host:80"}),
                         [](const ::testing::TestParamInfo<Trimming>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(RovaloConnectionTest, AnEmptyAddressReportsDisconnectedAndStillReachesTheLibrary) {
  // One blank is configured and trimming takes it away. The robot is registered under what is
  // left, so that the attempt can still be seen beside the reported disconnection.
  setConfig("ipAddress", Variant(std::string(" ")));
  robot->registerAt("");
  device->open();
  EXPECT_EQ(1, host.disconnectedCount());
  EXPECT_EQ(1, robot->attempts());
  EXPECT_EQ("", robot->lastAddress());
}

TEST_F(RovaloConnectionTest, TicksWhileConnectingThenConnectsAndKeepsTheHistory) {
  tyk::core::StringList before;
  before << "a"
         << "script:rovalo"
         << "b";
  setConfig("ipAddressHistory", Variant(before));
  // This attempt neither succeeds nor fails, which leaves the device connecting for as long as the
  // ticks are collected.
  robot->addOutcome(ScriptedRobot::Outcome::Silence);
  device->open();
  std::vector<Variant> ticks;
  ASSERT_TRUE(waitFor([&] {
    // Each pass appends what it gets, so the sequence check below relies on messages() handing out
    // every tick once.
    for (const Variant& v : messages(0)) {
      ticks.push_back(v);
    }
    return ticks.size() >= 3;
  }));
  for (std::size_t i = 1; i < ticks.size(); ++i) {
    EXPECT_EQ((ticks[i - 1].toInt() + 1) % 3, ticks[i].toInt()) << "the tick counts 0, 1, 2, 0, …";
  }

  connect();
  EXPECT_EQ(1, host.connectedCount());
  // The address just connected moves to the front and is not entered twice: a, script:rovalo, b
  // becomes script:rovalo, a, b.
  tyk::core::StringList expected;
  expected << "script:rovalo"
           << "a"
           << "b";
  EXPECT_EQ(expected, config("ipAddressHistory").get<tyk::core::StringList>());
  EXPECT_FALSE(state("connectedToSimulator").toBool());
  EXPECT_EQ(3, exec(1005).toInt());
}

TEST_F(RovaloConnectionTest, AThrowingLibraryReportsItsTextAndDoesNotTick) {
  robot->addOutcome(ScriptedRobot::Outcome::Throw, "cable cut");
  device->open();
  const std::vector<Variant> errors = messages(1000);
  ASSERT_EQ(1u, errors.size());
  EXPECT_EQ(QString("cable cut"), variantText(errors[0]));
  // Longer than one tick: none may come.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
  // Used as a pause of 700 ms that keeps polling, so a tick would have its chance to arrive. The
  // condition always comes true, so the result is not looked at.
  waitFor([&] { return std::chrono::steady_clock::now() > until; });
  EXPECT_TRUE(messages(0).empty());
  EXPECT_EQ(-1, exec(1005).toInt());
}

// The robot library's reason goes to the host whole, as the message it made (its template and the
// address apart), so that the editor shows it in the language chosen there; its text is the English
// one the console writes.
TEST_F(RovaloConnectionTest, AnUnknownAddressIsHandedToTheHostAsItsMessage) {
  setConfig("ipAddress", Variant(std::string("nowhere")));
  device->open();
  const std::vector<Variant> errors = messages(1000);
  ASSERT_EQ(1u, errors.size());
  // getIf gives null when the Variant holds plain text, so the pointer is asserted before use. The
  // template must still contain %1, with "nowhere" kept beside it as its argument.
  const auto* const message = errors[0].getIf<tyk::core::Message>();
  ASSERT_TRUE(message);
  EXPECT_EQ("tyk::rovalo::api2::Com", message->context());
  EXPECT_EQ("No robot is known at the address \"%1\"", message->text());
  ASSERT_EQ(1u, message->arguments().size());
  EXPECT_EQ("nowhere", message->arguments()[0].text);
  EXPECT_EQ(QString("No robot is known at the address \"nowhere\""), variantText(errors[0]));
  EXPECT_EQ(1, host.disconnectedCount());
}

TEST_F(RovaloConnectionTest, ALaterErrorIsShownAndEndsTheAttempt) {
  robot->addOutcome(ScriptedRobot::Outcome::Error, "refused");
  device->open();
  std::vector<Variant> errors;
  ASSERT_TRUE(waitFor([&] {
    errors = messages(1000);
    return !errors.empty();
  }));
  EXPECT_EQ(QString("refused"), variantText(errors[0]));
  const std::vector<Variant> states = messages(1005);
  ASSERT_FALSE(states.empty());
  // Only the last state is fixed: others may have been reported while the attempt was running.
  EXPECT_EQ(-1, states.back().toInt());
}

// An attempt that fails, at once or later, is answered as a disconnection, so that the host stops
// waiting; its text is kept for a dialog that opens later (direct request 1016).
TEST_F(RovaloConnectionTest, AFailedAttemptIsAnsweredAndItsTextKept) {
  robot->addOutcome(ScriptedRobot::Outcome::Throw, "cable cut");
  device->open();
  EXPECT_EQ(1, host.disconnectedCount()) << "answered within the request";
  robot->addOutcome(ScriptedRobot::Outcome::Error, "refused");
  device->open();
  ASSERT_TRUE(waitFor([&] { return host.disconnectedCount() == 2; }));
  const QString kept = exec(1016).get<QString>();
  // The failures are kept one per line, oldest first. Only the end after the bar is compared, as
  // what stands before it is not this test's concern.
  const QStringList lines = kept.split('\n');
  ASSERT_EQ(2, lines.size()) << kept.toStdString();
  EXPECT_TRUE(lines[0].endsWith(" | cable cut")) << kept.toStdString();
  EXPECT_TRUE(lines[1].endsWith(" | refused")) << kept.toStdString();
  EXPECT_EQ(0, host.connectedCount());
}

struct Ping {
  const char* name;
  double milliseconds;
  float quality;
};

class RovaloPingTest : public RovaloFixture, public ::testing::WithParamInterface<Ping> {};

TEST_P(RovaloPingTest, PingSetsTheQuality) {
  connect();
  robot->queue(Event::make("Com", "pingEvent", {GetParam().milliseconds}));
  std::vector<Variant> qualities;
  ASSERT_TRUE(waitFor([&] {
    qualities = messages(1013);
    return !qualities.empty();
  }));
  EXPECT_EQ(GetParam().quality, qualities.back().toFloat());
  // The message above comes without the engine running; the input variables are checked only after
  // start() and a read().
  device->start();
  device->read();
  EXPECT_EQ(GetParam().quality, input("connection_quality").get<float>());
  EXPECT_TRUE(input("connection_connected").toBool());
}

// 30 ms gives 100 - 30 = 70, but 2 ms still gives the full 100 and not 98. At 150 ms the value
// stops at 0 instead of going to -50.
INSTANTIATE_TEST_SUITE_P(Qualities, RovaloPingTest,
                         ::testing::Values(Ping{"Fast", 2, 100.0f}, Ping{"Zero", 0, 100.0f},
                                           Ping{"Slow", 30, 70.0f}, Ping{"Lost", 150, 0.0f}),
                         [](const ::testing::TestParamInfo<Ping>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(RovaloConnectionTest, CloseZeroesTheRobotAndDisconnectsLater) {
  connect();
  device->close();
  EXPECT_EQ(std::vector<std::string>({"MotorArray::setSpeedSetPoints 0 0 0", "PowerOutput::setValue 0"}),
            lines());
  // close() reports -1 at once while the robot's link is still open, so the two zeroing commands
  // above can go out first. The link itself and the host's disconnection follow later and are
  // waited for.
  const std::vector<Variant> states = messages(1005);
  ASSERT_EQ(2u, states.size());
  EXPECT_EQ(3, states[0].toInt()) << "the library still reports the link";
  EXPECT_EQ(-1, states[1].toInt());
  EXPECT_TRUE(robot->isOpen());
  ASSERT_TRUE(waitFor([&] { return !robot->isOpen(); }));
  ASSERT_TRUE(waitFor([&] { return host.disconnectedCount() == 1; }));
  EXPECT_FALSE(device->isConnected());
}

TEST_F(RovaloConnectionTest, ThePowerButtonClosesTheConnection) {
  connect();
  robot->queue(Event::make("PowerButton", "pressedChanged", {0}));
  robot->queue(Event::make("PowerButton", "pressedChanged", {1}));
  // The lines are read only once the link is gone: the same zeroing as in close() must have been
  // sent before that.
  ASSERT_TRUE(waitFor([&] { return !robot->isOpen(); }));
  const std::vector<std::string> sent = lines();
  EXPECT_EQ(std::vector<std::string>({"MotorArray::setSpeedSetPoints 0 0 0", "PowerOutput::setValue 0"}),
            sent);
}

TEST_F(RovaloConnectionTest, KnowsWhenItTalksToTheSimulatedRobot) {
  // This address leads to the simulated robot and not to the scripted one, for which the flag
  // stays false. The flag has its own wait, as it may follow the connection later.
  setConfig("ipAddress", Variant(std::string("sim:lockstep")));
  device->open();
  ASSERT_TRUE(waitFor([&] { return device->isConnected(); }));
  ASSERT_TRUE(waitFor([&] { return state("connectedToSimulator").toBool(); }));
  device->close();
  ASSERT_TRUE(waitFor([&] { return !state("connectedToSimulator").toBool(); }));
}

TEST_F(RovaloConnectionTest, ALongAddressIsReportedNotFollowed) {
  setConfig("ipAddress", Variant(std::string(10000, '9')));
  device->open();
  const std::vector<Variant> errors = messages(1000);
  ASSERT_EQ(1u, errors.size());
  // The whole address has to be in the text, all 10000 digits, not a shortened one.
  EXPECT_TRUE(variantText(errors[0]).contains(QString(10000, '9')));
  EXPECT_FALSE(device->isConnected());
}

TEST_F(RovaloConnectionTest, DirectRequests) {
  setConfig("ipAddress", Variant(std::string("host:80")));
  robot->registerAt("host:80");
  connect();
  EXPECT_EQ(0, exec(1003).toInt());
  EXPECT_EQ(0, exec(1012).toInt());
  EXPECT_EQ(3, exec(1005).toInt());
  // A number without a meaning of its own is answered with the address less its port, "host:80"
  // giving "host". The text request below gets the same answer.
  EXPECT_EQ(QString("host"), exec(4711).get<QString>());
  EXPECT_EQ(QString("host"),
            device->simulationDirectExec(Variant(std::string("GET_HTTP_ADDRESS")), Variant()).get<QString>());
  EXPECT_EQ(QString("host"), device->simulationDirectExec(Variant(1005), Variant()).get<QString>())
      << "a role of another kind reads as 0";

  // One below the first charger number, one just past the highest that is accepted here, 2, and
  // one far off. None may reach the robot.
  for (int number : {-1, 3, 100}) {
    EXPECT_TRUE(exec(1014, Variant(number)).isEmpty());
  }
  EXPECT_TRUE(lines().empty()) << "no charger has such a number";
  exec(1014, Variant(2));
  exec(1006);
  exec(1009, Variant(true));
  EXPECT_EQ(std::vector<std::string>(
                {"Charger[2]::clearError", "Grappler::toggleTorque", "Grappler::setPowerEnabled 1 1"}),
            lines());

  // The new address is set while the old link is still up. Closing has to be finished before
  // open() is called again, and from then on the answer is the new address, whole because it has
  // no port.
  setConfig("ipAddress", Variant(std::string("plain")));
  robot->registerAt("plain");
  device->close();
  ASSERT_TRUE(waitFor([&] { return !device->isConnected(); }));
  device->open();
  EXPECT_EQ(QString("plain"), exec(0).get<QString>());
}

} // namespace
} // namespace rovalotest
