// The whole generation run: its files, which programs get code, the board platform's web page,
// the remote session of a debug run, the platform's template files, the clean-up whatever ends the
// run, and a generated project built by cmake whose run prints what the chart computes.
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include <boost/filesystem/operations.hpp>
#include <boost/range/iterator_range.hpp>
#include <gtest/gtest.h>

#include "../model/ModelTestSupport.h"
#include "GenerationDriver.h"
#include "HostPlatform.h"
#include "StandardGeneratorFixture.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/gen/session/RemoteSession.h"
#include "morlin/model/Project.h"
#include "morlin/model/ProjectFile.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/gen/UnitCodeNames.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/tests/CaseName.h"
#include "tessil/ErrorCreatingDirectory.h"
#include "tessil/Exception.h"

namespace codegentest {
namespace {

namespace fs = boost::filesystem;
using morlin::gen::SERVICE_LEVEL_DEBUG;
using morlin::gen::SERVICE_LEVEL_PLAIN;
using morlin::gen::SERVICE_LEVEL_SERVICE;
using tyk::core::variant::Variant;

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

bool hasIncludes(const tessil::gen::c::CGeneratable& object) {
  return object.getIncludesBegin() != object.getIncludesEnd();
}

class StandardGeneratorTest : public StandardGeneratorFixture {
protected:
  /// The fixture project: P adds 1 to h, Q doubles h into c, R adds 0.5 to c into s; the chart
  /// runs P until h > 2.5, then Q, and either goes back to P (c <= 10) or runs R once and ends.
  void fixtureProject(const std::string& chartText =
                          "S1@P T(h > 2.5) S2@Q A[T(c > 10) S3@R T(true) J() | T(c <= 10) J(S1)]") {
    global("h", 0.0f);
    global("c", 0.0f);
    global("s", 0.0f);
    p = program;
    q = diagram("Q");
    r = diagram("R");
    pipeline(p, "h", "Adder", "A", "a", "y", "h")->getInConnector("b")->write(Variant(1.0f));
    pipeline(q, "h", "Gain", "G", "u", "y", "c")->getStateVariable("k")->write(Variant(2.0f));
    pipeline(r, "c", "Adder", "B", "a", "y", "s")->getInConnector("b")->write(Variant(0.5f));
    chartFrom(chartText);
  }

  /// In the diagram: the global `from` into the input of a new unit, its output into the global
  /// `to` (always written). Answers the unit.
  morlin::sdf::ActorPtr pipeline(const morlin::sdf::ModelPtr& diagram, const std::string& from,
                                 const std::string& type, const std::string& name, const std::string& input,
                                 const std::string& output, const std::string& to) {
    const auto reader = unitIn(diagram, "TYK GmbH Global Variable Reader", from);
    const auto unit = unitIn(diagram, type, name);
    const auto writer = unitIn(diagram, "TYK GmbH Global Variable Writer", to);
    writer->getInConnector("write_enable")->write(Variant(true));
    connectIn(diagram, reader, "value", unit, input);
    connectIn(diagram, unit, output, writer, "new_value");
    return unit;
  }

  void connectIn(const morlin::sdf::ModelPtr& diagram, const morlin::sdf::ActorPtr& from,
                 const std::string& output, const morlin::sdf::ActorPtr& to, const std::string& input) {
    diagram->getSDFGraph()->addEdge(from, to, from->getOutConnector(output), to->getInConnector(input), 1, 1,
                                    0);
  }

