#ifndef KAVRIK_UNITS_NAVIGATION_PATH_DECOMPOSER_H
#define KAVRIK_UNITS_NAVIGATION_PATH_DECOMPOSER_H

#include <cstdint>

#include <vector>

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace navigation {
namespace path {

/// Cuts "length" consecutive poses, from position "start" (counted from 1; 1 or less takes from
/// the first pose), out of the path on "path" and puts them out on "subpath"; the outputs "p0" …
/// "p19" carry the poses of the stretch one by one, a null pose past its end.
class Decomposer : public plugin::simulation::Unit {
public:
  static const int outputCount = 20;
  static const char* const outputs[outputCount];

  explicit Decomposer(plugin::simulation::UnitDelegate& delegate);

  void step() override;

  /// The positions [first, end) of a path of `size` poses that "start" and "length" select; the
  /// sums are taken in 64 bits, so no int extreme wraps around.
  static void stretch(int start, int length, int size, std::int64_t& first, std::int64_t& end);

private:
  plugin::simulation::BoundVariable _path{plugin::simulation::INPUT_VARIABLE, "path"};
  plugin::simulation::BoundVariable _start{plugin::simulation::INPUT_VARIABLE, "start"};
  plugin::simulation::BoundVariable _length{plugin::simulation::INPUT_VARIABLE, "length"};
  plugin::simulation::BoundVariable _subpath{plugin::simulation::OUTPUT_VARIABLE, "subpath"};
  std::vector<plugin::simulation::BoundVariable> _outputs;
};

} // namespace path
} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
