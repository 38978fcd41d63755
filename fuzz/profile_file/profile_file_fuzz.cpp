// Profile files: the input is written to a file and read by the profile registry as one profile
// file would be. A file either registers profiles or is refused with a log line; the registry's
// two indexes stay paired, and every profile registered is found under its own XML id.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>

#include "FuzzSetup.h"
#include "canvo/profile/ProfileRegistry.h"
#include "tessil/Log.h"

using canvo::profile::ProfileRegistry;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const boost::filesystem::path file = [] {
    fuzz::FuzzSetup::instance();
    tessil::Log::registerReceiver([](tessil::Log::LogMessageVerbosity, const std::string&) {},
                                  tessil::Log::VerbosityAlways);
    return boost::filesystem::temp_directory_path() /
           boost::filesystem::unique_path("vantel-profile-fuzz-%%%%%%%%.xml");
  }();
  {
    std::ofstream out(file.string(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ProfileRegistry::init();
  try {
    ProfileRegistry::singleton()->loadProfile(file);
  } catch (const std::exception&) {
    // A profile without its settings element is reported to the folder walk by an exception.
  }
  ProfileRegistry* const registry = ProfileRegistry::singleton();
  std::size_t byId = 0;
  for (auto it = registry->getByIdBegin(); it != registry->getByIdEnd(); ++it) {
    ++byId;
    if (!it->second || registry->get(it->second->getXmlId()) != it->second) {
      fuzz::fail("a registered profile is not found under its XML id");
    }
  }
  if (byId != registry->size()) {
    fuzz::fail("the registry's indexes differ in size");
  }
  ProfileRegistry::done();
  boost::system::error_code ignored;
  boost::filesystem::remove(file, ignored);
  return 0;
}
