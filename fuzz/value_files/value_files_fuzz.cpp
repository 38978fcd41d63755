// The value file line format over arbitrary bytes: each line (split at "\n" as the reader reads
// them) parses without crashing; a record of finite values that the writer formats parses back
// to the same values and formats to the same text again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <QByteArray>
#include <QList>

#include "FuzzSetup.h"
#include "kavrik/units/dataexchange/blk_dataexchange_valuereader_sim/ValueLine.h"

using kavrik::units::dataexchange::formatValueLine;
using kavrik::units::dataexchange::parseValueLine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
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
