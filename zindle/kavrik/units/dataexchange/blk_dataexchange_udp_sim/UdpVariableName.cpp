/*
 * Builds UDP variable names and checks their number range; building does not check.
 */
#include "UdpVariableName.h"

namespace kavrik {
namespace units {
namespace dataexchange {
namespace udp {

std::string udpVariableName(const char* prefix, long long frame, long long port) {
  return std::string(prefix ? prefix : "") + std::to_string(frame) + "_" + std::to_string(port);
}

// Both ends count: 0 and 9 pass, -1 and 10 fail.
bool isUdpSlot(long long frame, long long port) { return frame >= 0 && frame <= 9 && port >= 0 && port <= 9; }

} // namespace udp
} // namespace dataexchange
} // namespace units
} // namespace kavrik
