#include "morlin/expr/model/Parser.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

#include "morlin/expr/CouldNotResolveVariableException.h"
#include "morlin/expr/TypeMismatchException.h"
#include "morlin/expr/model/AddExpression.h"
#include "morlin/expr/model/AndExpression.h"
#include "morlin/expr/model/ArithExpressionGrammar.h"
#include "morlin/expr/model/ArithVariableExpression.h"
#include "morlin/expr/model/BooleanExpressionGrammar.h"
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
#include "morlin/expr/model/SyntaxDiagnosis.h"
#include "morlin/expr/model/UnaryMinusExpression.h"
#include "morlin/expr/model/Variable.h"
#include "morlin/gen/session/InterfaceSession.h"
#include "morlin/model/TypeRegistry.h"
#include "tessil/Log.h"

namespace morlin {
namespace expr {
namespace model {

namespace {

namespace classic = boost::spirit::classic;

/// Deepest syntax tree the build accepts (long operator chains group to the left and nest). Every
/// inner node is an operator, so the operator bound keeps every tree within it.
const std::size_t maxTreeDepth = 512;
static_assert(Parser::maxOperators < maxTreeDepth, "a tree is at most one deeper than its operators");

// The arithmetic grammar exists from the start; the Boolean grammar refers to it.
const ArithExpressionGrammar arithGrammar;

/// The grammar of conditions, made at its first use.
const BooleanExpressionGrammar& conditionGrammar() {
  static const BooleanExpressionGrammar grammar(arithGrammar);
  return grammar;
}

/// The grammar of a text that is one sum, apart from the one conditions use, made at its first use.
const ArithExpressionGrammar& sumGrammar() {
  static const ArithExpressionGrammar grammar;
  return grammar;
}

/// Both grammars build their rule sets at their first match, which must not run on two threads at
/// once; every syntax phase runs under this mutex.
std::mutex& grammarMutex() {
  static std::mutex mutex;
  return mutex;
}

/// The text as the grammar sees it: without trailing blanks and tabs.
std::string prepare(const util::XmlString& text) {
  std::string prepared = text.toStdString();
  const std::size_t end = prepared.find_last_not_of(" \t");
  prepared.erase(end == std::string::npos ? 0 : end + 1);
  return prepared;
}

bool isBlank(char c) { return std::strchr(" \t\n\v\f\r", c) != nullptr && c != '\0'; }

/// Whether the text can be handed to the grammar: not empty and not ending in other white space (a
/// trailing line break fails).
bool acceptable(const std::string& text) { return !text.empty() && !isBlank(text.back()); }

/// The operators of the text, each occurrence; a two-character operator counts once.
std::size_t countOperators(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if ((c == '|' && next == '|') || (c == '&' && next == '&') ||
        (std::strchr("=!<>", c) && next == '=' && c != '\0')) {
      ++count;
      ++i;
    } else if (std::strchr("!<>+-*/%", c) && c != '\0') {
      ++count;
    }
  }
  return count;
}

/// The deepest nesting of parentheses, or the longest run of prefix operators, whichever is more.
std::size_t nesting(const std::string& text) {
  std::size_t deepest = 0;
  std::size_t depth = 0;
  std::size_t prefixRun = 0;
  for (const char c : text) {
    if (c == '(') {
      ++depth;
    } else if (c == ')' && depth > 0) {
      --depth;
    }
    if (c == '!' || c == '-') {
      ++prefixRun;
    } else if (!isBlank(c)) {
      prefixRun = 0;
    }
    deepest = std::max(deepest, std::max(depth, prefixRun));
  }
  return deepest;
}

/// The beginning of a long text, for messages.
std::string excerpt(const std::string& text) {
  const std::size_t shown = 40;
  return text.size() <= shown ? text : text.substr(0, shown) + "...";
}

/// The depth of the tree, walked without recursion.
std::size_t treeDepth(const SyntaxNode& root) {
  std::size_t deepest = 0;
  std::vector<std::pair<const SyntaxNode*, std::size_t>> pending{{&root, 1}};
  while (!pending.empty()) {
    const std::pair<const SyntaxNode*, std::size_t> entry = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, entry.second);
    for (const SyntaxNode& child : entry.first->children) {
      pending.emplace_back(&child, entry.second + 1);
    }
  }
  return deepest;
}

/// Matches the whole text; false when it does not match or leaves something over.
template <class Grammar> bool matchSyntax(const Grammar& grammar, const std::string& text, SyntaxTree& tree) {
  std::lock_guard<std::mutex> lock(grammarMutex());
  tree = classic::ast_parse(text.begin(), text.end(), grammar, classic::space_p);
  return tree.full && tree.trees.size() == 1 && treeDepth(tree.trees.front()) <= maxTreeDepth;
}

/// The text a node matched. A word's node starts where the skipper started, so white space before
/// the word is dropped.
std::string nodeText(const SyntaxNode& node) {
  auto begin = node.value.begin();
  while (begin != node.value.end() && isBlank(*begin)) {
    ++begin;
  }
  return std::string(begin, node.value.end());
}

int nodeId(const SyntaxNode& node) { return static_cast<int>(node.value.id().to_long()); }

/// A new read-only constant of the catalogue type `xmlId` made from the text.
morlin::model::VariablePtr constant(const char* xmlId, const std::string& text) {
  const morlin::model::TypePtr type =
      morlin::model::TypeRegistry::singleton().getType(util::XmlString(xmlId));
  if (!type) {
    throw util::Exception(std::string("The type catalogue has no type \"") + xmlId + "\".");
  }
  const morlin::model::VariableTypePtr description = morlin::model::VariableType::create(type, std::string());
  description->addInitialValue(type, util::XmlString(text));
  return Variable::create(description);
}

/// The type ids a name may have where a truth value stands, and where a number stands.
const std::vector<std::string>& allowedTypes(bool truthValue) {
  static const std::vector<std::string> truth = {"bool", "float"};
  static const std::vector<std::string> number = {"uint8",  "int8",  "uint16", "int16", "uint32",
                                                  "uint64", "int64", "int32",  "float", "double"};
  return truthValue ? truth : number;
}

std::string typeIdOf(const morlin::model::Variable& variable) {
  const morlin::model::TypePtr& type = variable.getType();
  return type ? type->getXmlId(false).toStdString() : std::string();
}

bool allowed(const morlin::model::Variable& variable, bool truthValue) {
  const std::vector<std::string>& ids = allowedTypes(truthValue);
  return std::find(ids.begin(), ids.end(), typeIdOf(variable)) != ids.end();
}

/// The variable behind a name, checked against the type ids allowed at its place.
morlin::model::VariablePtr resolveTyped(const std::string& name, const Parser::InterfaceSession& globals,
                                        const Parser::InterfaceSession& interfaces, bool truthValue) {
  morlin::model::Variable* variable = Parser::resolveVariable(name, globals, interfaces);
  if (!variable) {
    throw CouldNotResolveVariableException(name);
  }
  if (!allowed(*variable, truthValue)) {
    throw TypeMismatchException();
  }
  return variable->getPtr();
}

/// A node the grammar cannot produce; reaching it means the grammar and the build disagree.
[[noreturn]] void unexpected(const SyntaxNode& node) {
  throw util::Exception("Unexpected condition syntax \"" + nodeText(node) + "\".");
}

const SyntaxNode& child(const SyntaxNode& node, std::size_t index) {
  if (node.children.size() <= index) {
    unexpected(node);
  }
  return node.children[index];
}

template <class Result> Result logged(const std::function<Result()>& build, bool quiet) {
  try {
    return build();
  } catch (const expr::Exception& e) {
    if (!quiet) {
      tessil::Log::singleton() << tessil::Log::Warning << e.what() << '\n';
    }
  }
  return Result();
}

} // namespace

Parser& Parser::singleton() {
  static Parser parser;
  return parser;
}

std::string Parser::refusal(const util::XmlString& text) {
  const std::string prepared = prepare(text);
  const std::string head = "The transition condition \"" + excerpt(prepared) + "\" ";
  const std::string tail = " and will never hold.";
  if (prepared.size() > maxLength) {
    return head + "is " + std::to_string(prepared.size()) + " characters long, more than " +
           std::to_string(maxLength) + "," + tail;
  }
  const std::size_t operators = countOperators(prepared);
  if (operators > maxOperators) {
    return head + "has " + std::to_string(operators) + " operators, more than " +
           std::to_string(maxOperators) + "," + tail;
  }
  if (nesting(prepared) > maxNesting) {
    return head + "is nested more than " + std::to_string(maxNesting) + " levels deep" + tail;
  }
  return std::string();
}

namespace {

/// Checks the bounds before the text is parsed; a refusal is logged unless quiet and handed on.
bool withinBounds(const util::XmlString& text, bool quiet, std::string* refused) {
  const std::string why = Parser::refusal(text);
  if (refused) {
    *refused = why;
  }
  if (why.empty()) {
    return true;
  }
  if (!quiet) {
    tessil::Log::singleton() << tessil::Log::Warning << why << '\n';
  }
  return false;
}

} // namespace

BooleanExpressionPtr Parser::parseBooleanExpression(const util::XmlString& text,
                                                    const InterfaceSession& globals,
                                                    const InterfaceSession& interfaces, bool quiet,
                                                    std::string* refused) const {
  const BooleanExpressionGrammar& grammar = conditionGrammar();
  if (!withinBounds(text, quiet, refused)) {
    return BooleanExpressionPtr();
  }
  const std::string prepared = prepare(text);
  SyntaxTree tree;
  if (!acceptable(prepared) || !matchSyntax(grammar, prepared, tree)) {
    return BooleanExpressionPtr();
  }
  return logged<BooleanExpressionPtr>([&] { return buildBooleanExpression(tree, globals, interfaces); },
                                      quiet);
}

ArithExpressionPtr Parser::parseArithExpression(const util::XmlString& text, const InterfaceSession& globals,
                                                const InterfaceSession& interfaces, bool quiet,
                                                std::string* refused) const {
  const ArithExpressionGrammar& grammar = sumGrammar();
  if (!withinBounds(text, quiet, refused)) {
    return ArithExpressionPtr();
  }
  const std::string prepared = prepare(text);
  SyntaxTree tree;
  if (!acceptable(prepared) || !matchSyntax(grammar, prepared, tree)) {
    return ArithExpressionPtr();
  }
  return logged<ArithExpressionPtr>([&] { return buildArithExpression(tree, globals, interfaces); }, quiet);
}

namespace {

/// The first name of the tree, in text order, that is unknown or of a type its place does not
/// take, told with its column; empty when there is none.
tyk::core::Message nameFault(const std::string& text, const SyntaxNode& root, bool truthValue,
                             const Parser::InterfaceSession& globals,
                             const Parser::InterfaceSession& interfaces) {
  // Each node with whether it stands where a truth value does; children are taken left first.
  // The nodes keep copies of their text, not its place: the k-th leaf is the k-th operand word.
  const std::vector<std::size_t> offsets = SyntaxDiagnosis::operandOffsets(text);
  std::size_t leaf = 0;
  std::vector<std::pair<const SyntaxNode*, bool>> pending{{&root, truthValue}};
  while (!pending.empty()) {
    const std::pair<const SyntaxNode*, bool> entry = pending.back();
    pending.pop_back();
    const SyntaxNode& node = *entry.first;
    const int id = nodeId(node);
    if (node.children.empty()) {
      ++leaf;
    }
    if (id == nameId) {
      const std::string name = nodeText(node);
      const bool placed = leaf <= offsets.size();
      const std::size_t at = placed ? SyntaxDiagnosis::column(text, offsets[leaf - 1]) : 0;
      const morlin::model::Variable* variable = Parser::resolveVariable(name, globals, interfaces);
      if (!variable) {
        return placed ? TYK_MESSAGE("morlin::expr::model::Parser", "Unknown variable \"%1\" at column %2")
                            .arg(name)
                            .arg(at)
                      : TYK_MESSAGE("morlin::expr::model::Parser", "Unknown variable \"%1\"").arg(name);
      }
      if (!allowed(*variable, entry.second)) {
        // The column is always known here: the name matched, so the text has its operands.
        return entry.second ? TYK_MESSAGE("morlin::expr::model::Parser",
                                          "Variable \"%1\" of type \"%2\" is not a truth value at column %3 "
                                          "(compare it, for example \"%4 != 0\")")
                                  .arg(name)
                                  .arg(typeIdOf(*variable))
                                  .arg(at)
                                  .arg(name)
                            : TYK_MESSAGE("morlin::expr::model::Parser",
                                          "Variable \"%1\" of type \"%2\" is not a number at column %3")
                                  .arg(name)
                                  .arg(typeIdOf(*variable))
                                  .arg(at);
      }
      continue;
    }
    const bool childrenTruth =
        id == disjunctionId || id == conjunctionId || (id == booleanFactorId && entry.second);
    for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) {
      pending.emplace_back(&*child, childrenTruth);
    }
  }
  return tyk::core::Message();
}

} // namespace

