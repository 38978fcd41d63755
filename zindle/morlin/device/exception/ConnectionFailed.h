#ifndef MORLIN_DEVICE_EXCEPTION_CONNECTIONFAILED_H
#define MORLIN_DEVICE_EXCEPTION_CONNECTIONFAILED_H

#include <boost/shared_ptr.hpp>

#include "tessil/Exception.h"

namespace morlin {
namespace device {
namespace model {
class DeviceInstance;
}

namespace exception {

/// "Failed to connect to device" followed by the instance's address.
class ConnectionFailed : public util::Exception {
public:
  explicit ConnectionFailed(const boost::shared_ptr<model::DeviceInstance>& device);
  ~ConnectionFailed() override;
};

} // namespace exception
} // namespace device
} // namespace morlin

#endif
