// The unit GUI delegate in real runs: one update per poll with the values written since the last
// one, oldest first; a delegate made during a run binds at once; the end of a run shows the model
// values; a unit taken out of its diagram leaves the widget on a detached callback, and put back
// during a run it is bound to its new session, put back after the run it talks to the unit.
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "SimulationRunFixture.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/sim/session/ActorExecutionSession.h"
#include "morlin/sdf/sim/session/ExecutionSession.h"
#include "plugin/gui/UnitInterface.h"
// Last: its namespace morlin::sdf::plugin would hide the contract's for headers after it.
#include "morlin/sdf/plugin/UnitDelegateImpl.h"

namespace {

using morlin::sdf::plugin::UnitDelegateImpl;
using morlin::sim::session::ExecutionSessionPtr;
using tyk::core::variant::Variant;

/// A unit widget's host part that records, per update, the values under the names it knows.
class RecordingUnitWidget : public plugin::gui::UnitInterface {
public:
  // Variable name to its values as text, oldest first. A name without values has no entry, so at()
  // on it throws and fails the test.
  typedef std::map<std::string, std::vector<std::string>> Snapshot;

  explicit RecordingUnitWidget(plugin::gui::UnitDelegate& delegate) : UnitInterface(delegate) {}

  // The values are turned into text while the bundle is at hand, so nothing recorded refers to it
  // later. The lock covers only the append, as the snapshot is local until then.
  void update(const plugin::gui::UnitHistoryBundle& bundle) override {
    Snapshot snapshot;
    take(snapshot, "in", bundle.getInputHistory("in"));
    take(snapshot, "out", bundle.getOutputHistory("out"));
    take(snapshot, "steps", bundle.getStateVariableHistory("steps"));
    std::lock_guard<std::mutex> lock(_mutex);
    _updates.push_back(snapshot);
  }

  // Returns a copy made under the lock, so a test can go through it while further updates arrive
  // on another thread.
  std::vector<Snapshot> updates() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _updates;
  }

private:
  // A null history and one without values both leave the key out, since the entry is first made by
  // push_back. An empty value becomes "-", which keeps it apart from a number: 7 gives "7", an
  // unset output "-".
  static void take(Snapshot& snapshot, const std::string& key, plugin::gui::VariableHistoryBuffer* history) {
    if (!history) {
      return;
    }
    for (const Variant& value : *history) {
      snapshot[key].push_back(value.isEmpty() ? "-" : std::to_string(value.toInt()));
    }
  }

  mutable std::mutex _mutex;
  std::vector<Snapshot> _updates;
};

class UnitDelegateImplTest : public simtest::SimulationRunFixture {
protected:
  // Two waits are needed: the session may be there before the delegate has taken it. The checks
  // are EXPECT because a function with a result cannot use ASSERT, so callers test the returned
  // session themselves.
  morlin::sim::session::ExecutionSessionPtr runAndBind(const UnitDelegateImpl& delegate) {
    startRun();
    const ExecutionSessionPtr root = waitForSession();
    EXPECT_TRUE(root);
    EXPECT_TRUE(waitFor([&] { return delegate.projectSession() == root; }));
    return root;
  }

  // Null while the diagram or the unit has no session. The raw pointer owns nothing; the tests use
  // it to compare with the delegate's callback.
  plugin::simulation::UnitCallback* unitSession(const ExecutionSessionPtr& root,
                                                const morlin::sdf::ActorPtr& unit) {
    const auto diagram = root->getSDFSession(unit->getModel());
    return diagram ? diagram->getActorExecutionSession(unit).get() : nullptr;
  }
};

TEST_F(UnitDelegateImplTest, EachPollReachesTheWidgetAsOneUpdateWithTheValuesOldestFirst) {
  const auto unit = unitOf("Test Counting", "Counter");
  UnitDelegateImpl delegate(unit);
  RecordingUnitWidget widget(delegate);
  // Room for 5 values, more than the 3 written between two polls, so none has to give way.
  delegate.registerInput("in", 5);
  EXPECT_EQ(unit.get(), delegate.getSimCallback()) << "outside a run the widget talks to the unit";

  const ExecutionSessionPtr root = runAndBind(delegate);
  ASSERT_TRUE(root);
  ASSERT_EQ(unitSession(root, unit), delegate.getSimCallback());
  // Delivers whatever gathered while the run was starting, so that the count taken next is a
  // steady base for the rounds.
  root->pollHistory();
  const std::size_t before = widget.updates().size();
  for (int round = 1; round <= 2; ++round) {
    for (int i = 0; i < 3; ++i) {
      delegate.getSimCallback()->writeInput("in", Variant::fromInt(10 * round + i));
    }
    root->pollHistory();
    const auto updates = widget.updates();
    ASSERT_EQ(before + round, updates.size()) << "one update per poll";
    const std::string base = std::to_string(10 * round);
    // The whole list is compared, so a value left over from the round before would fail: round 1
    // must give 10, 11, 12 and round 2 only 20, 21, 22.
    EXPECT_EQ(
        std::vector<std::string>({base, std::to_string(10 * round + 1), std::to_string(10 * round + 2)}),
        updates.back().at("in"));
  }
}

