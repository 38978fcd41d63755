#ifndef TESSIL_GEN_C_CINCLUDECONTAINER_H
#define TESSIL_GEN_C_CINCLUDECONTAINER_H

#include "tessil/gen/c/CIncludePtrCompare.h"
#include "tessil/unordered_set.h"

namespace tessil {
namespace gen {
namespace c {

/// Include entries, each once, in the order they were added.
class CIncludeContainer : public util::unordered_set<CIncludePtr, CIncludePtrCompare> {
public:
  static CIncludePtr includeFromIterator(const order_iterator& position) { return **position; }
};

} // namespace c
} // namespace gen
} // namespace tessil

#endif
