#ifndef PLUGIN_PLUGIN_DATAROLE_H
#define PLUGIN_PLUGIN_DATAROLE_H

#include <cstdint>

namespace plugin {
namespace plugin {

/// Role of a message that a device's run-time object posts to the device's GUI widgets. 0 and the
/// values above 1000 are private to the two libraries of one device type; 10 to 999 are unused.
enum DataRole : std::int32_t {
  ACTOR_VARIANT_ADDED = 1,                ///< StringList [variant name, unit type XML id]
  ACTOR_VARIANT_REMOVED = 2,              ///< std::string variant name
  ACTOR_VARIANT_DISPLAY_NAME_CHANGED = 3, ///< StringList [variant name, display name]
  INPUT_ADDED = 4,                        ///< StringList [input name, type id]
  INPUT_REMOVED = 5,                      ///< std::string input name
  INPUT_RENAMED = 6,                      ///< StringList [old name, new name]
  OUTPUT_ADDED = 7,                       ///< StringList [output name, type id]
  OUTPUT_REMOVED = 8,                     ///< std::string output name
  OUTPUT_RENAMED = 9,                     ///< StringList [old name, new name]
  LOG_MESSAGE = 1000 ///< a text for the user, in the form the device's libraries agree on
};

} // namespace plugin
} // namespace plugin

#endif
