#ifndef TYK_ROVALO_API2_MOTORDEBUGDATA_H
#define TYK_ROVALO_API2_MOTORDEBUGDATA_H

#include <QVector>

namespace tyk {
namespace rovalo {
namespace api2 {

/// One motor controller trace as the Motor Debug block hands it to its dialog. Copies share the
/// vectors' payloads. Header-only.
struct MotorDebugData {
  int motor = 0;
  QVector<unsigned int> times;
  QVector<float> speedSetpoints;
  QVector<float> speeds;
  QVector<float> currents;
  QVector<float> controlPoints;
};

} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
