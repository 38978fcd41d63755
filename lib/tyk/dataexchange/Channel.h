#ifndef TYK_DATAEXCHANGE_CHANNEL_H
#define TYK_DATAEXCHANGE_CHANNEL_H

#include <string>

#include "tyk/core/Vector.h"
#include "tyk/dataexchange/DataType.h"

namespace tyk {
namespace dataexchange {
namespace configuration {
class Configuration;
}

/// A channel as the facades list it: UTF-8 name and type.
struct Channel {
  std::string name;
  DataType type;
};

/// The channels of a table in table order, from a copy taken under its lock.
tyk::core::Vector<Channel> channelsOf(const configuration::Configuration& table);

} // namespace dataexchange
} // namespace tyk

#endif
