#ifndef MORLIN_DEVICE_GEN_DEVICEINSTANCEVISITOR_H
#define MORLIN_DEVICE_GEN_DEVICEINSTANCEVISITOR_H

#include <boost/shared_ptr.hpp>

namespace morlin {
namespace device {
namespace model {
class DeviceInstance;
}

namespace gen {

/// Lets a generator visit a device instance (the project writer, the run-time simulators).
class DeviceInstanceVisitor {
public:
  virtual ~DeviceInstanceVisitor();

  virtual void visitDeviceInstance(boost::shared_ptr<model::DeviceInstance> instance) = 0;
};

} // namespace gen
} // namespace device
} // namespace morlin

#endif