TEST_F(UnitDelegateImplTest, ADelegateMadeDuringARunBindsAtOnceAndSeesTheModelAfterIt) {
  const auto unit = unitOf("Test Counting", "Counter");
  unit->getInConnector("in")->write(Variant::fromInt(7));
  startRun();
  const ExecutionSessionPtr root = waitForSession();
  ASSERT_TRUE(root);
  // The unit's session must exist before the delegate is made, because the checks after its
  // constructor do not wait: binding has to happen within the constructor.
  ASSERT_TRUE(waitFor([&] { return unitSession(root, unit) != nullptr; }));

  UnitDelegateImpl delegate(unit);
  EXPECT_EQ(root, delegate.projectSession());
  EXPECT_EQ(unitSession(root, unit), delegate.getSimCallback());

  RecordingUnitWidget widget(delegate);
  delegate.registerInput("in", 1);
  delegate.registerOutput("out", 1);
  delegate.registerStateVariable("steps", 1);
  // The registrations before this are made against the running session, yet the update checked
  // below has to carry the model's values.
  endRun();
  EXPECT_FALSE(delegate.projectSession());
  EXPECT_EQ(unit.get(), delegate.getSimCallback());
  EXPECT_TRUE(widget.updates().empty()) << "the end of a run is not flushed at once";
  // The flush is asked for by hand here and must bring exactly one update holding all three names.
  delegate.flushLocked();
  ASSERT_EQ(1u, widget.updates().size());
  const auto update = widget.updates().back();
  // 7 was written to the model before the run. The output reads "-" because what the unit put out
  // during the run did not go into the model. For "steps" only the number of values is checked.
  EXPECT_EQ(std::vector<std::string>({"7"}), update.at("in"));
  EXPECT_EQ(std::vector<std::string>({"-"}), update.at("out"));
  EXPECT_EQ(1u, update.at("steps").size());
}

TEST_F(UnitDelegateImplTest, AModelChangeOutsideARunReachesTheWidgetAtOnce) {
  const auto unit = unitOf("Test Counting", "Counter");
  UnitDelegateImpl delegate(unit);
  RecordingUnitWidget widget(delegate);
  delegate.registerInput("in", 3);
  // No flush and no wait follow: the write itself must call the widget before it returns.
  unit->getInConnector("in")->write(Variant::fromInt(4));
  ASSERT_EQ(1u, widget.updates().size());
  EXPECT_EQ(std::vector<std::string>({"4"}), widget.updates().back().at("in"));
  unit->getOutConnector("out")->write(Variant::fromInt(5));
  EXPECT_EQ(1u, widget.updates().size()) << "an unregistered name adds nothing";
}

TEST_F(UnitDelegateImplTest, ARemovedUnitIsDetachedAndPutBackDuringARunRebindsAtOnce) {
  const auto unit = unitOf("Test Counting", "Counter");
  UnitDelegateImpl delegate(unit);
  RecordingUnitWidget widget(delegate);
  const ExecutionSessionPtr root = runAndBind(delegate);
  ASSERT_TRUE(root);

  // Capturing starts before the removal, so the warning about the write below cannot be missed.
  modeltest::LogCapture warnings;
  graph().removeActor(unit);
  EXPECT_TRUE(delegate.isDetached());
  // The detached callback is still a usable object: reads give an empty value, and writes are
  // dropped with a warning, so the widget needs no null check.
  EXPECT_TRUE(delegate.getSimCallback()->readInput("in").isEmpty());
  delegate.getSimCallback()->writeInput("in", Variant::fromInt(1));
  EXPECT_TRUE(warnings.contains("is not part of a diagram")) << "a dropped write is reported";

  graph().addActor(unit);
  ASSERT_TRUE(waitFor([&] {
    const auto session = unitSession(root, unit);
    // The session is tested first, so that a unit still without one never counts as bound.
    return session && delegate.getSimCallback() == session;
  })) << "bound to the unit's new session without waiting for the next run";
}

TEST_F(UnitDelegateImplTest, ARemovedUnitPutBackAfterItsRunEndedTalksToTheUnitNotTheEndedRun) {
  const auto unit = unitOf("Test Counting", "Counter");
  unit->getInConnector("in")->write(Variant::fromInt(3));
  UnitDelegateImpl delegate(unit);
  RecordingUnitWidget widget(delegate);
  const ExecutionSessionPtr root = runAndBind(delegate);
  ASSERT_TRUE(root);

  // The order matters: the run ends while the unit is out, so the delegate has to drop the session
  // although it is detached at that moment.
  graph().removeActor(unit);
  endRun();
  EXPECT_FALSE(delegate.projectSession()) << "the ended run is let go while the unit is out";
  EXPECT_TRUE(delegate.isDetached());

  // No wait follows, as no run is left to bind to: the delegate must be back on the unit when
  // addActor() returns.
  graph().addActor(unit);
  EXPECT_FALSE(delegate.isDetached());
  EXPECT_EQ(unit.get(), delegate.getSimCallback());
  // 3 was written to the model before the run, so reading it shows that the callback reaches the
  // unit's own variable.
  EXPECT_EQ(3, delegate.getSimCallback()->readInput("in").toInt());
}

} // namespace
