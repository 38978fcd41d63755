#ifndef MORLIN_MODEL_TYPECHECKERIMPL_H
#define MORLIN_MODEL_TYPECHECKERIMPL_H

#include "morlin/model/TypeId.h"

namespace morlin {
namespace model {

/// A rule set deciding whether values of one type may flow into another.
class TypeCheckerImpl {
public:
  virtual ~TypeCheckerImpl() = default;
  virtual bool isCompatible(const TypePtr& source, const TypePtr& target) const = 0;
};

} // namespace model
} // namespace morlin

#endif
