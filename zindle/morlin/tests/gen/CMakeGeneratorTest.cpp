// The build description: the whole text for a small run, the definitions and their precedence,
// the blocks that appear only when needed, and quoting that keeps outside texts from adding
// commands.
#include <string>

#include <gtest/gtest.h>

#include "../sdf/UnitTestSupport.h"
#include "morlin/gen/CMakeGenerator.h"
#include "morlin/gen/build/Platform.h"
#include "morlin/gen/build/ToolChain.h"
#include "morlin/gen/session/CMakeSession.h"
#include "tessil/Exception.h"
#include "tessil/gen/GeneratedText.h"
#include "tessil/gen/c/CHeaderFile.h"
#include "tessil/gen/c/CSourceFile.h"

namespace {

using morlin::gen::CMakeGenerator;
using morlin::gen::build::Platform;
using morlin::gen::build::ToolChain;
using morlin::gen::session::CMakeSession;

class CMakeGeneratorTest : public ::testing::Test {
protected:
  // Also called in the middle of tests to start again: it replaces the session, the tool chain and
  // the platform, so definitions and paths of an earlier step do not carry over. The output folder
  // stays the same.
  void SetUp() override {
    cmake = CMakeSession::create();
    toolChain = ToolChain::create(util::XmlString("gcc"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
    platform = Platform::create(util::XmlString("host"), util::XmlString("Host"), "/plat");
  }

  /// The text written for the platform at the level.
  std::string generate(morlin::gen::ServiceLevel level) {
    // The text is taken from the file object's content, so the comparison needs no reading back
    // from disk. The platform is what accepts the generator; session, level and tool chain reach
    // it through the constructor.
    const auto text = tessil::gen::GeneratedFile::create(output.path(), "", "CMakeLists.txt");
    CMakeGenerator generator(text, cmake, level, toolChain);
    platform->acceptGenerator(generator);
    return text->content();
  }

  unittest::TempFolder output;
  morlin::gen::session::CMakeSessionPtr cmake;
  morlin::gen::build::ToolChainPtr toolChain;
  morlin::gen::build::PlatformPtr platform;
};

TEST_F(CMakeGeneratorTest, TheWholeTextListsSectionsDefinitionsPathsAndLibraries) {
  // Given some text so that it counts as a source to list, unlike app_x.c further down.
  const auto globalC = tessil::gen::c::CSourceFile::create(output.path(), "sdf", "app_global.c");
  *globalC << "int x;\n";
  cmake->addSourceFileReference("", globalC);
  cmake->addHeaderFileReference("",
                                tessil::gen::c::CHeaderFile::create(output.path(), "sdf", "app_global.h"));
  cmake->addHeaderFileReference("units",
                                tessil::gen::c::CHeaderFile::create(output.path(), "units", "app_x.h"));
  // Without text: neither written nor listed.
  cmake->addSourceFileReference("units",
                                tessil::gen::c::CSourceFile::create(output.path(), "units", "app_x.c"));
  platform->addHeader("inc/a.h");
  // Added twice on purpose; the expected HDRS section lists it once.
  platform->addHeader("inc/a.h");
  platform->addSource("src/b.c");
  platform->addIncludePath("/inc");
  platform->addLibrary("/lib/libq.a");
  // B is defined by both sides and the platform's "plat" must replace the tool chain's "tc". A has
  // an empty value and comes out as -DA without an equals sign, and the output is in name order
  // although B was added first.
  platform->addDefine(util::XmlString("B"), util::XmlString("plat"));
  toolChain->addDefine(util::XmlString("B"), util::XmlString("tc"));
  toolChain->addDefine(util::XmlString("A"), util::XmlString(""));
  // Files of the platform and files registered under the empty name share HDRS and SRCS, while
  // "units" gets its own pair. units_SRCS is empty because app_x.c has no text, so the guards
  // around the library and its linking are false when CMake runs. Headers are listed even without
  // text.
  const std::string expected =
      "cmake_minimum_required(VERSION 3.5...3.25)\n\n"
      "set(\n\tCMAKE_COLOR_MAKEFILE\n\tOFF\n)\n\n"
      "project(\n\timage\n\tC\n)\n\n"
      "set(\n\tHDRS\n\t\"inc/a.h\"\n\t\"sdf/app_global.h\"\n)\n\n"
      "set(\n\tSRCS\n\t\"sdf/app_global.c\"\n\t\"src/b.c\"\n)\n\n"
      "set(\n\tunits_HDRS\n\t\"units/app_x.h\"\n)\n\n"
      "set(\n\tunits_SRCS\n)\n\n"
      "add_definitions(\n\t\"-DA\"\n\t\"-DB=plat\"\n\t\"-DSERVICE_ENABLE\"\n)\n\n"
      "include_directories(\n\t\"/inc\"\n\t\"${CMAKE_CURRENT_SOURCE_DIR}\"\n\t\"/plat\"\n)\n\n"
      "if (units_SRCS)\n\tadd_library(\n\t\tunits\n\t\tSTATIC\n\t\t${units_HDRS}\n\t\t${units_SRCS}\n\t)\n"
      "\tset_target_properties(units PROPERTIES LINKER_LANGUAGE C)\nendif (units_SRCS)\n\n"
      "add_executable(\n\timage\n\t${HDRS}\n\t${SRCS}\n)\n\n"
      "if (units_SRCS)\n\ttarget_link_libraries(\n\t\timage\n\t\tunits\n\t)\nendif (units_SRCS)\n\n"
      "target_link_libraries(\n\timage\n\t\"/lib/libq.a\"\n)\n\n";
  EXPECT_EQ(expected, generate(morlin::gen::SERVICE_LEVEL_SERVICE));
  // Generating the description also writes the listed sources, not just their names.
  EXPECT_TRUE(globalC->isWritten());
}

TEST_F(CMakeGeneratorTest, TheDefinitionsFollowTheLevelAndThePlatformWins) {
  // A null value means that this side defines nothing, while an empty string defines X without a
  // value. An empty expected text means that the whole add_definitions block must be missing.
  struct Case {
    const char* label;
    morlin::gen::ServiceLevel level;
    const char* toolChainValue;
    const char* platformValue;
    const char* expected;
  } const cases[] = {
      {"plain, none", morlin::gen::SERVICE_LEVEL_PLAIN, nullptr, nullptr, ""},
      {"service", morlin::gen::SERVICE_LEVEL_SERVICE, nullptr, nullptr, "\t\"-DSERVICE_ENABLE\"\n"},
      {"debug", morlin::gen::SERVICE_LEVEL_DEBUG, nullptr, nullptr, "\t\"-DDEBUG_ENABLE\"\n"},
      {"tool chain", morlin::gen::SERVICE_LEVEL_PLAIN, "1", nullptr, "\t\"-DX=1\"\n"},
      {"platform wins", morlin::gen::SERVICE_LEVEL_PLAIN, "1", "2", "\t\"-DX=2\"\n"},
      {"empty value", morlin::gen::SERVICE_LEVEL_PLAIN, nullptr, "", "\t\"-DX\"\n"},
      {"escaped value", morlin::gen::SERVICE_LEVEL_PLAIN, nullptr, "a b\"$(c)\\",
       "\t\"-DX=a b\\\"\\$(c)\\\\\"\n"},
  };
  for (const Case& c : cases) {
    // Without a fresh tool chain and platform, the X of one row would still be defined in the
    // next.
    SetUp();
    if (c.toolChainValue) {
      toolChain->addDefine(util::XmlString("X"), util::XmlString(c.toolChainValue));
    }
    if (c.platformValue) {
      platform->addDefine(util::XmlString("X"), util::XmlString(c.platformValue));
    }
    const std::string text = generate(c.level);
    const std::size_t block = text.find("add_definitions(\n");
    if (*c.expected == '\0') {
      EXPECT_EQ(std::string::npos, block) << c.label;
    } else {
      // The search includes the opening line and the closing parenthesis, so a further definition
      // in the block fails it too. In the last row the quote, the dollar sign and the backslash
      // each gain a backslash, while blanks and parentheses stay as they are.
      EXPECT_NE(std::string::npos, text.find(std::string("add_definitions(\n") + c.expected + ")\n\n"))
          << c.label;
    }
  }
}

TEST_F(CMakeGeneratorTest, LinkDirectoriesOnlyWithPathsAndQuotedPathsAreEscaped) {
  EXPECT_EQ(std::string::npos, generate(morlin::gen::SERVICE_LEVEL_PLAIN).find("link_directories("));
  SetUp();
  // The blank needs no escape inside the quotes, but the dollar sign does. In the library below,
  // the ampersand stays and the quote is escaped.
  platform->addLinkLibraryPath("/l ib/$HOME");
  platform->addLibrary("/a&b\"c.a");
  const std::string text = generate(morlin::gen::SERVICE_LEVEL_PLAIN);
  EXPECT_NE(std::string::npos, text.find("link_directories(\n\t\"/l ib/\\$HOME\"\n)\n\n"));
  EXPECT_NE(std::string::npos, text.find("\t\"/a&b\\\"c.a\"\n"));
}

TEST_F(CMakeGeneratorTest, DefinitionNamesThatAreNoIdentifierAndPathsWithLineBreaksAreRefused) {
  // Written as it is, this name would close add_definitions and begin a command of its own on the
  // next line.
  platform->addDefine(util::XmlString("X)\nexecute_process(COMMAND touch pwned"), util::XmlString("1"));
  EXPECT_THROW(generate(morlin::gen::SERVICE_LEVEL_PLAIN), util::Exception);
  SetUp();
  // A quote alone could be escaped, as in the test before; the line break is what makes this path
  // refused.
  platform->addIncludePath("/inc\")\nexecute_process(COMMAND touch pwned)#");
  EXPECT_THROW(generate(morlin::gen::SERVICE_LEVEL_PLAIN), util::Exception);
  SetUp();
  // A missing tool chain is refused too. Construction and visit are one expression here, so either
  // may throw.
  EXPECT_THROW(CMakeGenerator(tessil::gen::GeneratedFile::create(output.path(), "", "x"), cmake,
                              morlin::gen::SERVICE_LEVEL_PLAIN, nullptr)
                   .visitPlatform(platform),
               util::Exception);
}

TEST_F(CMakeGeneratorTest, NamedSectionsAreBuiltOnlyInsideTheirGuard) {
  const auto source = tessil::gen::c::CSourceFile::create(output.path(), "sdf/p", "app_sdf.c");
  *source << "int y;\n";
  cmake->addSourceFileReference("sdfmodel_p", source);
  const std::string text = generate(morlin::gen::SERVICE_LEVEL_PLAIN);
  const std::size_t guard = text.find("if (sdfmodel_p_SRCS)\n\tadd_library(\n\t\tsdfmodel_p\n");
  ASSERT_NE(std::string::npos, guard);
  // Starting 40 characters in skips the add_library just matched, which begins 22 characters after
  // the guard, so a second one outside the guard would be found.
  EXPECT_EQ(std::string::npos, text.find("add_library(", guard + 40));
  EXPECT_NE(std::string::npos,
            text.find("if (sdfmodel_p_SRCS)\n\ttarget_link_libraries(\n\t\timage\n\t\tsdfmodel_p\n"));
  // The only source belongs to the named section, so the executable has neither HDRS nor SRCS.
  EXPECT_NE(std::string::npos, text.find("add_executable(\n\timage\n)\n\n"));
}

} // namespace
