/*
 * Formats the message once, before the base class is constructed, from the pointer value alone, so
 * the device is not dereferenced and may be a null pointer.
 */
#include "morlin/device/exception/ConnectionFailed.h"

#include <sstream>

namespace morlin {
namespace device {
namespace exception {

namespace {

std::string message(const void* device) {
  std::ostringstream text;
  text << "Failed to connect to device" << device;
  return text.str();
}

} // namespace

ConnectionFailed::ConnectionFailed(const boost::shared_ptr<model::DeviceInstance>& device)
    : util::Exception(message(device.get())) {}

ConnectionFailed::~ConnectionFailed() = default;

} // namespace exception
} // namespace device
} // namespace morlin
