#ifndef MORLIN_SFC_GEN_NOSFCVISITOR_H
#define MORLIN_SFC_GEN_NOSFCVISITOR_H

#include "tessil/Exception.h"

namespace morlin {
namespace sfc {
namespace gen {

/// A chart or chart item was handed a generator that cannot visit it.
class NoSFCVisitor : public util::Exception {
public:
  NoSFCVisitor();
};

} // namespace gen
} // namespace sfc
} // namespace morlin

#endif
