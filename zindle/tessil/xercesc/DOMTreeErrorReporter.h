#ifndef TESSIL_XERCESC_DOMTREEERRORREPORTER_H
#define TESSIL_XERCESC_DOMTREEERRORREPORTER_H

#include <sstream>
#include <string>

#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/Locator.hpp>

namespace util {

/// Collects the problems the parser reports during one parse; any of them fails the load.
class DOMTreeErrorReporter : public XERCES_CPP_NAMESPACE::ErrorHandler {
public:
  DOMTreeErrorReporter();
  ~DOMTreeErrorReporter() override;

  void warning(const XERCES_CPP_NAMESPACE::SAXParseException& e) override;
  void error(const XERCES_CPP_NAMESPACE::SAXParseException& e) override;
  void fatalError(const XERCES_CPP_NAMESPACE::SAXParseException& e) override;
  void resetErrors() override;

  /// Records an entity that the resolver refused to open, at the place that referred to it.
  void refuseEntity(const std::string& systemId, const std::string& why,
                    const XERCES_CPP_NAMESPACE::Locator* where);

  bool getSawErrors() const { return _sawErrors; }
  std::string getErrorMessage() const { return _text.str(); }

private:
  void record(const char* kind, const XERCES_CPP_NAMESPACE::SAXParseException& e);
  void beginEntry();

  bool _sawErrors = false;
  std::ostringstream _text;
};

} // namespace util

#endif
