// Feeds arbitrary bytes to the tool-chain description reader (validated against the installed
// schema; the shipped type catalogue is loaded once for the type maps) and reads every define of
// the registered tool chains back through the configuration.
#include <cstddef>
#include <cstdint>
#include <string>

#include <boost/filesystem/path.hpp>

#include "FuzzSetup.h"
#include "morlin/gen/build/ToolChainRegistry.h"
#include "morlin/model/TypeRegistry.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool initialised = [] {
    fuzz::FuzzSetup::instance();
    util::DeprecatedTypeMap::init();
    morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(VANTEL_CONFIG_DIR) / "types.xml");
    return true;
  }();
  (void)initialised;
  morlin::gen::build::ToolChainRegistry& registry = morlin::gen::build::ToolChainRegistry::singleton();
  registry.init();
  try {
    registry.loadToolChainFromMem(std::string(reinterpret_cast<const char*>(data), size), "/fuzz/chains.xml");
  } catch (const util::Exception&) {
    // Refused documents and missing sections are normal answers to hostile input.
  }
  for (auto it = registry.getByIdBegin(); it != registry.getByIdEnd(); ++it) {
    const morlin::gen::build::ToolChainPtr& toolChain = it->second;
    for (auto define = toolChain->getDefinesBegin(); define != toolChain->getDefinesEnd(); ++define) {
      toolChain->defineNameFromIterator(define);
      toolChain->defineValueFromIterator(define);
    }
  }
  registry.done();
  return 0;
}