  morlin::sdf::ModelPtr p, q, r;
};

TEST_F(StandardGeneratorTest, TheRunWritesEveryFileOfTheProject) {
  fixtureProject();
  diagram("Unused");
  runGeneration(SERVICE_LEVEL_PLAIN);
  finish();
  const std::vector<std::string> found = files();
  for (const char* expected :
       {"CMakeLists.txt", "report.xml", "app_main.c", "sdf/app_global.h", "sdf/app_global.c",
        "sdf/app_config.h", "sdf/app_config.c", "sfc/app_sfc.h", "sfc/app_sfc.c", "sdf/sdfmodel_p/app_sdf.c",
        "sdf/sdfmodel_q/app_sdf.h", "sdf/sdfmodel_r/app_sdf.c"}) {
    EXPECT_TRUE(contains(found, expected)) << expected << "\n" << ::testing::PrintToString(found);
  }
  for (const std::string& name : found) {
    EXPECT_EQ(std::string::npos, name.find("unused")) << name;
    EXPECT_EQ(std::string::npos, name.find("webpage")) << name;
  }
  // Adder is used by P and R: one pair of unit files (its source has no text, as its code is
  // inlined, and is not written).
  int adderFiles = 0;
  for (const std::string& name : found) {
    adderFiles += name.rfind("units/primitive/app_adder", 0) == 0 ? 1 : 0;
  }
  EXPECT_EQ(1, adderFiles);
  EXPECT_TRUE(contains(found, "units/primitive/app_adder.h"));
  EXPECT_TRUE(contains(found, "units/primitive/app_gain.c"));
  const std::string source = file("sfc/app_sfc.c");
  EXPECT_NE(std::string::npos,
            source.find("#include \"sdf/app_global.h\"\n#include \"sdf/sdfmodel_p/app_sdf.h\""));
  EXPECT_NE(std::string::npos, source.find("#include \"qz/stdtypes.h\"\n#include \"sfc/app_sfc.h\"\n"));
}

TEST_F(StandardGeneratorTest, AnUnreferencedChartGetsNoFiles) {
  const auto p = program;
  unitIn(p, "Silent", "S");
  chartFrom("S1@P T(true)");
  project->setProgramRef(p);
  runGeneration(SERVICE_LEVEL_PLAIN);
  finish();
  for (const std::string& name : files()) {
    EXPECT_NE(0u, name.rfind("sfc/", 0)) << name;
  }
  EXPECT_FALSE(file("sdf/sdfmodel_p/app_sdf.c").empty());
}

TEST_F(StandardGeneratorTest, OnlyTheBoardPlatformGetsWebPageFiles) {
  struct Case {
    const char* id;
    bool webPage;
  } const cases[] = {{"st-cortex-m3-ZindleMini", true}, {"st-cortex-m3-Zindlemini", false}, {"host", false}};
  for (const Case& c : cases) {
    fs::remove_all(out);
    platform = hostPlatform(c.id, {});
    const auto p = diagram(std::string("P") + c.id);
    unitIn(p, "Silent", "S");
    project->setProgramRef(p);
    runGeneration(SERVICE_LEVEL_PLAIN);
    finish();
    EXPECT_EQ(c.webPage, !file("sdf/app_webpage.h").empty()) << c.id;
    EXPECT_EQ(c.webPage, !file("sdf/app_webpage.c").empty()) << c.id;
    if (c.webPage) {
      EXPECT_EQ(fs::owner_read | fs::owner_write, fs::status(out / "sdf" / "app_webpage.h").permissions())
          << c.id;
      EXPECT_NE(std::string::npos, file("sdf/app_webpage.c")
                                       .find("#include \"sdf/app_webpage.h\"\n#include \"sdf/app_global.h\"\n"
                                             "#include \"string.h\"\n"));
    }
  }
}

TEST_F(StandardGeneratorTest, OnlyADebugRunLeavesItsRemoteSessionInTheProject) {
  fixtureProject();
  for (const auto level : {SERVICE_LEVEL_PLAIN, SERVICE_LEVEL_SERVICE, SERVICE_LEVEL_DEBUG}) {
    runGeneration(level);
    if (level == SERVICE_LEVEL_DEBUG) {
      EXPECT_EQ(generator->session()->remoteSession(), project->remoteSession());
      EXPECT_EQ(generator->session()->stateSession(), project->remoteSession()->stateSession());
    } else {
      EXPECT_FALSE(project->remoteSession()) << level;
    }
  }
  runGeneration(SERVICE_LEVEL_PLAIN);
  EXPECT_FALSE(project->remoteSession());
}

TEST_F(StandardGeneratorTest, PlatformTemplatesAreNamedAfterTheirDestinationOrNumbered) {
  const auto p = program;
  unitIn(p, "Silent", "S");
  project->setProgramRef(p);
  platform = hostPlatform("host", {});
  const fs::path plain = folder / "plain.xml";
  std::ofstream(plain.string())
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<tmpl:codetemplate xmlns:tmpl=\"http://vantel.invalid/schema/template\""
         " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
         " xsi:schemaLocation=\"http://vantel.invalid/schema/template template.xsd\">"
         "<tmpl:toolchain tmpl:name=\"default\"><tmpl:template><tmpl:content>"
         "<tmpl:code><![CDATA[int unused_x;\n]]></tmpl:code>"
         "</tmpl:content></tmpl:template></tmpl:toolchain></tmpl:codetemplate>\n";
  platform->addTemplate(plain, fs::path());
  platform->addTemplate(plain, "start/boot.s");
  runGeneration(SERVICE_LEVEL_PLAIN);
  finish();
  EXPECT_NE(std::string::npos, file("app_main.c").find("int main(void) {"));
  EXPECT_NE(std::string::npos, file("app_plain.c").find("int unused_x;\n"));
  EXPECT_NE(std::string::npos, file("app_boot.s").find("int unused_x;\n"));
  const std::string cmake = file("CMakeLists.txt");
  EXPECT_NE(std::string::npos, cmake.find("\t\"app_plain.c\"\n"));
  EXPECT_NE(std::string::npos, cmake.find("\t\"app_boot.s\"\n"));
}

TEST(StandardGeneratorTemplateNames, DestinationSourceOrNumberedGenericNames) {
  struct Case {
    const char* destination;
    const char* source;
    const char* expected;
  } const cases[] = {
      {"", "", "template.c"},
      {"", "", "template2.c"},
      {"", "", "template3.c"},
      {"start/boot.s", "", "boot.s"},
      {"", "/p/tmpl/loop.xml", "loop.c"},
      {"out/noext", "/p/x.xml", "noext"},
      {"a/main.c", "/p/y.xml", "main.c"},
  };
  std::set<std::string> used;
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected,
              morlin::gen::StandardGenerator::templateFileName(c.destination, c.source, "t.xml", used))
        << c.destination << " " << c.source;
  }
  try {
    morlin::gen::StandardGenerator::templateFileName("b/main.c", "", "t.xml", used);
    ADD_FAILURE() << "no exception";
  } catch (const morlin::gen::DuplicateCodeTemplateNameException& error) {
    EXPECT_STREQ("Code template destination name \"main.c\" used more than once!", error.what());
  }
  EXPECT_THROW(morlin::gen::StandardGenerator::templateFileName("", "/q/loop.xml", "t.xml", used),
               morlin::gen::DuplicateCodeTemplateNameException);
}

