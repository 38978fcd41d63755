#ifndef MORLIN_EXPR_GEN_CGENERATOR_H
#define MORLIN_EXPR_GEN_CGENERATOR_H

#include "morlin/expr/gen/ExprVisitor.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/model/Variable.h"
#include "tessil/gen/TextGenerator.h"

namespace morlin {
namespace expr {
namespace model {
class ArithExpression;
class BooleanExpression;
} // namespace model

namespace gen {

/// Prints a condition as a C expression into its buffer. Variables become the generated code's
/// ports (prefix and port identifier); constants and unconnected interface connectors their
/// current value. What cannot be printed is left out, with an Error line saying why.
///
/// Every operand that is itself an operation is put in parentheses, except where C's own
/// precedence and left grouping already give the tree's meaning, so the text always means what
/// the tree does.
class CGenerator : public tessil::gen::TextGenerator, public ExprVisitor {
public:
  explicit CGenerator(const morlin::gen::session::CodegenSessionPtr& session);
  ~CGenerator() override;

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

private:
  void printVariable(const morlin::model::VariablePtr& variable);
  template <class Node> void printArithOperands(Node& node, const char* op);
  template <class Node> void printBooleanOperands(Node& node, const char* op);
  template <class Node> void printComparison(Node& node, const char* op);
  template <class Expression>
  void printOperand(const boost::shared_ptr<Expression>& operand, bool parenthesise);

  morlin::gen::session::CodegenSessionPtr _session;
};

} // namespace gen
} // namespace expr
} // namespace morlin

#endif
