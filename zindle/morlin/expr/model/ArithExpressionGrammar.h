#ifndef MORLIN_EXPR_MODEL_ARITHEXPRESSIONGRAMMAR_H
#define MORLIN_EXPR_MODEL_ARITHEXPRESSIONGRAMMAR_H

#include "morlin/expr/model/SyntaxLexemes.h"
#include "morlin/expr/model/SyntaxTree.h"

namespace morlin {
namespace expr {
namespace model {

/// The arithmetic part of the condition language, from loosest to tightest:
///   sum     := product (("+" | "-") product)*
///   product := factor (("*" | "/" | "%") factor)*
///   factor  := decimal | integer | name | "(" sum ")" | "-" factor
/// Numbers have no sign and no exponent; a decimal uses "." (a condition is code, whatever the
/// language: "1,5" is refused with a hint) and needs digits after it; an integer must fit in 32
/// unsigned bits. Operators group from the left.
class ArithExpressionGrammar : public boost::spirit::classic::grammar<ArithExpressionGrammar> {
public:
  template <typename ScannerT> class definition {
  public:
    explicit definition(const ArithExpressionGrammar&) {
      using namespace boost::spirit::classic;
      decimal = token_node_d[lexeme_d[*digit_p >> ch_p('.') >> +digit_p]];
      integer = token_node_d[lexeme_d[uint_parser<unsigned, 10, 1, -1>()]];
      name = lexemes::name();
      factor = decimal | integer | name | inner_node_d[ch_p('(') >> sum >> ch_p(')')] |
               (root_node_d[ch_p('-')] >> factor);
      product = factor >> *(root_node_d[chset_p("*/%")] >> factor);
      sum = product >> *(root_node_d[chset_p("+-")] >> product);
    }

    const boost::spirit::classic::rule<ScannerT, boost::spirit::classic::parser_context<>,
                                       boost::spirit::classic::parser_tag<sumId>>&
    start() const {
      return sum;
    }

  private:
    template <int Id>
    using Rule = boost::spirit::classic::rule<ScannerT, boost::spirit::classic::parser_context<>,
                                              boost::spirit::classic::parser_tag<Id>>;

    Rule<sumId> sum;
    Rule<productId> product;
    Rule<arithFactorId> factor;
    Rule<decimalId> decimal;
    Rule<integerId> integer;
    Rule<nameId> name;
  };
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
