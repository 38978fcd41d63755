#ifndef MORLIN_DEVICE_GEN_NODEVICETYPEVISITOR_H
#define MORLIN_DEVICE_GEN_NODEVICETYPEVISITOR_H

#include "tessil/Exception.h"

namespace morlin {
namespace device {
namespace gen {

/// A device type or one of its containers was handed a generator that cannot visit it.
class NoDeviceTypeVisitor : public util::Exception {
public:
  NoDeviceTypeVisitor();
};

} // namespace gen
} // namespace device
} // namespace morlin

#endif
