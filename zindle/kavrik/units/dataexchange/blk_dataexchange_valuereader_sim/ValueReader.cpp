#include "ValueReader.h"

#include <QFile>

#include "ValueLine.h"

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
  writeStateVariable("running", Variant(true));
}

void ValueReader::stop() { writeStateVariable("running", Variant(false)); }

void ValueReader::step() {
  if (!readInput("enable").toBool() || _path.isEmpty()) {
    return;
  }
  QFile file(_path);
  if (!file.open(QIODevice::ReadOnly)) {
    return;
  }
  if (!file.seek(_position)) {
    _lines = 0;
    _position = 0;
    file.seek(0);
  }
  QByteArray line = file.readLine();
  if (line.isEmpty()) {
    // The end of the file, or a file now shorter than the position: the first line again.
    _lines = 0;
    file.seek(0);
    line = file.readLine();
  }
  _position = file.pos();
  file.close();

  const tyk::core::Vector<float> values = parseValueLine(line);
  ++_lines;
  writeStateVariable("step", Variant(_lines));
  if (!same(values, _last)) {
    _last = values;
    writeOutput("output", Variant(values));
  }
}

} // namespace dataexchange
} // namespace units
} // namespace kavrik
