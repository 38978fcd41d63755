#ifndef MORLIN_MODEL_NOGENERICVISITOR_H
#define MORLIN_MODEL_NOGENERICVISITOR_H

#include "tessil/Exception.h"

namespace morlin {
namespace gen {

/// A type or variable was handed a generator that cannot visit it.
class NoGenericVisitor : public util::Exception {
public:
  NoGenericVisitor();
};

} // namespace gen
} // namespace morlin

#endif
