/*
 * Formats parser problems and refused entities alike as entries of one text. `record` and
 * `refuseEntity` both start with `beginEntry`, which raises the error flag, and then add kind,
 * place and message. `resetErrors` must run between parses, or old entries and the flag carry
 * over.
 */
#include "tessil/xercesc/DOMTreeErrorReporter.h"

#include <xercesc/sax/SAXParseException.hpp>

#include "tessil/xercesc/XmlText.h"

using namespace XERCES_CPP_NAMESPACE;

namespace util {

DOMTreeErrorReporter::DOMTreeErrorReporter() = default;
DOMTreeErrorReporter::~DOMTreeErrorReporter() = default;

void DOMTreeErrorReporter::warning(const SAXParseException& e) { record("Warning", e); }
void DOMTreeErrorReporter::error(const SAXParseException& e) { record("Error", e); }
void DOMTreeErrorReporter::fatalError(const SAXParseException& e) { record("Fatal error", e); }

void DOMTreeErrorReporter::resetErrors() {
  _sawErrors = false;
  _text.str(std::string());
  _text.clear();
}

// Raises the flag for warnings too. A write position above 0 means that an earlier entry exists,
// which a line break then separates from the new one.
void DOMTreeErrorReporter::beginEntry() {
  _sawErrors = true;
  if (_text.tellp() > 0) {
    _text << '\n';
  }
}

void DOMTreeErrorReporter::record(const char* kind, const SAXParseException& e) {
  beginEntry();
  _text << kind << " at file \"" << xmlText(e.getSystemId()) << "\", line " << e.getLineNumber()
        << ", column " << e.getColumnNumber() << ":\n"
        << xmlText(e.getMessage());
}

void DOMTreeErrorReporter::refuseEntity(const std::string& systemId, const std::string& why,
                                        const Locator* where) {
  beginEntry();
  _text << "Error at file \"" << (where ? xmlText(where->getSystemId()) : std::string()) << "\", line "
        << (where ? where->getLineNumber() : 0) << ", column " << (where ? where->getColumnNumber() : 0)
        << ":\n"
        << "Refused to open the entity \"" << systemId << "\": " << why;
}

} // namespace util
