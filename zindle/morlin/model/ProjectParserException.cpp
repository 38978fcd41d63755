/*
 * Hands the text to the base exception and keeps the pointer without owning the node.
 */
#include "morlin/model/ProjectParserException.h"

namespace morlin {

ProjectParserException::ProjectParserException(XERCES_CPP_NAMESPACE::DOMNode* node,
                                               const std::string& message)
    : util::Exception(message), _node(node) {}

} // namespace morlin
