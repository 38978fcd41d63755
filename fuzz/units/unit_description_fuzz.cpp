// Feeds arbitrary bytes to the unit description reader as the "unit.xml" of a unit folder.
// Built by the fuzz build with VANTEL_SCHEMA_DIR and VANTEL_CONFIG_DIR pointing at the build
// tree's schema and configuration folders; the test suite replays the corpus through the same entry.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include <unistd.h>

#include <boost/filesystem/operations.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

const boost::filesystem::path& unitFolder() {
  static const boost::filesystem::path folder = [] {
    const boost::filesystem::path path = boost::filesystem::temp_directory_path() /
                                         ("vantel-unit-fuzz-" + std::to_string(::getpid())) / "fuzz.unit";
    boost::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

} // namespace

#ifdef VANTEL_FUZZ_MAIN
// The fuzz build sets the libraries up as the programs do; the replay test's environment does so
// itself.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  XERCES_CPP_NAMESPACE::XMLPlatformUtils::Initialize();
  util::XmlString::transcoder_init("UTF-8");
  util::DeprecatedTypeMap::init();
  static util::XmlSerializer serializer;
  util::XmlSerializer::addGlobalEntityResolverSearchPath(VANTEL_SCHEMA_DIR);
  morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(VANTEL_CONFIG_DIR) / "types.xml");
  return 0;
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out((unitFolder() / "unit.xml").string(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  morlin::sdf::ActorTypeRegistry* registry = morlin::sdf::ActorTypeRegistry::singleton();
  registry->addUnit(unitFolder());
  registry->clearTypes();
  return 0;
}
