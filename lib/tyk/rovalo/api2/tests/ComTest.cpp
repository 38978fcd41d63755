/*
 * Checks the link itself: which backend an address selects, how attempts to connect end, which
 * events are merged or kept, and how calls travel to the robot. A scripted robot plays the other
 * side and records each call as a line. Outcomes and events wait in the link until one of the
 * processing methods runs, so the tests alternate between queueing, processing and comparing. The
 * last test does all of this from several threads at once.
 */
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "RecordingCom.h"
#include "tyk/rovalo/api2/Drive.h"
#include "tyk/rovalo/api2/InputOutput.h"
#include "tyk/rovalo/api2/Power.h"
#include "tyk/rovalo/api2/RovaloException.h"
#include "tyk/rovalo/api2/ScriptedRobot.h"
#include "tyk/rovalo/api2/Sensors.h"

using namespace tyk::rovalo::api2;
using api2test::RecordingCom;

namespace {

typedef std::vector<std::string> Texts;

class Bumpers : public Bumper {
public:
  std::vector<bool> seen;

protected:
  void bumperEvent(bool contact) override { seen.push_back(contact); }
};

// Keeps one inner vector per delivery, so a test can tell a merged reading from two separate ones.
class Speeds : public MotorArray {
public:
  std::vector<std::vector<float>> seen;

protected:
  void velocitiesChangedEvent(const float* v, int n) override { seen.emplace_back(v, v + n); }
};

class ComTest : public ::testing::Test {
protected:
  void SetUp() override {
    robot = ScriptedRobot::create("com");
    com.setAddress("script:com");
  }
  void TearDown() override {
    // The link is closed while its robot is still registered.
    com.disconnectFromServer();
    robot->unregister();
    // The timeout is static and so shared by every Com; UnansweredAttemptEndsWithAnError shortens
    // it, and later tests need the longer one back.
    Com::setAttemptTimeout(std::chrono::seconds(10));
  }
  void connect() {
    com.connectToServer(false);
    com.processComEvents();
    ASSERT_TRUE(com.isConnected());
    // Reading the recorded texts also empties them. This drops "connected", so that a test sees
    // only what it causes itself.
    com.taken();
  }