TEST_F(StandardGeneratorTest, TwoTemplatesOfOneDestinationNameAreRefused) {
  const auto p = program;
  unitIn(p, "Silent", "S");
  project->setProgramRef(p);
  platform = hostPlatform("host", {});
  platform->addTemplate(platform->getPath() / "main.xml", "a/main.c");
  generator.reset(
      new morlin::gen::StandardGenerator(out, SERVICE_LEVEL_PLAIN, 2, reports, "app_", platform, toolChain));
  project->acceptGenerator(*generator);
  try {
    platform->acceptGenerator(*generator);
    ADD_FAILURE() << "no exception";
  } catch (const morlin::gen::DuplicateCodeTemplateNameException& error) {
    EXPECT_STREQ("Code template destination name \"main.c\" used more than once!", error.what());
  }
}

TEST_F(StandardGeneratorTest, AFailedRunLeavesNoIncludesBehind) {
  // The chart's condition does not parse: the chart generator ends the run.
  fixtureProject("S1@P T(h +) S2@Q T(true) S3@R T(true)");
  EXPECT_THROW(runGeneration(SERVICE_LEVEL_PLAIN), util::Exception);
  for (const auto& diagram : {p, q, r}) {
    EXPECT_FALSE(hasIncludes(*diagram)) << diagram->getName().toStdString();
    const auto& g = diagram->getSDFGraph()->getGraph();
    for (const auto v : boost::make_iterator_range(vertices(g))) {
      EXPECT_FALSE(hasIncludes(*g[v].actor->getActorTypeSpecialization()));
    }
  }
  EXPECT_FALSE(hasIncludes(*chart));
}

TEST_F(StandardGeneratorTest, AnOutputFolderBlockedByAFileFailsTheWritesAndTheProjectIsStillCleaned) {
  fixtureProject();
  std::ofstream(out.string()) << "in the way";
  modeltest::LogCapture log;
  generator.reset(new morlin::gen::StandardGenerator(out, SERVICE_LEVEL_PLAIN, 2, reports, "app_",
                                                     hostPlatform("host", {}), toolChain));
  reports->enableReport(morlin::gen::report::REPORT_INFO, true);
  project->acceptGenerator(*generator);
  EXPECT_TRUE(log.contains("Error writing report to file \"" + (out / "report.xml").string() + "\": "));
  EXPECT_FALSE(hasIncludes(*p));
  EXPECT_FALSE(hasIncludes(*chart));
  EXPECT_THROW(hostPlatform("host", {})->acceptGenerator(*generator), util::ErrorCreatingDirectory);
  EXPECT_TRUE(fs::is_regular_file(out));
}

