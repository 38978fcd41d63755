/*
 * Sorts "name=value" texts into the caller's two maps, one for global values and one of values per
 * device, adding to what the maps already hold.
 */
#include "lumbra/interpreter/SetOptionParser.h"

namespace lumbra {
namespace interpreter {

bool SetOptionParser::parse(const std::vector<std::string>& texts, ValueMap& globals, DeviceValueMap& devices,
                            std::ostream& echo) {
  for (const std::string& text : texts) {
    const std::string::size_type equals = text.find('=');
    if (equals == std::string::npos) {
      return false;
    }
    const std::string name = text.substr(0, equals);
    const std::string value = text.substr(equals + 1);
    // Only the name is searched for a colon, so "g=a:b" sets the global g to "a:b".
    const std::string::size_type colon = name.find(':');
    if (colon == std::string::npos) {
      echo << "Set global variable " << name << " = " << value << '\n';
      globals.insert(name, value);
    } else {
      const std::string device = name.substr(0, colon);
      const std::string variable = name.substr(colon + 1);
      echo << "Set device " << device << " config variable " << variable << " = " << value << '\n';
      // The device's values are fetched, extended and stored back: after "d:x=1", "d:y=2" must
      // keep x.
      ValueMap values = devices.value(device);
      values.insert(variable, value);
      devices.insert(device, values);
    }
  }
  return true;
}

} // namespace interpreter
} // namespace lumbra
