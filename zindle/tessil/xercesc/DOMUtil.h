#ifndef TESSIL_XERCESC_DOMUTIL_H
#define TESSIL_XERCESC_DOMUTIL_H

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace util {

/// Reads child elements, attributes and contents of a loaded document. Every failure names the
/// attribute or element concerned. Names are UTF-8.
class DOMUtil {
public:
  DOMUtil() = delete;

  /// With `required` false an absent child gives null. Two matching children are an error.
  static XERCES_CPP_NAMESPACE::DOMElement*
  getUniqueChildElementByName(XERCES_CPP_NAMESPACE::DOMElement* element, const char* name, bool required,
                              bool ignorePrefix);
  static bool hasChildElementByName(XERCES_CPP_NAMESPACE::DOMElement* element, const char* name,
                                    bool ignorePrefix);

  static int getIntAttribute(XERCES_CPP_NAMESPACE::DOMElement* element, const char* name);
  static unsigned int getUnsignedIntAttribute(XERCES_CPP_NAMESPACE::DOMElement* element, const char* name);
  static unsigned long long getUnsignedLongLongAttribute(XERCES_CPP_NAMESPACE::DOMElement* element,
                                                         const char* name);
  static bool getBooleanAttribute(XERCES_CPP_NAMESPACE::DOMElement* element, const char* name);

  /// The character data of the element's first child node; owned by the document.
  static const char16_t* getTextElementContent(XERCES_CPP_NAMESPACE::DOMElement* element);
  static int getIntElementContent(XERCES_CPP_NAMESPACE::DOMElement* element);
  static unsigned int getUnsignedIntElementContent(XERCES_CPP_NAMESPACE::DOMElement* element);
  static bool getBooleanElementContent(XERCES_CPP_NAMESPACE::DOMElement* element);
};

} // namespace util

#endif
