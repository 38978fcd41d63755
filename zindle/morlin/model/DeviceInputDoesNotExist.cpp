/*
 * Builds the error text for an unknown input, quoting the input before its device.
 */
#include "morlin/model/DeviceInputDoesNotExist.h"

namespace morlin {

DeviceInputDoesNotExist::DeviceInputDoesNotExist(const std::string& device, const std::string& input)
    : util::Exception("An input interface \"" + input + "\" does not exist in device \"" + device + "\".") {}

} // namespace morlin
