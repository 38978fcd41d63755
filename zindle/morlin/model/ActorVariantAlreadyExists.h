#ifndef MORLIN_MODEL_ACTORVARIANTALREADYEXISTS_H
#define MORLIN_MODEL_ACTORVARIANTALREADYEXISTS_H

#include <string>

#include "tessil/Exception.h"

namespace morlin {

/// A unit variant name that the device already uses.
class ActorVariantAlreadyExists : public util::Exception {
public:
  ActorVariantAlreadyExists(const std::string& device, const std::string& variant);
};

} // namespace morlin

#endif
