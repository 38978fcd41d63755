#include "ValueReader.h"

#include <QFile>

#include "ValueLine.h"
#include "tessil/Log.h"

namespace kavrik {
namespace units {
namespace dataexchange {

typedef tyk::core::variant::Variant Variant;

namespace {

/// Bit-wise equal values, so that a NaN never equals the NaN before it.
bool same(const tyk::core::Vector<float>& a, const tyk::core::Vector<float>& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (int i = 0; i < a.size(); ++i) {
    if (!(a[i] == b[i])) {
      return false;
    }
  }
  return true;
}

} // namespace

ValueReader::ValueReader(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE) {}

void ValueReader::start() {
  _path = QString::fromStdString(readInput("file").toString());
  _position = 0;
  _lines = 0;
  _last = tyk::core::Vector<float>();
  _skipping = false;
  _reported.clear();
  writeStateVariable("running", Variant(true));
}

void ValueReader::stop() { writeStateVariable("running", Variant(false)); }

void ValueReader::step() {
  if (!read(_enable).toBool() || _path.isEmpty()) {
    return;
  }
  QFile file(_path);
  if (!file.open(QIODevice::ReadOnly)) {
    return;
  }
  // A device such as a pipe has no positions: it is read on from where it is.
  if (!file.isSequential() && !file.seek(_position)) {
    _lines = 0;
    _position = 0;
    _skipping = false;
    file.seek(0);
  }
  if (_skipping) {
    _skipping = !skipValueLine(file, file.isSequential() ? sequentialSkipPerStep : skipPerStep);
    _position = file.pos();
    if (_skipping) {
      return;
    }
  }
  bool tooLong = false;
  QByteArray line = readValueLine(file, lineCap, &tooLong);
  if (line.isEmpty()) {
    // The end of the file, or a file now shorter than the position: the first line again.
    _lines = 0;
    file.seek(0);
    line = readValueLine(file, lineCap, &tooLong);
  }
  if (tooLong) {
    // Too long to be a record: counted, reported once per run, and read past without keeping it.
    if (_reported.insert(_lines + 1).second) {
      tessil::Log::singleton()
          << tessil::Log::Warning
          << TYK_MESSAGE("kavrik::units::dataexchange::ValueReader",
                         "Value Reader: line %1 of \"%2\" is longer than %3 bytes and is skipped")
                 .arg(static_cast<long long>(_lines + 1))
                 .arg(_path.toStdString())
                 .arg(static_cast<long>(lineCap))
          << '\n';
    }
    _skipping = !skipValueLine(file, file.isSequential() ? sequentialSkipPerStep : skipPerStep);
    _position = file.pos();
    ++_lines;
    write(_step, Variant(_lines));
    return;
  }
  _position = file.pos();
  file.close();

  const tyk::core::Vector<float> values = parseValueLine(line);
  ++_lines;
  write(_step, Variant(_lines));
  if (!same(values, _last)) {
    _last = values;
    write(_output, Variant(values));
  }
}

} // namespace dataexchange
} // namespace units
} // namespace kavrik
