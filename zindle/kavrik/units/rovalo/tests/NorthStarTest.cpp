// The ceiling localisation block: the sensor's pose in a frame the user places.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "NorthStar.h"
#include "RobotBlock.h"

namespace {

using namespace kavrik::units::rovalo;
using rovalotest::HostStub;
using rovalotest::RobotBlock;
using tyk::core::variant::Variant;

// Feeds hand-made ceiling sensor readings to a NorthStar block through a stub device and checks
// the pose it puts out. The readings have to be in place before a step, because the block picks
// them up while stepping. The sensor's theta is in radians, whereas "originPhi" and "phi" are in
// degrees. A set ties the current sensor pose to the user's origin and keeps that frame in state
// variables of the device, so a second block made on the same device works in it too.
void sensor(RobotBlock& block, float x, float y, float theta) {
  block.input("nstar_posX", Variant(x))
      .input("nstar_posY", Variant(y))
      .input("nstar_posTheta", Variant(theta));
}

TEST(NorthStarTest, ASetMakesTheSensorPoseTheUsersOrigin) {
  RobotBlock block = RobotBlock::of<NorthStar>();
  sensor(block, 2000.0f, 3000.0f, 1.0f);
  block.set("set", Variant(true)).set("originX", Variant(100.0f)).set("originY", Variant(-50.0f));
  block.set("originPhi", Variant(90.0f)).start().step();
  EXPECT_NEAR(100.0f, block.output<float>("x"), 1e-3f);
  EXPECT_NEAR(-50.0f, block.output<float>("y"), 1e-3f);
  EXPECT_NEAR(90.0f, block.output<float>("phi"), 1e-4f);
  // The frame is kept in two parts: "stored" is the sensor's x at the moment of the set, "offset"
  // the x the user gave to that point.
  EXPECT_EQ(2000.0f, block.deviceState("northstar_originX_stored").get<float>());
  EXPECT_EQ(100.0f, block.deviceState("northstar_originX_offset").get<float>());

  // Ten units further along the sensor's orientation: ten units along the user's 90° direction.
  block.set("set", Variant(false));
  // The sensor moves by 10 in direction 1 rad. The frame turns that direction to 90°, so the move
  // becomes (0, 10) and the pose goes from (100, -50) to (100, -40).
  sensor(block, 2000.0f + 10.0f * std::cos(1.0f), 3000.0f + 10.0f * std::sin(1.0f), 1.0f);
  block.step();
  EXPECT_NEAR(100.0f, block.output<float>("x"), 1e-2f);
  EXPECT_NEAR(-40.0f, block.output<float>("y"), 1e-2f);
  EXPECT_NEAR(90.0f, block.output<float>("phi"), 1e-4f);

  // Every Northstar block of the device uses the frame from its next step on.
  RobotBlock other = RobotBlock::of<NorthStar>({}, &block.device());
  // This block gets no set and no origin of its own; without the shared frame its y would be the
  // raw reading of about 3008.
  other.start().step();
  EXPECT_NEAR(-40.0f, other.output<float>("y"), 1e-2f);
}

TEST(NorthStarTest, SetHeldRetakesTheFrameInEveryStep) {
  RobotBlock block = RobotBlock::of<NorthStar>();
  block.set("set", Variant(true)).set("originX", Variant(5.0f)).set("originPhi", Variant(-30.0f)).start();
  for (float x : {0.0f, 100.0f, 250.0f}) {
    // Theta runs through 0, 10 and 25 rad, the last nearly four full turns, and phi must still
    // come out as -30 each time.
    sensor(block, x, 2.0f * x, 0.1f * x);
    block.step();
    EXPECT_NEAR(5.0f, block.output<float>("x"), 1e-3f);
    EXPECT_NEAR(-30.0f, block.output<float>("phi"), 1e-4f);
  }
}

TEST(NorthStarTest, OrientationsWrapIntoPlusMinus180) {
  RobotBlock block = RobotBlock::of<NorthStar>();
  // No set was made, so phi is the sensor's own orientation: 190° comes out as 190 - 360 = -170°.
  sensor(block, 0.0f, 0.0f, 190.0f * 3.1415927f / 180.0f);
  block.start().step();
  EXPECT_NEAR(-170.0f, block.output<float>("phi"), 1e-3f);
}

TEST(NorthStarTest, RoomAndCalibrationAreNeverNegative) {
  RobotBlock block = RobotBlock::of<NorthStar>();
  block.set("roomId", Variant(-3)).set("ceilingCal", Variant(-0.5f)).step();
  EXPECT_EQ(0, block.deviceOutput("nstar_setRoomId").get<int>());
  EXPECT_EQ(0.0f, block.deviceOutput("nstar_ceilingCal").get<float>());
  block.set("roomId", Variant(4)).set("ceilingCal", Variant(1.5f)).step();
  EXPECT_EQ(4, block.deviceOutput("nstar_setRoomId").get<int>());
  EXPECT_EQ(1.5f, block.deviceOutput("nstar_ceilingCal").get<float>());
}

TEST(NorthStarTest, TheDialogsValuesGoToOwnStateVariablesOnChange) {
  RobotBlock block = RobotBlock::of<NorthStar>();
  block.input("nstar_sequenceNo", Variant(7u))
      .input("nstar_roomId", Variant(2u))
      .input("nstar_magSpot0", Variant(9u));
  block.input("nstar_numSpotsVisible", Variant(2u)).start().step();
  EXPECT_EQ(7, block.block().state<int>("sequenceNo"));
  EXPECT_EQ(2, block.block().state<int>("currentRoom"));
  EXPECT_EQ(9, block.block().state<int>("magSpot0"));
  EXPECT_EQ(2, block.output<int>("spots"));
  // An unchanged sequence number leaves it unwritten, while the pose still follows the sensor.
  sensor(block, 10.0f, 0.0f, 0.0f);
  // Only posX differs from the step before; the sequence number is still 7.
  block.step();
  EXPECT_TRUE(block.block().host().callsOf("writeStateVariable").empty());
  EXPECT_EQ(10.0f, block.output<float>("x"));
}

} // namespace
