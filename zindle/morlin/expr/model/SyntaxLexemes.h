#ifndef MORLIN_EXPR_MODEL_SYNTAXLEXEMES_H
#define MORLIN_EXPR_MODEL_SYNTAXLEXEMES_H

#include <boost/spirit/include/classic_ast.hpp>
#include <boost/spirit/include/classic_chset.hpp>
#include <boost/spirit/include/classic_core.hpp>

namespace morlin {
namespace expr {
namespace model {
namespace lexemes {

// The words of the condition language, each one node of the syntax tree and never containing
// white space. Letters are ASCII only, whatever the locale.

/// A letter or underscore, then letters, digits and underscores.
inline auto name() {
  using namespace boost::spirit::classic;
  return token_node_d[lexeme_d[chset_p("A-Za-z_") >> *chset_p("A-Za-z0-9_")]];
}

/// A fixed operator of one or two characters.
inline auto symbol(const char* text) {
  using namespace boost::spirit::classic;
  return lexeme_d[str_p(text)];
}

} // namespace lexemes
} // namespace model
} // namespace expr
} // namespace morlin

#endif
