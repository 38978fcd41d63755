// Values of a diagram that runs on the real engine: the poll announces only the connectors written
// since the previous poll, and the return to editing announces every value once.
#include <map>
#include <set>

#include <QAction>
#include <QTest>

#include "../../project/EditorTestSupport.h"
#include "ModelFixture.h"
#include "canvo/project/Execution.h"
#include "canvo/sdf/model/ConnectorItem.h"
#include "canvo/sdf/model/NetItem.h"
#include "morlin/model/Variable.h"
#include "morlin/sim/session/ExecutionSession.h"

namespace modeltest {
namespace {

using State = morlin::sim::ExecutionState;
// An upper limit in milliseconds for each wait; qWaitFor returns as soon as its condition holds,
// so only a failing run takes this long.
const int WaitMs = 5000;

// Counts the polls of one session; they come on the GUI thread.
class PollCounter : public morlin::observer::Observer {
public:
  // Registers for the poll notification and keeps the session through a shared pointer, so it
  // still exists when the destructor deregisters.
  explicit PollCounter(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session)
      : _session(session) {
    _session->registerObserver(morlin::observer::HISTORY_POLLED, this);
  }
  ~PollCounter() override { _session->deregisterObserver(morlin::observer::HISTORY_POLLED, this); }
  void on_notify(const morlin::observer::DataRole&, const morlin::observer::Observable*,
                 const tyk::core::variant::Variant&) override {
    ++count;
  }
  int count = 0;

private:
  boost::shared_ptr<morlin::sim::session::ExecutionSession> _session;
};

class LiveValuesTest : public ModelFixture {
public:
  /// "Count" adds 1 to its own sum of the tick before; "Fixed" has no nets at all.
  void SetUp() override {
    ModelFixture::SetUp();
    count = addBlock("TYK GmbH Basic Addition", "Addition", QPointF(0, 0));
    fixed = addBlock("TYK GmbH Basic Addition", "Addition", QPointF(0, 120));
    ASSERT_TRUE(count && fixed);
    model->setData(count->index(), "Count", NameRole);
    model->setData(fixed->index(), "Fixed", NameRole);
    const NetItemPtr loop = model->addNet(output(count), input(count));
    ASSERT_TRUE(loop);
    const auto& graph = subprogram()->getSDFGraph();
    // The delay of 1 lets the block read its own result of the previous tick. With 1 on the other
    // input the sum grows by one per tick: 1, 2, 3, 4.
    graph->setDelay(graph->getEdge(loop->getEdgeIds().first()), 1);
    variable(input(count, 1))->write(tyk::core::variant::Variant(1.0f));
    variable(input(fixed))->write(tyk::core::variant::Variant(2.0f));
    // Connected last, so the changes made while building the diagram are not counted.
    QObject::connect(model.get(), &Model::dataChanged,
                     [this](const ModelIndex& index, DataRole role) { ++signalled[role][index]; });
  }
  // An ASSERT may leave the test while the engine is still running; this stops it in that case
  // too.
  void TearDown() override {
    if (project.execution() && project.getExecutionState() != State::TERMINATED) {
      project.terminateAction()->trigger();
    }
  }
  // The cast is unchecked, so pass only connectors, as input() and output() give them.
  static morlin::model::Variable* variable(const ModelItemPtr& connector) {
    return static_cast<ConnectorItem*>(connector.get())->modelVariable();
  }
  bool waitForState(State::State_t state) {
    return QTest::qWaitFor([this, state] { return project.getExecutionState() == state; }, WaitMs);
  }
  /// Every connector and state-variable index of both blocks.
  ModelIndexList variables() const {
    ModelIndexList all;
    for (const ActorItemPtr& block : {count, fixed}) {
      all += block->data(ChildIndexesRole).value<ModelIndexList>();
      all += block->data(StateVariablesRole).value<ModelIndexList>();
    }
    return all;
  }

  ActorItemPtr count;
  ActorItemPtr fixed;
  std::map<DataRole, std::map<ModelIndex, int>> signalled;
};

TEST_F(LiveValuesTest, PollsAnnounceWrittenConnectorsAndEditingAnnouncesEveryValueOnce) {
  project.setActiveProgram(model);
  ASSERT_TRUE(project.startAction()->isEnabled());
  editortest::LogCapture log;
  project.startAction()->trigger();
  ASSERT_TRUE(waitForState(State::RUNNING)) << ::testing::PrintToString(log.lines());
  canvo::project::Execution* const execution = project.execution();
  ASSERT_TRUE(execution && execution->getExecSession());
  PollCounter polls(execution->getExecSession());
  const ModelIndex sum = output(count)->index();
  // The running unit's values, read through the model.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return model->data(sum, ValueRole).value<tyk::core::variant::Variant>().toFloat() > 3.0f; },
      WaitMs));
  // Lets two polls go by first, so that writes from the start of the run lie before the measured
  // window.
  ASSERT_TRUE(QTest::qWaitFor([&] { return polls.count >= 2; }, WaitMs));

  // Over the next polls, only connectors the run writes are announced.
  signalled.clear();
  const int start = polls.count;
  ASSERT_TRUE(QTest::qWaitFor([&] { return polls.count >= start + 3; }, WaitMs));
  // A copy, so that later signals cannot change the counts while they are checked.
  const std::map<ModelIndex, int> written = signalled[ValueWrittenRole];
  EXPECT_GE(written.count(sum), 1u) << "the counter's output changes every tick";
  EXPECT_GE(written.count(input(count)->index()), 1u) << "its looped input too";
  for (const ModelIndex& index : variables()) {
    // The output of "Fixed" is left out as well: its block may write it, so an announcement is
    // neither required nor forbidden.
    if (index != sum && index != input(count)->index() && index != output(fixed)->index()) {
      EXPECT_EQ(0u, written.count(index))
          << model->data(index, NameRole).toString().toStdString() << " has no line and is never written";
    }
  }
  for (const auto& entry : written) {
    // With exactly three counted polls the limit is 4. The extra one allows for a poll whose
    // announcements fall into the window although its count does not.
    EXPECT_LE(entry.second, polls.count - start + 1) << "one announcement per poll at most";
  }

  // Must come before the termination, or announcements made during the run would be added to those
  // of the return to editing.
  signalled.clear();
  project.terminateAction()->trigger();
  ASSERT_TRUE(
      QTest::qWaitFor([this] { return project.getMode() == canvo::project::Project::EditMode; }, WaitMs));
  for (const ModelIndex& index : variables()) {
    // The map yields 0 for an index that was never announced, so a missing announcement fails here
    // just as a doubled one does.
    EXPECT_EQ(1, signalled[ValueRole][index]) << model->data(index, NameRole).toString().toStdString();
  }
  // The 1 written in SetUp is still there, while the sum, which had passed 3 during the run, reads
  // 0: the results of the run do not stay in the edited diagram.
  EXPECT_EQ(1.0f,
            model->data(input(count, 1)->index(), ValueRole).value<tyk::core::variant::Variant>().toFloat());
  EXPECT_EQ(0.0f, model->data(sum, ValueRole).value<tyk::core::variant::Variant>().toFloat())
      << "the model's own value again";
}

} // namespace
} // namespace modeltest
