#ifndef TESSIL_PATHCONVERSIONS_H
#define TESSIL_PATHCONVERSIONS_H

#include <string>

#include <QString>
#include <boost/filesystem/path.hpp>

#include "tessil/XmlString.h"

namespace util {

inline std::string pathToStdString(const boost::filesystem::path& path) { return path.string(); }

inline std::wstring pathToStdWString(const boost::filesystem::path& path) { return path.wstring(); }

// Paths go through their native 8-bit text, which is UTF-8 like all 8-bit text of the XML layer;
// the path library's wide conversion depends on the locale and fails for non-ASCII names in "C".
inline QString pathToQString(const boost::filesystem::path& path) { return QString::fromUtf8(path.c_str()); }

inline XmlString pathToXmlString(const boost::filesystem::path& path) { return XmlString(path.string()); }

inline boost::filesystem::path StdStringToPath(const std::string& text) {
  return boost::filesystem::path(text);
}

inline boost::filesystem::path XmlStringToPath(const XmlString& text) {
  return boost::filesystem::path(text.toStdString());
}

inline boost::filesystem::path QStringToPath(const QString& text) {
  return boost::filesystem::path(text.toUtf8().toStdString());
}

} // namespace util

#endif