std::string Parser::diagnose(const util::XmlString& text, const InterfaceSession& globals,
                             const InterfaceSession& interfaces, bool arithmetic) {
  return diagnosis(text, globals, interfaces, arithmetic).english();
}

tyk::core::Message Parser::diagnosis(const util::XmlString& text, const InterfaceSession& globals,
                                     const InterfaceSession& interfaces, bool arithmetic) {
  const std::string refused = refusal(text);
  if (!refused.empty()) {
    return tyk::core::Message::verbatim(refused);
  }
  const std::string prepared = prepare(text);
  if (prepared.empty()) {
    return TYK_MESSAGE("morlin::expr::model::Parser", "The condition is empty");
  }
  if (!acceptable(prepared)) {
    const std::size_t end = prepared.size() - 1;
    const char last = prepared[end];
    return (last == '\n' || last == '\r'
                ? TYK_MESSAGE("morlin::expr::model::Parser", "Unexpected line break at column %1")
                : TYK_MESSAGE("morlin::expr::model::Parser", "Unexpected white space at column %1"))
        .arg(SyntaxDiagnosis::column(prepared, end));
  }
  SyntaxTree tree;
  const bool matched = arithmetic ? matchSyntax(sumGrammar(), prepared, tree)
                                  : matchSyntax(conditionGrammar(), prepared, tree);
  if (!matched) {
    const tyk::core::Message why = SyntaxDiagnosis::explain(prepared, arithmetic);
    if (!why.empty()) {
      return why;
    }
    // The word-by-word reading found nothing: say where the grammar stopped.
    std::size_t stop = static_cast<std::size_t>(tree.stop - prepared.begin());
    while (stop < prepared.size() && isBlank(prepared[stop])) {
      ++stop;
    }
    return TYK_MESSAGE("morlin::expr::model::Parser", "Unexpected \"%1\" at column %2")
        .arg(excerpt(prepared.substr(stop)))
        .arg(SyntaxDiagnosis::column(prepared, stop));
  }
  const tyk::core::Message fault = nameFault(prepared, tree.trees.front(), !arithmetic, globals, interfaces);
  if (!fault.empty()) {
    return fault;
  }
  try {
    if (arithmetic) {
      buildArithExpression(tree, globals, interfaces);
    } else {
      buildBooleanExpression(tree, globals, interfaces);
    }
  } catch (const expr::Exception& e) {
    return tyk::core::Message::verbatim(e.what());
  }
  return tyk::core::Message();
}

