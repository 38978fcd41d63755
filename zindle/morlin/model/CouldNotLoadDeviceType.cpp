/*
 * Supplies the fixed error text for a file without a valid device type.
 */
#include "morlin/model/CouldNotLoadDeviceType.h"

namespace morlin {

CouldNotLoadDeviceType::CouldNotLoadDeviceType()
    : util::Exception("The file does not contain a valid device type.") {}

} // namespace morlin
