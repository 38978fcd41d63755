/*
 * Walks a condition tree and writes it as C text into the buffer. Each visit method hands its node
 * to a print helper, and the operands come back through acceptGenerator, so the text grows from
 * left to right in tree order. The helpers choose parentheses by the kind of operand and parent.
 * Variable nodes end the recursion in printVariable, which writes a port name or a literal value.
 * Ports, identifiers and the prefix come from the code-generation session, so its port mappings
 * must be in place before a condition that needs them is printed.
 */
#include "morlin/expr/gen/CGenerator.h"

#include "morlin/expr/model/AddExpression.h"
#include "morlin/expr/model/AndExpression.h"
#include "morlin/expr/model/ArithVariableExpression.h"
#include "morlin/expr/model/BooleanVariableExpression.h"
#include "morlin/expr/model/ComparisonExpression.h"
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
#include "morlin/model/GlobalVariable.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/StateVariable.h"
#include "morlin/sdf/sched/Port.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"

namespace morlin {
namespace expr {
namespace gen {

namespace {

/// An operand of a binary node is parenthesised when it has children and does not bind as tightly
/// as a term. C groups from the left, so a right operand that is itself a product, quotient or
/// remainder under "*", "/" or "%" needs them as well: a / (b * c) is not a / b * c.
template <class Expression> bool needParentheses(const boost::shared_ptr<Expression>& operand) {
  // In (a + b) * c the sum has children and is no term, so it gets parentheses; in a * b + c the
  // product is a term and stays bare.
  return operand->hasChildren() && !operand->isTerm();
}

bool isBinaryArith(const model::ArithExpressionPtr& operand) {
  return dynamic_cast<const model::BinaryArithExpression*>(operand.get()) != nullptr;
}

void logError(const std::string& text) { tessil::Log::singleton() << tessil::Log::Error << text << '\n'; }

/// A value as C text. Floating values keep their kind (a float literal gets "f"), so that 1 / 4
/// divides as the condition does and not as C's integers; a negative value stands in parentheses,
/// so that a minus before it never makes "--".
std::string valueText(const morlin::model::Variable& variable) {
  const tyk::core::variant::Variant value = variable.read();
  std::string text = value.toString();
  bool isFloat = false, isDouble = false;
  // The values returned here are dropped; only the two flags matter, as they decide on the endings
  // added below.
  value.get<float>(&isFloat);
  value.get<double>(&isDouble);
  // Must come before the suffix step, because C accepts 4.0f but not 4f. A float whose text is 4
  // becomes 4.0 and then 4.0f, while 1e+20 already has an exponent and goes straight to 1e+20f.
  if ((isFloat || isDouble) && text.find_first_not_of("-0123456789") == std::string::npos && !text.empty()) {
    text += ".0";
  }
  if (isFloat && text.find_first_not_of("-0123456789.e+") == std::string::npos) {
    text += "f";
  }
  // A float with the text -2 ends as (-2.0f), so a unary minus before it gives -(-2.0f) and not
  // C's decrement operator.
  return !text.empty() && text[0] == '-' ? "(" + text + ")" : text;
}

} // namespace

CGenerator::CGenerator(const morlin::gen::session::CodegenSessionPtr& session) : _session(session) {
  // Refused here because printVariable uses the session without a check of its own.
  if (!_session) {
    throw util::Exception("The condition printer needs a code-generation session.");
  }
}

CGenerator::~CGenerator() = default;

template <class Expression>
void CGenerator::printOperand(const boost::shared_ptr<Expression>& operand, bool parenthesise) {
  if (parenthesise) {
    buffer() << "(";
  }
  operand->acceptGenerator(*this);
  if (parenthesise) {
    buffer() << ")";
  }
}

// Both sides use needParentheses, and the right one has an extra rule for terms. So a - (b - c)
// keeps its parentheses because a difference is no term, and (a - b) - c prints them as well
// although C would group it that way by itself.
template <class Node> void CGenerator::printArithOperands(Node& node, const char* op) {
  const model::ArithExpressionPtr left = node.getLeftExpression();
  const model::ArithExpressionPtr right = node.getRightExpression();
  printOperand(left, needParentheses(left));
  buffer() << " " << op << " ";
  // A term binds like this node only where this node is a term itself (a product, quotient or
  // remainder): then the right operand must keep its own grouping.
  const bool rightGroups = node.isTerm() && isBinaryArith(right);
  // With 12 / (6 / 2) the right operand is a term, so only rightGroups brings the parentheses;
  // without them C would compute 12 / 6 / 2, which is 1 instead of 4. Under a sum the rule is off,
  // and a + b * c stays bare.
  printOperand(right, needParentheses(right) || rightGroups);
}

// Needs no extra rule for the right operand: && and || are associative in C, so regrouping a chain
// of the same operator changes neither the result nor the order of evaluation.
template <class Node> void CGenerator::printBooleanOperands(Node& node, const char* op) {
  const model::BooleanExpressionPtr left = node.getLeftExpression();
  const model::BooleanExpressionPtr right = node.getRightExpression();
  printOperand(left, needParentheses(left));
  buffer() << " " << op << " ";
  printOperand(right, needParentheses(right));
}

// Adds no parentheses around the comparison itself; a parent that needs them, as "!" does, puts
// them there.
template <class Node> void CGenerator::printComparison(Node& node, const char* op) {
  // Arithmetic binds tighter than any comparison in C.
  node.getLeftExpression()->acceptGenerator(*this);
  buffer() << " " << op << " ";
  node.getRightExpression()->acceptGenerator(*this);
}

void CGenerator::visitAddExpression(model::AddExpression& node) { printArithOperands(node, "+"); }
void CGenerator::visitSubExpression(model::SubExpression& node) { printArithOperands(node, "-"); }
void CGenerator::visitMultExpression(model::MultExpression& node) { printArithOperands(node, "*"); }
void CGenerator::visitDivExpression(model::DivExpression& node) { printArithOperands(node, "/"); }
void CGenerator::visitModExpression(model::ModExpression& node) { printArithOperands(node, "%"); }

void CGenerator::visitUnaryMinusExpression(model::UnaryMinusExpression& node) {
  const model::ArithExpressionPtr operand = node.getExpression();
  buffer() << "-";
  // Stricter than needParentheses: a term gets parentheses too, so the negated product prints as
  // -(a * b).
  printOperand(operand, operand->hasChildren());
}

void CGenerator::visitArithVariableExpression(model::ArithVariableExpression& node) {
  printVariable(node.getVariable());
}

void CGenerator::visitAndExpression(model::AndExpression& node) { printBooleanOperands(node, "&&"); }
void CGenerator::visitOrExpression(model::OrExpression& node) { printBooleanOperands(node, "||"); }

void CGenerator::visitNotExpression(model::NotExpression& node) {
  const model::BooleanExpressionPtr operand = node.getExpression();
  buffer() << "!";
  // "!" binds tighter than a comparison in C: !(a < b) needs its parentheses.
  const bool comparison = dynamic_cast<const model::ComparisonExpression*>(operand.get()) != nullptr;
  printOperand(operand, operand->hasChildren() || comparison);
}

void CGenerator::visitBooleanVariableExpression(model::BooleanVariableExpression& node) {
  printVariable(node.getVariable());
}

void CGenerator::visitLessExpression(model::LessExpression& node) { printComparison(node, "<"); }
void CGenerator::visitLessEqualExpression(model::LessEqualExpression& node) { printComparison(node, "<="); }
void CGenerator::visitGreaterExpression(model::GreaterExpression& node) { printComparison(node, ">"); }
void CGenerator::visitGreaterEqualExpression(model::GreaterEqualExpression& node) {
  printComparison(node, ">=");
}
void CGenerator::visitEqualExpression(model::EqualExpression& node) { printComparison(node, "=="); }
void CGenerator::visitInequalExpression(model::InequalExpression& node) { printComparison(node, "!="); }

// Tries the kinds of variable from special to general: global variable, connector, state variable,
// and then anything else as a literal. A null variable, a global without port and a connector of
// an unsuitable unit throw; the other failures write an Error line and add nothing to the buffer.
void CGenerator::printVariable(const morlin::model::VariablePtr& variable) {
  if (!variable) {
    throw util::Exception("A condition refers to no variable.");
  }
  morlin::gen::session::SerializationIdSession& ids = _session->serializationIDs();
  // Shared by the two ways to reach a global: the variable itself, and a connector on a
  // global-variable unit, where the unit's name is the variable name to look up.
  const auto printGlobalPort = [&](const std::string& name) {
    const morlin::model::GlobalVariablePortPtr port =
        _session->globalVariablePortMappings().portFromVariableName(name);
    if (!port) {
      throw util::Exception("The global variable \"" + name + "\" has no port in the generated code.");
    }
    buffer() << _session->prefix() << port->getIdentifier(ids);
  };

  if (const auto* global = dynamic_cast<const morlin::model::GlobalVariable*>(variable.get())) {
    printGlobalPort(global->getVarName());
    return;
  }
  if (const sdf::Connector* connector = dynamic_cast<const sdf::Connector*>(variable.get())) {
    const sdf::ActorPtr actor = connector->getActor();
    // A connector without actor gets a null type as well, so the one check below covers both
    // cases, and the actor can be used freely after it.
    const sdf::ActorTypePtr type = actor ? actor->getActorType() : sdf::ActorTypePtr();
    if (!type) {
      throw util::Exception("A condition refers to a connector of no known unit.");
    }
    if (sdf::ActorType::isGlobalVariable(*type)) {
      printGlobalPort(actor->getName().toStdString());
    } else if (sdf::ActorType::isInputInterface(*type)) {
      logError("Transition conditions must not depend on the value of input interfaces!");
    } else if (sdf::ActorType::isOutputInterface(*type)) {
      // Without an edge there is no port to look up, so the connector's current value is printed.
      // The early return also guarantees that the edge list read below has a first element.
      if (connector->getNumConnectedEdges() == 0) {
        buffer() << valueText(*connector);
        return;
      }
      const sdf::Model* diagram = actor->getModel();
      // Ports are mapped per diagram and found by edge; when several edges are connected, the
      // first one decides.
      const boost::shared_ptr<sdf::Port> port =
          _session->portMappings(diagram).portFromEdgeId(*connector->getConnectedEdgesBegin());
      if (port) {
        buffer() << _session->prefix() << port->getIdentifier(ids);
      } else {
        logError("Unable to replace expression \"" + variable->getIdentifier(ids) +
                 "\": no port is assigned to the respective connector!");
      }
    } else {
      throw util::Exception("A condition refers to a connector of the unit \"" +
                            actor->getName().toStdString() +
                            "\", which is no interface or global-variable unit.");
    }
    return;
  }
  // Must stay ahead of the literal case below, which would otherwise print a state variable's
  // present value as if it were a constant.
  if (dynamic_cast<const sdf::StateVariable*>(variable.get())) {
    logError("Code generation for transition conditions involving state variables is not implemented yet.");
    return;
  }
  // The value is read while the code is being generated, so a later change of the variable does
  // not reach the printed text.
  buffer() << valueText(*variable);
}

} // namespace gen
} // namespace expr
} // namespace morlin
