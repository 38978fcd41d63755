#ifndef TYK_ROVALO_API2_GRAPPLERREADINGS_H
#define TYK_ROVALO_API2_GRAPPLERREADINGS_H

#include <QSharedData>
#include <QSharedDataPointer>

namespace tyk {
namespace rovalo {
namespace api2 {

/// Readings of the servo arm: sixteen axis slots and three counts. Header-only.
class GrapplerReadings {
public:
  static constexpr int maxNumServos = 16;

  GrapplerReadings() { clear(); }
  virtual ~GrapplerReadings() = default;
  GrapplerReadings(const GrapplerReadings&) = default;
  GrapplerReadings& operator=(const GrapplerReadings&) = default;

  void clear() {
    for (int i = 0; i < maxNumServos; ++i) {
      angles[i] = 0.0f;
      speeds[i] = 0.0f;
      errors[i] = -1;
      voltages[i] = -1;
      currents[i] = -1;
      cwAxesLimits[i] = 0.0f;
      ccwAxesLimits[i] = 0.0f;
    }
    numServos = 0;
    sequenceNumber = 0;
    protocol = 0;
  }

  float angles[maxNumServos];
  float speeds[maxNumServos];
  int errors[maxNumServos];
  int voltages[maxNumServos];
  int currents[maxNumServos];
  float cwAxesLimits[maxNumServos];
  float ccwAxesLimits[maxNumServos];
  int numServos;
  int sequenceNumber;
  int protocol;
};

/// The readings as an implicitly shared value (copy on write), the kind the device's variables carry.
class QtGrapplerReadings {
public:
  QtGrapplerReadings() : _d(new Data) {}
  explicit QtGrapplerReadings(const GrapplerReadings& readings) : _d(new Data) { _d->readings = readings; }

  const GrapplerReadings& readings() const { return _d->readings; }
  GrapplerReadings& readings() { return _d->readings; }

private:
  struct Data : QSharedData {
    GrapplerReadings readings;
  };
  QSharedDataPointer<Data> _d;
};

} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
