#ifndef MORLIN_MODEL_SDFEDGEALREADYREGISTERED_H
#define MORLIN_MODEL_SDFEDGEALREADYREGISTERED_H

#include <string>

#include "tessil/Exception.h"

namespace morlin {

/// An edge id that the diagram graph holds already: a second edge under it would make the first
/// unreachable by id.
class SDFEdgeAlreadyRegistered : public util::Exception {
public:
  explicit SDFEdgeAlreadyRegistered(const std::string& edgeId);
};

} // namespace morlin

#endif
