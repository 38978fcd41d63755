#ifndef KAVRIK_UNITS_DATAEXCHANGE_VALUEREADER_H
#define KAVRIK_UNITS_DATAEXCHANGE_VALUEREADER_H

#include <set>

#include <QString>

#include "plugin/simulation/Unit.h"
#include "tyk/core/Vector.h"

namespace kavrik {
namespace units {
namespace dataexchange {

/// Replays a text file of numbers, one line per enabled step, and starts again at the first line
/// at the file's end. The file is opened and closed in every step, so it may be replaced between
/// steps; a new vector is output only when it differs from the last one. A line longer than
/// `lineCap` bytes is counted but skipped, so that a file without line breaks cannot fill memory.
class ValueReader : public plugin::simulation::Unit {
public:
  /// The longest line kept, its line break included.
  static constexpr qint64 lineCap = 1024 * 1024;
  /// The bytes a step reads at most while it skips a longer line, so that an endless line costs
  /// every step a bounded time.
  static constexpr qint64 skipPerStep = 16 * lineCap;
  /// The same for a device without positions (a pipe, a serial line, /dev/zero): Qt reads a line
  /// from it a byte at a time, so that nothing after the line break is taken from the device, and
  /// 16 MiB in single bytes took a step half a minute.
  static constexpr qint64 sequentialSkipPerStep = 64 * 1024;

  explicit ValueReader(plugin::simulation::UnitDelegate& delegate);
  void start() override;
  void stop() override;
  void step() override;

private:
  QString _path;
  qint64 _position = 0;
  unsigned int _lines = 0;
  tyk::core::Vector<float> _last;
  /// Inside a line that is too long: the next step reads on to its end first.
  bool _skipping = false;
  /// The numbers of the too long lines reported in this run.
  std::set<unsigned int> _reported;
  plugin::simulation::BoundVariable _enable{plugin::simulation::INPUT_VARIABLE, "enable"};
  plugin::simulation::BoundVariable _step{plugin::simulation::STATE_VARIABLE, "step"};
  plugin::simulation::BoundVariable _output{plugin::simulation::OUTPUT_VARIABLE, "output"};
};

} // namespace dataexchange
} // namespace units
} // namespace kavrik

#endif
