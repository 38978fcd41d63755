// Feeds arbitrary bytes to the unit description reader as the "unit.xml" of a unit folder, with the
// shipped type catalogue from the build tree's configuration folder loaded once.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include <unistd.h>

#include <boost/filesystem/operations.hpp>

#include "FuzzSetup.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/DeprecatedTypeMap.h"

namespace {

// A scratch unit folder of this process, removed again at exit.
class ScratchUnitFolder {
public:
  ScratchUnitFolder()
      : _base(boost::filesystem::temp_directory_path() / ("vantel-unit-fuzz-" + std::to_string(::getpid()))),
        _unit(_base / "fuzz.unit") {
    boost::filesystem::create_directories(_unit);
  }
  ~ScratchUnitFolder() {
    boost::system::error_code ignored;
    boost::filesystem::remove_all(_base, ignored);
  }
  const boost::filesystem::path& path() const { return _unit; }

private:
  boost::filesystem::path _base;
  boost::filesystem::path _unit;
};

const boost::filesystem::path& unitFolder() {
  static const ScratchUnitFolder folder;
  return folder.path();
}

} // namespace


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool initialised = [] {
    fuzz::FuzzSetup::instance();
    util::DeprecatedTypeMap::init();
    morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(VANTEL_CONFIG_DIR) / "types.xml");
    return true;
  }();
  (void)initialised;
  {
    std::ofstream out((unitFolder() / "unit.xml").string(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  morlin::sdf::ActorTypeRegistry* registry = morlin::sdf::ActorTypeRegistry::singleton();
  registry->addUnit(unitFolder());
  registry->clearTypes();
  return 0;
}
