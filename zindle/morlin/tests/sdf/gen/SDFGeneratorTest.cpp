// The diagram generator: its folder and files, their booking with the build description, the
// include order of the program source, empty diagrams, names that escape alike, and the generated
// code compiled by gcc and run.
#include <cstdio>
#include <random>
#include <set>
#include <sstream>
#include <ostream>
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

// Generates whole programs and checks them from three sides: the files and their booking, the text
// inside them, and the behaviour once gcc has compiled them. A test builds a diagram in the
// project, calls generate() and only then reads files or calls compileAndRun(), which returns the
// listed globals as one printed line per step. The two derived parameterised classes repeat this
// over inline choices and service levels, the first with a fixed diagram and the second with
// random ones.
class SDFGeneratorTest : public codegentest::CodegenFixture {
protected:
  // Yields npos, the greatest size_t, when the part is absent, so a missing part compares as later
  // than any found one.
  static std::size_t at(const std::string& text, const std::string& part) { return text.find(part); }
};

TEST_F(SDFGeneratorTest, FilesOfAProgramInItsFolderBookedUnderItsId) {
  connect(addUnit("Gain", "G"), "y", addUnit("Adder", "A"), "a");
  generate();
  // Both lists are compared in order, so the expected names stand sorted, with the two unit types
  // ahead of app_sdf.
  const std::vector<std::string> expected = {"sdf/sdfmodel_p/app_adder_sdfmodel_p_instance.c",
                                             "sdf/sdfmodel_p/app_adder_sdfmodel_p_instance.h",
                                             "sdf/sdfmodel_p/app_gain_sdfmodel_p_instance.c",
                                             "sdf/sdfmodel_p/app_gain_sdfmodel_p_instance.h",
                                             "sdf/sdfmodel_p/app_sdf.c",
                                             "sdf/sdfmodel_p/app_sdf.h"};
  std::vector<std::string> inFolder;
  for (const std::string& name : files()) {
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    if (name.rfind("sdf/sdfmodel_p/", 0) == 0) {
      inFolder.push_back(name);
    }
  }
  EXPECT_EQ(expected, inFolder);
  // The build description keeps headers and sources under separate names made from the program's
  // identifier.
  const std::vector<boost::filesystem::path> headers = cmake->files("sdfmodel_p_HDRS");
  const std::vector<boost::filesystem::path> sources = cmake->files("sdfmodel_p_SRCS");
  const std::vector<boost::filesystem::path> expectedHeaders = {
      "sdf/sdfmodel_p/app_adder_sdfmodel_p_instance.h", "sdf/sdfmodel_p/app_gain_sdfmodel_p_instance.h",
      "sdf/sdfmodel_p/app_sdf.h"};
  const std::vector<boost::filesystem::path> expectedSources = {
      "sdf/sdfmodel_p/app_adder_sdfmodel_p_instance.c", "sdf/sdfmodel_p/app_gain_sdfmodel_p_instance.c",
      "sdf/sdfmodel_p/app_sdf.c"};
  EXPECT_EQ(expectedHeaders, headers);
  EXPECT_EQ(expectedSources, sources);

  const std::string source = file("sdf/sdfmodel_p/app_sdf.c");
  const std::size_t adder = at(source, "#include \"sdf/sdfmodel_p/app_adder_sdfmodel_p_instance.h\"");
  const std::size_t gain = at(source, "#include \"sdf/sdfmodel_p/app_gain_sdfmodel_p_instance.h\"");
  const std::size_t header = at(source, "#include \"sdf/sdfmodel_p/app_sdf.h\"");
  const std::size_t config = at(source, "#include \"sdf/app_config.h\"");
  const std::size_t synced = at(source, "#include \"qz/timer/syncedexec.h\"");
  // With config known to be found, the strict chain below also proves that the three includes
  // before it exist: a missing one would be npos and not less than config.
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
  // One search string spans the three declarations, so their order and the absence of anything
  // between them are checked together.
  EXPECT_NE(
      std::string::npos,
      at(programHeader,
         "/* Function implementing sdfmodel_p's start */\nvoid app_start_sdfmodel_p (qz_alarm_tick_t mu);\n\n"
         "/* Function implementing sdfmodel_p's synchronous semantic */\nvoid app_step_sdfmodel_p (void);\n\n"
         "/* Function implementing sdfmodel_p's stop */\nvoid app_stop_sdfmodel_p (void);\n\n"))
      << programHeader;
  // No globals are asked for, so the gain here is that the files compile, link and survive one
  // step.
  compileAndRun({}, 1);
}

