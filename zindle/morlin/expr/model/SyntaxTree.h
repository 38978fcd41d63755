#ifndef MORLIN_EXPR_MODEL_SYNTAXTREE_H
#define MORLIN_EXPR_MODEL_SYNTAXTREE_H

#include <string>

#include <boost/spirit/include/classic_ast.hpp>

namespace morlin {
namespace expr {
namespace model {

/// The syntax tree of one condition text: each node holds the text it matched and the id of the
/// grammar rule that made it. It refers into the text and lives only during one parse.
typedef std::string::const_iterator SyntaxIterator;
typedef boost::spirit::classic::tree_parse_info<SyntaxIterator> SyntaxTree;
typedef boost::spirit::classic::tree_match<SyntaxIterator>::node_t SyntaxNode;

/// The rule ids of both grammars (one id space, so that the build phase can tell every node).
enum SyntaxRuleId {
  disjunctionId = 1,
  conjunctionId,
  booleanFactorId,
  booleanLiteralId,
  comparisonId,
  sumId,
  productId,
  arithFactorId,
  decimalId,
  integerId,
  nameId
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
