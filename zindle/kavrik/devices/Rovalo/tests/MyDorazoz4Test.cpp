// The fleet part, built into the test from its sources since the robot device does not create it.
#include <thread>

#include <QCoreApplication>
#include <QSet>
#include <QVariantMap>
#include <gtest/gtest.h>

#include "HostStub.h"
#include "MyDorazoz4.h"
#include "tyk/rovalo/api2/ScriptedRobot.h"

namespace {

using devicetest::HostStub;
using tyk::core::variant::Variant;
using tyk::rovalo::api2::Event;
using tyk::rovalo::api2::ScriptedRobot;

class MyDorazoz4Test : public ::testing::Test {
protected:
  // The fleet part is given the link by its id. No connection is made here: the tests choose when,
  // since the first second after connecting is part of what they check.
  void SetUp() override {
    robot = ScriptedRobot::create("fleet");
    com.setAddress("script:fleet");
    fleet.setComId(com.id());
    fleet.start();
  }
  void TearDown() override { robot->unregister(); }
  void connectNow() {
    // The link is checked only after processEvents() has run. A failing ASSERT leaves just this
    // helper, not the test that called it.
    com.connectToServer(false);
    com.processEvents();
    ASSERT_TRUE(com.isConnected());
  }
  void command(const QVariantMap& map) { host.set(HostStub::Output, "taskra_pushcommand", Variant(map)); }
  /// Writes every step until a message went out, at most 5 s.
  bool waitForPush() {
    // Messages go out from write(), so the loop must call it itself, every 5 ms. Calls already
    // recorded end the wait at once, so a caller has to start from an empty list.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (robot->calls().empty() && std::chrono::steady_clock::now() < until) {
      fleet.write();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !robot->calls().empty();
  }

