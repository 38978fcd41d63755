// Transitions: the condition text, the parse seam and the project changes that make it parse again.
#include <string>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include "SfcChartFixture.h"
#include "morlin/expr/model/BooleanVariableExpression.h"
#include "morlin/expr/model/Parser.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/gen/session/InterfaceSession.h"
#include "morlin/sdf/model/Connector.h"

namespace sfctest {
namespace {

using namespace morlin::sfc;
using modeltest::RecordingObserver;

// The tests here look at a transition by itself: when it parses its text, how long it keeps the
// result and what it announces. A hook takes the place of the parser where parses have to be
// counted.
class SFCTransitionTest : public SfcChartFixture {
protected:
  void TearDown() override {
    // The hook is static and so shared by all transitions. Left set, it would answer for the
    // transitions of later tests and call a lambda whose captured counter is gone.
    SFCTransition::setParseHook(SFCTransition::ParseHook());
    SfcChartFixture::TearDown();
  }
};

TEST_F(SFCTransitionTest, NewTransitionIsFalse) {
  EXPECT_EQ("false", SFCTransition::create(chart)->getExprStr().toStdString());
}

TEST_F(SFCTransitionTest, EverySetAnnouncesTheGuardAndEmptiesTheParsedCondition) {
  const SFCTransitionPtr transition = SFCTransition::create(chart);
  int parses = 0;
  SFCTransition::setParseHook([&parses](SFCTransition& parsed) {
    ++parses;
    EXPECT_EQ("x > 1", parsed.getExprStr().toStdString());
    // Any object stands in for a parsed condition here; it is never looked into.
    const boost::shared_ptr<int> stand = boost::make_shared<int>(1);
    // This shared_ptr constructor shares ownership of the int but points to it as another type.
    // The last owner therefore deletes an int and runs no destructor of an expression, while the
    // pointer still tests as set.
    return SFCTransition::ExpressionPtr(
        stand, reinterpret_cast<morlin::expr::model::BooleanExpression*>(stand.get()));
  });
  RecordingObserver observer;
  transition->registerObserver(morlin::observer::GUARD_CHANGED, &observer);
  transition->setExprStr(util::XmlString("x > 1"));
  EXPECT_TRUE(transition->getExpr());
  EXPECT_TRUE(transition->getExpr());
  EXPECT_EQ(1, parses) << "parsed once until the text is set";
  // Setting an equal text counts as a change: the kept parse is dropped and observers are told
  // again.
  transition->setExprStr(util::XmlString("x > 1"));
  transition->getExpr();
  EXPECT_EQ(2, parses);
  // A refresh drops the parse but leaves the text alone, so the next read calls the hook a third
  // time.
  transition->refresh();
  transition->getExpr();
  EXPECT_EQ(3, parses);
  EXPECT_EQ("x > 1", transition->getExprStr().toStdString());
  // Two sets and one refresh make three records; the reads in between announce nothing.
  ASSERT_EQ(3u, observer.records().size());
  EXPECT_EQ(transition.get(), observer.records()[0].source);
  EXPECT_TRUE(observer.records()[0].payload.isEmpty());
}

TEST_F(SFCTransitionTest, WithoutParserTheTextIsKeptAsItIs) {
  const SFCTransitionPtr transition = SFCTransition::create(chart);
  transition->setExprStr(util::XmlString("not ( parsed"));
  // Parsing happens on reading, not on setting, so a text that gives no condition is accepted and
  // comes back unchanged.
  EXPECT_FALSE(transition->getExpr());
  EXPECT_EQ("not ( parsed", transition->getExprStr().toStdString());
}

TEST_F(SFCTransitionTest, ProjectChangesMakeItParseAgain) {
  const SFCTransitionPtr transition = SFCTransition::create(chart);
  RecordingObserver observer;
  transition->registerObserver(morlin::observer::GUARD_CHANGED, &observer);
  ASSERT_TRUE(project->addGlobalVariable("speed", int16));
  project->globalVariableByName("speed")->setVarName("velocity");
  // The variable has to be removed under its new name, as the line above renamed it.
  ASSERT_TRUE(project->removeGlobalVariable("velocity"));
  project->notify(morlin::observer::TYPE_CHANGED, project.get(), tyk::core::variant::Variant());
  // One record for each of adding, renaming and removing the variable, and one for the type change
  // sent by hand. The transition needs no place in the chart for this.
  EXPECT_EQ(4u, observer.records().size());
}

TEST_F(SFCTransitionTest, NewDiagramOfTheStepAboveMakesItParseAgain) {
  build("Init T(a)");
  const SFCTransitionPtr transition = as<SFCTransition>("T(a)");
  // The transition is itself an observer of the step. It answers the step's STEP_PROGRAM_ASSIGNED
  // by announcing GUARD_CHANGED to its own observers.
  item("Init")->registerObserver(morlin::observer::STEP_PROGRAM_ASSIGNED, transition.get());
  RecordingObserver observer;
  transition->registerObserver(morlin::observer::GUARD_CHANGED, &observer);
  as<SFCSimple>("Init")->setSDFModel(program);
  EXPECT_EQ(1u, observer.records().size());
}
} // namespace
} // namespace sfctest

