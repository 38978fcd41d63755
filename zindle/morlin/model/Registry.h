#ifndef MORLIN_MODEL_REGISTRY_H
#define MORLIN_MODEL_REGISTRY_H

#include <vector>

#include <boost/filesystem/path.hpp>

#include "tessil/Registry.h"
#include "tessil/XmlString.h"

namespace morlin {
namespace model {

/// Base of the registries of unit and device types: every entry under its unique id and its XML id,
/// filled from description files by the derived registry's loadTypes.
template <typename Id_t, typename Value_t> class Registry : protected util::Registry<Id_t, Value_t> {
public:
  typedef util::Registry<Id_t, Value_t> Base;
  typedef typename Base::IdContainer IdContainer;
  typedef typename Base::XmlIdContainer XmlIdContainer;

  virtual ~Registry() = default;

  /// Reads one description file; every newly registered entry is appended to `added` when given.
  virtual void loadTypes(const boost::filesystem::path& file, std::vector<Value_t>* added) = 0;

  /// False, and nothing changes, when the id or the XML id is taken.
  bool addType(const Id_t& id, const util::XmlString& xmlId, const Value_t& value) {
    return Base::add(id, xmlId, value);
  }
  void removeType(const Id_t& id, const util::XmlString& xmlId) { Base::remove(id, xmlId); }
  /// Null when absent.
  Value_t getType(const Id_t& id) const { return Base::get(id); }
  Value_t getType(const util::XmlString& xmlId) const { return Base::get(xmlId); }

  typename IdContainer::const_iterator getByIdBegin() const { return Base::getByIdBegin(); }
  typename IdContainer::const_iterator getByIdEnd() const { return Base::getByIdEnd(); }
  typename XmlIdContainer::const_iterator getByXmlIdBegin() const { return Base::getByXmlIdBegin(); }
  typename XmlIdContainer::const_iterator getByXmlIdEnd() const { return Base::getByXmlIdEnd(); }
  /// Drops every entry from both indexes.
  void clearTypes() {
    while (Base::getByIdBegin() != Base::getByIdEnd()) {
      Base::remove(Base::getByIdBegin()->first, Base::getByXmlIdBegin()->first);
    }
  }
  using Base::idFromIterator;
  using Base::size;
  using Base::valueFromIterator;
};

} // namespace model
} // namespace morlin

#endif
