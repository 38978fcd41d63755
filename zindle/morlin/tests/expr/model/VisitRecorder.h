/*
 * Records which visit method an expression node picks when it accepts a generator. Each override
 * ignores the node it is given and overwrites one shared string with a short label, which a test
 * then compares. The overrides do not descend into operands themselves, so they add no labels for
 * the parts of a compound expression.
 */
#ifndef MORLIN_TESTS_EXPR_MODEL_VISITRECORDER_H
#define MORLIN_TESTS_EXPR_MODEL_VISITRECORDER_H

#include <string>

#include "morlin/expr/gen/ExprVisitor.h"
#include "tessil/gen/Generator.h"

namespace exprtest {

/// Remembers which visit operation a node called.
class VisitRecorder : public tessil::gen::Generator, public morlin::expr::gen::ExprVisitor {
public:
  // Empty until the first visit, then the label of the latest one. Nothing resets it, so a
  // recorder used for several nodes has to be read after each.
  std::string called;

  void visitAddExpression(morlin::expr::model::AddExpression&) override { called = "Add"; }
  void visitSubExpression(morlin::expr::model::SubExpression&) override { called = "Sub"; }
  void visitMultExpression(morlin::expr::model::MultExpression&) override { called = "Mult"; }
  void visitDivExpression(morlin::expr::model::DivExpression&) override { called = "Div"; }
  void visitModExpression(morlin::expr::model::ModExpression&) override { called = "Mod"; }
  void visitUnaryMinusExpression(morlin::expr::model::UnaryMinusExpression&) override {
    called = "UnaryMinus";
  }
  // Kept apart from the "BooleanVar" label so that a test can tell whether a variable was taken as
  // a number or as a truth value.
  void visitArithVariableExpression(morlin::expr::model::ArithVariableExpression&) override {
    called = "ArithVar";
  }
  void visitAndExpression(morlin::expr::model::AndExpression&) override { called = "And"; }
  void visitOrExpression(morlin::expr::model::OrExpression&) override { called = "Or"; }
  void visitNotExpression(morlin::expr::model::NotExpression&) override { called = "Not"; }
  void visitBooleanVariableExpression(morlin::expr::model::BooleanVariableExpression&) override {
    called = "BooleanVar";
  }
  void visitLessExpression(morlin::expr::model::LessExpression&) override { called = "Less"; }
  void visitLessEqualExpression(morlin::expr::model::LessEqualExpression&) override { called = "LessEqual"; }
  void visitGreaterExpression(morlin::expr::model::GreaterExpression&) override { called = "Greater"; }
  void visitGreaterEqualExpression(morlin::expr::model::GreaterEqualExpression&) override {
    called = "GreaterEqual";
  }
  void visitEqualExpression(morlin::expr::model::EqualExpression&) override { called = "Equal"; }
  void visitInequalExpression(morlin::expr::model::InequalExpression&) override { called = "Inequal"; }
};

} // namespace exprtest

#endif
