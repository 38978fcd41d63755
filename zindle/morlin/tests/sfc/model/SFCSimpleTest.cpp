// Steps: names, diagrams, the transitions below a step and the reactions to diagram changes.
#include <string>

#include <gtest/gtest.h>

#include "SfcChartFixture.h"
#include "morlin/sdf/model/Model.h"

namespace sfctest {
namespace {

using namespace morlin::sfc;
using modeltest::RecordingObserver;

// Checks steps and the path from a diagram to the conditions that depend on it. A step observes
// its diagram; when the diagram is renamed or its content changes, the step looks up the
// transitions below it and makes them parse again, which shows as GUARD_CHANGED. The tests
// therefore watch the transitions on both sides of a step and expect only those below to react.
// Naming, time slices and the assignment of diagrams are checked separately.
class SFCSimpleTest : public SfcChartFixture {
protected:
  /// Observes GUARD_CHANGED of the transitions.
  void watchGuards(std::initializer_list<const char*> tokens) {
    for (const char* token : tokens) {
      item(token)->registerObserver(morlin::observer::GUARD_CHANGED, &guards);
    }
  }
  // Keeps the order of arrival, so comparing the result also checks the order in which transitions
  // were told.
  std::vector<const morlin::observer::Observable*> guardSources() const {
    std::vector<const morlin::observer::Observable*> sources;
    for (const auto& record : guards.records()) {
      sources.push_back(record.source);
    }
    return sources;
  }

