#ifndef TESSIL_QUOTED_H
#define TESSIL_QUOTED_H

#include <string>

#include "tessil/XmlString.h"

namespace util {

// Names and values in log and error messages stand in double quotes.
inline std::string quoted(const std::string& text) { return "\"" + text + "\""; }
inline std::string quoted(const char* text) { return quoted(std::string(text ? text : "")); }
inline std::string quoted(const XmlString& text) { return quoted(text.toStdString()); }

} // namespace util

#endif
