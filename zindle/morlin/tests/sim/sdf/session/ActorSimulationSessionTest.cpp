// Unit sessions bound to real run-time plug-in libraries: where the library is found, the errors
// of a unit that gets no plug-in, the calls passed on to the unit object and the firing decision.
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "DiagramRunFixture.h"
#include "UnitSessionFixture.h"
#include "morlin/sdf/sim/session/ActorSimulationSession.h"
#include "plugin/simulation/PluginException.h"
#include "tessil/pluginloader/PluginLoader.h"

namespace {

using morlin::sdf::ActorPtr;
using morlin::sdf::sim::session::ActorSimulationSession;
using morlin::sdf::sim::session::ActorSimulationSessionPtr;
using tyk::core::variant::Variant;

class ActorSimulationSessionTest : public simtest::UnitSessionFixture {
protected:
  ActorSimulationSessionPtr sessionOf(const ActorPtr& unit) {
    return ActorSimulationSession::create(unit, diagramSession.get(), {});
  }
  static int counted(const ActorSimulationSessionPtr& session, const char* name) {
    return session->readStateVariable(name).toInt();
  }
};

TEST_F(ActorSimulationSessionTest, TheUnitObjectComesFromTheLibraryInTheDescriptionsFolder) {
  const ActorSimulationSessionPtr session = sessionOf(unitOf("Test Counting", "C"));
  ASSERT_TRUE(session->getUnit());
  EXPECT_TRUE(session->needsPlugin());
  EXPECT_EQ(plugin::simulation::STEP_ON_CHANGE, session->getUnit()->behavior());

  session->start();
  session->writeInput("in", Variant::fromInt(9));
  session->step();
  session->step();
  session->stop();
  session->cleanup();
  EXPECT_EQ(1, counted(session, "starts"));
  EXPECT_EQ(2, counted(session, "steps"));
  EXPECT_EQ(1, counted(session, "stops"));
  EXPECT_EQ(1, counted(session, "cleanups"));
  EXPECT_EQ(9, session->readOutput("out").toInt()) << "the plug-in works on the session's values";
}

TEST_F(ActorSimulationSessionTest, TheGlobalSearchPathServesDescriptionsWithoutTheirLibrary) {
  describe("elsewhere", unitType("Test Elsewhere", "sim_test_units"), false);
  ASSERT_FALSE(boost::filesystem::exists(*folder / "elsewhere.unit" / "libsim_test_units.so"));
  util::PluginLoader::singleton().addGlobalSearchPath(SIM_TEST_PLUGINS);
  const ActorSimulationSessionPtr session = sessionOf(unitOf("Test Elsewhere", "E"));
  ASSERT_TRUE(session->getUnit());
  session->step();
  EXPECT_EQ(1, counted(session, "steps"));
}

TEST_F(ActorSimulationSessionTest, AUnitWithoutItsPluginFailsWithItsTypesName) {
  struct Case {
    const char* type;
    const char* message;
  };
  const Case cases[] = {
      {"Test No Plugin", "No plugins have been defined for \"Test No Plugin\"!"},
      {"Test Missing Library", "No plugins have been defined for \"Test Missing Library\"!"},
      {"Test Refused", "Failed to create plugin for \"Test Refused\"!"},
  };
  for (const Case& c : cases) {
    const ActorPtr unit = unitOf(c.type, "U");
    try {
      sessionOf(unit);
      ADD_FAILURE() << c.type << " got a session";
    } catch (const util::Exception& e) {
      EXPECT_STREQ(c.message, e.what());
    }
    graph().removeActor(unit);
  }
}

// A block that refuses its values while it is created: the error names the unit and its type and
// keeps the block's kind of error.
TEST_F(ActorSimulationSessionTest, ARefusalAtCreationNamesTheUnit) {
  try {
    sessionOf(unitOf("Test Refusing Creation", "Window"));
    FAIL() << "got a session";
  } catch (const plugin::simulation::PluginException& e) {
    EXPECT_STREQ("Unit \"Window\" of type \"Test Refusing Creation\": The window is too large.", e.what());
  }
}

TEST_F(ActorSimulationSessionTest, UnitsServedByTheEngineNeedNoPluginAndFireEveryStep) {
  const ActorPtr units[] = {addUnit("TYK GmbH Input Interface", "I"),
                            addUnit("TYK GmbH Global Variable Reader", "g"),
                            addUnit("TYK GmbH Global Variable Writer", "h")};
  for (const ActorPtr& unit : units) {
    const ActorSimulationSessionPtr session = sessionOf(unit);
    EXPECT_FALSE(session->needsPlugin());
    EXPECT_FALSE(session->getUnit());
    session->start();
    session->step();
    session->stop();
    session->cleanup();
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(session->isStepRequired(mapping()));
    }
    EXPECT_TRUE(session->isStepExplicitlyRequested()) << "the request is left alone";
  }
}

