#ifndef KAVRIK_UNITS_DATAEXCHANGE_UDP_WRITER_H
#define KAVRIK_UNITS_DATAEXCHANGE_UDP_WRITER_H

#include "UdpBlock.h"

namespace kavrik {
namespace units {
namespace dataexchange {
namespace udp {

/// Writes its input "value" as an int to the device output "out_<frame>_<port>" at every step.
class Writer : public UdpBlock {
public:
  explicit Writer(plugin::simulation::UnitDelegate& delegate);

  void step() override;

private:
  plugin::simulation::BoundVariable _value{plugin::simulation::INPUT_VARIABLE, "value"};
};

} // namespace udp
} // namespace dataexchange
} // namespace units
} // namespace kavrik

#endif
