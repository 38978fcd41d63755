/*
 * Works out, in the constructor, which device variable a UDP unit uses and whether it is usable.
 * Derived classes supply the prefix and must test usable() themselves before touching the device.
 */
#include "UdpBlock.h"

#include "UdpVariableName.h"
#include "tessil/Log.h"

namespace kavrik {
namespace units {
namespace dataexchange {
namespace udp {

UdpBlock::UdpBlock(plugin::simulation::UnitDelegate& delegate, plugin::simulation::UnitBehavior_t behavior,
                   const char* prefix, const char* typeId)
    : Unit(delegate, behavior) {
  const int frame = readStateVariable("frame").toInt();
  const int port = readStateVariable("port").toInt();
  // The name is built even for a bad slot so that the warning can quote it: prefix "in_", frame 12
  // and port 3 give "in_12_3", and _usable becomes false.
  _name = udpVariableName(prefix, frame, port);
  _usable = isUdpSlot(frame, port);
  if (!_usable) {
    tessil::Log::singleton() << tessil::Log::Warning
                             << TYK_MESSAGE(
                                    "kavrik::units::dataexchange::udp::UdpBlock",
                                    "The unit of type \"%1\" names the UDP variable \"%2\", which no UDP "
                                    "device has (frame and port are 0 to 9); it neither reads nor writes in "
                                    "this run.")
                                    .arg(typeId)
                                    .arg(_name)
                             << '\n';
  }
}

} // namespace udp
} // namespace dataexchange
} // namespace units
} // namespace kavrik