TEST_F(SDFGeneratorTest, EmptyProgramIsNotedAndGeneratedAllTheSame) {
  // The capture has to exist before generate() runs, or the message would be missed.
  modeltest::LogCapture log;
  generate();
  EXPECT_TRUE(log.contains("Code generation: SDF model \"P\" is empty."))
      << ::testing::PrintToString(log.texts());
  // The empty line directly after the heading shows that no buffer is defined.
  EXPECT_NE(std::string::npos,
            file("sdf/sdfmodel_p/app_sdf.c").find("/* Allocation of port ring buffers */\n\n"));
  EXPECT_NE(std::string::npos, file("sdf/sdfmodel_p/app_sdf.h").find("void app_step_sdfmodel_p (void);"));
  compileAndRun({}, 2);
}

TEST_F(SDFGeneratorTest, NamesThatEscapeAlikeLongAndNonAsciiNamesGiveDistinctCompilingCode) {
  // The space has to become an underscore in a C name, which would give the same result as the
  // second program's name.
  program->setName(util::XmlString("a b"));
  addUnit("Gain", "G");
  const auto second = addProgram("a_b");
  addUnit(defaultVariant("Gain", second.get()), "G", second.get());
  // Far longer than common file systems allow for a single path component, so the name cannot be
  // used in full for the folder.
  const auto third = addProgram(std::string(10000, 'x'));
  addUnit(defaultVariant("Adder", third.get()), "A", third.get());
  // The two escaped bytes are the UTF-8 form of one non-ASCII letter, which plain C identifiers do
  // not portably allow.
  const auto fourth = addProgram("\xc3\xa4rger");
  addUnit(defaultVariant("Accu", fourth.get()), "C", fourth.get());
  // The fixture's own program is generated anyway; the others must be listed before generate() is
  // called.
  alsoGenerate = {second, third, fourth};
  const auto session = generate();
  std::set<std::string> folders;
  for (const std::string& name : files()) {
    // Position 4 lies just behind "sdf/". A further slash marks a file in a program folder:
    // sdf/sdfmodel_p/app_sdf.c yields sdf/sdfmodel_p, while sdf/app_config.h is passed over.
    if (name.rfind("sdf/", 0) == 0 && name.find('/', 4) != std::string::npos) {
      folders.insert(name.substr(0, name.find('/', 4)));
    }
  }
  // Four programs must give four folders; if two names fell together, the set would be smaller.
  EXPECT_EQ(4u, folders.size()) << ::testing::PrintToString(folders);
  // The identifiers have to be asked for with the IDs of the session that generated the code, as
  // these keep the two names apart.
  EXPECT_NE(program->getIdentifier(session->serializationIDs()),
            second->getIdentifier(session->serializationIDs()));
  compileAndRun({}, 1);
}

/// Reader g -> Gain(k) -> Accu -> writer h, and h -> Adder(+0.5) -> writer s: the same numbers at
/// every level and with every inline choice.
struct RunCase {
  const char* label;
  morlin::gen::ServiceLevel level;
  // Passed to allowInline() for the type before generation; it may change the form of the code but
  // not the printed numbers.
  bool inlineAccu;
  bool inlineAdder;
};

/// Failures name the case, not its bytes.
void PrintTo(const RunCase& c, std::ostream* out) { *out << c.label; }

