#include "morlin/expr/gen/NoExprVisitor.h"

namespace morlin {
namespace expr {
namespace gen {

NoExprVisitor::NoExprVisitor() : util::Exception("Generator is not a ExprVisitor!") {}

} // namespace gen
} // namespace expr
} // namespace morlin
