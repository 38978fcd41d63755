// Unit instance code: the arrays of instance states of one specialisation in one program and the
// configuration sets that record each instance's state variables.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CodegenFixture.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "morlin/sdf/gen/session/ConfigurationSession.h"

namespace {

using morlin::sdf::gen::session::ConfigurationSession;

class ActorPrototypeGeneratorTest : public codegentest::CodegenFixture {};

// Adder has no state variables, so neither file may declare an array and no configuration set may
// exist.
TEST_F(ActorPrototypeGeneratorTest, StatelessSpecializationGetsCommentsOnly) {
  addUnit("Adder", "A");
  const auto session = generate();
  const std::string header = file("sdf/sdfmodel_p/app_adder_sdfmodel_p_instance.h");
  // The match runs from the include to #endif, which proves that nothing, such as an extern line,
  // stands between the comment and the end of the header.
  EXPECT_NE(std::string::npos,
            header.find("#include \"qz/stdtypes.h\"\n\n"
                        "/* Prototype for implementation of adder's internal state */\n\n#endif"))
      << header;
  EXPECT_EQ("#include \"sdf/sdfmodel_p/app_adder_sdfmodel_p_instance.h\"\n\n"
            "/* Implementation of adder's internal state */\n\n"
            "/* adder does not have any state variables */\n",
            file("sdf/sdfmodel_p/app_adder_sdfmodel_p_instance.c"));
  const auto configuration = session->activeActorTypeSpecializations(program.get())->configurationSession();
  // Equal begin and end means that a stateless specialization leaves no empty set behind.
  EXPECT_EQ(configuration->getConfigurationSetsBegin(), configuration->getConfigurationSetsEnd());
}

// Follows three units of one type through both outputs: the array of three states in the generated
// files, and the configuration set that ties each array index to its unit's variables.
TEST_F(ActorPrototypeGeneratorTest, ThreeInstancesWithTwoStateVariables) {
  addUnitType("Pair", {{"u:float"}, {"y:float"}, {"p:float", "q:float"}, {}});
  // The position in this vector is the expected instance number, so A is 0, B is 1 and C is 2.
  std::vector<morlin::sdf::ActorPtr> units = {addUnit("Pair", "A"), addUnit("Pair", "B"),
                                              addUnit("Pair", "C")};
  const auto session = generate();
  const std::string header = file("sdf/sdfmodel_p/app_pair_sdfmodel_p_instance.h");
  EXPECT_NE(std::string::npos, header.find("#include \"units/primitive/app_pair.h\"\n")) << header;
  EXPECT_NE(std::string::npos,
            header.find("extern app_state_pair_t app_state_sdfmodel_p_instance_pair[3];\n"))
      << header;
  EXPECT_NE(std::string::npos, file("sdf/sdfmodel_p/app_pair_sdfmodel_p_instance.c")
                                   .find("/* Implementation of pair's internal state */\n"
                                         "app_state_pair_t app_state_sdfmodel_p_instance_pair[3];\n"));
  const auto specializations = session->activeActorTypeSpecializations(program.get());
  const auto configuration = specializations->configurationSession();
  auto it = configuration->getConfigurationSetsBegin();
  // An assertion that stops the test, because the iterator is dereferenced next.
  ASSERT_NE(configuration->getConfigurationSetsEnd(), it);
  const ConfigurationSession::ConfigurationSet& set = ConfigurationSession::configurationSetFromIterator(it);
  EXPECT_EQ("state_pair", set.getIdentifier());
  // Must also stop the test: the loop below indexes `units` with a running number, and a fourth
  // entry would read past its end.
  ASSERT_EQ(3u, set.size());
  std::uint32_t expectedNumber = 0;
  for (auto entry = set.begin(); entry != set.end(); ++entry, ++expectedNumber) {
    EXPECT_EQ(expectedNumber, set.instanceNumberFromIterator(entry));
    const auto& variables = set.variableSetFromIterator(entry);
    const morlin::sdf::ActorPtr& unit = units[expectedNumber];
    // The number is checked from both sides, once through the set's iterator and once through the
    // specialization session, since both must mean the same array element.
    EXPECT_EQ(expectedNumber, specializations->actorInstanceNumber(unit.get()));
    std::vector<morlin::model::VariablePtr> expected = {unit->getStateVariable("p"),
                                                        unit->getStateVariable("q")};
    std::vector<morlin::model::VariablePtr> actual;
    // beginInOrder is expected to yield p before q, the order in which the unit type declares
    // them. The comparison is against this unit's own variables, so a set that mixed up two
    // instances would fail.
    for (auto v = variables.beginInOrder(); v != variables.endInOrder(); ++v) {
      actual.push_back(variables.variableFromIterator(v));
    }
    EXPECT_EQ(expected, actual);
  }
  // Stepping once reaches the end, so the three instances share a single set.
  EXPECT_EQ(++it, configuration->getConfigurationSetsEnd());
}

// The array names carry the program ("sdfmodel_p", "sdfmodel_q") while the element type
// app_state_gain_t does not. Each program therefore has its own array of one, and both use the
// structure defined once in the unit's header.
TEST_F(ActorPrototypeGeneratorTest, OneSpecializationInTwoProgramsHasTwoFilePairsAndOneElementType) {
  addUnit("Gain", "G");
  const auto second = addProgram("Q");
  // The second program is given twice, for the variant and for the unit, as either call would
  // otherwise fall back to the fixture's own diagram.
  addUnit(defaultVariant("Gain", second.get()), "G", second.get());
  // Has to come before generate(), or no files would be written for Q.
  alsoGenerate.push_back(second);
  generate();
  EXPECT_NE(std::string::npos, file("sdf/sdfmodel_p/app_gain_sdfmodel_p_instance.h")
                                   .find("extern app_state_gain_t app_state_sdfmodel_p_instance_gain[1];\n"));
  EXPECT_NE(std::string::npos, file("sdf/sdfmodel_q/app_gain_sdfmodel_q_instance.h")
                                   .find("extern app_state_gain_t app_state_sdfmodel_q_instance_gain[1];\n"));
  EXPECT_NE(std::string::npos, file("sdf/sdfmodel_q/app_gain_sdfmodel_q_instance.c")
                                   .find("app_state_gain_t app_state_sdfmodel_q_instance_gain[1];\n"));
  EXPECT_NE(std::string::npos, file("units/primitive/app_gain.h").find("} app_state_gain_t;"));
}

} // namespace
