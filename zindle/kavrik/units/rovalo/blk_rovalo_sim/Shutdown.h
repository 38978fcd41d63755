#ifndef KAVRIK_UNITS_ROVALO_SHUTDOWN_H
#define KAVRIK_UNITS_ROVALO_SHUTDOWN_H

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// Passes "shutdown" on to the robot as it is.
class Shutdown : public RovaloBlock {
public:
  explicit Shutdown(plugin::simulation::UnitDelegate& delegate);

protected:
  void run(Device& device) override;

private:
  plugin::simulation::BoundVariable _shutdownInput{plugin::simulation::INPUT_VARIABLE, "shutdown"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
