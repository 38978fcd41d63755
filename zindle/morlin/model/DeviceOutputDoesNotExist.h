#ifndef MORLIN_MODEL_DEVICEOUTPUTDOESNOTEXIST_H
#define MORLIN_MODEL_DEVICEOUTPUTDOESNOTEXIST_H

#include <string>

#include "tessil/Exception.h"

namespace morlin {

/// A dynamic output name that the device does not have.
class DeviceOutputDoesNotExist : public util::Exception {
public:
  DeviceOutputDoesNotExist(const std::string& device, const std::string& output);
};

} // namespace morlin

#endif