TEST_F(ActorSimulationSessionTest, TheFiringDecision) {
  const ActorSimulationSessionPtr onChange = sessionOf(unitOf("Test Counting", "C"));
  const ActorSimulationSessionPtr everyCycle = sessionOf(unitOf("Test Every Cycle", "E"));
  for (const auto& session : {onChange, everyCycle}) {
    EXPECT_TRUE(session->isStepRequired(mapping())) << "the first step fires every unit";
    EXPECT_FALSE(session->isStepExplicitlyRequested()) << "and clears the request";
  }
  EXPECT_FALSE(onChange->isStepRequired(mapping())) << "behaviour 0 without a changed input";
  EXPECT_TRUE(everyCycle->isStepRequired(mapping()));
  EXPECT_TRUE(everyCycle->isStepRequired(mapping()));

  // The plug-in asks for a step through its callback.
  onChange->setValueChangedAsync();
  EXPECT_TRUE(onChange->isStepRequired(mapping()));
  EXPECT_FALSE(onChange->isStepRequired(mapping()));
  onChange->reset();
  EXPECT_TRUE(onChange->isStepRequired(mapping()));
  EXPECT_EQ(0, counted(onChange, "steps")) << "reset takes the model values again";
}

TEST_F(ActorSimulationSessionTest, APluginErrorLeavesTheStep) {
  const ActorSimulationSessionPtr session = sessionOf(unitOf("Test Throwing", "T"));
  session->start();
  try {
    session->step();
    FAIL() << "the step returned";
  } catch (const plugin::simulation::PluginException& e) {
    EXPECT_STREQ("Division by zero!", e.what());
  }
}

/// What happens to the consumer B of A -> B before one step: a step request (a value written into
/// B from outside), a new value from its producer, both or neither; and how often B fires then.
struct FiringRound {
  bool request;
  bool change;
  int firings;
};

struct FiringCase {
  const char* name;
  std::vector<FiringRound> rounds;
};

void PrintTo(const FiringCase& c, std::ostream* out) { *out << c.name; }

class FiringDecisionTest : public simtest::DiagramRunFixture,
                           public ::testing::WithParamInterface<FiringCase> {};

// A unit that fires on change fires once for a request and a changed input in the same step: the
// decision clears the request and takes the input's stamp together, whichever it looks at first.
TEST_P(FiringDecisionTest, EachReasonToFireFiresOnce) {
  const ActorPtr a = unitOf("Test Counting", "A");
  const ActorPtr b = unitOf("Test Counting", "B");
  connect(a, "out", b, "in");
  begin();
  startPass();
  step();
  ASSERT_EQ(1, counted(b, "steps")) << "every unit fires in the first step";
  int value = 100;
  for (std::size_t i = 0; i < GetParam().rounds.size(); ++i) {
    const FiringRound& round = GetParam().rounds[i];
    if (round.change) {
      writeInput(a, ++value);
    }
    if (round.request) {
      sessionOf(b).requestStep();
    }
    const int before = counted(b, "steps");
    step();
    EXPECT_EQ(round.firings, counted(b, "steps") - before) << "step " << i + 1;
  }
  if (value != 100) {
    EXPECT_EQ(value, output(b)) << "B works on its producer's newest value";
  }
}

const FiringCase firingCases[] = {
    {"None", {{false, false, 0}, {false, false, 0}}},
    {"RequestOnly", {{true, false, 1}, {false, false, 0}}},
    {"InputChangeOnly", {{false, true, 1}, {false, false, 0}}},
    {"Both", {{true, true, 1}, {false, false, 0}}},
    {"BothInTwoConsecutiveSteps", {{true, true, 1}, {true, true, 1}, {false, false, 0}}},
    {"RequestThenChange", {{true, false, 1}, {false, true, 1}, {false, false, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Reasons, FiringDecisionTest, ::testing::ValuesIn(firingCases),
                         [](const ::testing::TestParamInfo<FiringCase>& info) { return info.param.name; });

} // namespace
