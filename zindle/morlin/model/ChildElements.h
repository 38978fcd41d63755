#ifndef MORLIN_MODEL_CHILDELEMENTS_H
#define MORLIN_MODEL_CHILDELEMENTS_H

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

namespace morlin {
namespace model {

/// Calls `visit` with every child element of `element` in document order, the last one included;
/// text and comments are skipped. A null element has no children.
template <typename Visit> void forEachChildElement(XERCES_CPP_NAMESPACE::DOMElement* element, Visit visit) {
  using XERCES_CPP_NAMESPACE::DOMNode;
  for (DOMNode* node = element ? element->getFirstChild() : nullptr; node; node = node->getNextSibling()) {
    if (node->getNodeType() == DOMNode::ELEMENT_NODE) {
      visit(static_cast<XERCES_CPP_NAMESPACE::DOMElement*>(node));
    }
  }
}

} // namespace model
} // namespace morlin

#endif
