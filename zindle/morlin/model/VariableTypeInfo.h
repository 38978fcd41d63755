#ifndef MORLIN_MODEL_VARIABLETYPEINFO_H
#define MORLIN_MODEL_VARIABLETYPEINFO_H

#include "morlin/model/ItemTypeInfo.h"

namespace morlin {
namespace model {

/// The description of a variable; one per variable description.
class VariableTypeInfo : public ItemTypeInfo {
public:
  using ItemTypeInfo::ItemTypeInfo;
};

} // namespace model
} // namespace morlin

#endif
