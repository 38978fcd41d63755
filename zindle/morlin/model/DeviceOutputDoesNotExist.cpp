/*
 * Builds the error text for an unknown output, quoting the output before its device.
 */
#include "morlin/model/DeviceOutputDoesNotExist.h"

namespace morlin {

DeviceOutputDoesNotExist::DeviceOutputDoesNotExist(const std::string& device, const std::string& output)
    : util::Exception("An output interface \"" + output + "\" does not exist in device \"" + device + "\".") {
}

} // namespace morlin
