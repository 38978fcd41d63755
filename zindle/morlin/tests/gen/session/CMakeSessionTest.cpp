/*
 * Checks how a CMake session sorts generated files into lists named after their section. Headers
 * and sources are booked by separate calls, and each list is then read back by its variable name.
 * The names of a section's variables can also be asked for as a set.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "../../sdf/UnitTestSupport.h"
#include "morlin/gen/session/CMakeSession.h"
#include "tessil/gen/GeneratedFile.h"

namespace {

using morlin::gen::session::CMakeSession;

TEST(CMakeSessionTest, FilesAreBookedUnderTheirSectionsVariable) {
  unittest::TempFolder output;
  const auto session = CMakeSession::create();
  struct Case {
    bool header;
    const char* section;
    const char* subDir;
    const char* name;
  };
  // The section "units" with a header gives units_HDRS, while an empty section gives plain HDRS.
  // In the last two cases section and subfolder differ: the variable follows sdfmodel_main, the
  // path follows main.
  const Case cases[] = {
      {true, "", "", "global.h"},
      {false, "", "", "global.c"},
      {true, "units", "units", "add.h"},
      {false, "units", "units", "add.c"},
      {true, "units", "units", "sub.h"},
      {true, "sdfmodel_main", "main", "sdf.h"},
      {false, "sdfmodel_main", "main", "sdf.c"},
  };
  for (const Case& c : cases) {
    const auto file = tessil::gen::GeneratedFile::create(output.path(), c.subDir, c.name);
    if (c.header) {
      session->addHeaderFileReference(c.section, file);
    } else {
      session->addSourceFileReference(c.section, file);
    }
  }
  EXPECT_EQ((CMakeSession::PathList{"global.h"}), session->files("HDRS"));
  EXPECT_EQ((CMakeSession::PathList{"global.c"}), session->files("SRCS"));
  EXPECT_EQ((CMakeSession::PathList{"units/add.h", "units/sub.h"}), session->files("units_HDRS"));
  EXPECT_EQ((CMakeSession::PathList{"units/add.c"}), session->files("units_SRCS"));
  EXPECT_EQ((CMakeSession::PathList{"main/sdf.h"}), session->files("sdfmodel_main_HDRS"));
  // The bare section name is no variable; asking for it gives an empty list.
  EXPECT_TRUE(session->files("units").empty());

  EXPECT_EQ((std::set<std::string>{"HDRS", "SRCS"}), session->sectionVariables(""));
  EXPECT_EQ((std::set<std::string>{"units_HDRS", "units_SRCS"}), session->sectionVariables("units"));
  EXPECT_EQ((std::set<std::string>{"sdfmodel_main_HDRS", "sdfmodel_main_SRCS"}),
            session->sectionVariables("sdfmodel_main"));
  EXPECT_TRUE(session->sectionVariables("other").empty());
}

} // namespace
