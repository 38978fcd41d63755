#ifndef MORLIN_MODEL_CHILDELEMENTS_H
#define MORLIN_MODEL_CHILDELEMENTS_H

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include "tessil/xercesc/CompactElements.h"

namespace morlin {
namespace model {

/// Calls `visit` with every child element of `element` in document order, the last one included;
/// text and comments are skipped. A null element has no children. Children that the loader kept
/// compactly are visited too, each made as nodes for the call (see util::CompactElements).
template <typename Visit> void forEachChildElement(XERCES_CPP_NAMESPACE::DOMElement* element, Visit visit) {
  using XERCES_CPP_NAMESPACE::DOMNode;
  if (const util::CompactElements* const kept = util::CompactElements::of(element)) {
    kept->forEach(element, [&visit](XERCES_CPP_NAMESPACE::DOMElement* child) { visit(child); });
  }
  for (DOMNode* node = element ? element->getFirstChild() : nullptr; node; node = node->getNextSibling()) {
    if (node->getNodeType() == DOMNode::ELEMENT_NODE) {
      visit(static_cast<XERCES_CPP_NAMESPACE::DOMElement*>(node));
    }
  }
}

} // namespace model
} // namespace morlin

#endif
