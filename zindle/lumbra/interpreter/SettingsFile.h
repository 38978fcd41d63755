#ifndef LUMBRA_INTERPRETER_SETTINGSFILE_H
#define LUMBRA_INTERPRETER_SETTINGSFILE_H

#include <istream>
#include <string>

namespace lumbra {
namespace interpreter {

/// The interpreter's view of the settings file "vantel2.ini": section "General", keys as the
/// editor writes them. Only the folders the interpreter uses are kept; the other known keys are
/// accepted and passed over, and an unknown key makes the whole file unreadable.
class SettingsFile {
public:
  /// Reads the text of a settings file; false when it does not parse or holds a key outside the
  /// list (the fields are then left empty). A key the file lacks leaves its field empty.
  bool read(std::istream& in);

  std::string configdir;
  std::string devicesdir;
  std::string runtimedir;
  std::string schemadir;
  std::string unitsdir;
  std::string userdir;
  std::string pythondir;
};

} // namespace interpreter
} // namespace lumbra

#endif
