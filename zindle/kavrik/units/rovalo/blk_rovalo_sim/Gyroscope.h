#ifndef KAVRIK_UNITS_ROVALO_GYROSCOPE_H
#define KAVRIK_UNITS_ROVALO_GYROSCOPE_H

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The gyroscope's angle and rate in degrees; both written when either changed.
class Gyroscope : public RovaloBlock {
public:
  explicit Gyroscope(plugin::simulation::UnitDelegate& delegate);

protected:
  /// A gyroscope of another type id that reads other device inputs.
  Gyroscope(plugin::simulation::UnitDelegate& delegate, const char* typeId, const char* angleInput,
            const char* rateInput);

  void reset() override;
  void run(Device& device) override;

private:
  const char* const _angleInput;
  const char* const _rateInput;
  float _angle = 0.0f;
  float _rate = 0.0f;
  plugin::simulation::BoundVariable _angleOutput{plugin::simulation::OUTPUT_VARIABLE, "angle"};
  plugin::simulation::BoundVariable _rateOutput{plugin::simulation::OUTPUT_VARIABLE, "rate"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
