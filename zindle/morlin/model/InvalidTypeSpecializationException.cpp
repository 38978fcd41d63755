/*
 * Composes the message from the refused id and the template's two XML ids. TypeId is written
 * through its stream operator, so the text is built in the body and passed on with setMessage.
 */
#include "morlin/model/InvalidTypeSpecializationException.h"

#include <sstream>

#include "morlin/model/Type.h"

namespace morlin {

InvalidTypeSpecializationException::InvalidTypeSpecializationException(const model::Type& typeTemplate,
                                                                       const model::TypeId& requested) {
  std::ostringstream message;
  message << "Unsupported specialization " << requested << " requested for type template \""
          << typeTemplate.getXmlId(true).toStdString() << "\" (default type is \""
          << typeTemplate.getXmlId(false).toStdString() << "\")!";
  setMessage(message.str());
}

} // namespace morlin
