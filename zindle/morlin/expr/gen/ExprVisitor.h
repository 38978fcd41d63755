#ifndef MORLIN_EXPR_GEN_EXPRVISITOR_H
#define MORLIN_EXPR_GEN_EXPRVISITOR_H

#include "tessil/gen/Generator.h"

namespace morlin {
namespace expr {
namespace model {
class ArithExpression;
class BinaryArithExpression;
class AddExpression;
class SubExpression;
class MultExpression;
class DivExpression;
class ModExpression;
class UnaryMinusExpression;
class ArithVariableExpression;
class BooleanExpression;
class BinaryBooleanExpression;
class AndExpression;
class OrExpression;
class NotExpression;
class BooleanVariableExpression;
class ComparisonExpression;
class LessExpression;
class LessEqualExpression;
class GreaterExpression;
class GreaterEqualExpression;
class EqualExpression;
class InequalExpression;
} // namespace model

namespace gen {

/// Walks a condition tree. A node hands itself to the operation of its own class and visits no
/// children: each walker descends through the nodes' accessors itself. The operations of the
/// abstract node classes do nothing by default.
class ExprVisitor {
public:
  virtual void visitArithExpression(model::ArithExpression&) {}
  virtual void visitBinaryArithExpression(model::BinaryArithExpression&) {}
  virtual void visitAddExpression(model::AddExpression& node) = 0;
  virtual void visitSubExpression(model::SubExpression& node) = 0;
  virtual void visitMultExpression(model::MultExpression& node) = 0;
  virtual void visitDivExpression(model::DivExpression& node) = 0;
  virtual void visitModExpression(model::ModExpression& node) = 0;
  virtual void visitUnaryMinusExpression(model::UnaryMinusExpression& node) = 0;
  virtual void visitArithVariableExpression(model::ArithVariableExpression& node) = 0;
  virtual void visitBooleanExpression(model::BooleanExpression&) {}
  virtual void visitBinaryBooleanExpression(model::BinaryBooleanExpression&) {}
  virtual void visitAndExpression(model::AndExpression& node) = 0;
  virtual void visitOrExpression(model::OrExpression& node) = 0;
  virtual void visitNotExpression(model::NotExpression& node) = 0;
  virtual void visitBooleanVariableExpression(model::BooleanVariableExpression& node) = 0;
  virtual void visitComparisonExpression(model::ComparisonExpression&) {}
  virtual void visitLessExpression(model::LessExpression& node) = 0;
  virtual void visitLessEqualExpression(model::LessEqualExpression& node) = 0;
  virtual void visitGreaterExpression(model::GreaterExpression& node) = 0;
  virtual void visitGreaterEqualExpression(model::GreaterEqualExpression& node) = 0;
  virtual void visitEqualExpression(model::EqualExpression& node) = 0;
  virtual void visitInequalExpression(model::InequalExpression& node) = 0;

protected:
  // Walkers are owned as generators, never deleted through this interface.
  ~ExprVisitor() = default;
};

/// The generator as a condition walker; throws NoExprVisitor when it is none.
ExprVisitor& exprVisitor(tessil::gen::Generator& generator);

} // namespace gen
} // namespace expr
} // namespace morlin

#endif
