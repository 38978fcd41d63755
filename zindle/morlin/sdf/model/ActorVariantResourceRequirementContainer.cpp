/*
 * Keeps resource needs in a multimap, so adding a name twice keeps both quantities instead of
 * summing them.
 */
#include "morlin/sdf/model/ActorVariantResourceRequirementContainer.h"

namespace morlin {
namespace sdf {

void ActorVariantResourceRequirementContainer::addRequirement(const util::XmlString& name,
                                                              std::int32_t quantity) {
  if (quantity > 0) {
    _requirements.emplace(name, quantity);
  }
}

} // namespace sdf
} // namespace morlin
