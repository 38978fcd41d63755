#ifndef MORLIN_SDF_GEN_NOSDFVISITOR_H
#define MORLIN_SDF_GEN_NOSDFVISITOR_H

#include "tessil/Exception.h"

namespace morlin {
namespace sdf {
namespace gen {

/// A part of a diagram was handed a generator that cannot visit it.
class NoSDFVisitor : public util::Exception {
public:
  NoSDFVisitor();
};

} // namespace gen
} // namespace sdf
} // namespace morlin

#endif
