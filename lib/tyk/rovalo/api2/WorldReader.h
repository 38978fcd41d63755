#ifndef TYK_ROVALO_API2_WORLDREADER_H
#define TYK_ROVALO_API2_WORLDREADER_H

#include <string>

#include "tyk/rovalo/api2/World.h"

namespace tyk {
namespace rovalo {
namespace api2 {

/// Reads a world file: XML validated against the schema "world.xsd" of the schema folder, then
/// checked for sense (sizes above 0, everything inside the room, a free start pose). A file that
/// fails throws RovaloException whose text names the file, the line where one is known, and what
/// is wrong.
class WorldReader {
public:
  /// Most boxes and poles together that a world may hold.
  static const int MaxItems = 1000;

  static World read(const std::string& file);
  /// `name` only names the source in messages.
  static World readText(const std::string& text, const std::string& name);

  /// The schema folder: "schema" beside the folder that holds this library, unless set.
  static std::string schemaFolder();
  static void setSchemaFolder(const std::string& folder);
};

} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
