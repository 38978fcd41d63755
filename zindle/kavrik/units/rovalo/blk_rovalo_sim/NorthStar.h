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
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