TEST_F(StandardGeneratorTest, TheDriverGeneratesFromAProjectFileAndDescriptionFolders) {
  global("h", 3.0f);
  chartFrom("S1@P T(h > 2.5)");
  const fs::path projectFile = folder / "project.vtp2";
  morlin::model::ProjectFile::write(project, projectFile);
  const fs::path platforms = folder / "platforms";
  const auto host = hostPlatform("unused", {"h"});
  fs::create_directories(platforms / "driver-host");
  fs::copy_file(host->getPath() / "main.xml", platforms / "driver-host" / "main.xml");
  std::ofstream((platforms / "driver-host" / "platform.xml").string())
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<pt:platform xmlns:pt=\"http://vantel.invalid/schema/platform\" "
         "xmlns:path=\"http://vantel.invalid/schema/path\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:schemaLocation=\"http://vantel.invalid/schema/platform platform.xsd\" pt:id=\"driver-host\">"
         "<pt:files><pt:toolchains><pt:tc pt:id=\"driver-gcc\"/></pt:toolchains>"
         "<pt:templates><pt:tmpl path:path=\"main.xml\" path:base=\"platform\" "
         "path:dest=\"main.c\"/></pt:templates>"
         "<pt:libraries/><pt:sources><pt:src path:path=\""
      << CODEGEN_FIXTURES
      << "/qz/stub.c\"/></pt:sources><pt:headers/></pt:files>"
         "<pt:paths><pt:ldpaths/><pt:inclpaths><pt:inclpath path:path=\""
      << CODEGEN_FIXTURES << "\"/></pt:inclpaths></pt:paths></pt:platform>\n";
  const fs::path toolChains = folder / "toolchains";
  fs::create_directories(toolChains);
  std::ofstream((toolChains / "gcc.xml").string())
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<tc:toolchains xmlns:tc=\"http://vantel.invalid/schema/toolchain\" "
         "xmlns:path=\"http://vantel.invalid/schema/path\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:schemaLocation=\"http://vantel.invalid/schema/toolchain toolchain.xsd\">"
         "<tc:toolchain tc:id=\"driver-gcc\"><tc:cmake/><tc:make/><tc:compiler "
         "tc:command=\"gcc\"/><tc:linker/>"
         "<tc:archiver/><tc:defines><tc:define tc:name=\"HOST_BUILD\" "
         "tc:value=\"1\"/></tc:defines><tc:ptmaps>"
         "<tc:ptmap tc:typeid=\"float\" tc:name=\"float\"/>"
         "<tc:ptmap tc:typeid=\"bool\" tc:name=\"uint8_t\"><tc:include tc:file=\"stdint.h\" "
         "tc:type=\"system\"/>"
         "</tc:ptmap>"
         "<tc:ptmap tc:typeid=\"int16\" tc:name=\"int16_t\"><tc:include tc:file=\"stdint.h\" "
         "tc:type=\"system\"/>"
         "</tc:ptmap></tc:ptmaps></tc:toolchain></tc:toolchains>\n";
  generateFromFiles(projectFile, platforms, toolChains, "driver-host", "driver-gcc", out,
                    SERVICE_LEVEL_DEBUG);
  EXPECT_NE(std::string::npos, file("CMakeLists.txt").find("\t\"-DHOST_BUILD=1\"\n"));
  EXPECT_NE(std::string::npos,
            file("report.xml").find("projectFilename\" kv:value=\"" + projectFile.string()));
  // The condition holds after the first step, which ends the chart: one line, after the loop.
  EXPECT_EQ("3\n", cmakeBuildAndRun(out, folder / "build"));
  EXPECT_THROW(generateFromFiles(projectFile, platforms, toolChains, "no-such-platform", "driver-gcc", out,
                                 SERVICE_LEVEL_PLAIN),
               util::Exception);
}

struct LevelCase {
  const char* label;
  morlin::gen::ServiceLevel level;
};
void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.label; }

class GeneratedProject : public StandardGeneratorTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(GeneratedProject, CMakeBuildsItAndItRunsTheChart) {
  fixtureProject();
  platform = hostPlatform("host", {"h", "c", "s"});
  runGeneration(GetParam().level);
  // Each line: one call of the chart's entry function, which runs one step of a diagram; the last
  // line is printed after the chart ended.
  EXPECT_EQ("1 0 0\n2 0 0\n3 0 0\n3 6 0\n4 6 0\n4 8 0\n5 8 0\n5 10 0\n6 10 0\n6 12 0\n6 12 12.5\n6 12 12.5\n",
            buildAndRun());
}

const LevelCase levelCases[] = {
    {"plain", SERVICE_LEVEL_PLAIN}, {"service", SERVICE_LEVEL_SERVICE}, {"debug", SERVICE_LEVEL_DEBUG}};

INSTANTIATE_TEST_SUITE_P(StandardGenerator, GeneratedProject, ::testing::ValuesIn(levelCases),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                           return std::string(info.param.label);
                         });

