#ifndef PLUGIN_GUI_PROPERTYBUFFER_H
#define PLUGIN_GUI_PROPERTYBUFFER_H

#include <map>
#include <string>

#include <boost/shared_ptr.hpp>

#include "tyk/core/variant/Variant.h"

namespace plugin {
namespace gui {

/// The changed properties of one variable, by property name. Takes no locks.
class PropertyBuffer {
public:
  typedef tyk::core::variant::Variant Variant;
  typedef std::map<std::string, Variant>::const_iterator const_iterator;

  static boost::shared_ptr<PropertyBuffer> create();
  virtual ~PropertyBuffer();

  /// False for a null name.
  bool containsProperty(const char* name) const { return name && _properties.count(name) > 0; }
  /// The stored value; empty when the property is not held or the name is null.
  Variant getProperty(const char* name) const {
    if (!name) {
      return Variant();
    }
    const const_iterator it = _properties.find(name);
    return it == _properties.end() ? Variant() : it->second;
  }
  /// Inserts an empty value first when the property is not held.
  Variant& operator[](const std::string& name) { return _properties[name]; }

  const_iterator begin() const { return _properties.begin(); }
  const_iterator end() const { return _properties.end(); }
  bool empty() const { return _properties.empty(); }

private:
  PropertyBuffer();

  std::map<std::string, Variant> _properties;
};

} // namespace gui
} // namespace plugin

#endif
