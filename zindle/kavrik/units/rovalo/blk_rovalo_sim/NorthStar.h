#ifndef KAVRIK_UNITS_ROVALO_NORTHSTAR_H
#define KAVRIK_UNITS_ROVALO_NORTHSTAR_H

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The pose measured by the ceiling localisation sensor in a frame the user places: while "set"
/// is true, the sensor's pose becomes the origin pose ("originX", "originY", "originPhi"). The frame
/// lives in the device's state, shared by every Northstar block of the device.
class NorthStar : public RovaloBlock {
public:
  explicit NorthStar(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  int _sequenceNo = 0;
  int _room = 0;
  int _spots = 0;
  float _x = 0.0f;
  float _y = 0.0f;
  float _phi = 0.0f;
  int _magSpot0 = 0;
  int _magSpot1 = 0;
  plugin::simulation::BoundVariable _setInput{plugin::simulation::INPUT_VARIABLE, "set"};
  plugin::simulation::BoundVariable _originXInput{plugin::simulation::INPUT_VARIABLE, "originX"};
  plugin::simulation::BoundVariable _originYInput{plugin::simulation::INPUT_VARIABLE, "originY"};
  plugin::simulation::BoundVariable _originPhiInput{plugin::simulation::INPUT_VARIABLE, "originPhi"};
  plugin::simulation::BoundVariable _sequenceNoState{plugin::simulation::STATE_VARIABLE, "sequenceNo"};
  plugin::simulation::BoundVariable _currentRoomState{plugin::simulation::STATE_VARIABLE, "currentRoom"};
  plugin::simulation::BoundVariable _spotsOutput{plugin::simulation::OUTPUT_VARIABLE, "spots"};
  plugin::simulation::BoundVariable _xOutput{plugin::simulation::OUTPUT_VARIABLE, "x"};
  plugin::simulation::BoundVariable _yOutput{plugin::simulation::OUTPUT_VARIABLE, "y"};
  plugin::simulation::BoundVariable _phiOutput{plugin::simulation::OUTPUT_VARIABLE, "phi"};
  plugin::simulation::BoundVariable _magSpot0State{plugin::simulation::STATE_VARIABLE, "magSpot0"};
  plugin::simulation::BoundVariable _magSpot1State{plugin::simulation::STATE_VARIABLE, "magSpot1"};
  plugin::simulation::BoundVariable _roomIdInput{plugin::simulation::INPUT_VARIABLE, "roomId"};
  plugin::simulation::BoundVariable _ceilingCalInput{plugin::simulation::INPUT_VARIABLE, "ceilingCal"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
