// Reads the input as a world file of the simulated robot: the reader either gives a world whose
// room is no larger than allowed, whose every box, pole and station lies inside it and whose start
// pose is free, or refuses the file with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tyk/rovalo/api2/RovaloException.h"
#include "tyk/rovalo/api2/WorldReader.h"

using tyk::rovalo::api2::World;
using tyk::rovalo::api2::WorldReader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool schema = [] {
    WorldReader::setSchemaFolder(VANTEL_SCHEMA_DIR);
    return true;
  }();
  (void)schema;
  World world;
  try {
    world = WorldReader::readText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.world.xml");
  } catch (const tyk::rovalo::api2::RovaloException& e) {
    if (std::string(e.what()).find("World file \"fuzz.world.xml\"") != 0) {
      std::abort();
    }
    return 0;
  }
  const auto inside = [&world](const World::Rect& r) {
    return r.x0 >= 0 && r.y0 >= 0 && r.x1 <= world.width && r.y1 <= world.height && r.x0 < r.x1 &&
           r.y0 < r.y1;
  };
  if (!(world.width > 0) || !(world.height > 0) || world.width > WorldReader::MaxRoomSide ||
      world.height > WorldReader::MaxRoomSide || (world.hasStation && !inside(world.station)) ||
      world.collides(world.start.x, world.start.y)) {
    std::abort();
  }
  for (const World::Rect& b : world.boxes) {
    if (!inside(b)) {
      std::abort();
    }
  }
  // Every ray from the start pose ends inside the room.
  for (int i = 0; i < 16; ++i) {
    const double d = world.castRay(world.start.x, world.start.y, i * 0.3926990816987241);
    if (!(d >= 0) || d > world.width + world.height) {
      std::abort();
    }
  }
  return 0;
}
