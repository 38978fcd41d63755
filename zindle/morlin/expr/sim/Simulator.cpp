/*
 * Evaluates a condition by visiting its expression tree. An operator's visit method first visits
 * the child nodes, which leave their results on the session's stacks, then pops these operands,
 * computes, and pushes one result. Numbers travel on the arithmetic stack and truth values on the
 * boolean stack; comparisons pop from the first and push on the second. The result of the whole
 * tree is left on the session's stack for the caller to take. Variables are the leaves, read from
 * the running program or else from the model.
 */
#include "morlin/expr/sim/Simulator.h"

#include "morlin/expr/model/AddExpression.h"
#include "morlin/expr/model/AndExpression.h"
#include "morlin/expr/model/ArithVariableExpression.h"
#include "morlin/expr/model/BooleanVariableExpression.h"
#include "morlin/expr/model/DivExpression.h"
#include "morlin/expr/model/EqualExpression.h"
#include "morlin/expr/model/GreaterEqualExpression.h"
#include "morlin/expr/model/GreaterExpression.h"
#include "morlin/expr/model/InequalExpression.h"
#include "morlin/expr/model/LessEqualExpression.h"
#include "morlin/expr/model/LessExpression.h"
#include "morlin/expr/model/ModExpression.h"
#include "morlin/expr/model/MultExpression.h"
#include "morlin/expr/model/NotExpression.h"
#include "morlin/expr/model/OrExpression.h"
#include "morlin/expr/model/SubExpression.h"
#include "morlin/expr/model/UnaryMinusExpression.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "tessil/Exception.h"
#include "tyk/core/variant/Math.h"

using tyk::core::variant::Math;
using tyk::core::variant::Variant;

