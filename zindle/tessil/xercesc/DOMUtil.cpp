/*
 * Looks up direct child elements in a Xerces DOM tree and turns attributes or element text into
 * numbers and booleans. The typed attribute getters share attributeText, which throws on a null
 * element or an empty value. The typed content getters go through contentText to
 * getTextElementContent, where an element without child nodes counts as empty text, so an empty
 * element reads as 0 or false while an empty attribute throws. No state is kept between calls.
 */
#include "tessil/xercesc/DOMUtil.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include <xercesc/dom/DOM.hpp>

#include "tessil/ErrorFetchingAttributeException.h"
#include "tessil/ErrorFetchingChildElementException.h"
#include "tessil/ErrorFetchingElementContentsException.h"
#include "tessil/XmlString.h"

using namespace XERCES_CPP_NAMESPACE;

namespace util {

namespace {

// With ignorePrefix the comparison starts after the first colon, so "p:item" matches "item"; a
// name without a colon is compared whole.
bool matches(DOMNode* node, const XmlString& sought, bool ignorePrefix) {
  if (node->getNodeType() != DOMNode::ELEMENT_NODE) {
    return false;
  }
  if (!ignorePrefix) {
    return sought == node->getNodeName();
  }
  const XMLCh* name = node->getNodeName();
  const XMLCh* local = name;
  for (const XMLCh* c = name; *c; ++c) {
    if (*c == u':') {
      local = c + 1;
      break;
    }
  }
  return sought == local;
}

std::string attributeText(DOMElement* element, const char* name) {
  if (!element) {
    throw ErrorFetchingAttributeException(name ? name : "");
  }
  // The DOM returns an empty string for an absent attribute, so absent and empty cannot be told
  // apart here and both throw.
  const std::string value = XmlString(element->getAttribute(XmlString(name))).toStdString();
  if (value.empty()) {
    throw ErrorFetchingAttributeException(name ? name : "");
  }
  return value;
}

std::string contentText(DOMElement* element) {
  return XmlString(DOMUtil::getTextElementContent(element)).toStdString();
}

} // namespace

DOMElement* DOMUtil::getUniqueChildElementByName(DOMElement* element, const char* name, bool required,
                                                 bool ignorePrefix) {
  if (!element) {
    throw ErrorFetchingChildElementException(name ? name : "");
  }
  const XmlString sought(name);
  DOMElement* found = nullptr;
  for (DOMNode* child = element->getFirstChild(); child; child = child->getNextSibling()) {
    if (matches(child, sought, ignorePrefix)) {
      // The scan runs on past the first match so that a second one is noticed, whatever `required`
      // says.
      if (found) {
        throw ErrorFetchingChildElementException(name);
      }
      found = static_cast<DOMElement*>(child);
    }
  }
  if (!found && required) {
    throw ErrorFetchingChildElementException(name ? name : "");
  }
  return found;
}

bool DOMUtil::hasChildElementByName(DOMElement* element, const char* name, bool ignorePrefix) {
  if (!element) {
    throw ErrorFetchingChildElementException(name ? name : "");
  }
  const XmlString sought(name);
  for (DOMNode* child = element->getFirstChild(); child; child = child->getNextSibling()) {
    if (matches(child, sought, ignorePrefix)) {
      return true;
    }
  }
  return false;
}

int DOMUtil::getIntAttribute(DOMElement* element, const char* name) {
  // Conversion takes the leading number and ignores the rest: "12px" gives 12, and "abc" gives 0
  // without an exception.
  return static_cast<int>(std::strtol(attributeText(element, name).c_str(), nullptr, 10));
}

unsigned int DOMUtil::getUnsignedIntAttribute(DOMElement* element, const char* name) {
  return static_cast<unsigned int>(std::strtoul(attributeText(element, name).c_str(), nullptr, 10));
}

unsigned long long DOMUtil::getUnsignedLongLongAttribute(DOMElement* element, const char* name) {
  // Extraction stops at the first character that is not part of the number; a value too large for
  // the type is stored as its maximum.
  std::istringstream in(attributeText(element, name));
  unsigned long long value = 0;
  // A failed extraction stores 0 for text without a number.
  in >> value;
  return value;
}

bool DOMUtil::getBooleanAttribute(DOMElement* element, const char* name) {
  // The match is exact and case-sensitive, so "TRUE" and "1" both read as false.
  return attributeText(element, name) == "true";
}

const char16_t* DOMUtil::getTextElementContent(DOMElement* element) {
  if (!element) {
    throw ErrorFetchingElementContentsException("");
  }
  // Text after the first child is not read: for "a<b/>c" the result is "a".
  DOMNode* first = element->getFirstChild();
  if (!first) {
    return u"";
  }
  // Only text and CDATA sections carry character data; any other first node counts as missing.
  const DOMNode::NodeType type = first->getNodeType();
  const XMLCh* data = nullptr;
  if (type == DOMNode::TEXT_NODE || type == DOMNode::CDATA_SECTION_NODE) {
    data = static_cast<DOMCharacterData*>(first)->getData();
  }
  if (!data) {
    throw ErrorFetchingElementContentsException(XmlString(element->getTagName()).toStdString());
  }
  return data;
}

int DOMUtil::getIntElementContent(DOMElement* element) {
  return static_cast<int>(std::strtol(contentText(element).c_str(), nullptr, 10));
}

unsigned int DOMUtil::getUnsignedIntElementContent(DOMElement* element) {
  return static_cast<unsigned int>(std::strtoul(contentText(element).c_str(), nullptr, 10));
}

bool DOMUtil::getBooleanElementContent(DOMElement* element) { return contentText(element) == "true"; }

} // namespace util
