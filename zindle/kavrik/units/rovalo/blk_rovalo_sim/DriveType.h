#ifndef KAVRIK_UNITS_ROVALO_DRIVETYPE_H
#define KAVRIK_UNITS_ROVALO_DRIVETYPE_H

#include "tyk/rovalo/api2/OmniDriveModel.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The omnidirectional drive's geometry by type, as the kinematics blocks set it in every step:
/// type 2 is the small drive, every other type the large one. The constants are single precision.
inline void setDriveType(tyk::rovalo::api2::OmniDriveModel& model, int type) {
  if (type == 2) {
    model.setRb(0.125);
    model.setRw(static_cast<double>(0.04f));
    model.setGear(16);
  } else {
    model.setRb(static_cast<double>(0.17f));
    model.setRw(static_cast<double>(0.06f));
    model.setGear(32);
  }
}

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
