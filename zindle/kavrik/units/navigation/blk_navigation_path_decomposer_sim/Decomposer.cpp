/*
 * Cuts a stretch out of a path each time the unit steps. The step converts the input to a path,
 * has stretch turn start and length into a half-open index range, copies that range and writes it
 * both whole and pose by pose.
 */
#include "Decomposer.h"
#include "kavrik/units/BoundPorts.h"

#include <algorithm>

#include "tyk/core/variant/Converter.h"
#include "tyk/navigation/Path.h"
#include "tyk/navigation/Pose.h"

namespace kavrik {
namespace units {
namespace navigation {
namespace path {

using tyk::core::variant::Variant;

const char* const Decomposer::outputs[outputCount] = {"p0",  "p1",  "p2",  "p3",  "p4",  "p5",  "p6",
                                                      "p7",  "p8",  "p9",  "p10", "p11", "p12", "p13",
                                                      "p14", "p15", "p16", "p17", "p18", "p19"};

Decomposer::Decomposer(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE),
      _outputs(boundPorts(plugin::simulation::OUTPUT_VARIABLE, outputs)) {}

void Decomposer::stretch(int start, int length, int size, std::int64_t& first, std::int64_t& end) {
  first = std::max<std::int64_t>(0, static_cast<std::int64_t>(start) - 1);
  if (length <= 0) {
    end = first;
    return;
  }
  // Start 3, length 4 and 5 poses give first 2 and end min(6, 5) = 5.
  end = std::min<std::int64_t>(first + length, size);
  // A start past the path leaves an empty range: start 9, length 2 and 5 poses give first 8, end
  // 5, raised to 8.
  end = std::max(end, first);
}

void Decomposer::step() {
  const tyk::navigation::Path path =
      tyk::core::variant::Converter::singleton().convert<tyk::navigation::Path>(read(_path));
  const int start = read(_start).toInt();
  const int length = read(_length).toInt();
  std::int64_t first = 0;
  std::int64_t end = 0;
  stretch(start, length, path.size(), first, end);
  tyk::navigation::Path subpath;
  for (std::int64_t i = first; i < end; ++i) {
    subpath.append(path.at(static_cast<int>(i)));
  }
  write(_subpath, Variant(subpath));
  // Poses beyond the twentieth appear on "subpath" alone.
  for (int i = 0; i < outputCount; ++i) {
    write(_outputs[i], Variant(i < subpath.size() ? subpath.at(i) : tyk::navigation::Pose()));
  }
}

} // namespace path
} // namespace navigation
} // namespace units
} // namespace kavrik
