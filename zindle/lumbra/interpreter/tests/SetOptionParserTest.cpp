/*
 * Runs SetOptionParser::parse over a table of text lists and compares the return value, the echo,
 * the global values and the device values with each row. The rows fix how a text is split: the
 * first = ends the name, and a colon before it separates a device from its variable. Every row
 * gets fresh maps and a fresh stream, so none depends on another.
 */
#include "lumbra/interpreter/SetOptionParser.h"

#include <sstream>

#include <gtest/gtest.h>

namespace lumbra {
namespace interpreter {
namespace {

// Rows are filled by position, so the order of the fields must match the table.
struct SetCase {
  const char* name;
  std::vector<std::string> texts;
  bool ok;
  std::string echo;
  std::map<std::string, std::string> globals;
  std::map<std::string, std::map<std::string, std::string>> devices;
};

TEST(SetOptionParserTest, StoresGlobalAndDeviceValues) {
  const std::vector<SetCase> cases = {
      {"global and device",
       {"speed=0.5", "robot:ip=1.2.3.4:80"},
       true,
       "Set global variable speed = 0.5\nSet device robot config variable ip = 1.2.3.4:80\n",
       {{"speed", "0.5"}},
       {{"robot", {{"ip", "1.2.3.4:80"}}}}},
      {"stops at a text without =",
       {"a=1", "b", "c=3"},
       false,
       "Set global variable a = 1\n",
       {{"a", "1"}},
       {}},
      {"value keeps further = and :",
       {"x=a=b:c"},
       true,
       "Set global variable x = a=b:c\n",
       {{"x", "a=b:c"}},
       {}},
      {"later text replaces",
       {"x=1", "x=2"},
       true,
       "Set global variable x = 1\nSet global variable x = 2\n",
       {{"x", "2"}},
       {}},
      {"empty name and value", {"="}, true, "Set global variable  = \n", {{"", ""}}, {}},
      {"device name ends at the first colon",
       {"a:b:c=1", "a:d=2"},
       true,
       "Set device a config variable b:c = 1\nSet device a config variable d = 2\n",
       {},
       {{"a", {{"b:c", "1"}, {"d", "2"}}}}},
  };
  for (const SetCase& c : cases) {
    SetOptionParser::ValueMap globals;
    SetOptionParser::DeviceValueMap devices;
    std::ostringstream echo;
    // A false result does not undo earlier texts: for a=1, b, c=3 the row still expects a to be
    // stored and echoed, and c to appear nowhere.
    EXPECT_EQ(c.ok, SetOptionParser::parse(c.texts, globals, devices, echo)) << c.name;
    EXPECT_EQ(c.echo, echo.str()) << c.name;
    // Copying into std::map gives both sides the same type and key order, whatever container
    // ValueMap is.
    std::map<std::string, std::string> storedGlobals(globals.begin(), globals.end());
    EXPECT_EQ(c.globals, storedGlobals) << c.name;
    std::map<std::string, std::map<std::string, std::string>> storedDevices;
    for (auto it = devices.constBegin(); it != devices.constEnd(); ++it) {
      storedDevices[it->first] = std::map<std::string, std::string>(it->second.begin(), it->second.end());
    }
    EXPECT_EQ(c.devices, storedDevices) << c.name;
  }
}

} // namespace
} // namespace interpreter
} // namespace lumbra
