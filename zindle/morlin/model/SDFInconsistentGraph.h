#ifndef MORLIN_MODEL_SDFINCONSISTENTGRAPH_H
#define MORLIN_MODEL_SDFINCONSISTENTGRAPH_H

#include <string>

#include "tessil/Exception.h"

namespace morlin {

/// The diagram's rates admit no periodic schedule.
class SDFInconsistentGraph : public util::Exception {
public:
  SDFInconsistentGraph();
};

} // namespace morlin

#endif
