#include "morlin/gen/CodeTemplate.h"

#include <xercesc/dom/DOM.hpp>

#include "morlin/gen/VisitorCast.h"
#include "morlin/model/GenericVisitor.h"
#include "morlin/model/NoGenericVisitor.h"
#include "tessil/XmlString.h"

using namespace XERCES_CPP_NAMESPACE;

namespace morlin {

CodeTemplatePtr CodeTemplate::create(DOMElement* element) {
  CodeTemplatePtr result(new CodeTemplate);
  if (!element) {
    return result;
  }
  static const XMLCh core[] = {u'C', u'o', u'r', u'e', 0};
  DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(core);
  result->_document = implementation->createDocument();
  DOMDocument* source = element->getOwnerDocument();
  if (source && source->getDocumentURI()) {
    result->_document->setDocumentURI(source->getDocumentURI());
  }
  result->_element = static_cast<DOMElement*>(result->_document->importNode(element, true));
  result->_document->appendChild(result->_element);
  return result;
}

CodeTemplate::~CodeTemplate() {
  if (_document) {
    _document->release();
  }
}

void CodeTemplate::acceptGenerator(tessil::gen::Generator& generator) {
  gen::visitorCast<gen::GenericVisitor, gen::NoGenericVisitor>(generator).visitCodeTemplate(getPtr());
}

boost::filesystem::path CodeTemplate::sourceFilename() const {
  if (!_document || !_document->getDocumentURI()) {
    return boost::filesystem::path();
  }
  return boost::filesystem::path(util::XmlString(_document->getDocumentURI()).toStdString());
}

} // namespace morlin