morlin::model::Variable* Parser::resolveVariable(const std::string& name, const InterfaceSession& globals,
                                                 const InterfaceSession& interfaces) {
  for (const InterfaceSession* table : {&interfaces, &globals}) {
    const auto found = table->interfaces().find(name);
    if (found != table->interfaces().end()) {
      return InterfaceSession::InterfaceContainer::variableFromIterator(found).get();
    }
  }
  return nullptr;
}

BooleanExpressionPtr Parser::buildBooleanExpression(const SyntaxTree& tree, const InterfaceSession& globals,
                                                    const InterfaceSession& interfaces) {
  if (tree.trees.size() != 1) {
    throw util::Exception("A condition's syntax tree must have one root.");
  }
  return buildBooleanExpressionEmbedded(tree.trees.front(), globals, interfaces);
}

ArithExpressionPtr Parser::buildArithExpression(const SyntaxTree& tree, const InterfaceSession& globals,
                                                const InterfaceSession& interfaces) {
  if (tree.trees.size() != 1) {
    throw util::Exception("An expression's syntax tree must have one root.");
  }
  return buildArithExpressionEmbedded(tree.trees.front(), globals, interfaces);
}

BooleanExpressionPtr Parser::buildBooleanExpressionEmbedded(const SyntaxNode& node,
                                                            const InterfaceSession& globals,
                                                            const InterfaceSession& interfaces) {
  const std::string text = nodeText(node);
  switch (nodeId(node)) {
  case booleanLiteralId:
    return BooleanVariableExpression::create(constant("bool", text == "true" ? "1" : "0"));
  case nameId:
    return BooleanVariableExpression::create(resolveTyped(text, globals, interfaces, true));
  case booleanFactorId:
    if (text != "!") {
      unexpected(node);
    }
    return NotExpression::create(buildBooleanExpressionEmbedded(child(node, 0), globals, interfaces));
  case conjunctionId:
  case disjunctionId: {
    // The right operand is built first, so that of two errors the right one is reported.
    const BooleanExpressionPtr right = buildBooleanExpressionEmbedded(child(node, 1), globals, interfaces);
    const BooleanExpressionPtr left = buildBooleanExpressionEmbedded(child(node, 0), globals, interfaces);
    if (text == "&&") {
      return AndExpression::create(left, right);
    }
    if (text == "||") {
      return OrExpression::create(left, right);
    }
    unexpected(node);
  }
  case comparisonId: {
    const ArithExpressionPtr right = buildArithExpressionEmbedded(child(node, 1), globals, interfaces);
    const ArithExpressionPtr left = buildArithExpressionEmbedded(child(node, 0), globals, interfaces);
    if (text == "==") {
      return EqualExpression::create(left, right);
    }
    if (text == "!=") {
      return InequalExpression::create(left, right);
    }
    if (text == ">=") {
      return GreaterEqualExpression::create(left, right);
    }
    if (text == ">") {
      return GreaterExpression::create(left, right);
    }
    if (text == "<=") {
      return LessEqualExpression::create(left, right);
    }
    if (text == "<") {
      return LessExpression::create(left, right);
    }
    unexpected(node);
  }
  default:
    unexpected(node);
  }
}

