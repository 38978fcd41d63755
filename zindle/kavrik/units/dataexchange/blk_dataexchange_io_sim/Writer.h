#ifndef KAVRIK_UNITS_DATAEXCHANGE_IO_WRITER_H
#define KAVRIK_UNITS_DATAEXCHANGE_IO_WRITER_H

#include <string>

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace dataexchange {
namespace io {

/// Hands its input "value", unchanged, to its channel device's output named like its unit variant
/// (the channel followed by "w").
class Writer : public plugin::simulation::Unit {
public:
  explicit Writer(plugin::simulation::UnitDelegate& delegate);

  void start() override;
  void step() override;

private:
  std::string _variable;
  plugin::simulation::BoundVariable _value{plugin::simulation::INPUT_VARIABLE, "value"};
};

} // namespace io
} // namespace dataexchange
} // namespace units
} // namespace kavrik

#endif
