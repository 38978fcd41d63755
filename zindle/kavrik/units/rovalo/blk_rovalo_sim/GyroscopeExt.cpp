#include "GyroscopeExt.h"

namespace kavrik {
namespace units {
namespace rovalo {

GyroscopeExt::GyroscopeExt(plugin::simulation::UnitDelegate& delegate)
    : Gyroscope(delegate, "TYK GmbH Rovalo Gyroscope Ext", "gyro_ext_angle", "gyro_ext_rate") {}

} // namespace rovalo
} // namespace units
} // namespace kavrik
