#ifndef MORLIN_SFC_MODEL_SFCITEMWALK_H
#define MORLIN_SFC_MODEL_SFCITEMWALK_H

#include <set>
#include <utility>
#include <vector>

#include "morlin/sfc/model/SFCComplex.h"

namespace morlin {
namespace sfc {

/// Visits the items from `start` on depth first: each item, then the branches of a branching in
/// branch order (each followed to its end), then, with `followSequence`, the items behind it. Uses
/// its own stack, so deep nesting cannot exhaust the call stack, and visits an item at most once,
/// so a broken chain cannot make it loop. `visit` returns true to stop the walk.
template <typename Visit> void walkSFCItems(const SFCItemPtr& start, bool followSequence, Visit visit) {
  std::vector<std::pair<SFCItemPtr, bool>> pending;
  std::set<const SFCItem*> seen;
  if (start) {
    pending.emplace_back(start, followSequence);
  }
  while (!pending.empty()) {
    const std::pair<SFCItemPtr, bool> entry = pending.back();
    pending.pop_back();
    const SFCItemPtr& item = entry.first;
    if (!seen.insert(item.get()).second) {
      continue;
    }
    if (visit(item)) {
      return;
    }
    if (entry.second && item->getNext()) {
      pending.emplace_back(item->getNext(), true);
    }
    if (const SFCComplex* complex = dynamic_cast<const SFCComplex*>(item.get())) {
      for (unsigned i = complex->getNumBranches(); i > 0; --i) {
        pending.emplace_back(complex->getStartItem(i - 1), true);
      }
    }
  }
}

} // namespace sfc
} // namespace morlin

#endif
