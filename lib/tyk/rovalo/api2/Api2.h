#ifndef TYK_ROVALO_API2_API2_H
#define TYK_ROVALO_API2_API2_H

// Every class of the robot client library.
#include "tyk/rovalo/api2/Backend.h"
#include "tyk/rovalo/api2/Com.h"
#include "tyk/rovalo/api2/Drive.h"
#include "tyk/rovalo/api2/Fleet.h"
#include "tyk/rovalo/api2/GrapplerReadings.h"
#include "tyk/rovalo/api2/InputOutput.h"
#include "tyk/rovalo/api2/KyraArmSimple.h"
#include "tyk/rovalo/api2/MotorDebugData.h"
#include "tyk/rovalo/api2/OmniDriveModel.h"
#include "tyk/rovalo/api2/Power.h"
#include "tyk/rovalo/api2/RovaloException.h"
#include "tyk/rovalo/api2/Sensors.h"
#include "tyk/rovalo/api2/Tools.h"
#include "tyk/rovalo/api2/Vision.h"
#include "tyk/math/Math.h"

namespace tyk {
namespace rovalo {
namespace api2 {
using tyk::math::deg2rad;
using tyk::math::rad2deg;
} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
