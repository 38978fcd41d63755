/*
 * Sets up the framework library for tests, with schemas and types read from folders fixed at build
 * time.
 */
#include "FrameworkStart.h"

#include <boost/filesystem/path.hpp>

#include "morlin/model/Singletons.h"
#include "morlin/model/TypeRegistry.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace interpretertest {

void startFramework() {
  // A static local's initialiser runs once, even under concurrent calls.
  static const bool started = [] {
    morlin::singletons_init(nullptr, "UTF-8");
    util::XmlSerializer::addGlobalEntityResolverSearchPath(VANTEL_SCHEMA_DIR);
    morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(VANTEL_CONFIG_DIR) / "types.xml");
    return true;
  }();
  (void)started;
}

} // namespace interpretertest
