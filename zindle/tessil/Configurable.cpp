/*
 * Keeps its own Config and resolves text against it; the XmlString and path overloads convert to
 * std::string, use that overload and convert back.
 */
#include "tessil/Configurable.h"

#include "tessil/PathConversions.h"

namespace util {

Configurable::Configurable() = default;
Configurable::~Configurable() = default;

void Configurable::setConfig(const Config& config) { _config = config; }

std::string Configurable::resolveVariables(const std::string& text) const {
  std::string result;
  // The bool answer is not passed on; callers get whatever text was left in result.
  _config.resolveVariables(text, &result);
  return result;
}

XmlString Configurable::resolveVariables(const XmlString& text) const {
  return XmlString(resolveVariables(text.toStdString()));
}

boost::filesystem::path Configurable::resolveVariables(const boost::filesystem::path& path) const {
  return StdStringToPath(resolveVariables(pathToStdString(path)));
}

} // namespace util
