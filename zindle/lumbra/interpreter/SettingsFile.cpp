/*
 * Parses ini text into a property tree and copies the folder values among its keys into string
 * fields. One table, from "section.key" to a field pointer, both decides which keys are accepted
 * and routes their values. The object is emptied first and replaced only after the whole tree has
 * passed, so a failure part way leaves no half-read settings.
 */
#include "lumbra/interpreter/SettingsFile.h"

#include <map>

#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>

namespace lumbra {
namespace interpreter {

bool SettingsFile::read(std::istream& in) {
  *this = SettingsFile();
  boost::property_tree::ptree tree;
  try {
    // A syntax error or a key repeated within its section throws here; the fields are already
    // empty by then.
    boost::property_tree::ini_parser::read_ini(in, tree);
  } catch (const boost::property_tree::ptree_error&) {
    return false;
  }
  // The table below points into this local object, so it has to be declared first.
  SettingsFile read;
  // Every key the editor writes; those without a field are accepted and passed over.
  const std::map<std::string, std::string*> keys = {{"General.configdir", &read.configdir},
                                                    {"General.devicesdir", &read.devicesdir},
                                                    {"General.rovalodevicedir", nullptr},
                                                    {"General.toolchainsdir", nullptr},
                                                    {"General.helpdir", nullptr},
                                                    {"General.platformsdir", nullptr},
                                                    {"General.plugindir", nullptr},
                                                    {"General.runtimedir", &read.runtimedir},
                                                    {"General.schemadir", &read.schemadir},
                                                    {"General.templatesdir", nullptr},
                                                    {"General.translationsdir", nullptr},
                                                    {"General.unitsdir", &read.unitsdir},
                                                    {"General.cmake", nullptr},
                                                    {"General.make", nullptr},
                                                    {"General.forming", nullptr},
                                                    {"General.loadDirectory", nullptr},
                                                    {"General.packages_dir", nullptr},
                                                    {"General.pkgtools", nullptr},
                                                    {"General.examplesdir", nullptr},
                                                    {"General.userdir", &read.userdir},
                                                    {"General.qtplugindir", nullptr},
                                                    {"General.pythondir", &read.pythondir}};
  // Empty text gives a tree without sections: the loop is skipped and the read succeeds with empty
  // fields.
  for (const auto& section : tree) {
    // A key before any section has no children of its own and no section name to match.
    if (section.second.empty()) {
      return false;
    }
    for (const auto& key : section.second) {
      // The match is exact and case-sensitive: "configdir" under "[General]" becomes
      // "General.configdir" and is found, while "ConfigDir" is not.
      const auto known = keys.find(section.first + "." + key.first);
      // Here empty() asks about child nodes, not text, so "unitsdir=" is accepted and stores an
      // empty string.
      if (known == keys.end() || !key.second.empty()) {
        return false;
      }
      if (known->second) {
        *known->second = key.second.data();
      }
    }
  }
  *this = read;
  return true;
}

} // namespace interpreter
} // namespace lumbra
