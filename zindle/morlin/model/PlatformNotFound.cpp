/*
 * Builds the error text for an unknown platform, quoting its id.
 */
#include "morlin/model/PlatformNotFound.h"

namespace morlin {

PlatformNotFound::PlatformNotFound(const util::XmlString& xmlId)
    : util::Exception("Platform " + xmlId.toStdString() + " not found.") {}

} // namespace morlin
