#ifndef MORLIN_EXPR_EXCEPTION_H
#define MORLIN_EXPR_EXCEPTION_H

#include "tessil/Exception.h"

namespace morlin {
namespace expr {

/// Base of the errors of the condition language; the parser turns them into "no condition".
class Exception : public util::Exception {
public:
  Exception();

protected:
  explicit Exception(const std::string& message);
};

} // namespace expr
} // namespace morlin

#endif
