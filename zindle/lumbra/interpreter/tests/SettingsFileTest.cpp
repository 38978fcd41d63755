/*
 * Feeds settings text from memory to SettingsFile::read and checks the folder fields afterwards.
 * Values are expected as written, with quotes and semicolons kept, while blanks around the = are
 * dropped. Text that is refused has to leave configdir empty.
 */
#include "lumbra/interpreter/SettingsFile.h"

#include <sstream>

#include <gtest/gtest.h>

namespace lumbra {
namespace interpreter {
namespace {

TEST(SettingsFileTest, ReadsTheFoldersOfTheGeneralSection) {
  // The last three keys must be accepted although no field is checked for them; an unlisted key
  // such as foo makes read fail.
  std::istringstream in("[General]\n"
                        "configdir=\"/opt/v/config\"\n"
                        "devicesdir=a;b\n"
                        "runtimedir = ../runtime\n"
                        "schemadir=s\n"
                        "unitsdir=u1;u2\n"
                        "userdir=\"user\"\n"
                        "pythondir=\"/py\"\n"
                        "helpdir=ignored\n"
                        "cmake=ignored\n"
                        "packages_dir=ignored\n");
  SettingsFile settings;
  ASSERT_TRUE(settings.read(in));
  EXPECT_EQ("\"/opt/v/config\"", settings.configdir);
  EXPECT_EQ("a;b", settings.devicesdir);
  EXPECT_EQ("../runtime", settings.runtimedir);
  EXPECT_EQ("s", settings.schemadir);
  EXPECT_EQ("u1;u2", settings.unitsdir);
  EXPECT_EQ("\"user\"", settings.userdir);
  EXPECT_EQ("\"/py\"", settings.pythondir);
}

TEST(SettingsFileTest, MissingKeysStayEmpty) {
  std::istringstream in("[General]\nconfigdir=c\n");
  SettingsFile settings;
  ASSERT_TRUE(settings.read(in));
  EXPECT_EQ("c", settings.configdir);
  EXPECT_EQ("", settings.unitsdir);
  EXPECT_EQ("", settings.schemadir);
}

TEST(SettingsFileTest, UnknownKeysAndBrokenFilesAreUnreadable) {
  // In order: an unknown key, a foreign section, no section, a repeated key, an unclosed header, a
  // line without = and a repeated section.
  for (const char* text : {"[General]\nconfigdir=c\nfoo=1\n", "[Other]\nconfigdir=c\n", "configdir=c\n",
                           "[General]\nconfigdir=c\nconfigdir=d\n", "[General\nconfigdir=c\n",
                           "[General]\nnovalue\n", "[General]\nconfigdir=c\n[General]\nunitsdir=u\n"}) {
    std::istringstream in(text);
    SettingsFile settings;
    EXPECT_FALSE(settings.read(in)) << text;
    // In the first text configdir=c comes before the bad line, so values read ahead of an error
    // must not show.
    EXPECT_EQ("", settings.configdir) << text;
  }
}

} // namespace
} // namespace interpreter
} // namespace lumbra
