/*
 * Sets the reason on a line of its own in the message and keeps it unchanged.
 */
#include "tessil/ErrorInitializingXmlParserException.h"

namespace util {

ErrorInitializingXmlParserException::ErrorInitializingXmlParserException(const std::string& reason)
    : _reason(reason) {
  setMessage("Error initializing xml parser: \n" + reason + "\n");
}

ErrorInitializingXmlParserException::~ErrorInitializingXmlParserException() = default;

} // namespace util
