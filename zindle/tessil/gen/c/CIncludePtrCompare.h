#ifndef TESSIL_GEN_C_CINCLUDEPTRCOMPARE_H
#define TESSIL_GEN_C_CINCLUDEPTRCOMPARE_H

#include "tessil/gen/c/CInclude.h"

namespace tessil {
namespace gen {
namespace c {

/// Orders include entries by what they point to, so equal entries are kept once.
struct CIncludePtrCompare {
  bool operator()(const CIncludePtr& a, const CIncludePtr& b) const { return *a < *b; }
};

} // namespace c
} // namespace gen
} // namespace tessil

#endif
