// Feeds arbitrary bytes to the platform description reader (validated against the installed
// schema) and reads every path of the registered platform back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSetup.h"
#include "morlin/gen/build/PlatformRegistry.h"
#include "tessil/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzSetup::instance();
  morlin::gen::build::PlatformRegistry& registry = morlin::gen::build::PlatformRegistry::singleton();
  registry.init();
  try {
    registry.loadPlatformFromMem(std::string(reinterpret_cast<const char*>(data), size),
                                 "/fuzz/platform.xml");
  } catch (const util::Exception&) {
    // A missing section is refused with a message.
  }
  for (const char* id : {"board", "empty", ""}) {
    const morlin::gen::build::PlatformPtr platform = registry.findPlatform(util::XmlString(id));
    if (platform) {
      for (auto it = platform->getLibrariesBegin(); it != platform->getLibrariesEnd(); ++it) {
        platform->libraryFromIterator(it);
      }
    }
  }
  registry.done();
  return 0;
}
