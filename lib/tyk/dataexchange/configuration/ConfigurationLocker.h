#ifndef TYK_DATAEXCHANGE_CONFIGURATION_CONFIGURATIONLOCKER_H
#define TYK_DATAEXCHANGE_CONFIGURATION_CONFIGURATIONLOCKER_H

#include "tyk/dataexchange/configuration/Configuration.h"

namespace tyk {
namespace dataexchange {
namespace configuration {

/// Holds a table's lock for its lifetime, so that a sequence of operations on
/// the table is atomic. Only for tables with a recursive lock.
class ConfigurationLocker {
public:
  explicit ConfigurationLocker(Configuration& configuration);
  ~ConfigurationLocker();
  ConfigurationLocker(const ConfigurationLocker&) = delete;
  ConfigurationLocker& operator=(const ConfigurationLocker&) = delete;

private:
  Configuration& _configuration;
};

} // namespace configuration
} // namespace dataexchange
} // namespace tyk

#endif
