/*
 * Gives expression tests their types, variables and parser access, and turns parsed trees into
 * text that can be compared. Variables are made from a type id and a value text and entered into
 * one of two name tables, which both parse functions hand to the parser. The describe functions
 * walk a tree with a visitor that writes each operator as a word with its operands in brackets.
 * SetUp must have loaded the types and made the tables before variables are added or text is
 * parsed.
 */
#include "ConditionFixture.h"

#include <sstream>

#include "morlin/expr/gen/ExprVisitor.h"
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
#include "morlin/expr/model/Parser.h"
#include "morlin/expr/model/SubExpression.h"
#include "morlin/expr/model/UnaryMinusExpression.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/VariableType.h"
#include "tessil/gen/Generator.h"

using namespace morlin::expr::model;

namespace exprtest {

namespace {

// It derives from both bases because acceptGenerator() takes a Generator while the nodes call back
// through ExprVisitor. Text gathers in one stream, so a describer serves one tree.
class Describer : public tessil::gen::Generator, public morlin::expr::gen::ExprVisitor {
public:
  std::ostringstream out;

  void visitAddExpression(AddExpression& n) override { binary("Add", n); }
  void visitSubExpression(SubExpression& n) override { binary("Sub", n); }
  void visitMultExpression(MultExpression& n) override { binary("Mult", n); }
  void visitDivExpression(DivExpression& n) override { binary("Div", n); }
  void visitModExpression(ModExpression& n) override { binary("Mod", n); }
  void visitUnaryMinusExpression(UnaryMinusExpression& n) override { unary("UnaryMinus", n); }
  void visitArithVariableExpression(ArithVariableExpression& n) override { name(n.getVariable()); }
  void visitAndExpression(AndExpression& n) override { binary("And", n); }
  void visitOrExpression(OrExpression& n) override { binary("Or", n); }
  void visitNotExpression(NotExpression& n) override { unary("Not", n); }
  void visitBooleanVariableExpression(BooleanVariableExpression& n) override { name(n.getVariable()); }
  void visitLessExpression(LessExpression& n) override { binary("Less", n); }
  void visitLessEqualExpression(LessEqualExpression& n) override { binary("LessEqual", n); }
  void visitGreaterExpression(GreaterExpression& n) override { binary("Greater", n); }
  void visitGreaterEqualExpression(GreaterEqualExpression& n) override { binary("GreaterEqual", n); }
  void visitEqualExpression(EqualExpression& n) override { binary("Equal", n); }
  void visitInequalExpression(InequalExpression& n) override { binary("Inequal", n); }

private:
  // Writes the operator before its operands and recurses through acceptGenerator(), left side
  // first. Brackets are written at each level, so grouping shows without precedence rules: adding
  // a to the product of b and c gives Add(a,Mult(b,c)).
  template <class Node> void binary(const char* what, Node& n) {
    out << what << "(";
    n.getLeftExpression()->acceptGenerator(*this);
    out << ",";
    n.getRightExpression()->acceptGenerator(*this);
    out << ")";
  }
  template <class Node> void unary(const char* what, Node& n) {
    out << what << "(";
    n.getExpression()->acceptGenerator(*this);
    out << ")";
  }
  // An empty name marks a constant, which is shown by its value. Booleans become true or false,
  // and other constants get a leading "#", so the number 3 cannot be mistaken for a variable's
  // name.
  void name(const morlin::model::VariablePtr& variable) {
    if (!variable->getVarName().empty()) {
      out << variable->getVarName();
    } else if (variable->getType()->getXmlId(false).toStdString() == "bool") {
      out << (variable->read().toBool() ? "true" : "false");
    } else {
      out << "#" << variable->read().toString();
    }
  }
};

// A null tree, such as a parse without result, becomes "null", so a test can compare it like any
// other description. The template serves both the boolean and the arithmetic pointer types.
template <class Ptr> std::string describeAny(const Ptr& expression) {
  if (!expression) {
    return "null";
  }
  Describer describer;
  expression->acceptGenerator(describer);
  return describer.out.str();
}

} // namespace

void ConditionFixture::SetUp() {
  // The type registry is a singleton shared by all tests of the process, so it is reset and loaded
  // from the catalogue again for each one. type() finds nothing that the catalogue lacks.
  morlin::model::TypeRegistry::singleton().done();
  morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(MODEL_CONFIG_DIR) / "types.xml");
  // New tables for each test keep names from one test out of the next one's parses.
  globals = morlin::gen::session::InterfaceSession::create();
  interfaces = morlin::gen::session::InterfaceSession::create();
}

void ConditionFixture::TearDown() {
  globals.reset();
  interfaces.reset();
}

morlin::model::TypePtr ConditionFixture::type(const std::string& xmlId) {
  const morlin::model::TypePtr found =
      morlin::model::TypeRegistry::singleton().getType(util::XmlString(xmlId));
  // ASSERT cannot be used in a function that returns a value, so an unknown id marks the test as
  // failed and still returns null to the caller.
  EXPECT_TRUE(found) << xmlId;
  return found;
}

// Builds the variable in three steps: a description with type and name, the value text as its
// initial value, then the variable itself. The initial value goes in before the variable is
// created from the description.
morlin::model::VariablePtr ConditionFixture::variable(const std::string& name, const std::string& xmlId,
                                                      const std::string& value) {
  const morlin::model::TypePtr t = type(xmlId);
  const morlin::model::VariableTypePtr description = morlin::model::VariableType::create(t, name);
  description->addInitialValue(t, util::XmlString(value));
  return morlin::model::Variable::create(description, t, morlin::model::VariableType::READ_WRITE);
}

morlin::model::VariablePtr ConditionFixture::global(const std::string& name, const std::string& xmlId,
                                                    const std::string& value) {
  const morlin::model::VariablePtr v = variable(name, xmlId, value);
  // The name is used twice: as the table's key, by which the parser looks it up, and inside the
  // variable, from where describe() prints it.
  globals->addInterface(name, v, false);
  return v;
}

morlin::model::VariablePtr ConditionFixture::interface(const std::string& name, const std::string& xmlId,
                                                       const std::string& value) {
  const morlin::model::VariablePtr v = variable(name, xmlId, value);
  // Differs from global() just in the table, so a test can choose through which of the two a name
  // is found.
  interfaces->addInterface(name, v, false);
  return v;
}

BooleanExpressionPtr ConditionFixture::parse(const std::string& text, bool quiet) const {
  // Both tables are dereferenced, so this works between SetUp and TearDown only.
  return Parser::singleton().parseBooleanExpression(util::XmlString(text), *globals, *interfaces, quiet);
}

ArithExpressionPtr ConditionFixture::parseArith(const std::string& text, bool quiet) const {
  return Parser::singleton().parseArithExpression(util::XmlString(text), *globals, *interfaces, quiet);
}

// These overloads let a test call describe() on either kind of tree; the shared template does the
// work.
std::string describe(const BooleanExpressionPtr& expression) { return describeAny(expression); }
std::string describe(const ArithExpressionPtr& expression) { return describeAny(expression); }

} // namespace exprtest
