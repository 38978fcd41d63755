#ifndef MORLIN_MODEL_PLATFORMNOTFOUND_H
#define MORLIN_MODEL_PLATFORMNOTFOUND_H

#include <string>

#include "tessil/Exception.h"
#include "tessil/XmlString.h"

namespace morlin {

/// A build platform id that no description provides.
class PlatformNotFound : public util::Exception {
public:
  explicit PlatformNotFound(const util::XmlString& xmlId);
};

} // namespace morlin

#endif
