#ifndef LUMBRA_INTERPRETER_SETOPTIONPARSER_H
#define LUMBRA_INTERPRETER_SETOPTIONPARSER_H

#include <ostream>
#include <string>
#include <vector>

#include "tyk/core/Map.h"

namespace lumbra {
namespace interpreter {

/// The texts of the `set` option: "globalVariable=value" or "devicename:configVariable=value". The
/// name ends at the first "=", the device name at the first ":" of the name; the value keeps any
/// further "=" and ":".
class SetOptionParser {
public:
  typedef tyk::core::Map<std::string, std::string> ValueMap;
  typedef tyk::core::Map<std::string, ValueMap> DeviceValueMap;

  /// Stores the texts in order, echoing each accepted one to `echo`; a later text for the same name
  /// replaces an earlier one. Stops at the first text without "=" and answers false then; the
  /// texts before it stay stored.
  static bool parse(const std::vector<std::string>& texts, ValueMap& globals, DeviceValueMap& devices,
                    std::ostream& echo);
};

} // namespace interpreter
} // namespace lumbra

#endif
