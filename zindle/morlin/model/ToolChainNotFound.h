#ifndef MORLIN_MODEL_TOOLCHAINNOTFOUND_H
#define MORLIN_MODEL_TOOLCHAINNOTFOUND_H

#include <string>

#include "tessil/Exception.h"
#include "tessil/XmlString.h"

namespace morlin {

/// A tool chain id that no description provides.
class ToolChainNotFound : public util::Exception {
public:
  explicit ToolChainNotFound(const util::XmlString& xmlId);
};

} // namespace morlin

#endif
