/*
 * Exercises the bookkeeping of free resource units over a tree of device instances. SetUp builds a
 * fresh record for a robot, and the tests count, claim and free through that root, then read the
 * robot's and the arm's own units to see where they moved. The last test instead uses the records
 * the robot itself hands out for two diagrams.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DeviceFixture.h"
#include "morlin/device/model/DeviceResourceUsage.h"

namespace {

using morlin::device::model::DeviceInstancePtr;
using morlin::device::model::DeviceResource;
using morlin::device::model::DeviceResourcePtr;
using morlin::device::model::DeviceResourceUsage;

// A record over the fixture's robot: 3 "motor" on the robot, 2 on its arm.
class DeviceResourceUsageTest : public devicetest::DeviceFixture {
protected:
  void SetUp() override {
    devicetest::DeviceFixture::SetUp();
    robot = addRobot();
    arm = robot->subdevices().begin()->second;
    record.reset(new DeviceResourceUsage(program.get(), robot.get(), nullptr));
    // Borrowed pointer to a node under record, so it must not be used once record is reset.
    armNode = record->findDeviceInstanceDescriptor(arm.get());
  }
  void TearDown() override {
    // The record was built from raw pointers to the robot and the program, so it goes before they
    // are released.
    record.reset();
    arm.reset();
    robot.reset();
    devicetest::DeviceFixture::TearDown();
  }

  // Free units on (robot, arm).
  std::pair<int, int> counts() const {
    // Without an instance argument the count covers the node's own units, not those of its
    // subdevices.
    return {record->getAvailableQuantity(motor), armNode->getAvailableQuantity(motor)};
  }

  const util::XmlString motor{"motor"};
  DeviceInstancePtr robot;
  DeviceInstancePtr arm;
  std::unique_ptr<DeviceResourceUsage> record;
  DeviceResourceUsage* armNode = nullptr;
};

TEST_F(DeviceResourceUsageTest, MirrorsTheDeviceTree) {
  EXPECT_EQ(record.get(), record->findDeviceInstanceDescriptor(robot.get()));
  ASSERT_TRUE(armNode);
  EXPECT_EQ(record.get(), armNode->parent());
  EXPECT_EQ(arm.get(), armNode->deviceInstance());
  EXPECT_EQ(program.get(), armNode->sdfModel());
  // Lookup goes downwards: the arm's node does not find its parent.
  EXPECT_FALSE(armNode->findDeviceInstanceDescriptor(robot.get()));
  EXPECT_EQ(std::make_pair(3, 2), counts());
}

TEST_F(DeviceResourceUsageTest, CountsOverTheTreeWithALimit) {
  struct Case {
    const char* what;
    const morlin::device::model::DeviceInstance* instance;
    int limit;
    int expected;
  };
  // A limit stops the walk once the sum exceeds it, but does not cap the answer. With limit 2 the
  // robot's 3 already exceed it, so 3 comes back; with limit 4 they do not, so the arm's 2 are
  // added. The value -1 means no limit.
  const Case cases[] = {
      {"whole tree", robot.get(), -1, 5},
      {"stops after the robot's own", robot.get(), 2, 3},
      {"limit not exceeded", robot.get(), 4, 5},
      {"the arm alone", arm.get(), -1, 2},
      {"an instance outside the tree", device.get(), -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, record->getAvailableQuantity(motor, c.instance, c.limit));
  }
  EXPECT_EQ(0, record->getAvailableQuantity(util::XmlString("wheel"), robot.get(), -1));
}

TEST_F(DeviceResourceUsageTest, ClaimsTakeFromTheDeepestFirstAndFreesGiveBackInMirrorOrder) {
  struct Step {
    const char* what;
    std::function<int()> call;
    // Units really claimed or freed, which can be fewer than asked for.
    int answer;
    std::pair<int, int> after;
  };
  // The steps share one record, so their order matters: each starts from the counts the previous
  // one left. Freeing 3 from (1, 0) puts 2 on the robot, which is then full at 3, and the last 1
  // on the arm.
  const std::vector<Step> steps = {
      {"claim 2", [&] { return record->claimResource(motor, 2); }, 2, {3, 0}},
      {"claim 2 more", [&] { return record->claimResource(motor, 2); }, 2, {1, 0}},
      {"claim beyond what is left keeps what it took",
       [&] { return record->claimResource(motor, 2); },
       1,
       {0, 0}},
      {"claim 0", [&] { return record->claimResource(motor, 0); }, 0, {0, 0}},
      {"claim of an unknown name",
       [&] { return record->claimResource(util::XmlString("wheel"), 1); },
       0,
       {0, 0}},
      {"free 1 goes to the robot", [&] { return record->freeResource(motor, 1); }, 1, {1, 0}},
      {"free 3 fills the robot, then the arm", [&] { return record->freeResource(motor, 3); }, 3, {3, 1}},
      {"free more than was taken", [&] { return record->freeResource(motor, 4); }, 1, {3, 2}},
      {"free when full", [&] { return record->freeResource(motor, 1); }, 0, {3, 2}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    EXPECT_EQ(step.answer, step.call());
    EXPECT_EQ(step.after, counts());
  }
}

TEST_F(DeviceResourceUsageTest, AClaimAndAFreeOfTheSameAmountRestoreEveryCount) {
  // Each round needs the full counts the previous one restored; 5 is the whole tree.
  for (int amount = 0; amount <= 5; ++amount) {
    SCOPED_TRACE(amount);
    EXPECT_EQ(amount, record->claimResource(motor, amount));
    EXPECT_EQ(amount, record->freeResource(motor, amount));
    EXPECT_EQ(std::make_pair(3, 2), counts());
  }
}

TEST_F(DeviceResourceUsageTest, ResourcesOfOneNameAreUsedTogether) {
  // Same name but another class, so it is a separate resource beside the robot's own: 3 + 4 gives
  // 7 there, and 9 with the arm.
  const DeviceResourcePtr extra(new DeviceResource(util::XmlString("spare"), motor, 0, 4));
  record->addResource(extra);
  EXPECT_EQ(7, record->getAvailableQuantity(motor));
  EXPECT_EQ(9, record->claimResource(motor, 9));
  EXPECT_EQ(std::make_pair(0, 0), counts());
  // Adding a present resource again makes it full again.
  record->addResource(extra);
  // The robot's original 3 units stay claimed, so the count is 4 and not 7.
  EXPECT_EQ(4, record->getAvailableQuantity(motor));
  record->removeResource(extra);
  EXPECT_EQ(0, record->getAvailableQuantity(motor));
}

TEST_F(DeviceResourceUsageTest, EveryDiagramHasItsOwnRecord) {
  const DeviceResourceUsage* inP = robot->resourceUsage(program.get());
  const DeviceResourceUsage* inQ = robot->resourceUsage(second.get());
  ASSERT_TRUE(inP);
  ASSERT_TRUE(inQ);
  // Claiming 4 of 5 in one diagram leaves 1 there, while the other diagram still has all 5.
  EXPECT_EQ(4, const_cast<DeviceResourceUsage*>(inP)->claimResource(motor, 4));
  EXPECT_EQ(1, const_cast<DeviceResourceUsage*>(inP)->getAvailableQuantity(motor, robot.get(), -1));
  EXPECT_EQ(5, const_cast<DeviceResourceUsage*>(inQ)->getAvailableQuantity(motor, robot.get(), -1));
}

} // namespace
