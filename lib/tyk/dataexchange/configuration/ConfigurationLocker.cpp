/*
 * Takes the table's lock when made and releases it when destroyed, so the table must outlive the
 * locker.
 */
#include "tyk/dataexchange/configuration/ConfigurationLocker.h"

namespace tyk {
namespace dataexchange {
namespace configuration {

ConfigurationLocker::ConfigurationLocker(Configuration& configuration) : _configuration(configuration) {
  _configuration._lock.lock();
}

ConfigurationLocker::~ConfigurationLocker() { _configuration._lock.unlock(); }

} // namespace configuration
} // namespace dataexchange
} // namespace tyk
