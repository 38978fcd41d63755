/*
 * Checks what running a file generator over a project leaves behind. The test generator is also a
 * project visitor: it writes the project's file name into its output and counts its visits, which
 * proves that the project accepted it. The header and source variants also enter the path in a
 * CMake session and return the generated file, and the header variant adds an include to the
 * project. The fixture gives each test a new project, session and output folder.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../sdf/UnitTestSupport.h"
#include "morlin/gen/GenerateFile.h"
#include "morlin/gen/ProjectVisitor.h"
#include "morlin/gen/session/CMakeSession.h"
#include "morlin/model/Project.h"
#include "tessil/gen/FileGenerator.h"
#include "tessil/gen/c/CInclude.h"

namespace {

using morlin::gen::session::CMakeSession;
using morlin::gen::session::CMakeSessionPtr;
using tessil::gen::c::CInclude;

// A file generator that writes the project's file name into its file.
class ProjectNameGenerator : public tessil::gen::FileGenerator, public morlin::gen::ProjectVisitor {
public:
  ProjectNameGenerator(const boost::filesystem::path& base, const char* subDir, const char* name)
      : tessil::gen::FileGenerator(base, subDir, name) {}
  void visitProject(boost::shared_ptr<morlin::model::Project> project) override {
    file() << "/* " << project->filename() << " */\n";
    ++visits;
  }
  void visitProjectSettings(boost::shared_ptr<morlin::model::ProjectSettings>) override {}
  int visits = 0;
};

class GenerateFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    project = morlin::model::Project::create();
    project->setFilename("robot.vtpx");
  }

  // Flattens the project's includes to pairs of path and type number, so that a test can compare
  // the whole list, order included, in one expectation.
  std::vector<std::pair<std::string, int>> includes() const {
    std::vector<std::pair<std::string, int>> result;
    for (auto it = project->getIncludesBegin(); it != project->getIncludesEnd(); ++it) {
      result.emplace_back((**it)->filename().string(), static_cast<int>((**it)->includeType()));
    }
    return result;
  }

  unittest::TempFolder output;
  morlin::model::ProjectPtr project;
  CMakeSessionPtr cmake = CMakeSession::create();
};

TEST_F(GenerateFileTest, GenerateFileLetsTheObjectAcceptTheGenerator) {
  ProjectNameGenerator generator(output.path(), "", "name.c");
  morlin::generateFile(generator, *project);
  EXPECT_EQ(1, generator.visits);
  EXPECT_EQ("/* robot.vtpx */\n", generator.filePtr()->content());
  EXPECT_TRUE(includes().empty());
}

TEST_F(GenerateFileTest, AHeaderIsBookedGeneratedAndIncludedOnce) {
  ProjectNameGenerator generator(output.path(), "inc", "global.h");
  // With an empty last argument the path goes to the plain HDRS list. It is booked relative to the
  // output folder, with the subfolder in front: inc/global.h.
  const auto file = morlin::generateHeaderFile(generator, cmake, *project, "");
  EXPECT_EQ(generator.filePtr(), file);
  EXPECT_EQ("/* robot.vtpx */\n", file->content());
  EXPECT_EQ((CMakeSession::PathList{"inc/global.h"}), cmake->files("HDRS"));
  EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"inc/global.h", CInclude::USER_INCLUDE}}), includes());

  // The include set holds the header once however often it is generated.
  morlin::generateHeaderFile(generator, cmake, *project, "");
  // The second run does visit the project again, so the single include comes from the set and not
  // from skipped work.
  EXPECT_EQ(2, generator.visits);
  EXPECT_EQ(1u, includes().size());
}

TEST_F(GenerateFileTest, ASourceIsBookedAndGeneratedWithoutAnInclude) {
  ProjectNameGenerator generator(output.path(), "", "global.c");
  // The last argument becomes the prefix of the list name: "units" books global.c under
  // units_SRCS, and the plain SRCS list stays empty.
  const auto file = morlin::generateSourceFile(generator, cmake, *project, "units");
  EXPECT_EQ(generator.filePtr(), file);
  EXPECT_EQ(1, generator.visits);
  EXPECT_EQ((CMakeSession::PathList{"global.c"}), cmake->files("units_SRCS"));
  EXPECT_TRUE(cmake->files("SRCS").empty());
  EXPECT_TRUE(includes().empty());
}

} // namespace