namespace morlin {
namespace expr {
namespace sim {

namespace {

const Math& math() { return Math::singleton(); }

} // namespace

Simulator::Simulator(const session::ExprSessionPtr& session,
                     morlin::sim::session::ExecutionSession* execSession)
    : _session(session), _execSession(execSession) {
  // Tested once here because the visit methods use the session without a check. The execution
  // session may still be null at this point; that is refused only when a variable is read.
  if (!_session) {
    throw util::Exception("A condition cannot be evaluated without an expression session.");
  }
}

Simulator::~Simulator() = default;

void Simulator::popOperands(session::ExprSession::Stack& stack, Variant& left, Variant& right) {
  // The size is checked before anything is popped, so a throw from here leaves the stack as it
  // was.
  if (stack.size() < 2) {
    throw util::Exception("A condition operator found fewer than two operands.");
  }
  // The right operand was pushed last and comes off first; taking them the other way round would
  // turn 7 - 2 into 2 - 7.
  right = stack.top();
  stack.pop();
  left = stack.top();
  stack.pop();
}

void Simulator::popOperand(session::ExprSession::Stack& stack, Variant& value) {
  if (stack.empty()) {
    throw util::Exception("A condition operator found no operand.");
  }
  value = stack.top();
  stack.pop();
}

void Simulator::visitBinaryArithExpression(model::BinaryArithExpression& node, Variant& left,
                                           Variant& right) {
  // The left child has to be visited first, so that its value lies below the right one, as
  // popOperands expects.
  node.getLeftExpression()->acceptGenerator(*this);
  node.getRightExpression()->acceptGenerator(*this);
  popOperands(_session->arithStack(), left, right);
}

void Simulator::visitBinaryBooleanExpression(model::BinaryBooleanExpression& node, Variant& left,
                                             Variant& right) {
  node.getLeftExpression()->acceptGenerator(*this);
  node.getRightExpression()->acceptGenerator(*this);
  popOperands(_session->booleanStack(), left, right);
}

void Simulator::visitComparisonExpression(model::ComparisonExpression& node, Variant& left, Variant& right) {
  node.getLeftExpression()->acceptGenerator(*this);
  node.getRightExpression()->acceptGenerator(*this);
  // The operands of a comparison are numbers, so they come from the arithmetic stack although its
  // result goes on the boolean one.
  popOperands(_session->arithStack(), left, right);
}

void Simulator::visitAddExpression(model::AddExpression& node) {
  Variant left, right;
  visitBinaryArithExpression(node, left, right);
  // For 2 + 3 * 4 the stack holds 2, 3, 4; the product replaces the top two with 12, and this sum
  // pops 12 and 2 and pushes 14.
  _session->arithStack().push(math().addition(left, right));
}

void Simulator::visitSubExpression(model::SubExpression& node) {
  Variant left, right;
  visitBinaryArithExpression(node, left, right);
  _session->arithStack().push(math().subtraction(left, right));
}

void Simulator::visitMultExpression(model::MultExpression& node) {
  Variant left, right;
  visitBinaryArithExpression(node, left, right);
  _session->arithStack().push(math().multiplication(left, right));
}

void Simulator::visitDivExpression(model::DivExpression& node) {
  Variant left, right;
  visitBinaryArithExpression(node, left, right);
  _session->arithStack().push(math().division(left, right));
}

void Simulator::visitModExpression(model::ModExpression& node) {
  Variant left, right;
  visitBinaryArithExpression(node, left, right);
  _session->arithStack().push(math().modulo(left, right));
}

void Simulator::visitUnaryMinusExpression(model::UnaryMinusExpression& node) {
  node.getExpression()->acceptGenerator(*this);
  Variant operand;
  popOperand(_session->arithStack(), operand);
  // The sign is changed by multiplying by -1, so the type of the result follows the rules of Math
  // for multiplication.
  _session->arithStack().push(math().multiplication(Variant(-1), operand));
}

void Simulator::visitArithVariableExpression(model::ArithVariableExpression& node) {
  // A leaf pushes one value and pops none; the operators above it rely on that count.
  _session->arithStack().push(readVariable(node.getVariable()));
}

void Simulator::visitAndExpression(model::AndExpression& node) {
  Variant left, right;
  visitBinaryBooleanExpression(node, left, right);
  // Both operands are evaluated: a condition has no short circuit.
  const bool result = left.toBool() && right.toBool();
  _session->booleanStack().push(Variant(result));
}

void Simulator::visitOrExpression(model::OrExpression& node) {
  Variant left, right;
  visitBinaryBooleanExpression(node, left, right);
  // The || can skip only the conversion of the right value. The right operand has already been
  // visited, so an exception thrown there is raised even when the left is true.
  const bool result = left.toBool() || right.toBool();
  _session->booleanStack().push(Variant(result));
}

void Simulator::visitNotExpression(model::NotExpression& node) {
  node.getExpression()->acceptGenerator(*this);
  Variant operand;
  popOperand(_session->booleanStack(), operand);
  _session->booleanStack().push(Variant(!operand.toBool()));
}

void Simulator::visitBooleanVariableExpression(model::BooleanVariableExpression& node) {
  // The value is pushed as read, with no conversion to bool; the operators convert when they use
  // it. A condition made of one variable therefore leaves the variable's own value on the stack.
  _session->booleanStack().push(readVariable(node.getVariable()));
}

void Simulator::visitLessExpression(model::LessExpression& node) {
  Variant left, right;
  visitComparisonExpression(node, left, right);
  // The operands are handed over unconverted, so how values of different types compare is up to
  // Math; this holds for the other comparisons below too.
  _session->booleanStack().push(Variant(math().isLess(left, right)));
}

void Simulator::visitLessEqualExpression(model::LessEqualExpression& node) {
  Variant left, right;
  visitComparisonExpression(node, left, right);
  _session->booleanStack().push(Variant(math().isLessEqual(left, right)));
}

void Simulator::visitGreaterExpression(model::GreaterExpression& node) {
  Variant left, right;
  visitComparisonExpression(node, left, right);
  _session->booleanStack().push(Variant(math().isGreater(left, right)));
}

void Simulator::visitGreaterEqualExpression(model::GreaterEqualExpression& node) {
  Variant left, right;
  visitComparisonExpression(node, left, right);
  _session->booleanStack().push(Variant(math().isGreaterEqual(left, right)));
}

void Simulator::visitEqualExpression(model::EqualExpression& node) {
  Variant left, right;
  visitComparisonExpression(node, left, right);
  _session->booleanStack().push(Variant(math().isEqual(left, right)));
}

void Simulator::visitInequalExpression(model::InequalExpression& node) {
  Variant left, right;
  visitComparisonExpression(node, left, right);
  _session->booleanStack().push(Variant(math().isNotEqual(left, right)));
}

Variant Simulator::readVariable(const morlin::model::VariablePtr& variable) const {
  // Literals are read through this method as well, so even "1 < 2" needs an execution session.
  if (!_execSession) {
    throw util::Exception("A condition cannot be evaluated without a running program.");
  }
  if (!variable) {
    throw util::Exception("A condition refers to no variable.");
  }
  // The run's value where a session of the run holds the variable (interface connectors, globals);
  // the model's own value otherwise (the literals' constants among them).
  Variant value;
  // The return value tells whether the run supplied a value; on false, the local value is ignored
  // and the variable itself is asked.
  if (_execSession->read(variable, value)) {
    return value;
  }
  return variable->read();
}

} // namespace sim
} // namespace expr
} // namespace morlin
