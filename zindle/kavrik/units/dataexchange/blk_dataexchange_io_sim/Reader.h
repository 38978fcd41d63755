#ifndef KAVRIK_UNITS_DATAEXCHANGE_IO_READER_H
#define KAVRIK_UNITS_DATAEXCHANGE_IO_READER_H

#include <string>

#include "plugin/simulation/Unit.h"
#include "tyk/core/variant/Id.h"

namespace kavrik {
namespace units {
namespace dataexchange {
namespace io {

/// Passes on the value of its channel device's input named like its unit variant, unchanged and
/// only when the device holds a new value (a new change stamp); the first value after a start is
/// always passed on.
class Reader : public plugin::simulation::Unit {
public:
  explicit Reader(plugin::simulation::UnitDelegate& delegate);

  void start() override;
  void step() override;

private:
  std::string _variable;
  tyk::core::variant::Id _last;
  plugin::simulation::BoundVariable _value{plugin::simulation::OUTPUT_VARIABLE, "value"};
};

} // namespace io
} // namespace dataexchange
} // namespace units
} // namespace kavrik

#endif
