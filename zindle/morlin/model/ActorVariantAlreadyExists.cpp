/*
 * Builds the error text for a variant name already taken, quoting device first, then variant.
 */
#include "morlin/model/ActorVariantAlreadyExists.h"

namespace morlin {

ActorVariantAlreadyExists::ActorVariantAlreadyExists(const std::string& device, const std::string& variant)
    : util::Exception("Device \"" + device + "\" already has an actor variant with name \"" + variant +
                      "\".") {}

} // namespace morlin
