#ifndef MORLIN_EXPR_MODEL_PARSER_H
#define MORLIN_EXPR_MODEL_PARSER_H

#include <string>

#include "morlin/expr/model/ArithExpression.h"
#include "morlin/expr/model/BooleanExpression.h"
#include "morlin/expr/model/SyntaxTree.h"
#include "tessil/XmlString.h"
#include "tyk/core/Message.h"

namespace morlin {
namespace model {
class Variable;
}
namespace gen {
namespace session {
class InterfaceSession;
}
} // namespace gen

namespace expr {
namespace model {

/// Turns the text of a transition condition into a condition tree, in two phases: the grammar
/// matches the whole text into a syntax tree, then the build resolves names (interface names
/// first, then globals), checks their types and makes the nodes. Any failure gives no tree.
///
/// The grammars' first use is not safe on two threads at once, so the syntax phase runs under
/// one process-wide mutex; the build phase needs none.
class Parser {
public:
  typedef morlin::gen::session::InterfaceSession InterfaceSession;

  /// Longest condition text the parser reads, in characters.
  static constexpr std::size_t maxLength = 16384;
  /// Most operators a condition may hold ("||", "&&", "!", the comparisons and the arithmetic
  /// operators, each occurrence counted). The syntax phase's time grows with the square of the
  /// operators in a chain, and its tree as deep as the chain is long; no written condition comes
  /// near this.
  static constexpr std::size_t maxOperators = 500;
  /// Deepest nesting of parentheses, and longest run of prefix operators ("!", unary "-"): the
  /// grammar and the build recurse once per level.
  static constexpr std::size_t maxNesting = 64;

  static Parser& singleton();

  /// Why a condition text is refused before it is parsed (too long, too many operators, nested
  /// too deeply), as a sentence that names the text; empty when the text is within the bounds.
  static std::string refusal(const util::XmlString& text);

  void init() {}
  void done() {}

  /// The condition of `text`, or null when the text does not parse, names an unknown variable or
  /// uses a variable of the wrong type, or lies beyond the bounds above. Without `quiet`, a name or
  /// type error and a refusal are logged as a Warning. A refusal's sentence also goes to
  /// `refused`, when given (emptied otherwise).
  BooleanExpressionPtr parseBooleanExpression(const util::XmlString& text, const InterfaceSession& globals,
                                              const InterfaceSession& interfaces, bool quiet,
                                              std::string* refused = nullptr) const;
  /// The same for a text that is one arithmetic expression.
  ArithExpressionPtr parseArithExpression(const util::XmlString& text, const InterfaceSession& globals,
                                          const InterfaceSession& interfaces, bool quiet,
                                          std::string* refused = nullptr) const;

  /// Why `text` gives no condition, as a sentence that ends with the column of the fault
  /// ("Unknown variable \"dst\" at column 1"); empty when it parses. With `arithmetic`, for a text
  /// that is to be one sum. Logs nothing. Of several faults the leftmost is told.
  static std::string diagnose(const util::XmlString& text, const InterfaceSession& globals,
                              const InterfaceSession& interfaces, bool arithmetic = false);
  /// The same as a message, to be shown in the chosen language.
  static tyk::core::Message diagnosis(const util::XmlString& text, const InterfaceSession& globals,
                                      const InterfaceSession& interfaces, bool arithmetic = false);

  /// The interface table's variable of that name, else the global table's, else null.
  static morlin::model::Variable* resolveVariable(const std::string& name, const InterfaceSession& globals,
                                                  const InterfaceSession& interfaces);

  // The build phase; they throw the errors of the condition language (expr::Exception).
  static BooleanExpressionPtr buildBooleanExpression(const SyntaxTree& tree, const InterfaceSession& globals,
                                                     const InterfaceSession& interfaces);
  static ArithExpressionPtr buildArithExpression(const SyntaxTree& tree, const InterfaceSession& globals,
                                                 const InterfaceSession& interfaces);
  static BooleanExpressionPtr buildBooleanExpressionEmbedded(const SyntaxNode& node,
                                                             const InterfaceSession& globals,
                                                             const InterfaceSession& interfaces);
  static ArithExpressionPtr buildArithExpressionEmbedded(const SyntaxNode& node,
                                                         const InterfaceSession& globals,
                                                         const InterfaceSession& interfaces);

private:
  Parser() = default;
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