  std::shared_ptr<ScriptedRobot> robot;
  RecordingCom com;
};

TEST_F(ComTest, AddressPicksTheBackend) {
  com.connectToServer(false);
  EXPECT_EQ("script:com", robot->lastAddress());
  EXPECT_FALSE(com.isSimulator());

  RecordingCom sim;
  sim.setAddress("sim:lockstep");
  sim.connectToServer(false);
  // The kind of backend is known right after the call, before any event is processed, and is
  // forgotten again on disconnecting.
  EXPECT_TRUE(sim.isSimulator());
  sim.processEvents();
  EXPECT_TRUE(sim.isConnected());
  sim.disconnectFromServer();
  EXPECT_FALSE(sim.isSimulator());

  // Any other address is served by what a test registered for it.
  robot->registerAt("127.0.0.1");
  RecordingCom local;
  local.setAddress("127.0.0.1");
  local.connectToServer(false);
  EXPECT_EQ("127.0.0.1", robot->lastAddress());
}

TEST_F(ComTest, UnknownAddressThrowsNamingIt) {
  // Far longer than a real address, to show that the message quotes it in full between its
  // quotation marks instead of cutting it.
  const std::string longAddress(10000, 'x');
  for (const std::string& address : {std::string("10.0.0.99"), std::string(), longAddress}) {
    com.setAddress(address);
    try {
      com.connectToServer(false);
      FAIL() << "no exception for " << address.size() << " characters";
    } catch (const RovaloException& e) {
      EXPECT_NE(std::string::npos, std::string(e.what()).find("\"" + address + "\""));
    }
    EXPECT_FALSE(com.isConnected());
  }
}

TEST_F(ComTest, AttemptOutcomes) {
  // Each queued outcome serves one attempt. This one is thrown out of connectToServer itself and
  // must leave no event behind, while the next is reported only through processing.
  robot->addOutcome(ScriptedRobot::Outcome::Throw, "refused");
  EXPECT_THROW(com.connectToServer(false), RovaloException);
  com.processEvents();
  EXPECT_EQ(Texts(), com.taken());

  robot->addOutcome(ScriptedRobot::Outcome::Error, "no route");
  com.connectToServer(false);
  com.processEvents();
  EXPECT_EQ(Texts({"error no route"}), com.taken());
  EXPECT_FALSE(com.isConnected());

  // No outcome is queued any more, so this attempt succeeds.
  com.connectToServer(false);
  EXPECT_FALSE(com.isConnected()) << "the outcome waits for a processing call";
  com.processComEvents();
  EXPECT_EQ(Texts({"connected"}), com.taken());
  EXPECT_TRUE(com.isConnected());

  // The state changes at once, but the "closed" event still waits for a processing call.
  com.disconnectFromServer();
  EXPECT_FALSE(com.isConnected());
  com.processEvents();
  EXPECT_EQ(Texts({"closed"}), com.taken());
}

TEST_F(ComTest, UnansweredAttemptEndsWithAnError) {
  // 30 ms keeps the test short. The 5 s limit below is only there to end the loop if no error ever
  // comes.
  Com::setAttemptTimeout(std::chrono::milliseconds(30));
  robot->addOutcome(ScriptedRobot::Outcome::Silence);
  com.connectToServer(false);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  Texts seen;
  while (seen.empty() && std::chrono::steady_clock::now() < until) {
    com.processComEvents();
    seen = com.taken();
    std::this_thread::yield();
  }
  ASSERT_EQ(1u, seen.size());
  // A position of 0 means that the text starts with "error "; the wording after it is left open.
  EXPECT_EQ(0u, seen[0].find("error "));
  EXPECT_FALSE(com.isConnected());
  // Giving up has to close the robot's side as well, not just report the failure.
  EXPECT_FALSE(robot->isOpen());
}

TEST_F(ComTest, ReadingsAreReplacedDiscreteEventsAllKept) {
  Speeds speeds;
  Bumpers bumper;
  speeds.setComId(com.id());
  bumper.setComId(com.id());
  connect();
  // The second set of speeds replaces this one before anything is processed, so only {4, 5, 6} may
  // arrive. Both log events and the bumper contact have to survive, the logs in the order they
  // were queued.
  robot->queue(Event::make("MotorArray", "velocitiesChangedEvent", {1, 2, 3}));
  robot->queue(Event::make("Com", "logEvent", {2}, "first"));
  robot->queue(Event::make("MotorArray", "velocitiesChangedEvent", {4, 5, 6}));
  robot->queue(Event::make("Com", "logEvent", {3}, "second"));
  robot->queue(Event::make("Bumper", "bumperEvent", {1}));
  EXPECT_TRUE(speeds.seen.empty()) << "events wait for a processing call";

  com.processComEvents();
  EXPECT_EQ(Texts({"log first 2", "log second 3"}), com.taken());
  EXPECT_TRUE(speeds.seen.empty()) << "the connection group leaves readings waiting";

  com.processEvents();
  ASSERT_EQ(1u, speeds.seen.size());
  EXPECT_EQ(std::vector<float>({4, 5, 6}), speeds.seen[0]);
  EXPECT_EQ(std::vector<bool>({true}), bumper.seen);
}

TEST_F(ComTest, GroupsDeliverOnlyTheirEvents) {
  struct Button : PowerButton {
    int presses = 0;
    // Adds 1 for every press, so two equal events count as 2 only if they are not merged.
    void pressedChanged(bool p) override { presses += p; }
  } button;
  button.setComId(com.id());
  connect();
  robot->queue(Event::make("PowerButton", "pressedChanged", {1}));
  robot->queue(Event::make("PowerButton", "pressedChanged", {1}));
  // Three other groups run first and must leave both presses waiting for their own group.
  com.processChargerEvents();
  com.processDorazoz4Events();
  com.processComEvents();
  EXPECT_EQ(0, button.presses);
  com.processPowerButtonEvents();
  EXPECT_EQ(2, button.presses) << "button events are all kept";
}

TEST_F(ComTest, CallsReachTheRobotAsLines) {
  MotorArray motors;
  Motor motor;
  DigitalOutput output;
  motors.setComId(com.id());
  motor.setComId(com.id());
  output.setComId(com.id());
  // The numbers are set before the link is open and so leave no line at the robot; the comparison
  // below expects exactly the three calls made after connecting.
  motor.setMotorNumber(1);
  output.setOutputNumber(3);
  connect();
  const float speeds[3] = {100, 0, -100};
  motors.setSpeedSetPoints(speeds, 3);
  motor.resetPosition(0);
  output.setValue(true);
  EXPECT_EQ(Texts({"MotorArray::setSpeedSetPoints 100 0 -100", "Motor[1]::resetPosition 0",
                   "DigitalOutput[3]::setValue 1"}),
            robot->lines());

  // Unbound channels and closed links send nothing.
  MotorArray unbound;
  unbound.setSpeedSetPoints(speeds, 3);
  // Neither the call on the unbound channel above nor the one after this may reach the robot, so
  // the count stays at 3 without an exception.
  com.disconnectFromServer();
  motors.setSpeedSetPoints(speeds, 3);
  EXPECT_EQ(3u, robot->calls().size());
}

TEST_F(ComTest, MotorsKeepTheSpeedOfTheirNumber) {
  Motor motors[3];
  for (int i = 0; i < 3; ++i) {
    motors[i].setComId(com.id());
    motors[i].setMotorNumber(i);
  }
  connect();
  // Only two values for three motors: numbers 0 and 1 pick theirs by index, and motor 2 has none
  // to pick.
  robot->queue(Event::make("MotorArray", "velocitiesChangedEvent", {10, -20}));
  com.processEvents();
  EXPECT_EQ(10.0f, motors[0].actualVelocity());
  EXPECT_EQ(-20.0f, motors[1].actualVelocity());
  EXPECT_EQ(0.0f, motors[2].actualVelocity()) << "a short event leaves the others alone";
}

// Calls, binding and processing from several threads at once.
TEST_F(ComTest, CallsAndProcessingFromManyThreads) {
  // Connecting comes before any thread starts, so every call made by the callers finds an open
  // link and can be counted.
  connect();
  std::atomic<bool> stop{false};
  std::thread processor([&] {
    // Lives in the thread that does the processing, so nothing can be delivered to it while it is
    // being destroyed.
    Speeds speeds;
    speeds.setComId(com.id());
    while (!stop) {
      com.processEvents();
    }
  });
  std::thread feeder([&] {
    for (int i = 0; i < 2000; ++i) {
      // Speeds may replace one another while they wait, so they are not counted at the end; the
      // pings are.
      robot->queue(Event::make("MotorArray", "velocitiesChangedEvent", {double(i), 0, 0}));
      robot->queue(Event::make("Com", "pingEvent", {double(i % 7)}));
    }
  });
  std::vector<std::thread> callers;
  for (int t = 0; t < 3; ++t) {
    callers.emplace_back([&] {
      MotorArray motors;
      motors.setComId(com.id());
      const float zero[3] = {0, 0, 0};
      for (int i = 0; i < 500; ++i) {
        motors.setSpeedSetPoints(zero, 3);
        (void)com.isConnected();
      }
      // Unbound before it goes, since the processing thread may be delivering to it.
      motors.setComId(0);
    });
  }
  for (std::thread& t : callers) {
    t.join();
  }
  feeder.join();
  // Set only after the callers and the feeder are done, so that processing overlaps with all of
  // their work.
  stop = true;
  processor.join();
  // Three callers with 500 calls each; binding and unbinding add none.
  EXPECT_EQ(1500u, robot->calls().size());
  // Collects what the feeder queued after the processor's last pass. The processor has been joined
  // by then, so the recorded texts are read by one thread only.
  com.processEvents();
  EXPECT_EQ(2000u, com.taken().size()) << "every ping is delivered";
}

} // namespace