ArithExpressionPtr Parser::buildArithExpressionEmbedded(const SyntaxNode& node,
                                                        const InterfaceSession& globals,
                                                        const InterfaceSession& interfaces) {
  const std::string text = nodeText(node);
  switch (nodeId(node)) {
  case decimalId:
  case integerId:
    return ArithVariableExpression::create(constant("float", text));
  case nameId:
    return ArithVariableExpression::create(resolveTyped(text, globals, interfaces, false));
  case arithFactorId:
    if (text != "-") {
      unexpected(node);
    }
    return UnaryMinusExpression::create(buildArithExpressionEmbedded(child(node, 0), globals, interfaces));
  case sumId:
  case productId: {
    const ArithExpressionPtr right = buildArithExpressionEmbedded(child(node, 1), globals, interfaces);
    const ArithExpressionPtr left = buildArithExpressionEmbedded(child(node, 0), globals, interfaces);
    if (text == "+") {
      return AddExpression::create(left, right);
    }
    if (text == "-") {
      return SubExpression::create(left, right);
    }
    if (text == "*") {
      return MultExpression::create(left, right);
    }
    if (text == "/") {
      return DivExpression::create(left, right);
    }
    if (text == "%") {
      return ModExpression::create(left, right);
    }
    unexpected(node);
  }
  default:
    unexpected(node);
  }
}

} // namespace model
} // namespace expr
} // namespace morlin
