#ifndef MORLIN_SFC_MODEL_SFCSIMPLESET_H
#define MORLIN_SFC_MODEL_SFCSIMPLESET_H

#include <set>

#include "morlin/sfc/model/SFCPointers.h"

namespace morlin {
namespace sfc {

/// Steps, ordered by object identity.
class SFCSimpleSet : public std::set<SFCSimplePtr> {
public:
  using std::set<SFCSimplePtr>::set;

  static const SFCSimplePtr& sfcSimpleFromIterator(const const_iterator& it) { return *it; }
};

} // namespace sfc
} // namespace morlin

#endif
