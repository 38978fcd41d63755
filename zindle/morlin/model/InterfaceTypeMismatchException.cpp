/*
 * Reports a name declared with two types by writing both XML ids into the message. Only text is
 * kept, not the types, so a template that changes its specialisation later does not alter the
 * message.
 */
#include "morlin/model/InterfaceTypeMismatchException.h"

#include "morlin/model/Type.h"

namespace morlin {

namespace {

// The null check lets the exception be built even when a type is missing.
std::string currentXmlId(const model::TypePtr& type) {
  return type ? type->getXmlId(false).toStdString() : std::string();
}

} // namespace

InterfaceTypeMismatchException::InterfaceTypeMismatchException(const std::string& name,
                                                               const model::TypePtr& first,
                                                               const model::TypePtr& second)
    : util::Exception("Interface variable \"" + name + "\" has been declared with both type \"" +
                      currentXmlId(first) + "\" as well as type \"" + currentXmlId(second) + "\"!") {}

} // namespace morlin