  RecordingObserver guards;
};

TEST_F(SFCSimpleTest, NewStepHasTheSliceAndNoDiagram) {
  const SFCSimplePtr made = SFCSimple::create(chart, util::XTime(1.5));
  // 1.5 seconds are split into 1 second and 500000000 nanoseconds.
  EXPECT_EQ(1, made->getTimeSlice().getSec());
  EXPECT_EQ(500000000, made->getTimeSlice().getNanoSec());
  EXPECT_FALSE(made->getSDFModel());
  EXPECT_TRUE(made->getSDFName().isEmpty());
  // The chart is the parent program from creation on, before the step is inserted anywhere.
  EXPECT_EQ(chart.get(), made->getParentProgram());
  made->setTimeSlice(util::XTime(0.25));
  EXPECT_EQ(250000000, made->getTimeSlice().getNanoSec());
}

TEST_F(SFCSimpleTest, SettingThePresentNameAppendsADigit) {
  build("Init T(a) Run T(b)");
  const SFCSimplePtr run = as<SFCSimple>("Run");
  RecordingObserver observer;
  run->registerObserver(morlin::observer::NAME_CHANGED, &observer);
  // The step's own present name counts as taken, so Run becomes Run2. Init is taken by the other
  // step and gives Init2. The payload carries the name finally set, not the one asked for.
  run->setName(util::XmlString("Run"));
  EXPECT_EQ("Run2", run->getName().toStdString());
  run->setName(util::XmlString("Init"));
  EXPECT_EQ("Init2", run->getName().toStdString());
  ASSERT_EQ(2u, observer.records().size());
  EXPECT_EQ(run.get(), observer.records()[0].source);
  EXPECT_EQ("Run2", observer.records()[0].payload.get<std::string>());
  EXPECT_EQ("Init2", observer.records()[1].payload.get<std::string>());
}

TEST_F(SFCSimpleTest, AssigningADiagramIsAnnounced) {
  build("Init T(a)");
  const SFCSimplePtr init = as<SFCSimple>("Init");
  RecordingObserver observer;
  init->registerObserver(morlin::observer::STEP_PROGRAM_ASSIGNED, &observer);
  init->setSDFModel(program);
  EXPECT_EQ(program, init->getSDFModel());
  EXPECT_EQ(morlin::model::ProgramPtr(program), init->getProgramRef());
  EXPECT_EQ("P", init->getSDFName().toStdString());
  init->setSDFModel(morlin::sdf::ModelPtr());
  ASSERT_EQ(2u, observer.records().size());
  EXPECT_EQ(init.get(), observer.records()[0].source);
  EXPECT_EQ(program, observer.records()[0].payload.get<morlin::sdf::ModelPtr>());
  bool held = false;
  // The flag tells a null diagram pointer apart from a payload that holds no such pointer; the
  // returned value is null in both cases.
  EXPECT_FALSE(observer.records()[1].payload.get<morlin::sdf::ModelPtr>(&held));
  EXPECT_TRUE(held) << "an empty diagram is still a diagram pointer";
}

TEST_F(SFCSimpleTest, RenamedDiagramIsAnnouncedAndTheConditionsBelowParseAgain) {
  build("Init T(a) Run@P T(b) J(Init)");
  const SFCSimplePtr run = as<SFCSimple>("Run");
  RecordingObserver observer;
  run->registerObserver(morlin::observer::STEP_PROGRAM_CHANGED, &observer);
  watchGuards({"T(a)", "T(b)"});
  // The rename travels from the diagram to Run, which announces the new name, and on to T(b). T(a)
  // lies above the step and stays quiet.
  program->setName(util::XmlString("Renamed"));
  ASSERT_EQ(1u, observer.records().size());
  EXPECT_EQ(run.get(), observer.records()[0].source);
  EXPECT_EQ("Renamed", observer.records()[0].payload.get<std::string>());
  EXPECT_EQ(std::vector<const morlin::observer::Observable*>{item("T(b)").get()}, guardSources());
  // Parsing again leaves the text of the condition as it was.
  EXPECT_EQ("b", as<SFCTransition>("T(b)")->getExprStr().toStdString());
}

TEST_F(SFCSimpleTest, ChangedDiagramMakesTheConditionsBelowParseAgain) {
  // Below Run lie b and, through the nested alternative, c and d. T(e) follows the whole
  // alternative and T(a) precedes the step, so neither may react.
  build("Init T(a) Run@P A[T(b) S1|A[T(c) S2|T(d) S3]] T(e)");
  watchGuards({"T(a)", "T(b)", "T(c)", "T(d)", "T(e)"});
  // Sent by hand, so the diagram needs no real edit to report changed content.
  program->notify(morlin::observer::PROGRAM_CHANGED, program.get(), tyk::core::variant::Variant());
  EXPECT_EQ((std::vector<const morlin::observer::Observable*>{item("T(b)").get(), item("T(c)").get(),
                                                              item("T(d)").get()}),
            guardSources());
}

// Renaming the subprogram of a chart's last step (File, Open Example in German does so) reports
// nothing: no condition is below it, and none needs parsing again.
TEST_F(SFCSimpleTest, RenamedDiagramOfTheLastStepIsNoError) {
  build("Init T(a) Run@P");
  // Started after build, so the log holds just what the rename causes.
  modeltest::LogCapture log;
  program->setName(util::XmlString("Renamed"));
  EXPECT_EQ("Renamed", as<SFCSimple>("Run")->getSDFName().toStdString());
  EXPECT_EQ(std::vector<std::string>{}, log.texts());
}

TEST_F(SFCSimpleTest, ChangedDiagramWithoutTransitionBelowIsAnError) {
  build("Init T(a) Run@P");
  modeltest::LogCapture log;
  // The chart is the same as for the rename of a last step, but changed content with no transition
  // below is logged as an error.
  program->notify(morlin::observer::PROGRAM_CHANGED, program.get(), tyk::core::variant::Variant());
  EXPECT_EQ(std::vector<std::string>{"Unable to find transition condition for modified SFCSimple!"},
            log.texts());
  ASSERT_EQ(1u, log.messages().size());
  EXPECT_EQ(4, log.messages()[0].first);
}

TEST_F(SFCSimpleTest, RemovedStepNoLongerFollowsItsDiagramsContent) {
  build("Init T(a) Run@P T(b)");
  chart->removeItem(item("Run"));
  modeltest::LogCapture log;
  // Watching starts after the removal, so notifications from relinking T(a) and T(b) can't be
  // mistaken for a reaction to the diagram.
  watchGuards({"T(a)", "T(b)"});
  program->notify(morlin::observer::PROGRAM_CHANGED, program.get(), tyk::core::variant::Variant());
  EXPECT_TRUE(log.messages().empty());
  EXPECT_TRUE(guards.records().empty());
}

TEST_F(SFCSimpleTest, TransitionsBelowAStep) {
  // At the end of a branch the search climbs out and goes on behind the enclosing item. S3 ends a
  // branch of A, A ends a branch of P, and behind P comes T(e). S4 likewise leads to T(i), past
  // its sibling branches. S2 is followed by an alternative, so the starts of both branches count.
  build("Init T(a) P[S1 T(b) Last|S2 A[T(c) S3|T(d)]] T(e) A[T(f) S4|A[T(g)|T(h)]|S5] T(i) Alone J(Init)");
  const struct {
    const char* step;
    std::vector<std::string> transitions;
  } cases[] = {
      {"Init", {"a"}},    {"S1", {"b"}}, {"Last", {"e"}}, // across the end of a parallel branch
      {"S2", {"c", "d"}}, {"S3", {"e"}}, // behind the end of the branch of an alternative that ends a branch
      {"S4", {"i"}},      {"Alone", {}}, // a jump follows
  };
  for (const auto& c : cases) {
    std::vector<std::string> texts;
    for (const SFCTransitionPtr& transition : as<SFCSimple>(c.step)->getTransitionsBelow()) {
      texts.push_back(transition->getExprStr().toStdString());
    }
    EXPECT_EQ(c.transitions, texts) << c.step;
  }
}

} // namespace
} // namespace sfctest
