#ifndef MORLIN_GEN_BUILD_DESCRIPTIONXML_H
#define MORLIN_GEN_BUILD_DESCRIPTIONXML_H

#include <functional>
#include <memory>
#include <string>

#include <xercesc/dom/DOM.hpp>

#include "tessil/XmlString.h"

namespace morlin {
namespace gen {
namespace build {

// Reading helpers of the platform and tool-chain descriptions: names are compared as written,
// prefixes included; an absent attribute reads as empty text.

inline util::XmlString attributeOf(XERCES_CPP_NAMESPACE::DOMElement* element, const char* name) {
  return util::XmlString(element->getAttribute(util::XmlString(name)));
}

/// Calls `take` for every child element of that name, in document order.
inline void forEachChild(XERCES_CPP_NAMESPACE::DOMElement* parent, const char* name,
                         const std::function<void(XERCES_CPP_NAMESPACE::DOMElement*)>& take) {
  const util::XmlString sought(name);
  for (XERCES_CPP_NAMESPACE::DOMNode* node = parent->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() == XERCES_CPP_NAMESPACE::DOMNode::ELEMENT_NODE &&
        util::XmlString(node->getNodeName()) == sought) {
      take(static_cast<XERCES_CPP_NAMESPACE::DOMElement*>(node));
    }
  }
}

/// Releases a loaded document when it goes.
struct DocumentRelease {
  void operator()(XERCES_CPP_NAMESPACE::DOMDocument* document) const {
    if (document) {
      document->release();
    }
  }
};
typedef std::unique_ptr<XERCES_CPP_NAMESPACE::DOMDocument, DocumentRelease> DocumentHolder;

} // namespace build
} // namespace gen
} // namespace morlin

#endif
