#ifndef MORLIN_MODEL_DEVICEINPUTDOESNOTEXIST_H
#define MORLIN_MODEL_DEVICEINPUTDOESNOTEXIST_H

#include <string>

#include "tessil/Exception.h"

namespace morlin {

/// A dynamic input name that the device does not have.
class DeviceInputDoesNotExist : public util::Exception {
public:
  DeviceInputDoesNotExist(const std::string& device, const std::string& input);
};

} // namespace morlin

#endif
