/*
 * Appends each problem the DOM serializer reports to one text, separated by line breaks, until
 * `resetErrors` empties it.
 */
#include "tessil/xercesc/DOMErrorHandler.h"

#include <xercesc/dom/DOMError.hpp>
#include <xercesc/dom/DOMLocator.hpp>

#include "tessil/xercesc/XmlText.h"

using namespace XERCES_CPP_NAMESPACE;

namespace util {

DOMErrorHandler::DOMErrorHandler() = default;
DOMErrorHandler::~DOMErrorHandler() = default;

bool DOMErrorHandler::handleError(const DOMError& error) {
  _sawErrors = true;
  if (error.getSeverity() >= DOMError::DOM_SEVERITY_ERROR) {
    _sawSevereErrors = true;
  }
  if (_text.tellp() > 0) {
    _text << '\n';
  }
  const short severity = error.getSeverity();
  _text << (severity == 1 ? "Warning" : severity == 2 ? "Error" : "Fatal error");
  const DOMLocator* location = error.getLocation();
  _text << " at line " << (location ? location->getLineNumber() : 0) << ", char "
        << (location ? location->getColumnNumber() : 0) << ":\n"
        << xmlText(error.getMessage());
  // True asks the serializer to go on where it can, so later problems are collected too.
  return true;
}

void DOMErrorHandler::resetErrors() {
  _sawErrors = false;
  _sawSevereErrors = false;
  // `str` empties the text, while `clear` only resets the stream's state flags; a fresh start
  // takes both.
  _text.str(std::string());
  _text.clear();
}

} // namespace util
