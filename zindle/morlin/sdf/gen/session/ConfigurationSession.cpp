/*
 * Gathers the includes and configuration sets of generated unit code in containers that drop
 * repeats, so callers can add the same item for several units without checking first.
 */
#include "morlin/sdf/gen/session/ConfigurationSession.h"

namespace morlin {
namespace sdf {
namespace gen {
namespace session {

ConfigurationSessionPtr ConfigurationSession::create() {
  return ConfigurationSessionPtr(new ConfigurationSession);
}

void ConfigurationSession::addInclude(const tessil::gen::c::CIncludePtr& include) {
  _includes.insert(include);
}

void ConfigurationSession::addConfigurationSet(const ConfigurationSet& set) { _sets.insert(set); }

} // namespace session
} // namespace gen
} // namespace sdf
} // namespace morlin
