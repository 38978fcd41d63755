// Feeds one TCP message (header and payload) to the decoders a peer's bytes reach.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "FuzzQuiet.h"
#include "tyk/dataexchange/configuration/Configuration.h"
#include "tyk/dataexchange/messages/Configuration.h"
#include "tyk/dataexchange/messages/Data.h"
#include "tyk/dataexchange/messages/Header.h"
#include "tyk/dataexchange/messages/RegisterChannel.h"

using namespace tyk::dataexchange;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzQuiet();
  if (size < static_cast<std::size_t>(messages::headerSize)) {
    return 0;
  }
  const QByteArray payload(reinterpret_cast<const char*>(data) + messages::headerSize,
                           static_cast<int>(size - messages::headerSize));
  switch (data[0]) {
  case messages::CONFIGURATION_MESSAGE: {
    configuration::Configuration table;
    messages::Configuration::decode(payload, &table);
    break;
  }
  case messages::DATA_MESSAGE: {
    QString name;
    DataType type = NOTYPE;
    tyk::core::variant::Variant value;
    if (messages::Data::decode(payload, &name, &type, &value)) {
      // What decodes must encode again for a channel of the decoded type.
      messages::Data::encode(name, type, value);
    }
    break;
  }
  default:
    messages::RegisterChannel::decode(payload);
    break;
  }
  return 0;
}
