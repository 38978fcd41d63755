#ifndef MORLIN_MODEL_EDGENOTREGISTERED_H
#define MORLIN_MODEL_EDGENOTREGISTERED_H

#include <string>

#include "tessil/Exception.h"

namespace morlin {

/// An edge id that the diagram graph does not hold.
class EdgeNotRegistered : public util::Exception {
public:
  EdgeNotRegistered();
};

} // namespace morlin

#endif