namespace sfctest {
namespace {

using namespace morlin::sfc;

/// Conditions parsed against the chart: the output interface units of the diagrams of the steps
/// before a transition ("TYK GmbH Output Interface", input "in" of bool) and the project's globals.
class SFCTransitionConditionTest : public SfcChartFixture {
protected:
  // The unit type must exist before outputInterface() can place units of it. Q is a second
  // diagram, so that two steps can offer different units, or units of the same name.
  void SetUp() override {
    SfcChartFixture::SetUp();
    SdfProgramFixture::UnitSpec output;
    output.inputs = {"in:bool"};
    addUnitType("TYK GmbH Output Interface", output);
    q = addProgram("Q");
  }

  /// An output interface unit of that name in the diagram; answers its connector.
  morlin::model::VariablePtr outputInterface(const morlin::sdf::ModelPtr& diagram, const std::string& name) {
    // A condition refers to the unit by its name, but what it resolves to is the connector of the
    // input "in". That connector is what the tests compare with.
    return addUnit(defaultVariant("TYK GmbH Output Interface", diagram.get()), name, diagram.get())
        ->getInConnector("in");
  }

  /// The one variable a condition consisting of one name refers to.
  static morlin::model::VariablePtr variableOf(const SFCTransition::ExpressionPtr& expression) {
    // The cast gives null both for a missing condition and for one that is more than a single
    // variable. Either way the answer is an empty pointer, which differs from the variable a test
    // expects.
    const auto* leaf = dynamic_cast<const morlin::expr::model::BooleanVariableExpression*>(expression.get());
    return leaf ? leaf->getVariable() : morlin::model::VariablePtr();
  }

