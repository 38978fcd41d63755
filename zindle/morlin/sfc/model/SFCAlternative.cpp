/*
 * Models a branching whose branches are chosen by conditions. Its main work is getTransitions,
 * which gathers those conditions in branch order and treats a nested alternative as if its
 * branches stood directly in this one.
 */
#include "morlin/sfc/model/SFCAlternative.h"

#include <algorithm>
#include <vector>

#include "morlin/gen/VisitorCast.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/sfc/gen/NoSFCVisitor.h"
#include "morlin/sfc/gen/SFCVisitor.h"
#include "morlin/sfc/model/SFCTransition.h"

namespace morlin {
namespace sfc {

SFCAlternativePtr SFCAlternative::create(const ModelPtr& model) {
  return SFCAlternativePtr(new SFCAlternative(model));
}

SFCAlternative::SFCAlternative(const ModelPtr& model) : SFCComplex(model) {}

SFCAlternative::~SFCAlternative() = default;

std::string SFCAlternative::getIdentifier(morlin::gen::session::SerializationIdSession& session) {
  return session.addSFCItem(this, std::string("alternative"), true, true);
}

void SFCAlternative::acceptGenerator(tessil::gen::Generator& generator) {
  morlin::gen::visitorCast<gen::SFCVisitor, gen::NoSFCVisitor>(generator).visitSFCAlternative(
      boost::static_pointer_cast<SFCAlternative>(getPtr()));
}

tyk::core::List<SFCTransitionPtr> SFCAlternative::getTransitions() const {
  tyk::core::List<SFCTransitionPtr> transitions;
  // Nested alternatives are expanded in place, without recursion: the stack holds the branches
  // still to look at, the next one on top.
  std::vector<SFCItemPtr> pending(getStartItemsBegin(), getStartItemsEnd());
  std::reverse(pending.begin(), pending.end());
  // For branches T1, N, T2, where N is an alternative with T3 and T4, the result is T1, T3, T4,
  // T2.
  while (!pending.empty()) {
    const SFCItemPtr start = pending.back();
    pending.pop_back();
    if (const SFCTransitionPtr transition = boost::dynamic_pointer_cast<SFCTransition>(start)) {
      // A start item that is neither a transition nor an alternative adds nothing, so a position
      // in the result is not a branch index.
      transitions.append(transition);
    } else if (const SFCAlternativePtr nested = boost::dynamic_pointer_cast<SFCAlternative>(start)) {
      // An alternative listed inside itself would otherwise push its own branches again without
      // end.
      if (nested.get() == this) {
        continue;
      }
      // Pushed from last to first, so that the nested alternative's first branch is popped next.
      for (auto it = nested->getStartItemsEnd(); it != nested->getStartItemsBegin();) {
        pending.push_back(*--it);
      }
    }
  }
  return transitions;
}

} // namespace sfc
} // namespace morlin