// The mixed row covers an inlined unit that hands its result to an encapsulated one.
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
  // The inline choices are set before any unit is added or code generated.
  allowInline("Accu", c.inlineAccu);
  allowInline("Adder", c.inlineAdder);
  ASSERT_TRUE(project->addGlobalVariable("g", floatType));
  ASSERT_TRUE(project->addGlobalVariable("h", floatType));
  ASSERT_TRUE(project->addGlobalVariable("s", floatType));
  project->globalVariableByName("g")->write(Variant(2.0f));
  // The unit's name is what ties a reader or writer to its global variable in this test; nothing
  // else refers to g.
  const auto reader = addUnit("TYK GmbH Global Variable Reader", "g");
  const auto gain = addUnit("Gain", "G");
  gain->getStateVariable("k")->write(Variant(3.0f));
  const auto accu = addUnit("Accu", "C");
  accu->getStateVariable("acc")->write(Variant(0.25f));
  const auto writeH = addUnit("TYK GmbH Global Variable Writer", "h");
  // The enable input has no edge, so the constant true written to it holds for every step.
  writeH->getInConnector("write_enable")->write(Variant(true));
  const auto adder = addUnit("Adder", "A");
  adder->getInConnector("b")->write(Variant(0.5f));
  const auto writeS = addUnit("TYK GmbH Global Variable Writer", "s");
  writeS->getInConnector("write_enable")->write(Variant(true));
  connect(reader, "value", gain, "u");
  connect(gain, "y", accu, "u");
  connect(accu, "y", writeH, "new_value");
  // The accumulator's output has two consumers. The adder takes its value from there directly and
  // does not read h back, so s belongs to the same step as h.
  connect(accu, "y", adder, "a");
  connect(adder, "y", writeS, "new_value");
  generate(c.level);
  // Each step adds 2 * 3 = 6 to acc, which starts at 0.25: h is 6.25, 12.25, 18.25, and s is 0.5
  // more. These values are exact in binary floating point, so the text can be compared as it is.
  EXPECT_EQ("6.25 6.75\n12.25 12.75\n18.25 18.75\n", compileAndRun({"h", "s"}, 3));
}

INSTANTIATE_TEST_SUITE_P(SDFGenerator, GeneratedProgramRuns, ::testing::ValuesIn(runCases),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                           return caseName(info.index, info.param.label);
                         });

} // namespace

namespace {

/// Random diagrams of gains, accumulators and adders between global readers and writers, from
/// fixed seeds: the generated program, compiled and run, prints what an independent step-by-step
/// computation of the same diagram gives (single-precision arithmetic, firings in data order).
class RandomDiagrams : public SDFGeneratorTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RandomDiagrams, CompiledStepsMatchTheComputation) {
  // The standard fixes the number sequence of mt19937 for a seed, so a failing seed gives the same
  // draws again. This also means that adding, dropping or moving a draw changes the diagrams of
  // every seed.
  std::mt19937 random(GetParam());
  // Gives 0 to n - 1. A plain remainder is used because the results of the standard distributions
  // may differ between library implementations.
  const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Gives multiples of 0.25 from -2 to 2: a draw of 0 becomes -2, 3 becomes -1.25 and 16 becomes
  // 2. They are exact in a float.
  const auto quarter = [&pick]() { return static_cast<float>(pick(17) - 8) * 0.25f; };
  allowInline("Accu", pick(2) == 0);
  allowInline("Adder", pick(2) == 0);
  allowInline("Gain", pick(2) == 0);
  const morlin::gen::ServiceLevel level =
      pick(2) == 0 ? morlin::gen::SERVICE_LEVEL_PLAIN : morlin::gen::SERVICE_LEVEL_DEBUG;

