#ifndef MORLIN_MODEL_GENERICVISITOR_H
#define MORLIN_MODEL_GENERICVISITOR_H

#include <boost/shared_ptr.hpp>

#include "morlin/model/TypeId.h"

namespace morlin {

class CodeTemplate;

namespace gen {
namespace build {
class Platform;
}
} // namespace gen

namespace model {
class Variable;
typedef boost::shared_ptr<Variable> VariablePtr;
} // namespace model

namespace gen {

/// Lets a generator visit model objects that live outside a program graph. A generator mixes it
/// in beside tessil::gen::Generator and overrides what it handles; the rest does nothing.
class GenericVisitor {
public:
  virtual ~GenericVisitor();

  virtual void visitCodeTemplate(boost::shared_ptr<CodeTemplate> codeTemplate);
  virtual void visitPlatform(boost::shared_ptr<build::Platform> platform);
  virtual void visitType(model::TypePtr type);
  virtual void visitVariable(model::VariablePtr variable);
};

} // namespace gen
} // namespace morlin

#endif
