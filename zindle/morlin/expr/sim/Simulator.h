#ifndef MORLIN_EXPR_SIM_SIMULATOR_H
#define MORLIN_EXPR_SIM_SIMULATOR_H

#include "morlin/expr/gen/ExprVisitor.h"
#include "morlin/expr/sim/session/ExprSession.h"
#include "morlin/model/Variable.h"
#include "tessil/gen/Generator.h"

namespace morlin {
namespace sim {
namespace session {
class ExecutionSession;
}
} // namespace sim

namespace expr {
namespace sim {

/// Evaluates a condition against a running program. Every operator is handed to the core value
/// types' operator registry, so the operands' kinds decide how it is computed; "&&" and "||"
/// always evaluate both operands. Variables are read through the run, or from the model where the
/// run holds no value for them (the literals' constants among them).
///
/// One simulator serves one evaluation; it reads the tree and never changes it.
class Simulator : public tessil::gen::Generator, public gen::ExprVisitor {
public:
  /// `execSession` is not owned; without it every variable read fails with util::Exception.
  Simulator(const session::ExprSessionPtr& session, morlin::sim::session::ExecutionSession* execSession);
  ~Simulator() override;

  void visitAddExpression(model::AddExpression& node) override;
  void visitSubExpression(model::SubExpression& node) override;
  void visitMultExpression(model::MultExpression& node) override;
  void visitDivExpression(model::DivExpression& node) override;
  void visitModExpression(model::ModExpression& node) override;
  void visitUnaryMinusExpression(model::UnaryMinusExpression& node) override;
  void visitArithVariableExpression(model::ArithVariableExpression& node) override;
  void visitAndExpression(model::AndExpression& node) override;
  void visitOrExpression(model::OrExpression& node) override;
  void visitNotExpression(model::NotExpression& node) override;
  void visitBooleanVariableExpression(model::BooleanVariableExpression& node) override;
  void visitLessExpression(model::LessExpression& node) override;
  void visitLessEqualExpression(model::LessEqualExpression& node) override;
  void visitGreaterExpression(model::GreaterExpression& node) override;
  void visitGreaterEqualExpression(model::GreaterEqualExpression& node) override;
  void visitEqualExpression(model::EqualExpression& node) override;
  void visitInequalExpression(model::InequalExpression& node) override;

  // Evaluate the left operand, then the right one, and take both values off their stack.
  void visitBinaryArithExpression(model::BinaryArithExpression& node, tyk::core::variant::Variant& left,
                                  tyk::core::variant::Variant& right);
  void visitBinaryBooleanExpression(model::BinaryBooleanExpression& node, tyk::core::variant::Variant& left,
                                    tyk::core::variant::Variant& right);
  void visitComparisonExpression(model::ComparisonExpression& node, tyk::core::variant::Variant& left,
                                 tyk::core::variant::Variant& right);
  using gen::ExprVisitor::visitBinaryArithExpression;
  using gen::ExprVisitor::visitBinaryBooleanExpression;
  using gen::ExprVisitor::visitComparisonExpression;

  /// Moves the top value to `right` and the one below it to `left`; throws util::Exception when
  /// fewer than two values are there.
  static void popOperands(session::ExprSession::Stack& stack, tyk::core::variant::Variant& left,
                          tyk::core::variant::Variant& right);
  /// Moves the top value to `value`; throws util::Exception on an empty stack.
  static void popOperand(session::ExprSession::Stack& stack, tyk::core::variant::Variant& value);

  /// The variable's value in the run, else its own value.
  tyk::core::variant::Variant readVariable(const morlin::model::VariablePtr& variable) const;

private:
  session::ExprSessionPtr _session;
  morlin::sim::session::ExecutionSession* _execSession;
};

} // namespace sim
} // namespace expr
} // namespace morlin

#endif
