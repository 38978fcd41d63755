#ifndef TESSIL_CONFIGURABLE_H
#define TESSIL_CONFIGURABLE_H

#include <string>

#include <boost/filesystem/path.hpp>

#include "tessil/Config.h"
#include "tessil/XmlString.h"

namespace util {

/// The part of an object that carries a configuration and resolves references with it.
class Configurable {
public:
  Configurable();
  ~Configurable();

  void setConfig(const Config& config);

  std::string resolveVariables(const std::string& text) const;
  XmlString resolveVariables(const XmlString& text) const;
  boost::filesystem::path resolveVariables(const boost::filesystem::path& path) const;

private:
  Config _config;
};

} // namespace util

#endif
