/*
 * Builds the error text for an output name already taken, quoting device first, then output.
 */
#include "morlin/model/DeviceOutputAlreadyExists.h"

namespace morlin {

DeviceOutputAlreadyExists::DeviceOutputAlreadyExists(const std::string& device, const std::string& output)
    : util::Exception("Device \"" + device + "\" already has an output interface with name \"" + output +
                      "\".") {}

} // namespace morlin
