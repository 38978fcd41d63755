#ifndef MORLIN_MODEL_PROJECTPARSEREXCEPTION_H
#define MORLIN_MODEL_PROJECTPARSEREXCEPTION_H

#include <string>

#include <xercesc/util/XercesDefs.hpp>

#include "tessil/Exception.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMNode;
XERCES_CPP_NAMESPACE_END

namespace morlin {

/// A malformed element of a project file; keeps the node so that callers can point at it.
class ProjectParserException : public util::Exception {
public:
  ProjectParserException(XERCES_CPP_NAMESPACE::DOMNode* node, const std::string& message);

  /// Owned by its document, which may be gone by the time the error is handled.
  XERCES_CPP_NAMESPACE::DOMNode* node() const { return _node; }

private:
  XERCES_CPP_NAMESPACE::DOMNode* _node;
};

} // namespace morlin

#endif
