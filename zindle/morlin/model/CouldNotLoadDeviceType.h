#ifndef MORLIN_MODEL_COULDNOTLOADDEVICETYPE_H
#define MORLIN_MODEL_COULDNOTLOADDEVICETYPE_H

#include <string>

#include "tessil/Exception.h"

namespace morlin {

/// A description file without a valid device type.
class CouldNotLoadDeviceType : public util::Exception {
public:
  CouldNotLoadDeviceType();
};

} // namespace morlin

#endif
