#ifndef MORLIN_MODEL_ACTORVARIANTISINUSE_H
#define MORLIN_MODEL_ACTORVARIANTISINUSE_H

#include <string>

#include "tessil/Exception.h"

namespace morlin {

/// A unit variant that units of the project still use.
class ActorVariantIsInUse : public util::Exception {
public:
  ActorVariantIsInUse(const std::string& device, const std::string& variant);
};

} // namespace morlin

#endif
