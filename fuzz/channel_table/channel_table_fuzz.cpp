// Reads a channel table's XML text form and writes it back.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "FuzzQuiet.h"
#include "tyk/dataexchange/configuration/Configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzQuiet();
  tyk::dataexchange::configuration::Configuration table;
  if (table.load(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)))) {
    tyk::dataexchange::configuration::Configuration again;
    again.load(table.save());
  }
  return 0;
}
