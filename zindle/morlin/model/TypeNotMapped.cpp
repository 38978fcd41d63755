/*
 * Composes the message once, at construction, identifying the type by name and id, or by the id
 * alone when the name is empty.
 */
#include "morlin/model/TypeNotMapped.h"

#include <sstream>

namespace morlin {

TypeNotMapped::TypeNotMapped(const model::TypeId& typeId, const util::XmlString& typeName)
    : _typeId(typeId), _typeName(typeName) {
  std::ostringstream message;
  message << "There is no mapping for type with ";
  if (!typeName.isEmpty()) {
    message << "name \"" << typeName.toStdString() << "\" (ID " << typeId << ")";
  } else {
    message << "ID " << typeId;
  }
  message << " in the current toolchain definition.";
  setMessage(message.str());
}

} // namespace morlin