TEST_F(StandardGeneratorTest, UnitsWithoutCodeTemplateAreNamedInTheLogAndTheReport) {
  global("h", 0.0f);
  pipeline(program, "h", "Plain", "Left out", "u", "y", "h");
  unitIn(program, "Silent", "Has code");
  const auto q = diagram("Q");
  unitIn(q, "Plain", "Also out");
  chartFrom("S1@P T(true) S2@Q");
  modeltest::LogCapture log;
  runGeneration(SERVICE_LEVEL_PLAIN);
  finish();
  const std::vector<std::string> expected = {
      "Code generation: unit \"Left out\" of type \"Plain\" in diagram \"P\" has no code template; the "
      "generated program leaves it out.",
      "Code generation: unit \"Also out\" of type \"Plain\" in diagram \"Q\" has no code template; the "
      "generated program leaves it out."};
  std::vector<std::string> warnings;
  for (const auto& message : log.messages()) {
    if (message.first == tessil::Log::VerbosityWarning &&
        message.second.find("code template") != std::string::npos) {
      warnings.push_back(message.second);
    }
  }
  // Once each, in the order in which the run generates the diagrams.
  ASSERT_EQ(expected.size(), warnings.size()) << ::testing::PrintToString(warnings);
  for (const std::string& text : expected) {
    EXPECT_EQ(
        1, std::count_if(warnings.begin(), warnings.end(),
                         [&text](const std::string& line) { return line.find(text) != std::string::npos; }))
        << text;
  }
  // No report section was chosen; the warnings are written all the same, and the report is valid.
  const std::string report = file("report.xml");
  std::size_t count = 0;
  for (std::size_t at = report.find("<rep:warning "); at != std::string::npos;
       at = report.find("<rep:warning ", at + 1)) {
    ++count;
  }
  EXPECT_EQ(2u, count) << report;
  for (const char* part : {"rep:unit=\"Left out\"", "rep:unit=\"Also out\"", "rep:unitType=\"Plain\"",
                           "rep:diagram=\"Q\"", "rep:kind=\"noCodeTemplate\""}) {
    EXPECT_NE(std::string::npos, report.find(part)) << part << "\n" << report;
  }
  EXPECT_EQ(std::string::npos, report.find("Has code")) << report;
  std::string output;
  EXPECT_EQ(0, run("xmllint --noout --schema '" + std::string(MODEL_SCHEMA_DIR) + "/report.xsd' '" +
                       (out / "report.xml").string() + "'",
                   &output))
      << output;
  EXPECT_FALSE(file("sfc/app_sfc.c").empty());
  EXPECT_FALSE(file("sdf/sdfmodel_q/app_sdf.c").empty());
}

struct HostileCase {
  const char* label;
  morlin::gen::ServiceLevel level;
  bool inlined;
};
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.label; }

class HostileNames : public StandardGeneratorTest, public ::testing::WithParamInterface<HostileCase> {};

/// Names from a unit description that are no C identifiers (a blank, a comment's end) reach the
/// state structure, the step function's parameters, the configuration and its comments as C
/// identifiers: the program compiles and computes.
TEST_P(HostileNames, GiveAProgramThatCompilesAndComputes) {
  addUnitType("Hostile Gain", {{"in put:float"}, {"y:float"}, {"gain factor:float", "note*/ x:float"}, {}});
  setTemplate("Hostile Gain", morlin::sdf::ActorType::ROLE_STEP,
              "/*$out(\"y\")*/y/**/ = /*$in(\"in put\")*/u/**/ * /*$state(\"gain factor\")*/k/**/;\n",
              GetParam().inlined);
  global("h", 3.0f);
  global("c", 0.0f);
  pipeline(program, "h", "Hostile Gain", "G */ x", "in put", "y", "c")
      ->getStateVariable("gain factor")
      ->write(Variant(2.0f));
  chartFrom("S1@P");
  platform = hostPlatform("host", {"c"});
  runGeneration(GetParam().level);
  EXPECT_EQ("6\n", buildAndRun());
  EXPECT_EQ(std::string::npos, file("sdf/app_config.c").find("note*/")) << file("sdf/app_config.c");
}

const HostileCase hostileCases[] = {{"plainInlined", SERVICE_LEVEL_PLAIN, true},
                                    {"serviceCalled", SERVICE_LEVEL_SERVICE, false}};

INSTANTIATE_TEST_SUITE_P(StandardGenerator, HostileNames, ::testing::ValuesIn(hostileCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                           return std::string(info.param.label);
                         });

/// A unit description whose names C cannot take as they stand. The unit's first input is fed from
/// the global h (3), every other input holds 1 and every state variable 2; the output goes to c.
struct DescriptionNameCase {
  const char* label;
  StandardGeneratorTest::UnitSpec description;
  const char* step;
  const char* fed;
  const char* result;
  const char* printed;
};
void PrintTo(const DescriptionNameCase& c, std::ostream* out) { *out << c.label; }

class DescriptionNames : public StandardGeneratorTest,
                         public ::testing::WithParamInterface<std::tuple<DescriptionNameCase, HostileCase>> {
};

/// Names that escape alike, the state parameter's name and names without a letter of ASCII become
/// distinct C names apart from what the generator writes: the program compiles with every warning
/// an error and computes. (C's reserved words: ReservedWords below.)
TEST_P(DescriptionNames, GiveDistinctCNamesAndAProgramThatComputes) {
  const DescriptionNameCase& c = std::get<0>(GetParam());
  const HostileCase& level = std::get<1>(GetParam());
  addUnitType(c.label, c.description);
  setTemplate(c.label, morlin::sdf::ActorType::ROLE_STEP, c.step, level.inlined);
  global("h", 3.0f);
  global("c", 0.0f);
  const auto unit = pipeline(program, "h", c.label, "U", c.fed, c.result, "c");
  for (auto it = unit->getInConnectorsBegin(); it != unit->getInConnectorsEnd(); ++it) {
    const auto& input = morlin::sdf::Actor::ConnectorContainer::connectorFromIterator(it);
    if (input->getConnectorType()->getVarName() != c.fed) {
      input->write(Variant(1.0f));
    }
  }
  for (auto it = unit->getStateVariablesBegin(); it != unit->getStateVariablesEnd(); ++it) {
    morlin::sdf::Actor::StateVariableContainer::stateVariableFromIterator(it)->write(Variant(2.0f));
  }
  chartFrom("S1@P");
  platform = hostPlatform("host", {"c"});
  runGeneration(level.level);
  EXPECT_EQ(c.printed, buildAndRun());
}

