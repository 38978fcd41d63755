#ifndef MORLIN_SDF_MODEL_ACTORVARIANTRESOURCEREQUIREMENTCONTAINER_H
#define MORLIN_SDF_MODEL_ACTORVARIANTRESOURCEREQUIREMENTCONTAINER_H

#include <cstddef>
#include <cstdint>
#include <map>

#include "tessil/XmlString.h"

namespace morlin {
namespace sdf {

/// The device resources one unit of a variant needs: resource name -> quantity, ordered by name;
/// a name may appear more than once.
class ActorVariantResourceRequirementContainer {
public:
  typedef std::multimap<util::XmlString, std::int32_t> Container;
  typedef Container::const_iterator const_iterator;

  virtual ~ActorVariantResourceRequirementContainer() = default;

  /// Quantities of 0 and below are not stored.
  void addRequirement(const util::XmlString& name, std::int32_t quantity);
  std::size_t size() const { return _requirements.size(); }
  const_iterator begin() const { return _requirements.begin(); }
  const_iterator end() const { return _requirements.end(); }
  static const util::XmlString& resourceNameFromIterator(const const_iterator& it) { return it->first; }
  static std::int32_t quantityFromIterator(const const_iterator& it) { return it->second; }

private:
  Container _requirements;
};

} // namespace sdf
} // namespace morlin

#endif
