#ifndef KAVRIK_UNITS_ROVALO_GYROSCOPEEXT_H
#define KAVRIK_UNITS_ROVALO_GYROSCOPEEXT_H

#include "Gyroscope.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The external gyroscope: the same block on the device's "gyro_ext_" inputs.
class GyroscopeExt : public Gyroscope {
public:
  explicit GyroscopeExt(plugin::simulation::UnitDelegate& delegate);
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
