// Transitions: the condition text, the parse seam and the project changes that make it parse again.
#include <string>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include "SfcChartFixture.h"

namespace sfctest {
namespace {

using namespace morlin::sfc;
using modeltest::RecordingObserver;

class SFCTransitionTest : public SfcChartFixture {
protected:
  void TearDown() override {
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
    return SFCTransition::ExpressionPtr(
        stand, reinterpret_cast<morlin::expr::model::BooleanExpression*>(stand.get()));
  });
  RecordingObserver observer;
  transition->registerObserver(morlin::observer::GUARD_CHANGED, &observer);
  transition->setExprStr(util::XmlString("x > 1"));
  EXPECT_TRUE(transition->getExpr());
  EXPECT_TRUE(transition->getExpr());
  EXPECT_EQ(1, parses) << "parsed once until the text is set";
  transition->setExprStr(util::XmlString("x > 1"));
  transition->getExpr();
  EXPECT_EQ(2, parses);
  transition->refresh();
  transition->getExpr();
  EXPECT_EQ(3, parses);
  EXPECT_EQ("x > 1", transition->getExprStr().toStdString());
  ASSERT_EQ(3u, observer.records().size());
  EXPECT_EQ(transition.get(), observer.records()[0].source);
  EXPECT_TRUE(observer.records()[0].payload.isEmpty());
}

TEST_F(SFCTransitionTest, WithoutParserTheTextIsKeptAsItIs) {
  const SFCTransitionPtr transition = SFCTransition::create(chart);
  transition->setExprStr(util::XmlString("not ( parsed"));
  EXPECT_FALSE(transition->getExpr());
  EXPECT_EQ("not ( parsed", transition->getExprStr().toStdString());
}

TEST_F(SFCTransitionTest, ProjectChangesMakeItParseAgain) {
  const SFCTransitionPtr transition = SFCTransition::create(chart);
  RecordingObserver observer;
  transition->registerObserver(morlin::observer::GUARD_CHANGED, &observer);
  ASSERT_TRUE(project->addGlobalVariable("speed", int16));
  project->globalVariableByName("speed")->setVarName("velocity");
  ASSERT_TRUE(project->removeGlobalVariable("velocity"));
  project->notify(morlin::observer::TYPE_CHANGED, project.get(), tyk::core::variant::Variant());
  EXPECT_EQ(4u, observer.records().size());
}

TEST_F(SFCTransitionTest, NewDiagramOfTheStepAboveMakesItParseAgain) {
  build("Init T(a)");
  const SFCTransitionPtr transition = as<SFCTransition>("T(a)");
  item("Init")->registerObserver(morlin::observer::STEP_PROGRAM_ASSIGNED, transition.get());
  RecordingObserver observer;
  transition->registerObserver(morlin::observer::GUARD_CHANGED, &observer);
  as<SFCSimple>("Init")->setSDFModel(program);
  EXPECT_EQ(1u, observer.records().size());
}

} // namespace
} // namespace sfctest
