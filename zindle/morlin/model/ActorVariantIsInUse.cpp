/*
 * Builds the error text for a variant still in use, quoting variant, then device.
 */
#include "morlin/model/ActorVariantIsInUse.h"

namespace morlin {

ActorVariantIsInUse::ActorVariantIsInUse(const std::string& device, const std::string& variant)
    : util::Exception("Actor variant \"" + variant + "\" in device \"" + device + "\" is still in use.") {}

} // namespace morlin
