/*
 * Turns each non-empty float vector at the input into one line of a text file and reports the
 * count of lines so far in the run. The path and the choice between append and replace are read in
 * start, so a change during a run takes effect at the next start, while enable is read on every
 * step. Each step opens and closes the file anew, so no handle is held between lines.
 */
#include "ValueWriter.h"

#include <QFile>

#include "ValueLine.h"
#include "tessil/Log.h"

namespace kavrik {
namespace units {
namespace dataexchange {

typedef tyk::core::variant::Variant Variant;

ValueWriter::ValueWriter(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void ValueWriter::start() {
  _path = QString::fromStdString(readInput("file").toString());
  // Only a pending flag is set here; the old content survives until a step has a line to write.
  _replacePending = !readInput("append").toBool();
  _lines = 0;
  _reported.clear();
  writeStateVariable("running", Variant(true));
}

void ValueWriter::stop() { writeStateVariable("running", Variant(false)); }

void ValueWriter::step() {
  // A block without a file name has nothing to write to.
  if (!read(_enable).toBool() || _path.isEmpty()) {
    return;
  }
  const tyk::core::Vector<float> values = read(_input).toFloatVector();
  if (values.isEmpty()) {
    return;
  }
  // The first successful open of a replacing run truncates, and every later one appends, or each
  // line would wipe out the one before it.
  QFile file(_path);
  const QIODevice::OpenMode mode =
      QIODevice::WriteOnly | (_replacePending ? QIODevice::Truncate : QIODevice::Append);
  if (!file.open(mode)) {
    const std::string reason = file.errorString().toStdString();
    // insert reports whether the reason is new, so a path that keeps failing logs once per run,
    // not at every step.
    if (_reported.insert(reason).second) {
      tessil::Log::singleton() << tessil::Log::Error
                               << TYK_MESSAGE("kavrik::units::dataexchange::ValueWriter",
                                              "Value Writer: cannot open \"%1\": %2")
                                      .arg(_path.toStdString())
                                      .arg(reason)
                               << '\n';
    }
    return;
  }
  // Cleared only after an open succeeded: if opening fails twice and then works, the third attempt
  // still truncates.
  _replacePending = false;
  const QByteArray line = formatValueLine(values);
  const bool written = file.write(line) == line.size();
  file.close();
  if (!written) {
    const std::string reason = file.errorString().toStdString();
    if (_reported.insert(reason).second) {
      tessil::Log::singleton() << tessil::Log::Error
                               << TYK_MESSAGE("kavrik::units::dataexchange::ValueWriter",
                                              "Value Writer: cannot write to \"%1\": %2")
                                      .arg(_path.toStdString())
                                      .arg(reason)
                               << '\n';
    }
    return;
  }
  ++_lines;
  write(_step, Variant(_lines));
}

} // namespace dataexchange
} // namespace units
} // namespace kavrik