const DescriptionNameCase descriptionNameCases[] = {
    {"Escape Alike",
     {{"speed set:float", "speed_set:float"}, {"y:float"}, {}, {}},
     "/*$out(\"y\")**/ = /*$in(\"speed set\")**/ - /*$in(\"speed_set\")**/;\n",
     "speed set",
     "y",
     "2\n"},
    {"State Input",
     {{"state:float"}, {"y:float"}, {"k:float"}, {}},
     "/*$out(\"y\")**/ = /*$in(\"state\")**/ + /*$state(\"k\")**/;\n",
     "state",
     "y",
     "5\n"},
    {"Digits",
     {{"42:float"}, {"1:float"}, {"7:float"}, {}},
     "/*$out(\"1\")**/ = /*$in(\"42\")**/ * /*$state(\"7\")**/;\n",
     "42",
     "1",
     "6\n"},
    {"Not Ascii",
     {{"\xc3\xa4\xc3\xb6\xc3\xbc:float", "\xc3\xa9:float"}, {"\xc3\xb1:float"}, {"\xc3\x9f:float"}, {}},
     "/*$out(\"\xc3\xb1\")**/ = /*$in(\"\xc3\xa4\xc3\xb6\xc3\xbc\")**/ * /*$state(\"\xc3\x9f\")**/ + "
     "/*$in(\"\xc3\xa9\")**/;\n",
     "\xc3\xa4\xc3\xb6\xc3\xbc",
     "\xc3\xb1",
     "7\n"},
};

const HostileCase everyLevel[] = {
    {"plainInlined", SERVICE_LEVEL_PLAIN, true},     {"plainCalled", SERVICE_LEVEL_PLAIN, false},
    {"serviceInlined", SERVICE_LEVEL_SERVICE, true}, {"serviceCalled", SERVICE_LEVEL_SERVICE, false},
    {"debugInlined", SERVICE_LEVEL_DEBUG, true},     {"debugCalled", SERVICE_LEVEL_DEBUG, false}};

INSTANTIATE_TEST_SUITE_P(StandardGenerator, DescriptionNames,
                         ::testing::Combine(::testing::ValuesIn(descriptionNameCases),
                                            ::testing::ValuesIn(everyLevel)),
                         [](const ::testing::TestParamInfo<DescriptionNames::ParamType>& info) {
                           return caseName(info.index, std::string(std::get<0>(info.param).label) + " " +
                                                           std::get<1>(info.param).label);
                         });

/// Every word that C (up to C23, with GNU's extensions) reserves, or that a standard header
/// defines as a macro of the same kind, and the spellings C keeps for the compiler (two
/// underscores, or one and a capital). Kept here apart from the generator's own list, so that a
/// word that list lacks fails the test.
const std::vector<std::string>& reservedWords() {
  static const std::vector<std::string> words = {
      // C90
      "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else", "enum",
      "extern", "float", "for", "goto", "if", "int", "long", "register", "return", "short", "signed",
      "sizeof", "static", "struct", "switch", "typedef", "union", "unsigned", "void", "volatile", "while",
      // C99, C11 and C23, with the macros of <stdbool.h>, <stdalign.h>, <assert.h> and <threads.h>
      "inline", "restrict", "bool", "true", "false", "alignas", "alignof", "static_assert", "thread_local",
      "constexpr", "nullptr", "typeof", "typeof_unqual",
      // GNU C, and <stddef.h>
      "asm", "NULL",
      // the compiler's spellings
      "_Bool", "_Complex", "_Imaginary", "_Alignas", "_Alignof", "_Atomic", "_Generic", "_Noreturn",
      "_Static_assert", "_Thread_local", "_BitInt", "_Decimal32", "__asm__", "__attribute__", "__typeof__",
      "__inline", "__restrict", "__extension__", "__LINE__", "__FILE__"};
  return words;
}

/// The words as a C identifier may not be: one of them, or the compiler's.
bool isReserved(const std::string& name) {
  const auto& words = reservedWords();
  return std::find(words.begin(), words.end(), name) != words.end() ||
         (name.size() > 1 && name[0] == '_' && (name[1] == '_' || (name[1] >= 'A' && name[1] <= 'Z')));
}

