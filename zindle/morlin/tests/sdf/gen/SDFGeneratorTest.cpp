// The diagram generator: its folder and files, their booking with the build description, the
// include order of the program source, empty diagrams, names that escape alike, and the generated
// code compiled by gcc and run.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../model/ModelTestSupport.h"
#include "CodegenFixture.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/tests/CaseName.h"

namespace {

using morlin::sdf::ActorType;
using tyk::core::variant::Variant;

class SDFGeneratorTest : public codegentest::CodegenFixture {
protected:
  static std::size_t at(const std::string& text, const std::string& part) { return text.find(part); }
};

TEST_F(SDFGeneratorTest, FilesOfAProgramInItsFolderBookedUnderItsId) {
  connect(addUnit("Gain", "G"), "y", addUnit("Adder", "A"), "a");
  generate();
  const std::vector<std::string> expected = {
      "sdf/sdfmodel_p/app_adder_sdfmodel_p_instance.c", "sdf/sdfmodel_p/app_adder_sdfmodel_p_instance.h",
      "sdf/sdfmodel_p/app_gain_sdfmodel_p_instance.c",  "sdf/sdfmodel_p/app_gain_sdfmodel_p_instance.h",
      "sdf/sdfmodel_p/app_sdf.c",                       "sdf/sdfmodel_p/app_sdf.h"};
  std::vector<std::string> inFolder;
  for (const std::string& name : files()) {
    if (name.rfind("sdf/sdfmodel_p/", 0) == 0) {
      inFolder.push_back(name);
    }
  }
  EXPECT_EQ(expected, inFolder);
  const std::vector<boost::filesystem::path> headers = cmake->files("sdfmodel_p_HDRS");
  const std::vector<boost::filesystem::path> sources = cmake->files("sdfmodel_p_SRCS");
  const std::vector<boost::filesystem::path> expectedHeaders = {"sdf/sdfmodel_p/app_adder_sdfmodel_p_instance.h",
                                                                "sdf/sdfmodel_p/app_gain_sdfmodel_p_instance.h",
                                                                "sdf/sdfmodel_p/app_sdf.h"};
  const std::vector<boost::filesystem::path> expectedSources = {"sdf/sdfmodel_p/app_adder_sdfmodel_p_instance.c",
                                                                "sdf/sdfmodel_p/app_gain_sdfmodel_p_instance.c",
                                                                "sdf/sdfmodel_p/app_sdf.c"};
  EXPECT_EQ(expectedHeaders, headers);
  EXPECT_EQ(expectedSources, sources);

  const std::string source = file("sdf/sdfmodel_p/app_sdf.c");
  const std::size_t adder = at(source, "#include \"sdf/sdfmodel_p/app_adder_sdfmodel_p_instance.h\"");
  const std::size_t gain = at(source, "#include \"sdf/sdfmodel_p/app_gain_sdfmodel_p_instance.h\"");
  const std::size_t header = at(source, "#include \"sdf/sdfmodel_p/app_sdf.h\"");
  const std::size_t config = at(source, "#include \"sdf/app_config.h\"");
  const std::size_t synced = at(source, "#include \"qz/timer/syncedexec.h\"");
  ASSERT_NE(std::string::npos, config) << source;
  EXPECT_LT(adder, gain);
  EXPECT_LT(gain, header);
  EXPECT_LT(header, config);
  EXPECT_LT(config, synced);
  EXPECT_LT(at(source, "/* Allocation of port ring buffers */"), at(source, "'s start */"));
  EXPECT_LT(at(source, "'s start */"), at(source, "'s synchronous semantic */"));
  EXPECT_LT(at(source, "'s synchronous semantic */"), at(source, "'s stop */"));
  const std::string programHeader = file("sdf/sdfmodel_p/app_sdf.h");
  EXPECT_NE(std::string::npos, at(programHeader, "#include \"qz/timer/alarm.h\"\n")) << programHeader;
  EXPECT_NE(std::string::npos,
            at(programHeader, "/* Function implementing sdfmodel_p's start */\nvoid app_start_sdfmodel_p (qz_alarm_tick_t mu);\n\n"
                              "/* Function implementing sdfmodel_p's synchronous semantic */\nvoid app_step_sdfmodel_p (void);\n\n"
                              "/* Function implementing sdfmodel_p's stop */\nvoid app_stop_sdfmodel_p (void);\n\n"))
      << programHeader;
  compileAndRun({}, 1);
}

TEST_F(SDFGeneratorTest, EmptyProgramIsNotedAndGeneratedAllTheSame) {
  modeltest::LogCapture log;
  generate();
  EXPECT_TRUE(log.contains("Code generation: SDF model \"P\" is empty.")) << ::testing::PrintToString(log.texts());
  EXPECT_NE(std::string::npos, file("sdf/sdfmodel_p/app_sdf.c").find("/* Allocation of port ring buffers */\n\n"));
  EXPECT_NE(std::string::npos, file("sdf/sdfmodel_p/app_sdf.h").find("void app_step_sdfmodel_p (void);"));
  compileAndRun({}, 2);
}

TEST_F(SDFGeneratorTest, NamesThatEscapeAlikeLongAndNonAsciiNamesGiveDistinctCompilingCode) {
  program->setName(util::XmlString("a b"));
  addUnit("Gain", "G");
  const auto second = addProgram("a_b");
  addUnit(defaultVariant("Gain", second.get()), "G", second.get());
  const auto third = addProgram(std::string(10000, 'x'));
  addUnit(defaultVariant("Adder", third.get()), "A", third.get());
  const auto fourth = addProgram("\xc3\xa4rger");
  addUnit(defaultVariant("Accu", fourth.get()), "C", fourth.get());
  alsoGenerate = {second, third, fourth};
  const auto session = generate();
  std::set<std::string> folders;
  for (const std::string& name : files()) {
    if (name.rfind("sdf/", 0) == 0 && name.find('/', 4) != std::string::npos) {
      folders.insert(name.substr(0, name.find('/', 4)));
    }
  }
  EXPECT_EQ(4u, folders.size()) << ::testing::PrintToString(folders);
  EXPECT_NE(program->getIdentifier(session->serializationIDs()), second->getIdentifier(session->serializationIDs()));
  compileAndRun({}, 1);
}

/// Reader g -> Gain(k) -> Accu -> writer h, and h -> Adder(+0.5) -> writer s: the same numbers at
/// every level and with every inline choice.
struct RunCase {
  const char* label;
  morlin::gen::ServiceLevel level;
  bool inlineAccu;
  bool inlineAdder;
};

const RunCase runCases[] = {
    {"plain, inlined", morlin::gen::SERVICE_LEVEL_PLAIN, true, true},
    {"plain, encapsulated", morlin::gen::SERVICE_LEVEL_PLAIN, false, false},
    {"debug, inlined", morlin::gen::SERVICE_LEVEL_DEBUG, true, true},
    {"debug, encapsulated", morlin::gen::SERVICE_LEVEL_DEBUG, false, false},
    {"plain, mixed", morlin::gen::SERVICE_LEVEL_PLAIN, true, false},
};

class GeneratedProgramRuns : public SDFGeneratorTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(GeneratedProgramRuns, StepsComputeWhatTheDiagramSays) {
  const RunCase& c = GetParam();
  allowInline("Accu", c.inlineAccu);
  allowInline("Adder", c.inlineAdder);
  ASSERT_TRUE(project->addGlobalVariable("g", floatType));
  ASSERT_TRUE(project->addGlobalVariable("h", floatType));
  ASSERT_TRUE(project->addGlobalVariable("s", floatType));
  project->globalVariableByName("g")->write(Variant(2.0f));
  const auto reader = addUnit("TYK GmbH Global Variable Reader", "g");
  const auto gain = addUnit("Gain", "G");
  gain->getStateVariable("k")->write(Variant(3.0f));
  const auto accu = addUnit("Accu", "C");
  accu->getStateVariable("acc")->write(Variant(0.25f));
  const auto writeH = addUnit("TYK GmbH Global Variable Writer", "h");
  writeH->getInConnector("write_enable")->write(Variant(true));
  const auto adder = addUnit("Adder", "A");
  adder->getInConnector("b")->write(Variant(0.5f));
  const auto writeS = addUnit("TYK GmbH Global Variable Writer", "s");
  writeS->getInConnector("write_enable")->write(Variant(true));
  connect(reader, "value", gain, "u");
  connect(gain, "y", accu, "u");
  connect(accu, "y", writeH, "new_value");
  connect(accu, "y", adder, "a");
  connect(adder, "y", writeS, "new_value");
  generate(c.level);
  EXPECT_EQ("6.25 6.75\n12.25 12.75\n18.25 18.75\n", compileAndRun({"h", "s"}, 3));
}

INSTANTIATE_TEST_SUITE_P(SDFGenerator, GeneratedProgramRuns, ::testing::ValuesIn(runCases),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                           return caseName(info.index, info.param.label);
                         });

} // namespace
