#ifndef MORLIN_EXPR_MODEL_BOOLEANEXPRESSION_H
#define MORLIN_EXPR_MODEL_BOOLEANEXPRESSION_H

#include <boost/shared_ptr.hpp>

#include "tessil/SharedForThisEnabled.h"
#include "tessil/gen/Generatable.h"

namespace morlin {
namespace expr {
namespace model {

class BooleanExpression;
typedef boost::shared_ptr<BooleanExpression> BooleanExpressionPtr;

/// A node of a condition that stands for a truth value. Nodes are immutable once built and owned
/// through shared pointers.
class BooleanExpression : public util::SharedForThisEnabled<BooleanExpression>,
                          public tessil::gen::Generatable {
public:
  ~BooleanExpression() override;
  BooleanExpression(const BooleanExpression&) = delete;
  BooleanExpression& operator=(const BooleanExpression&) = delete;

  /// Calls the walker's visitBooleanExpression; throws gen::NoExprVisitor for a generator that is no walker.
  void acceptGenerator(tessil::gen::Generator& generator) override;
  /// Whether the node binds as tightly as a product (or, among truth values, a conjunction).
  virtual bool isTerm() const;
  /// Whether the C printer may have to put the node in parentheses as an operand.
  virtual bool hasChildren() const = 0;

protected:
  BooleanExpression() = default;
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
