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
/// is wrong; the reading stops at the first fault, so any file within the size limit is read or
/// refused in well under a second.
class WorldReader {
public:
  /// Most boxes and poles together that a world may hold.
  static const int MaxItems = 1000;
  /// The largest file read, bytes (1 MiB): ten times what 1000 items take, small enough that no
  /// shape of file keeps the parser busy for long.
  static const long MaxFileBytes = 1024L * 1024;
  /// The deepest nesting of elements: the world and what it holds.
  static const int MaxDepth = 2;
  /// The longest side of a room, metres (as the schema says).
  static constexpr double MaxRoomSide = 100.0;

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
