/*
 * Fills the inherited key-value store from the direct children of one DOM element; lookup and
 * resolving are left to KeyValue. A null element gives a configuration without variables.
 */
#include "tessil/Config.h"

#include <xercesc/dom/DOM.hpp>

#include "tessil/XmlString.h"

using namespace XERCES_CPP_NAMESPACE;

namespace util {

Config::Config() = default;

Config::Config(DOMElement* element) {
  if (!element) {
    return;
  }
  for (DOMNode* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    // Whitespace and comments between elements are nodes too and are skipped here. The name is
    // compared with its prefix, so the same element under another prefix is not read.
    if (node->getNodeType() != DOMNode::ELEMENT_NODE || XmlString(node->getNodeName()) != u"cfg:variable") {
      continue;
    }
    DOMElement* variable = static_cast<DOMElement*>(node);
    store(XmlString(variable->getAttribute(u"cfg:name")).toStdString(),
          XmlString(variable->getAttribute(u"cfg:default")).toStdString());
  }
}

Config& Config::operator=(const Config& other) {
  KeyValue::operator=(other);
  return *this;
}

Config::~Config() = default;

bool Config::resolveVariables(const std::string& text, std::string* result) const {
  return KeyValue::resolveVariables(text, result);
}

} // namespace util
