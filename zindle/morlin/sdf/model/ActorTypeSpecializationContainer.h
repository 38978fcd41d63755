#ifndef MORLIN_SDF_MODEL_ACTORTYPESPECIALIZATIONCONTAINER_H
#define MORLIN_SDF_MODEL_ACTORTYPESPECIALIZATIONCONTAINER_H

#include <map>

#include "tessil/XmlString.h"

namespace morlin {
namespace sdf {

/// Stored choices of a unit's type templates: template name to the XML id of the chosen data
/// type, in template-name order. The first choice for a name stays.
class ActorTypeSpecializationContainer : private std::map<util::XmlString, util::XmlString> {
  typedef std::map<util::XmlString, util::XmlString> Base;

public:
  using Base::const_iterator;
  using Base::empty;
  using Base::size;

  virtual ~ActorTypeSpecializationContainer() = default;

  /// Ignored when the template name has a choice already.
  void addSpecialization(const util::XmlString& typeName, const util::XmlString& currentSpecialization) {
    Base::insert(std::make_pair(typeName, currentSpecialization));
  }
  const_iterator begin() const { return Base::begin(); }
  const_iterator end() const { return Base::end(); }

  static const util::XmlString& typeIdFromIterator(const const_iterator& it) { return it->first; }
  static const util::XmlString& currSpecFromIterator(const const_iterator& it) { return it->second; }
};

} // namespace sdf
} // namespace morlin

#endif
