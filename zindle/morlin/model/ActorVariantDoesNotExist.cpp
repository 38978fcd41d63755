/*
 * Builds the error text for an unknown variant, quoting the variant before its device.
 */
#include "morlin/model/ActorVariantDoesNotExist.h"

namespace morlin {

ActorVariantDoesNotExist::ActorVariantDoesNotExist(const std::string& device, const std::string& variant)
    : util::Exception("An actor variant \"" + variant + "\" does not exist in device \"" + device + "\".") {}

} // namespace morlin
