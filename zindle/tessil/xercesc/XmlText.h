#ifndef TESSIL_XERCESC_XMLTEXT_H
#define TESSIL_XERCESC_XMLTEXT_H

#include <string>

namespace util {

/// 8-bit form of a text of the XML library (messages, identifiers) for error reports; never
/// throws, so a report is not lost to a text it cannot convert.
std::string xmlText(const char16_t* text);

} // namespace util

#endif
