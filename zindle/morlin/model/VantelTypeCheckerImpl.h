#ifndef MORLIN_MODEL_VANTELTYPECHECKERIMPL_H
#define MORLIN_MODEL_VANTELTYPECHECKERIMPL_H

#include <string>

#include "morlin/model/TypeCheckerImpl.h"

namespace morlin {
namespace model {

/// The fixed conversion table between value kinds, by XML id. A template counts as the type it
/// currently stands for; "variant" accepts and feeds everything. The table is deliberately not
/// transitive (float and float32 do not flow into each other).
class VantelTypeCheckerImpl : public TypeCheckerImpl {
public:
  VantelTypeCheckerImpl();
  ~VantelTypeCheckerImpl() override;

  bool isCompatible(const TypePtr& source, const TypePtr& target) const override;
};

} // namespace model
} // namespace morlin

#endif
