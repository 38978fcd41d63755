#ifndef MORLIN_EXPR_MODEL_ARITHEXPRESSION_H
#define MORLIN_EXPR_MODEL_ARITHEXPRESSION_H

#include <boost/shared_ptr.hpp>

#include "tessil/SharedForThisEnabled.h"
#include "tessil/gen/Generatable.h"

namespace morlin {
namespace expr {
namespace model {

class ArithExpression;
typedef boost::shared_ptr<ArithExpression> ArithExpressionPtr;

/// A node of a condition that stands for a value. Nodes are immutable once built and owned
/// through shared pointers.
class ArithExpression : public util::SharedForThisEnabled<ArithExpression>, public tessil::gen::Generatable {
public:
  ~ArithExpression() override;
  ArithExpression(const ArithExpression&) = delete;
  ArithExpression& operator=(const ArithExpression&) = delete;

  /// Calls the walker's visitArithExpression; throws gen::NoExprVisitor for a generator that is no walker.
  void acceptGenerator(tessil::gen::Generator& generator) override;
  /// Whether the node binds as tightly as a product (or, among truth values, a conjunction).
  virtual bool isTerm() const;
  /// Whether the C printer may have to put the node in parentheses as an operand.
  virtual bool hasChildren() const = 0;

protected:
  ArithExpression() = default;
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
