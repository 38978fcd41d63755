#ifndef KAVRIK_UNITS_DATAEXCHANGE_UDP_READER_H
#define KAVRIK_UNITS_DATAEXCHANGE_UDP_READER_H

#include "UdpBlock.h"

namespace kavrik {
namespace units {
namespace dataexchange {
namespace udp {

/// Outputs the integer of its device input "in_<frame>_<port>" whenever it differs from the one
/// output last (which starts at 0 with every run).
class Reader : public UdpBlock {
public:
  explicit Reader(plugin::simulation::UnitDelegate& delegate);

  void start() override;
  void step() override;

private:
  int _last = 0;
  plugin::simulation::BoundVariable _value{plugin::simulation::OUTPUT_VARIABLE, "value"};
};

} // namespace udp
} // namespace dataexchange
} // namespace units
} // namespace kavrik

#endif