  // A producer: a unit output and the value it holds in the computation.
  struct Producer {
    morlin::sdf::ActorPtr unit;
    const char* output;
    // Fixed for a reader, as only w0 and w1 are written by the program; recomputed in each step
    // for a unit.
    float value;
  };
  // Readers take indices 0 and 1, and unit i takes index 2 + i; the choice of sources and writers
  // below depends on this layout.
  std::vector<Producer> producers;
  for (int i = 0; i < 2; ++i) {
    const std::string name = "r" + std::to_string(i);
    ASSERT_TRUE(project->addGlobalVariable(name, floatType));
    const float value = quarter();
    project->globalVariableByName(name)->write(Variant(value));
    producers.push_back({addUnit("TYK GmbH Global Variable Reader", name), "value", value});
  }
  // Each unit: its kind, its state, its inputs (a producer index or -1 with a literal).
  struct Unit {
    int kind; // 0 gain, 1 accumulator, 2 adder
    float state;
    std::vector<int> sources;
    std::vector<float> literals;
    // An index into producers and not a pointer, since the vector may move its elements as it
    // grows.
    std::size_t producer;
  };
  std::vector<Unit> units;
  const int count = 3 + pick(6);
  for (int i = 0; i < count; ++i) {
    // Braces evaluate their elements from left to right, so the kind is drawn before the state in
    // every build.
    Unit unit{pick(3), quarter(), {}, {}, 0};
    static const char* const kinds[] = {"Gain", "Accu", "Adder"};
    const auto actor = addUnit(kinds[unit.kind], "u" + std::to_string(i));
    const std::vector<std::string> inputs =
        unit.kind == 2 ? std::vector<std::string>{"a", "b"} : std::vector<std::string>{"u"};
    for (const std::string& input : inputs) {
      // Gives -1 for a literal or the index of an existing producer: with two producers, pick(3) -
      // 1 is -1, 0 or 1. The unit itself is not in the list yet, so the diagram cannot contain a
      // cycle.
      const int source = pick(static_cast<int>(producers.size()) + 1) - 1;
      // Drawn even if the input gets an edge, which keeps sources and literals equally long and
      // indexed alike.
      const float literal = quarter();
      unit.sources.push_back(source);
      unit.literals.push_back(literal);
      if (source < 0) {
        actor->getInConnector(input)->write(Variant(literal));
      } else {
        connect(producers[static_cast<std::size_t>(source)].unit,
                producers[static_cast<std::size_t>(source)].output, actor, input);
      }
    }
    if (unit.kind == 0) {
      actor->getStateVariable("k")->write(Variant(unit.state));
    } else if (unit.kind == 1) {
      actor->getStateVariable("acc")->write(Variant(unit.state));
    }
    // The size before the push is the index the unit is about to get.
    unit.producer = producers.size();
    producers.push_back({actor, "y", 0.0f});
    units.push_back(unit);
  }
  std::vector<std::string> globals;
  std::vector<std::size_t> written;
  for (int i = 0; i < 2; ++i) {
    const std::string name = "w" + std::to_string(i);
    ASSERT_TRUE(project->addGlobalVariable(name, floatType));
    const auto writer = addUnit("TYK GmbH Global Variable Writer", name);
    writer->getInConnector("write_enable")->write(Variant(true));
    // Skips the two readers, so a writer gets some unit's output and the port name "y" is right.
    // Both writers may pick the same unit.
    const std::size_t source = 2 + static_cast<std::size_t>(pick(count));
    connect(producers[source].unit, "y", writer, "new_value");
    globals.push_back(name);
    written.push_back(source);
  }
  generate(level);

  std::ostringstream expected;
  char buffer[64];
  for (int step = 0; step < 4; ++step) {
    // Creation order is data order here, because a unit draws only on earlier producers; their
    // values are already those of this step. The reference matters: an accumulator's state has to
    // last into the next step.
    for (Unit& unit : units) {
      std::vector<float> in;
      for (std::size_t i = 0; i < unit.sources.size(); ++i) {
        in.push_back(unit.sources[i] < 0 ? unit.literals[i]
                                         : producers[static_cast<std::size_t>(unit.sources[i])].value);
      }
      // The reference stays valid, as producers no longer grows at this point.
      float& out = producers[unit.producer].value;
      if (unit.kind == 0) {
        out = in[0] * unit.state;
      } else if (unit.kind == 1) {
        unit.state = unit.state + in[0];
        out = unit.state;
      } else {
        out = in[0] + in[1];
      }
    }
    for (std::size_t i = 0; i < written.size(); ++i) {
      // Nine significant digits tell any two different floats apart, so equal text means equal
      // results.
      std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(producers[written[i]].value));
      // A space goes between the values but not before the first, in line with the format
      // compileAndRun() returns.
      expected << (i ? " " : "") << buffer;
    }
    expected << "\n";
  }
  EXPECT_EQ(expected.str(), compileAndRun(globals, 4));
}

// The end of the range is excluded, so the seeds are 1 to 20.
INSTANTIATE_TEST_SUITE_P(SDFGenerator, RandomDiagrams, ::testing::Range(1u, 21u),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                           return "seed_" + std::to_string(info.param);
                         });

} // namespace
