#ifndef KAVRIK_UNITS_DATAEXCHANGE_VALUEWRITER_H
#define KAVRIK_UNITS_DATAEXCHANGE_VALUEWRITER_H

#include <set>
#include <string>

#include <QString>

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace dataexchange {

/// Records its float vector input into a text file, one tab-separated line per firing. In replace
/// mode the first line of a run truncates the file, so a run that writes nothing, or whose file
/// cannot be opened, leaves the old file as it was.
class ValueWriter : public plugin::simulation::Unit {
public:
  explicit ValueWriter(plugin::simulation::UnitDelegate& delegate);
  void start() override;
  void stop() override;
  void step() override;

private:
  QString _path;
  bool _replacePending = false;
  unsigned int _lines = 0;
  /// The reasons of failed opens already logged in this run.
  std::set<std::string> _reported;
  plugin::simulation::BoundVariable _enable{plugin::simulation::INPUT_VARIABLE, "enable"};
  plugin::simulation::BoundVariable _input{plugin::simulation::INPUT_VARIABLE, "input"};
  plugin::simulation::BoundVariable _step{plugin::simulation::STATE_VARIABLE, "step"};
};

} // namespace dataexchange
} // namespace units
} // namespace kavrik

#endif
