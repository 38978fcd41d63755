#ifndef MORLIN_MODEL_ACTORVARIANTDOESNOTEXIST_H
#define MORLIN_MODEL_ACTORVARIANTDOESNOTEXIST_H

#include <string>

#include "tessil/Exception.h"

namespace morlin {

/// A unit variant name that the device does not have.
class ActorVariantDoesNotExist : public util::Exception {
public:
  ActorVariantDoesNotExist(const std::string& device, const std::string& variant);
};

} // namespace morlin

#endif
