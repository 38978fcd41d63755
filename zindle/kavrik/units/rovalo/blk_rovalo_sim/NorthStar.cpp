/*
 * Converts the sensor's pose into a frame placed by the user and writes each result when it
 * changes. The frame is an origin, an orientation and an offset kept in the device's state
 * variables, so run() loads it first, replaces it if "set" is true, and only then computes the
 * pose. The last written values are members, which reset() clears.
 */
#include "NorthStar.h"

#include "tyk/core/Utils.h"
#include "tyk/math/Math.h"

namespace kavrik {
namespace units {
namespace rovalo {

NorthStar::NorthStar(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Northstar") {}

// Sets the comparison values to 0, so a reading of exactly 0 in the next run is not written. The
// frame in the device's state is left as it is.
void NorthStar::reset() {
  _sequenceNo = 0;
  _room = 0;
  _spots = 0;
  _x = 0.0f;
  _y = 0.0f;
  _phi = 0.0f;
  _magSpot0 = 0;
  _magSpot1 = 0;
}

void NorthStar::run(Device& device) {
  const int sequenceNo = static_cast<int>(device.readInput("nstar_sequenceNo").toUInt());
  const int room = device.readInput("nstar_roomId").toInt();
  const int spots = device.readInput("nstar_numSpotsVisible").toInt();
  const int magSpot0 = device.readInput("nstar_magSpot0").toInt();
  const int magSpot1 = device.readInput("nstar_magSpot1").toInt();
  const float posX = device.readInput("nstar_posX").toFloat();
  const float posY = device.readInput("nstar_posY").toFloat();
  const float posTheta = device.readInput("nstar_posTheta").toFloat();
  float originX = device.readStateVariable("northstar_originX_stored").toFloat();
  float originY = device.readStateVariable("northstar_originY_stored").toFloat();
  float originPhi = device.readStateVariable("northstar_originPhi_stored").toFloat();
  float offsetX = device.readStateVariable("northstar_originX_offset").toFloat();
  float offsetY = device.readStateVariable("northstar_originY_offset").toFloat();

  // Acts on the level, not the edge: the frame is stored anew on every run while "set" is true.
  // The local copies change too, so the pose below already uses the new frame.
  if (read(_setInput).toBool()) {
    originX = posX;
    originY = posY;
    offsetX = read(_originXInput).toFloat();
    offsetY = read(_originYInput).toFloat();
    // Chosen so that phi below comes out as the "originPhi" input: with the sensor at 90 degrees
    // and an input of 30, 60 degrees is stored (in radians), and 90 - 60 gives 30.
    originPhi = posTheta - tyk::math::deg2rad(read(_originPhiInput).toFloat());
    device.writeStateVariable("northstar_originX_stored", Variant(originX));
    device.writeStateVariable("northstar_originY_stored", Variant(originY));
    device.writeStateVariable("northstar_originX_offset", Variant(offsetX));
    device.writeStateVariable("northstar_originY_offset", Variant(offsetY));
    device.writeStateVariable("northstar_originPhi_stored", Variant(originPhi));
  }

  const float phi =
      static_cast<float>(tyk::core::mapToMinus180to180Degrees(tyk::math::rad2deg(posTheta - originPhi)));
  // The displacement from the origin, turned by minus the origin's orientation, then shifted.
  float angle = 0.0f;
  float length = 0.0f;
  // For example, a displacement of (10, 0) with a stored orientation of 90 degrees turns into (0,
  // -10); an offset of (5, 5) then gives (5, -5).
  tyk::math::vector2DToPolar(tyk::math::Vector<float, 2ul>(posX - originX, posY - originY), &angle, &length);
  const tyk::math::Vector<float, 2ul> turned = tyk::math::polarToVector2D(angle - originPhi, length);
  const float x = turned[0] + offsetX;
  const float y = turned[1] + offsetY;

  if (sequenceNo != _sequenceNo) {
    _sequenceNo = sequenceNo;
    write(_sequenceNoState, Variant(sequenceNo));
  }
  if (room != _room) {
    _room = room;
    write(_currentRoomState, Variant(room));
  }
  if (spots != _spots) {
    _spots = spots;
    write(_spotsOutput, Variant(spots));
  }
  // Compared exactly, without a tolerance, so the smallest change in the computed value is
  // written.
  if (x != _x) {
    _x = x;
    write(_xOutput, Variant(x));
  }
  if (y != _y) {
    _y = y;
    write(_yOutput, Variant(y));
  }
  if (phi != _phi) {
    _phi = phi;
    write(_phiOutput, Variant(phi));
  }
  if (magSpot0 != _magSpot0) {
    _magSpot0 = magSpot0;
    write(_magSpot0State, Variant(magSpot0));
  }
  if (magSpot1 != _magSpot1) {
    _magSpot1 = magSpot1;
    write(_magSpot1State, Variant(magSpot1));
  }
  const int roomId = read(_roomIdInput).toInt();
  // Sent on every run, with negative inputs raised to 0: -3 becomes 0.
  device.writeOutput("nstar_setRoomId", Variant(roomId < 0 ? 0 : roomId));
  const float ceilingCal = read(_ceilingCalInput).toFloat();
  device.writeOutput("nstar_ceilingCal", Variant(ceilingCal < 0.0f ? 0.0f : ceilingCal));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
