#ifndef KAVRIK_UNITS_DATAEXCHANGE_UDP_UDPBLOCK_H
#define KAVRIK_UNITS_DATAEXCHANGE_UDP_UDPBLOCK_H

#include <string>

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace dataexchange {
namespace udp {

/// What the UDP reader and writer share: the device variable named by their state variables
/// "frame" and "port", fixed when the unit is made (a new unit is made for every run). A frame or
/// port outside 0 to 9 names no variable of the device: the unit says so once and then neither
/// reads nor writes.
class UdpBlock : public plugin::simulation::Unit {
public:
  const std::string& variableName() const { return _name; }
  bool usable() const { return _usable; }

protected:
  UdpBlock(plugin::simulation::UnitDelegate& delegate, plugin::simulation::UnitBehavior_t behavior,
           const char* prefix, const char* typeId);

private:
  std::string _name;
  bool _usable;
};

} // namespace udp
} // namespace dataexchange
} // namespace units
} // namespace kavrik

#endif
