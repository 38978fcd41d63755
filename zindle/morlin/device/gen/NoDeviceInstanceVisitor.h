#ifndef MORLIN_DEVICE_GEN_NODEVICEINSTANCEVISITOR_H
#define MORLIN_DEVICE_GEN_NODEVICEINSTANCEVISITOR_H

#include "tessil/Exception.h"

namespace morlin {
namespace device {
namespace gen {

/// A device instance was handed a generator that cannot visit it.
class NoDeviceInstanceVisitor : public util::Exception {
public:
  NoDeviceInstanceVisitor();
};

} // namespace gen
} // namespace device
} // namespace morlin

#endif
