#ifndef MORLIN_EXPR_MODEL_BOOLEANEXPRESSIONGRAMMAR_H
#define MORLIN_EXPR_MODEL_BOOLEANEXPRESSIONGRAMMAR_H

#include "morlin/expr/model/ArithExpressionGrammar.h"

namespace morlin {
namespace expr {
namespace model {

/// The condition language, from loosest to tightest:
///   disjunction := conjunction ("||" conjunction)*
///   conjunction := factor ("&&" factor)*
///   factor      := literal | sum comparison-operator sum | name | "(" disjunction ")" | "!" factor
///   literal     := the whole word true or false
/// Alternatives are tried in this order and a matched one is kept, so a name followed by "+" and
/// no comparison, a chain of comparisons and a compared truth value do not parse. The sums are
/// the arithmetic grammar's.
class BooleanExpressionGrammar : public boost::spirit::classic::grammar<BooleanExpressionGrammar> {
public:
  explicit BooleanExpressionGrammar(const ArithExpressionGrammar& arith) : _arith(arith) {}

  template <typename ScannerT> class definition {
  public:
    explicit definition(const BooleanExpressionGrammar& self) {
      using namespace boost::spirit::classic;
      literal = token_node_d[lexeme_d[(str_p("true") | str_p("false")) >> ~eps_p(chset_p("A-Za-z0-9_"))]];
      comparison = self._arith >>
                   root_node_d[lexemes::symbol("==") | lexemes::symbol("!=") | lexemes::symbol(">=") |
                               lexemes::symbol(">") | lexemes::symbol("<=") | lexemes::symbol("<")] >>
                   self._arith;
      name = lexemes::name();
      factor = literal | comparison | name | inner_node_d[ch_p('(') >> disjunction >> ch_p(')')] |
               (root_node_d[ch_p('!')] >> factor);
      conjunction = factor >> *(root_node_d[lexemes::symbol("&&")] >> factor);
      disjunction = conjunction >> *(root_node_d[lexemes::symbol("||")] >> conjunction);
    }

    const boost::spirit::classic::rule<ScannerT, boost::spirit::classic::parser_context<>,
                                       boost::spirit::classic::parser_tag<disjunctionId>>&
    start() const {
      return disjunction;
    }

  private:
    template <int Id>
    using Rule = boost::spirit::classic::rule<ScannerT, boost::spirit::classic::parser_context<>,
                                              boost::spirit::classic::parser_tag<Id>>;

    Rule<disjunctionId> disjunction;
    Rule<conjunctionId> conjunction;
    Rule<booleanFactorId> factor;
    Rule<booleanLiteralId> literal;
    Rule<comparisonId> comparison;
    Rule<nameId> name;
  };

private:
  const ArithExpressionGrammar& _arith;
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
