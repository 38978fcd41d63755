#ifndef TESSIL_REGISTRY_H
#define TESSIL_REGISTRY_H

#include "tessil/Registrable.h"
#include "tessil/XmlString.h"

#include <cstddef>
#include <map>
#include <stdexcept>

namespace util {

/// Shared objects held under their id and their XML id at once. Not locked:
/// a registry is changed by one thread at a time.
template <typename Id_t, typename Value_t> class Registry {
public:
  typedef std::map<Id_t, Value_t> IdContainer;
  typedef std::map<XmlString, Value_t> XmlIdContainer;

  /// False, and nothing changes, when the id or the XML id is taken.
  bool add(const Id_t& id, const XmlString& xmlId, const Value_t& value) {
    if (_idContainer.find(id) != _idContainer.end() || _xmlIdContainer.find(xmlId) != _xmlIdContainer.end()) {
      return false;
    }
    auto at = _idContainer.emplace(id, value).first;
    try {
      _xmlIdContainer.emplace(xmlId, value);
    } catch (...) {
      _idContainer.erase(at);
      throw;
    }
    return true;
  }

  /// Erases each key that is present, independently of the other.
  void remove(const Id_t& id, const XmlString& xmlId) {
    _idContainer.erase(id);
    _xmlIdContainer.erase(xmlId);
  }

  /// False for a taken name, the current one included; otherwise moves the
  /// entry to the new name and renames the registrable.
  bool rename(Registrable<Id_t>& registrable, const XmlString& xmlId) {
    if (_xmlIdContainer.find(xmlId) != _xmlIdContainer.end()) {
      return false;
    }
    const auto old = _xmlIdContainer.find(registrable.getXmlId());
    if (old != _xmlIdContainer.end()) {
      _xmlIdContainer.emplace(xmlId, old->second);
      _xmlIdContainer.erase(old);
    }
    registrable.setXmlId(xmlId);
    return true;
  }

  Value_t get(const Id_t& id) const {
    const auto it = _idContainer.find(id);
    return it != _idContainer.end() ? it->second : Value_t();
  }

  Value_t get(const XmlString& xmlId) const {
    const auto it = _xmlIdContainer.find(xmlId);
    return it != _xmlIdContainer.end() ? it->second : Value_t();
  }

  typename IdContainer::const_iterator getByIdBegin() const { return _idContainer.begin(); }
  typename IdContainer::const_iterator getByIdEnd() const { return _idContainer.end(); }
  typename XmlIdContainer::const_iterator getByXmlIdBegin() const { return _xmlIdContainer.begin(); }
  typename XmlIdContainer::const_iterator getByXmlIdEnd() const { return _xmlIdContainer.end(); }

  static Id_t idFromIterator(const typename IdContainer::const_iterator& it) { return it->first; }
  static Value_t valueFromIterator(const typename IdContainer::const_iterator& it) { return it->second; }

  /// Throws std::logic_error when removals of mismatched keys broke the pairing.
  std::size_t size() const {
    if (!(_xmlIdContainer.size() == _idContainer.size())) {
      throw std::logic_error("_xmlIdContainer.size() == _idContainer.size()");
    }
    return _idContainer.size();
  }

private:
  IdContainer _idContainer;
  XmlIdContainer _xmlIdContainer;
};

} // namespace util

#endif
