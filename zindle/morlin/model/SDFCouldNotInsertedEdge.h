#ifndef MORLIN_MODEL_SDFCOULDNOTINSERTEDEDGE_H
#define MORLIN_MODEL_SDFCOULDNOTINSERTEDEDGE_H

#include <string>

#include "tessil/Exception.h"

namespace morlin {

/// The diagram graph refused an edge.
class SDFCouldNotInsertedEdge : public util::Exception {
public:
  SDFCouldNotInsertedEdge();
};

} // namespace morlin

#endif