  morlin::sdf::ModelPtr q;
};

TEST_F(SFCTransitionConditionTest, ANewTransitionParsesToTheLiteralFalse) {
  build("S1 T(false)");
  const SFCTransitionPtr transition = SFCTransition::create(chart);
  // The insertion gives the transition S1 as the step before it. Even the literal "false", which
  // needs no names, gives no condition without such a step, as the second transition shows.
  item("S1")->insertAfter(transition);
  EXPECT_TRUE(transition->getExpr());
  EXPECT_EQ(nullptr, SFCTransition::create(chart)->getExpr()) << "no step before it: no condition";
}

TEST_F(SFCTransitionConditionTest, AnOutputInterfaceHidesAGlobalOfTheSameName) {
  const morlin::model::VariablePtr ready = outputInterface(program, "ready");
  ASSERT_TRUE(project->addGlobalVariable("ready", boolean));
  build("S1@P T(ready)");
  // Both variables exist and are bool, so either would parse. Comparing the variable itself shows
  // that the diagram's units are searched before the globals.
  EXPECT_EQ(ready, variableOf(as<SFCTransition>("T(ready)")->getExpr()));
}

TEST_F(SFCTransitionConditionTest, GlobalsAreSeenWhenNoInterfaceHasTheName) {
  ASSERT_TRUE(project->addGlobalVariable("go", boolean));
  // S1 is given no diagram here, so there is no interface to search and the name is looked up
  // among the globals.
  build("S1 T(go)");
  EXPECT_EQ(project->globalVariableByName("go"), variableOf(as<SFCTransition>("T(go)")->getExpr()));
}

TEST_F(SFCTransitionConditionTest, ATransitionStartingAnAlternativeBranchSeesTheStepBeforeIt) {
  const morlin::model::VariablePtr ready = outputInterface(program, "ready");
  build("S1@P A[T(ready) S2 | T(false) S3]");
  EXPECT_EQ(ready, variableOf(as<SFCTransition>("T(ready)")->getExpr()));
  // The transition is the first item of its branch, so the search goes outwards to S1, before the
  // alternative. S2 and S3 come after branch transitions and do not count.
  EXPECT_EQ(1u, as<SFCTransition>("T(ready)")->getSFCSimples().size());
}

TEST_F(SFCTransitionConditionTest, AfterAParallelTheLastStepsOfItsBranchesAreSeen) {
  outputInterface(program, "left");
  outputInterface(q, "right");
  // "left" exists only in P and "right" only in Q, so the condition parses only if the diagrams of
  // both A2 and B1 are searched. A1 also precedes the join but does not end its branch.
  build("S0 T(true) P[A1 T(true) A2@P | B1@Q] T(left && right)");
  const SFCTransitionPtr join = as<SFCTransition>("T(left && right)");
  const SFCSimpleSet steps = join->getSFCSimples();
  EXPECT_EQ(2u, steps.size());
  EXPECT_EQ(1u, steps.count(as<SFCSimple>("A2")));
  EXPECT_EQ(1u, steps.count(as<SFCSimple>("B1")));
  EXPECT_TRUE(join->getExpr());
}

TEST_F(SFCTransitionConditionTest, LastItemsOfSequences) {
  build("S0 T(true) P[A1 T(true) A2 | B1 T(true) P[C1 | D1]] T(true) S9 J(S0)");
  // The search starts at the given item and follows its sequence to the end. From A1 that is A2;
  // from B1 it is the inner parallel, which contributes the last step of each of its branches, C1
  // and D1.
  EXPECT_EQ(SFCSimpleSet({as<SFCSimple>("A2"), as<SFCSimple>("C1"), as<SFCSimple>("D1")}),
            SFCTransition::findLastItems(std::vector<SFCItemPtr>{item("A1"), item("B1")}));
  EXPECT_TRUE(SFCTransition::findLastItems(item("S0")).empty()) << "a sequence ending in a jump";
  EXPECT_EQ(SFCSimpleSet({as<SFCSimple>("A2")}), SFCTransition::findLastItems(item("A1")));
}

TEST_F(SFCTransitionConditionTest, AnAmbiguousNameIsReportedOncePerChangeAndGivesNoCondition) {
  outputInterface(program, "done");
  const morlin::model::VariablePtr other = outputInterface(q, "done");
  build("S0 T(true) P[A1@P | B1@Q] T(done)");
  const SFCTransitionPtr join = as<SFCTransition>("T(done)");
  modeltest::LogCapture log;
  EXPECT_FALSE(join->getExpr());
  // A failed parse is kept like a successful one, so the second read neither parses nor logs
  // again.
  EXPECT_FALSE(join->getExpr());
  ASSERT_EQ(1u, log.texts().size());
  EXPECT_EQ("Interface variable \"done\" is ambiguous!", log.texts()[0]);
  EXPECT_EQ(tessil::Log::VerbosityError, log.messages()[0].first);
  // Renaming one of the units changes the diagram: the transition parses again and works.
  boost::dynamic_pointer_cast<morlin::sdf::Connector>(other)->getActor()->setName(
      util::XmlString("finished"));
  EXPECT_TRUE(join->getExpr());
}

TEST_F(SFCTransitionConditionTest, RenamingAGlobalDropsTheParse) {
  ASSERT_TRUE(project->addGlobalVariable("go", boolean));
  build("S1 T(go)");
  const SFCTransitionPtr transition = as<SFCTransition>("T(go)");
  ASSERT_TRUE(transition->getExpr());
  project->globalVariableByName("go")->setVarName("went");
  // Renaming the variable does not rewrite the condition, which still reads "go" and now finds
  // nothing. Giving the old name back makes the same text parse again.
  EXPECT_FALSE(transition->getExpr());
  project->globalVariableByName("went")->setVarName("go");
  EXPECT_TRUE(transition->getExpr());
}

TEST_F(SFCTransitionConditionTest, AnotherDiagramOfTheStepAboveIsSeenAtOnce) {
  const morlin::model::VariablePtr onP = outputInterface(program, "ready");
  const morlin::model::VariablePtr onQ = outputInterface(q, "ready");
  build("S1@P T(ready)");
  const SFCTransitionPtr transition = as<SFCTransition>("T(ready)");
  EXPECT_EQ(onP, variableOf(transition->getExpr()));
  // The name exists in both diagrams, so a parse kept from before would still look valid but refer
  // to P's connector.
  as<SFCSimple>("S1")->setSDFModel(q);
  EXPECT_EQ(onQ, variableOf(transition->getExpr()));
}

TEST_F(SFCTransitionConditionTest, ACodeGenerationSessionSuppliesTheNames) {
  const morlin::model::VariablePtr ready = outputInterface(program, "ready");
  build("S1@P T(ready)");
  const morlin::gen::session::CodegenSessionPtr session = morlin::gen::session::CodegenSession::create("c_");
  // The session keeps output interfaces by diagram, so the name is entered under the diagram that
  // S1 runs.
  session->outputInterfaces(program.get())->addInterface("ready", ready, false);
  EXPECT_EQ(ready, variableOf(as<SFCTransition>("T(ready)")->getExpr(session)));
}

TEST_F(SFCTransitionConditionTest, ATooLongConditionIsParsedAndReportedOncePerChange) {
  ASSERT_TRUE(project->addGlobalVariable("go", boolean));
  build("S1 T(go)");
  const SFCTransitionPtr transition = as<SFCTransition>("T(go)");
  std::string chain = "go";
  // The chain starts with one operand and gains one operator per turn, so it ends with exactly
  // maxOperators of them, 500 by the message below. The " || go" appended afterwards makes 501,
  // the first count that is refused.
  for (std::size_t i = 0; i < morlin::expr::model::Parser::maxOperators; ++i) {
    chain += " || go";
  }
  transition->setExprStr(util::XmlString(chain + " || go"));
  modeltest::LogCapture log;
  for (int evaluation = 0; evaluation < 3; ++evaluation) {
    EXPECT_FALSE(transition->getExpr());
  }
  ASSERT_EQ(1u, log.texts().size()) << "parsed once, not at every evaluation";
  EXPECT_EQ(tessil::Log::VerbosityWarning, log.messages()[0].first);
  // The message quotes the first 40 characters: six times "go || " makes 36, and "go |" the other
  // four.
  EXPECT_EQ(
      "The transition condition \"go || go || go || go || go || go || go |...\" has 501 operators, more "
      "than 500, and will never hold.",
      log.texts()[0]);
  transition->setExprStr(transition->getExprStr());
  EXPECT_FALSE(transition->getExpr());
  EXPECT_EQ(2u, log.texts().size()) << "a change of the text parses it again";
  transition->setExprStr(util::XmlString(chain));
  EXPECT_TRUE(transition->getExpr()) << "at the bound";
  EXPECT_EQ(2u, log.texts().size());
}

TEST_F(SFCTransitionConditionTest, ATransitionReadWithoutGuardNeverHolds) {
  build("S1 T()");
  // An empty guard in the chart stays an empty text, unlike a newly created transition, which
  // starts with "false".
  EXPECT_EQ("", as<SFCTransition>("T()")->getExprStr().toStdString());
  EXPECT_FALSE(as<SFCTransition>("T()")->getExpr());
}

TEST_F(SFCTransitionConditionTest, TheChartNamesEachConditionThatCannotBeEvaluated) {
  outputInterface(program, "done");
  outputInterface(q, "done");
  ASSERT_TRUE(project->addGlobalVariable("dist", boolean));
  build("S1@P T(dist >) S2 T(dst || dist) P[A1@P | B1@Q] T(done) S3 T(true) S4 T(dist) S5 T()");
  modeltest::LogCapture log;
  // Faults come in chart order, and the transitions reading "true" and "dist" are left out.
  // Columns count from 1: in "dist >" the sign is the sixth character. Where several steps lead to
  // a transition, all are named.
  EXPECT_EQ(
      (std::vector<std::string>{
          "Transition after step \"S1\", condition \"dist >\": Expected a value after \">\" at column 6.",
          "Transition after step \"S2\", condition \"dst || dist\": Unknown variable \"dst\" at column 1.",
          "Transition after steps \"A1\" and \"B1\", condition \"done\": Interface variable \"done\" is "
          "ambiguous!",
          "Transition after step \"S5\", condition \"\": The condition is empty."}),
      chart->conditionFaults());
  EXPECT_TRUE(log.texts().empty()) << "the check logs nothing";
  // The names passed to as() are those the chart was built with. "T(dist)" below therefore stays
  // the transition after S4, even though this one now reads "dist" too and S4's own text changes
  // later.
  as<SFCTransition>("T(dist >)")->setExprStr(util::XmlString("dist"));
  EXPECT_EQ(3u, chart->conditionFaults().size());
  EXPECT_EQ("", as<SFCTransition>("T(dist)")->getExprError());
  // A long condition is told by its beginning.
  as<SFCTransition>("T(dist)")->setExprStr(util::XmlString("dist && " + std::string(100, '!')));
  // The two quotations are cut at different lengths. "dist && " has 8 characters, so 52 signs fill
  // the chart's 60 and 32 fill the parser message's 40. The 100 nested negations exceed the 64
  // levels allowed.
  EXPECT_EQ("Transition after step \"S4\", condition \"dist && " + std::string(52, '!') +
                "...\": The transition condition \"dist && " + std::string(32, '!') +
                "...\" is nested more than 64 levels deep and will never hold.",
            as<SFCTransition>("T(dist)")->getExprFault());
}

} // namespace
} // namespace sfctest
