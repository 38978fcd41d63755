// The interpreter's settings file "vantel2.ini": any text is read; a text that is accepted must hold
// only known keys, and reading it twice gives the same folders.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "lumbra/interpreter/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream first(text);
  lumbra::interpreter::SettingsFile settings;
  const bool accepted = settings.read(first);
  std::istringstream second(text);
  lumbra::interpreter::SettingsFile again;
  if (again.read(second) != accepted || again.configdir != settings.configdir ||
      again.unitsdir != settings.unitsdir || again.pythondir != settings.pythondir) {
    std::abort();
  }
  if (!accepted && (!settings.configdir.empty() || !settings.userdir.empty())) {
    std::abort();
  }
  return 0;
}