/// The step template `out = in0 + in1 + ...` over the variables of the kind ("in", "state").
std::string sumTemplate(const std::string& out, const std::string& kind,
                        const std::vector<std::string>& names, const std::string& first) {
  std::string code = "/*$out(\"" + out + "\")**/ = " + first;
  for (const std::string& name : names) {
    code += " + /*$" + kind + "(\"" + name + "\")**/";
  }
  return code + ";\n";
}

std::vector<std::string> typed(const std::vector<std::string>& names) {
  std::vector<std::string> items;
  for (const std::string& name : names) {
    items.push_back(name + ":float");
  }
  return items;
}

class ReservedWords : public StandardGeneratorTest, public ::testing::WithParamInterface<HostileCase> {};

/// Every reserved word of C as an input, a state variable and an output of a unit description,
/// all three in one program built once per code level: the C names of all three kinds stay clear of
/// the words and distinct, and the program compiles with every warning an error and computes. The
/// chain: h (3) into the input "auto" of a unit whose other inputs hold 1 and that sums them all, on
/// through a unit that adds its state variables (2 each), into a unit whose n-th output is its input
/// plus n; the last output goes to c.
TEST_P(ReservedWords, AsInputsStateVariablesAndOutputsGiveCNamesClearOfThem) {
  const HostileCase& level = GetParam();
  const std::vector<std::string>& words = reservedWords();
  const int count = static_cast<int>(words.size());
  addUnitType("Reserved Inputs", {typed(words), {"y:float"}, {}, {}});
  addUnitType("Reserved State", {{"u:float"}, {"y:float"}, typed(words), {}});
  addUnitType("Reserved Outputs", {{"u:float"}, typed(words), {}, {}});
  setTemplate("Reserved Inputs", morlin::sdf::ActorType::ROLE_STEP, sumTemplate("y", "in", words, "0"),
              level.inlined);
  setTemplate("Reserved State", morlin::sdf::ActorType::ROLE_STEP,
              sumTemplate("y", "state", words, "/*$in(\"u\")**/"), level.inlined);
  std::string outputs;
  for (int i = 0; i < count; ++i) {
    outputs += "/*$out(\"" + words[i] + "\")**/ = /*$in(\"u\")**/ + " + std::to_string(i) + ";\n";
  }
  setTemplate("Reserved Outputs", morlin::sdf::ActorType::ROLE_STEP, outputs, level.inlined);

  global("h", 3.0f);
  global("c", 0.0f);
  const auto reader = unitIn(program, "TYK GmbH Global Variable Reader", "h");
  const auto inputs = unitIn(program, "Reserved Inputs", "Inputs");
  const auto state = unitIn(program, "Reserved State", "State");
  const auto last = unitIn(program, "Reserved Outputs", "Outputs");
  const auto writer = unitIn(program, "TYK GmbH Global Variable Writer", "c");
  writer->getInConnector("write_enable")->write(Variant(true));
  connectIn(program, reader, "value", inputs, words.front());
  connectIn(program, inputs, "y", state, "u");
  connectIn(program, state, "y", last, "u");
  connectIn(program, last, words.back(), writer, "new_value");
  for (const std::string& word : words) {
    if (word != words.front()) {
      inputs->getInConnector(word)->write(Variant(1.0f));
    }
    state->getStateVariable(word)->write(Variant(2.0f));
  }
  chartFrom("S1@P");
  platform = hostPlatform("host", {"c"});
  runGeneration(level.level);

  for (const auto& unit : {inputs, state, last}) {
    SCOPED_TRACE(unit->getName().toStdString());
    const auto names = morlin::sdf::gen::unitNames(*generator->session(), unit->getActorTypeSpecialization());
    std::set<std::string> members;
    std::set<std::string> parameters{"state"};
    for (const auto& entry : names.state) {
      EXPECT_FALSE(isReserved(entry.second)) << entry.first << " -> " << entry.second;
      EXPECT_TRUE(members.insert(entry.second).second) << entry.first << " -> " << entry.second;
    }
    for (const auto* kind : {&names.inputs, &names.outputs}) {
      for (const auto& entry : *kind) {
        EXPECT_FALSE(isReserved(entry.second)) << entry.first << " -> " << entry.second;
        EXPECT_TRUE(parameters.insert(entry.second).second) << entry.first << " -> " << entry.second;
      }
    }
  }
  // h + (count - 1) ones, + count twos, + the last output's number.
  EXPECT_EQ(std::to_string(3 + (count - 1) + 2 * count + (count - 1)) + "\n", buildAndRun());
}

INSTANTIATE_TEST_SUITE_P(StandardGenerator, ReservedWords, ::testing::ValuesIn(everyLevel),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                           return std::string(info.param.label);
                         });

/// A name outside a unit's names (a template token of a unit without variables) is kept clear of
/// the words too.
TEST(StandardGeneratorReservedWords, ALoneNameIsKeptClearOfEveryWord) {
  for (const std::string& word : reservedWords()) {
    const std::string name = morlin::sdf::gen::loneUnitName(word);
    EXPECT_FALSE(isReserved(name)) << word << " -> " << name;
  }
  EXPECT_FALSE(isReserved(morlin::sdf::gen::loneUnitName("state")));
  EXPECT_NE("state", morlin::sdf::gen::loneUnitName("state"));
}

