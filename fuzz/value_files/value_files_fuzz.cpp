// The value file line format over arbitrary bytes: each line (split at "\n" as the reader reads
// them) parses without crashing; a record of finite values that the writer formats parses back
// to the same values and formats to the same text again. The reader's capped line reading, with a
// small cap, keeps to the cap, skips a longer line in bounded pieces and finds the lines that fit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <QBuffer>
#include <QByteArray>
#include <QList>

#include "FuzzSetup.h"
#include "kavrik/units/dataexchange/blk_dataexchange_valuereader_sim/ValueLine.h"

using kavrik::units::dataexchange::formatValueLine;
using kavrik::units::dataexchange::parseValueLine;
using kavrik::units::dataexchange::readValueLine;
using kavrik::units::dataexchange::skipValueLine;

namespace {

void readCapped(const QByteArray& bytes) {
  const qint64 cap = 16;
  const qint64 skipLimit = 8;
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QList<QByteArray> kept;
  for (;;) {
    bool tooLong = false;
    const QByteArray line = readValueLine(buffer, cap, &tooLong);
    if (line.isEmpty()) {
      break;
    }
    if (line.size() > cap) {
      fuzz::fail("a line of " + std::to_string(line.size()) + " bytes passed the cap");
    }
    if (!tooLong) {
      kept << line;
      continue;
    }
    for (qint64 before = buffer.pos(); !skipValueLine(buffer, skipLimit); before = buffer.pos()) {
      if (buffer.pos() == before || buffer.pos() - before > skipLimit) {
        fuzz::fail("a skip made no progress or read beyond its limit");
      }
    }
  }
  // Every line that fits is one of the data's lines.
  QList<QByteArray> lines = bytes.split('\n');
  for (const QByteArray& line : kept) {
    const QByteArray text = line.endsWith('\n') ? line.left(line.size() - 1) : line;
    if (!lines.contains(text)) {
      fuzz::fail("\"" + text.toStdString() + "\" is no line of the data");
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
  readCapped(bytes);
  for (const QByteArray& line : bytes.split('\n')) {
    const tyk::core::Vector<float> values = parseValueLine(line + "\n");
    bool finite = true;
    for (float value : values) {
      finite = finite && std::isfinite(value);
    }
    if (!finite || values.isEmpty()) {
      continue;
    }
    const QByteArray written = formatValueLine(values);
    const tyk::core::Vector<float> again = parseValueLine(written);
    if (again.size() != values.size()) {
      fuzz::fail("\"" + written.toStdString() + "\" reads back to another number of values");
    }
    if (formatValueLine(again) != written) {
      fuzz::fail("\"" + written.toStdString() + "\" reads back to values written as \"" +
                 formatValueLine(again).toStdString() + "\"");
    }
  }
  return 0;
}
