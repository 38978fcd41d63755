#ifndef KAVRIK_UNITS_DATAEXCHANGE_UDP_UDPVARIABLENAME_H
#define KAVRIK_UNITS_DATAEXCHANGE_UDP_UDPVARIABLENAME_H

#include <string>

namespace kavrik {
namespace units {
namespace dataexchange {
namespace udp {

/// The UDP device variable of a message (frame) and an integer slot in it (port): prefix, frame,
/// "_", port, in decimal ("in_1_7"). Any integers give their full name ("in_12_-3").
std::string udpVariableName(const char* prefix, long long frame, long long port);

/// Whether frame and port are single digits, the names the UDP device can have.
bool isUdpSlot(long long frame, long long port);

} // namespace udp
} // namespace dataexchange
} // namespace units
} // namespace kavrik

#endif
