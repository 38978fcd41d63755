#ifndef MORLIN_MODEL_DEVICEOUTPUTALREADYEXISTS_H
#define MORLIN_MODEL_DEVICEOUTPUTALREADYEXISTS_H

#include <string>

#include "tessil/Exception.h"

namespace morlin {

/// A dynamic output name that the device already uses.
class DeviceOutputAlreadyExists : public util::Exception {
public:
  DeviceOutputAlreadyExists(const std::string& device, const std::string& output);
};

} // namespace morlin

#endif
