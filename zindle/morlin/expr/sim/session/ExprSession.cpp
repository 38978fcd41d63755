/*
 * Keeps the values of one condition's evaluation on two stacks; getBooleanResult() reads the last
 * truth value without popping it, so it can be asked again, and refuses an empty or overfull
 * stack.
 */
#include "morlin/expr/sim/session/ExprSession.h"

#include "tessil/Exception.h"

namespace morlin {
namespace expr {
namespace sim {
namespace session {

ExprSessionPtr ExprSession::create() { return ExprSessionPtr(new ExprSession()); }

ExprSession::ExprSession() = default;

ExprSession::~ExprSession() = default;

bool ExprSession::getBooleanResult() const {
  if (_evalBooleanStack.size() != 1) {
    throw util::Exception("A condition's evaluation must leave exactly one truth value.");
  }
  return _evalBooleanStack.top().toBool();
}

} // namespace session
} // namespace sim
} // namespace expr
} // namespace morlin
