#ifndef MORLIN_MODEL_DEVICEINPUTALREADYEXISTS_H
#define MORLIN_MODEL_DEVICEINPUTALREADYEXISTS_H

#include <string>

#include "tessil/Exception.h"

namespace morlin {

/// A dynamic input name that the device already uses.
class DeviceInputAlreadyExists : public util::Exception {
public:
  DeviceInputAlreadyExists(const std::string& device, const std::string& input);
};

} // namespace morlin

#endif
