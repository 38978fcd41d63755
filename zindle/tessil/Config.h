#ifndef TESSIL_CONFIG_H
#define TESSIL_CONFIG_H

#include <string>

#include "tessil/KeyValue.h"

namespace util {

/// A configuration: variable names and their default values, read from cfg:variable elements.
class Config : public KeyValue {
public:
  Config();
  explicit Config(XERCES_CPP_NAMESPACE::DOMElement* element);
  Config(const Config& other) = default;
  Config& operator=(const Config& other);
  ~Config() override;

  bool resolveVariables(const std::string& text, std::string* result) const override;
};

} // namespace util

#endif
