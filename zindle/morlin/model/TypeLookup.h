#ifndef MORLIN_MODEL_TYPELOOKUP_H
#define MORLIN_MODEL_TYPELOOKUP_H

#include "morlin/model/TypeId.h"
#include "tessil/XmlString.h"

namespace morlin {
namespace model {

/// Resolves the type names of variable descriptions against whichever registry a reader is given:
/// the catalogue, or a unit's own templates in front of it.
class TypeLookup {
public:
  /// False, changing nothing, when the id or the XML id is already registered.
  virtual bool addType(const TypeId& id, const util::XmlString& xmlId, const TypePtr& type) = 0;
  /// Null when absent.
  virtual TypePtr getType(const TypeId& id) const = 0;
  virtual TypePtr getType(const util::XmlString& xmlId) const = 0;

protected:
  // Lookups are never owned through this interface.
  ~TypeLookup() = default;
};

} // namespace model
} // namespace morlin

#endif