  HostStub host;
  plugin::simulation::DeviceDelegate delegate{&host};
  std::shared_ptr<ScriptedRobot> robot;
  tyk::rovalo::api2::Com com;
  rovalo::MyDorazoz4 fleet{delegate};
};

struct Command {
  const char* name;
  QVariantMap map;
  const char* message;
};

void PrintTo(const Command& c, std::ostream* out) { *out << c.name; }

class MyDorazoz4CommandTest : public ::testing::TestWithParam<Command> {};

TEST_P(MyDorazoz4CommandTest, BuildsTheMessage) {
  // Starts with other text so that a call which leaves the output alone is noticed, above all for
  // Dance, where an empty message is expected.
  QString message("unchanged");
  ASSERT_TRUE(rovalo::MyDorazoz4::commandMessage(GetParam().map, &message));
  EXPECT_EQ(QString::fromLatin1(GetParam().message), message);
}

// A PushJob line holds the command, job, a fixed 1, robot and argument: job 4, robot 2 and
// position 9 give "PushJob GotoPosition 4 1 2 9". EndJob names the job and EndTask the robot, so 8
// and 3 give "EndJob 8" and "EndTask 3". The action %5 must come through as it is and not be taken
// for a QString::arg placeholder.
INSTANTIATE_TEST_SUITE_P(
    Commands, MyDorazoz4CommandTest,
    ::testing::Values(
        Command{"Goto",
                {{"COMMAND", "GotoPosition"}, {"JOBID", 4}, {"ROBOTID", 2}, {"POSITIONID", 9}},
                "PushJob GotoPosition 4 1 2 9"},
        Command{"Docking",
                {{"COMMAND", "BatteryChargerDocking"}, {"JOBID", 4}, {"ROBOTID", 2}, {"ACTION", "dock"}},
                "PushJob BatteryChargerDocking 4 1 2 dock"},
        Command{"Qvs",
                {{"COMMAND", "QVSDocking"}, {"JOBID", 4}, {"ROBOTID", 2}, {"ACTION", "%5"}, {"TOBELT", 1}},
                "PushJob QVSDocking 4 1 2 %5 1"},
        Command{"Gripper",
                {{"COMMAND", "RobotGripper"}, {"JOBID", 1}, {"ROBOTID", 3}, {"ACTION", "open"}},
                "PushJob RobotGripper 1 1 3 open"},
        Command{"EndJob", {{"COMMAND", "EndJob"}, {"JOBID", 8}, {"ROBOTID", 3}}, "EndJob 8"},
        Command{"EndTask", {{"COMMAND", "EndTask"}, {"JOBID", 8}, {"ROBOTID", 3}}, "EndTask 3"},
        Command{"ClearError", {{"COMMAND", "ClearError"}, {"ROBOTID", 3}}, "ClearError 3"},
        Command{"Abort",
                {{"COMMAND", "AbortJobAndClearError"}, {"ROBOTID", 3}},
                "EndTask 3\nAbortJobAndClearError 3"},
        Command{"Unknown", {{"COMMAND", "Dance"}, {"ROBOTID", 3}}, ""}),
    [](const ::testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

TEST_F(MyDorazoz4Test, PushesEachNewMapOnceAndNothingInTheFirstSecond) {
  // The map is set while there is no link. The write below must not use it up: it still has to be
  // pushed once the link is up and the second has passed.
  command({{"COMMAND", "AbortJobAndClearError"}, {"ROBOTID", 3}});
  fleet.write();
  connectNow();
  const auto connected = std::chrono::steady_clock::now();
  fleet.write();
  EXPECT_TRUE(robot->calls().empty()) << "not within the first second";
  ASSERT_TRUE(waitForPush());
  EXPECT_GE(std::chrono::steady_clock::now() - connected, std::chrono::milliseconds(1000));
  ASSERT_EQ(1u, robot->calls().size());
  EXPECT_EQ("Dorazoz4", robot->calls()[0].channel);
  EXPECT_EQ("EndTask 3\nAbortJobAndClearError 3", robot->calls()[0].text) << "byte for byte";
  fleet.write();
  command({{"COMMAND", "AbortJobAndClearError"}, {"ROBOTID", 3}});
  fleet.write();
  EXPECT_EQ(1u, robot->calls().size()) << "the same map is pushed once";
  command({{"COMMAND", "Dance"}});
  fleet.write();
  ASSERT_EQ(2u, robot->calls().size());
  EXPECT_EQ("", robot->calls()[1].text) << "an unknown command sends an empty message";
}

TEST_F(MyDorazoz4Test, AnActionThatWouldAddTokensIsNotSent) {
  connectNow();
  command({{"COMMAND", "RobotGripper"}, {"JOBID", 1}, {"ROBOTID", 1}, {"ACTION", "open"}});
  // An accepted command first uses up the waiting second. After clearCalls(), silence can then
  // only mean that the action was refused.
  ASSERT_TRUE(waitForPush()) << "past the first second";
  robot->clearCalls();
  // A blank, a line break, a tab and a control character; the break would even start a second
  // command, EndTask 1. Each action differs from the one before, so the once-per-map rule cannot
  // explain the silence.
  for (const char* action : {"dock now", "dock\nEndTask 1", "a\tb", "x\x01"}) {
    command({{"COMMAND", "RobotGripper"}, {"JOBID", 1}, {"ROBOTID", 1}, {"ACTION", action}});
    fleet.write();
    EXPECT_TRUE(robot->calls().empty()) << action;
    QString message;
    // Returning false sets a refused action apart from an unknown command, which returns true with
    // an empty message.
    EXPECT_FALSE(rovalo::MyDorazoz4::commandMessage({{"COMMAND", "RobotGripper"}, {"ACTION", action}}, &message));
  }
}

TEST_F(MyDorazoz4Test, JobListAndRobotStates) {
  connectNow();
  robot->queue(Event::make("Dorazoz4", "jobListEvent", {}, R"({"DATA":[{"id":5,"robotid":1}]})"));
  // IDLE counts as idle in spite of its case, and asleep fits none of the three sets, so robot 4
  // appears nowhere.
  robot->queue(
      Event::make("Dorazoz4", "robotInfoEvent", {},
                  R"({"DATA":[{"id":1,"state":"IDLE"},{"id":2,"state":"busy"},{"id":3,"state":"error"},)"
                  R"({"id":4,"state":"asleep"}]})"));
  com.processEvents();
  fleet.read();
  const auto jobs = host.get(HostStub::State, "taskra_joblist").get<rovalo::MyDorazoz4::JobList>();
  ASSERT_TRUE(jobs);
  EXPECT_EQ(1, jobs->container.rowCount());
  EXPECT_EQ(QSet<int>({1}), host.get(HostStub::State, "taskra_idle").get<QSet<int>>());
  EXPECT_EQ(QSet<int>({2}), host.get(HostStub::State, "taskra_busy").get<QSet<int>>());
  EXPECT_EQ(QSet<int>({3}), host.get(HostStub::State, "taskra_error").get<QSet<int>>());

  // Robot 1 was idle until now. Text that does not parse empties the set instead of leaving the
  // old robot in it.
  robot->queue(Event::make("Dorazoz4", "robotInfoEvent", {}, "{broken"));
  com.processEvents();
  fleet.read();
  EXPECT_TRUE(host.get(HostStub::State, "taskra_idle").get<QSet<int>>().isEmpty())
      << "cleared before parsing";
  com.disconnectFromServer();
  com.processEvents();
  // No expectation follows: the write just has to return with the link gone.
  fleet.write();
}

} // namespace
