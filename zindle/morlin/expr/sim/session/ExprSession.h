#ifndef MORLIN_EXPR_SIM_SESSION_EXPRSESSION_H
#define MORLIN_EXPR_SIM_SESSION_EXPRSESSION_H

#include <stack>

#include <boost/shared_ptr.hpp>

#include "tyk/core/variant/Variant.h"

namespace morlin {
namespace expr {
namespace sim {
namespace session {

class ExprSession;
typedef boost::shared_ptr<ExprSession> ExprSessionPtr;

/// The intermediate values of one evaluation of one condition: values of arithmetic nodes and
/// truth values of Boolean nodes not yet consumed by their parents.
class ExprSession {
public:
  typedef std::stack<tyk::core::variant::Variant> Stack;

  static ExprSessionPtr create();
  virtual ~ExprSession();

  Stack& arithStack() { return _evalArithStack; }
  Stack& booleanStack() { return _evalBooleanStack; }
  const Stack& arithStack() const { return _evalArithStack; }
  const Stack& booleanStack() const { return _evalBooleanStack; }

  /// The one value left on the Boolean stack, as a truth value; throws util::Exception when the
  /// stack does not hold exactly one value.
  bool getBooleanResult() const;

protected:
  ExprSession();

private:
  Stack _evalArithStack;
  Stack _evalBooleanStack;
};

} // namespace session
} // namespace sim
} // namespace expr
} // namespace morlin

#endif
