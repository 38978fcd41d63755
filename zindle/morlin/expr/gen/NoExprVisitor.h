#ifndef MORLIN_EXPR_GEN_NOEXPRVISITOR_H
#define MORLIN_EXPR_GEN_NOEXPRVISITOR_H

#include "tessil/Exception.h"

namespace morlin {
namespace expr {
namespace gen {

/// A condition node was handed a generator that cannot walk conditions.
class NoExprVisitor : public util::Exception {
public:
  NoExprVisitor();
};

} // namespace gen
} // namespace expr
} // namespace morlin

#endif
