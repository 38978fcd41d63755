#ifndef TESSIL_REGISTRABLE_H
#define TESSIL_REGISTRABLE_H

#include "tessil/XmlString.h"

namespace util {

template <typename Id_t, typename Value_t> class Registry;

/// An object with a fresh process-local id and the XML id that files name it by.
template <typename Id_t> class Registrable {
public:
  explicit Registrable(const XmlString& xmlId) : _xmlId(xmlId) {}

  const Id_t& getId() const { return _id; }
  const XmlString& getXmlId() const { return _xmlId; }

private:
  // Only a registry renames, so that its key follows the name.
  template <typename, typename> friend class Registry;
  void setXmlId(const XmlString& xmlId) { _xmlId = xmlId; }

  Id_t _id;
  XmlString _xmlId;
};

} // namespace util

#endif
