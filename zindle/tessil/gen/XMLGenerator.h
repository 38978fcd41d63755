/*
 * Carries the DOM element that derived generators build under and looks up its document on
 * request.
 */
#ifndef TESSIL_GEN_XMLGENERATOR_H
#define TESSIL_GEN_XMLGENERATOR_H

#include "tessil/gen/Generator.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

namespace tessil {
namespace gen {

/// A generator that writes below a DOM element.
class XMLGenerator : public Generator {
public:
  explicit XMLGenerator(XERCES_CPP_NAMESPACE::DOMElement* baseElement) : _baseElement(baseElement) {}
  ~XMLGenerator() override = default;

  XERCES_CPP_NAMESPACE::DOMElement* baseElement() const { return _baseElement; }
  // Without an element there is no document, so callers must expect null.
  XERCES_CPP_NAMESPACE::DOMDocument* baseDocument() const {
    return _baseElement != nullptr ? _baseElement->getOwnerDocument() : nullptr;
  }

private:
  // Not owned: the DOM tree must outlive its use here.
  XERCES_CPP_NAMESPACE::DOMElement* _baseElement;
};

} // namespace gen
} // namespace tessil

#endif
