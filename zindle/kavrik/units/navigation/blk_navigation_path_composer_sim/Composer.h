#ifndef KAVRIK_UNITS_NAVIGATION_PATH_COMPOSER_H
#define KAVRIK_UNITS_NAVIGATION_PATH_COMPOSER_H

#include <vector>

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace navigation {
namespace path {

/// Joins the poses and paths on "p0" … "p19", in that order, into one path on "path". An input
/// that holds nothing is skipped; any other value goes through the converter to a path (a pose
/// becomes a one-pose path, a text is read in the path text form).
class Composer : public plugin::simulation::Unit {
public:
  static const int inputCount = 20;
  static const char* const inputs[inputCount];

  explicit Composer(plugin::simulation::UnitDelegate& delegate);

  void step() override;

private:
  std::vector<plugin::simulation::BoundVariable> _inputs;
  plugin::simulation::BoundVariable _path{plugin::simulation::OUTPUT_VARIABLE, "path"};
};

} // namespace path
} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
