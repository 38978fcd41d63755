#ifndef KAVRIK_UNITS_DATAEXCHANGE_VALUEREADER_H
#define KAVRIK_UNITS_DATAEXCHANGE_VALUEREADER_H

#include <QString>

#include "plugin/simulation/Unit.h"
#include "tyk/core/Vector.h"

namespace kavrik {
namespace units {
namespace dataexchange {

/// Replays a text file of numbers, one line per enabled step, and starts again at the first line
/// at the file's end. The file is opened and closed in every step, so it may be replaced between
/// steps; a new vector is output only when it differs from the last one.
class ValueReader : public plugin::simulation::Unit {
public:
  explicit ValueReader(plugin::simulation::UnitDelegate& delegate);
  void start() override;
  void stop() override;
  void step() override;

private:
  QString _path;
  qint64 _position = 0;
  unsigned int _lines = 0;
  tyk::core::Vector<float> _last;
};

} // namespace dataexchange
} // namespace units
} // namespace kavrik

#endif
