/*
 * Turns a plain generator into the condition walker on which the nodes' acceptGenerator methods
 * call their own operation.
 */
#include "morlin/expr/gen/ExprVisitor.h"

#include "morlin/expr/gen/NoExprVisitor.h"
#include "morlin/gen/VisitorCast.h"

namespace morlin {
namespace expr {
namespace gen {

ExprVisitor& exprVisitor(tessil::gen::Generator& generator) {
  return morlin::gen::visitorCast<ExprVisitor, NoExprVisitor>(generator);
}

} // namespace gen
} // namespace expr
} // namespace morlin
