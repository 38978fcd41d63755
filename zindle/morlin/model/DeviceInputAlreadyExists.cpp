/*
 * Builds the error text for an input name already taken, quoting device first, then input.
 */
#include "morlin/model/DeviceInputAlreadyExists.h"

namespace morlin {

DeviceInputAlreadyExists::DeviceInputAlreadyExists(const std::string& device, const std::string& input)
    : util::Exception("Device \"" + device + "\" already has an input interface with name \"" + input +
                      "\".") {}

} // namespace morlin