struct FolderCase {
  const char* label;
  bool relative; ///< the run is given "out", from inside the test's folder
  bool moved;    ///< the folder is moved elsewhere before it is built
};
void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.label; }

class OutputFolder : public StandardGeneratorTest, public ::testing::WithParamInterface<FolderCase> {};

/// The generated build description names no folder of the run: it builds however the output folder
/// was given and wherever it lies now.
TEST_P(OutputFolder, BuildsHoweverItWasGivenAndWhereverItLies) {
  fixtureProject();
  platform = hostPlatform("host", {"h", "c", "s"});
  const fs::path absolute = folder / "out";
  {
    struct WorkingFolder {
      const fs::path before = fs::current_path();
      ~WorkingFolder() { fs::current_path(before); }
    } working;
    if (GetParam().relative) {
      fs::current_path(folder.path());
      out = "out";
    }
    runGeneration(SERVICE_LEVEL_PLAIN);
    finish();
  }
  out = absolute;
  if (GetParam().moved) {
    out = folder / "elsewhere" / "moved";
    fs::create_directories(out.parent_path());
    fs::rename(absolute, out);
  }
  EXPECT_EQ("1 0 0\n2 0 0\n3 0 0\n3 6 0\n4 6 0\n4 8 0\n5 8 0\n5 10 0\n6 10 0\n6 12 0\n6 12 12.5\n6 12 12.5\n",
            buildAndRun());
}

const FolderCase folderCases[] = {
    {"relative", true, false}, {"absolute", false, false}, {"moved", false, true}};

INSTANTIATE_TEST_SUITE_P(StandardGenerator, OutputFolder, ::testing::ValuesIn(folderCases),
                         [](const ::testing::TestParamInfo<FolderCase>& info) {
                           return std::string(info.param.label);
                         });

struct ChartCase {
  const char* label;
  const char* chart;
  const char* output;
};
void PrintTo(const ChartCase& c, std::ostream* out) { *out << c.label; }

class ChartEndingWithAStep : public StandardGeneratorTest, public ::testing::WithParamInterface<ChartCase> {};

/// A step that no transition follows runs its diagram once, as the chart interpreter runs it, and
/// the chart goes on with what follows or ends.
TEST_P(ChartEndingWithAStep, LinksAndRunsItsLastStepOnce) {
  fixtureProject(GetParam().chart);
  platform = hostPlatform("host", {"h", "c", "s"});
  runGeneration(SERVICE_LEVEL_PLAIN);
  EXPECT_EQ(GetParam().output, buildAndRun());
}

// The program prints after every call of the chart's entry function but the last, and once more
// after the chart ended.
const ChartCase chartCases[] = {
    {"finalStep", "S1@P T(h > 2.5) S2@Q", "1 0 0\n2 0 0\n3 0 0\n3 6 0\n"},
    {"finalStepWithoutDiagram", "S1@P T(h > 2.5) Done", "1 0 0\n2 0 0\n3 0 0\n3 0 0\n"},
    {"stepFollowedByStep", "S1@P S2@Q T(true)", "1 0 0\n1 2 0\n"},
    {"finalStepOfAnAlternativeBranch", "S1@P T(h > 2.5) S2@Q A[T(c > 10) S3@R | T(c <= 10) J(S1)]",
     "1 0 0\n2 0 0\n3 0 0\n3 6 0\n4 6 0\n4 8 0\n5 8 0\n5 10 0\n6 10 0\n6 12 0\n6 12 12.5\n"},
    {"branchEndsBeforeATransition", "S1@P T(h > 2.5) S2@Q A[T(c > 10) S3@R | T(c <= 10) S4@P] T(h > 4.5)",
     "1 0 0\n2 0 0\n3 0 0\n3 6 0\n4 6 0\n5 6 0\n"},
    {"lastTransitionAfterAnAlternative", "S1@P A[T(h > 1.5) J() | T(h <= 1.5) S2@Q T(true)] S3@R T(true)",
     "1 0 0\n1 2 0\n1 2 2.5\n"},
    {"stepEndingNestedAlternativeBranches",
     "S1@P A[T(h > 0.5) B1 A[T(c < 1) S2@Q | T(c >= 1) B2] | T(h <= 0.5) B3] S3@R T(true)",
     "1 0 0\n1 0 0\n1 2 0\n1 2 2.5\n"},
};

INSTANTIATE_TEST_SUITE_P(StandardGenerator, ChartEndingWithAStep, ::testing::ValuesIn(chartCases),
                         [](const ::testing::TestParamInfo<ChartCase>& info) {
                           return std::string(info.param.label);
                         });

} // namespace
} // namespace codegentest
