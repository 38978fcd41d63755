// The global-variable header and source: declarations and definitions with the current values,
// in name order.
#include <gtest/gtest.h>

#include "CodegenFixture.h"
#include "morlin/gen/GlobalVariableImplementationGenerator.h"
#include "morlin/gen/GlobalVariablePrototypeGenerator.h"
#include "morlin/model/Project.h"
#include "tessil/gen/c/CHeaderFile.h"
#include "tessil/gen/c/CSourceFile.h"

namespace codegentest {
namespace {

using tyk::core::variant::Variant;

class GlobalVariableGeneratorTest : public CodegenFixture {
protected:
  // Answers the text of the header first and of the source second. The passes have to run before
  // the two generators, which both work from the session they return. Each generator visits the
  // project once and fills only the file it was given.
  std::pair<std::string, std::string> generateFiles() {
    useDiagramAsMainProgram();
    const auto session = runPasses();
    const auto header = tessil::gen::c::CHeaderFile::create(out, "sdf", "app_global.h");
    morlin::gen::GlobalVariablePrototypeGenerator prototypes(header, session);
    project->acceptGenerator(prototypes);
    const auto source = tessil::gen::c::CSourceFile::create(out, "sdf", "app_global.c");
    morlin::gen::GlobalVariableImplementationGenerator definitions(source, session);
    project->acceptGenerator(definitions);
    return {header->content(), source->content()};
  }
};

// The prefix is followed by the name in lower case, so "Alpha" becomes app_global_alpha. It is
// added last but must come out first.
TEST_F(GlobalVariableGeneratorTest, VariablesAreDeclaredAndDefinedInNameOrderWithTheirValues) {
  ASSERT_TRUE(project->addGlobalVariable("speed", floatType));
  ASSERT_TRUE(project->addGlobalVariable("Alpha", int16));
  project->globalVariableByName("speed")->write(Variant(2.5f));
  // The cast makes the variant hold a 16-bit integer, the type the variable was declared with; a
  // bare -3 would be an int.
  project->globalVariableByName("Alpha")->write(Variant(static_cast<std::int16_t>(-3)));
  const auto files = generateFiles();
  EXPECT_NE(std::string::npos, files.first.find("/* Global variables */\n"
                                                "extern volatile int16_t app_global_alpha;\n"
                                                "extern volatile float app_global_speed;\n"));
  // int16_t is not a built-in C type, so the header must bring its own include.
  EXPECT_NE(std::string::npos, files.first.find("#include <stdint.h>"));
  EXPECT_NE(std::string::npos, files.second.find("/* Global variables */\n"
                                                 "volatile int16_t app_global_alpha = -3;\n"
                                                 "volatile float app_global_speed = 2.5f;\n"));
}

TEST_F(GlobalVariableGeneratorTest, WithoutGlobalVariablesOnlyTheCommentIsWritten) {
  const auto files = generateFiles();
  // The comment is followed directly by the end of the include guard, which proves that no
  // declaration stands between them. The source has no guard and can be compared whole.
  EXPECT_NE(std::string::npos, files.first.find("/* Global variables */\n\n#endif"));
  EXPECT_EQ("\n/* Global variables */\n", files.second);
}

} // namespace
} // namespace codegentest
