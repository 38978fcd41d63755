// Running and observing programs from the editor: the example chart run to its end through the
// real engine, suspend and continue, stop, the run actions after every reported state, live reads
// and writes, the marks of active steps and running tabs, and the final HISTORY_POLLED.
#include <algorithm>
#include <memory>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <QAction>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QUndoStack>

#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "canvo/project/Execution.h"
#include "canvo/project/GlobalVariable.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/project/Simulation.h"
#include "canvo/project/View.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sfc/model/Model.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Variable.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sim/StepClock.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "morlin/sim/session/VariableSession.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tessil/pluginloader/PluginLoader.h"
#include "tyk/qt/translation/NumberFormat.h"

using canvo::project::Project;
using State = morlin::sim::ExecutionState;

namespace {

// The bound of every wait on a condition: the thread-sanitizer pass on a loaded machine can take
// several seconds to start, suspend or end a run.
const int WaitMs = 20000;

// The newest value each poll hands out for a model variable, kept on whatever thread polls.
class HistoryObserver : public morlin::observer::Observer {
public:
  explicit HistoryObserver(const boost::shared_ptr<morlin::model::GlobalVariable>& variable)
      : _variable(variable) {
    _variable->registerObserver(morlin::observer::VALUE_HISTORY, this);
  }
  ~HistoryObserver() override { _variable->deregisterObserver(morlin::observer::VALUE_HISTORY, this); }
  void on_notify(const morlin::observer::DataRole&, const morlin::observer::Observable*,
                 const tyk::core::variant::Variant& value) override {
    bool ok = false;
    const auto history = value.get<morlin::sim::session::VariableSession::History>(&ok);
    if (ok && history.first && !history.first->empty()) {
      std::lock_guard<std::mutex> lock(_mutex);
      _last = history.first->last().toFloat();
    }
  }
  float last() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _last;
  }

private:
  boost::shared_ptr<morlin::model::GlobalVariable> _variable;
  mutable std::mutex _mutex;
  float _last = -1.0f;
};

// Counts HISTORY_POLLED of one session.
class PollCounter : public morlin::observer::Observer {
public:
  explicit PollCounter(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session)
      : _session(session) {
    _session->registerObserver(morlin::observer::HISTORY_POLLED, this);
  }
  ~PollCounter() override { _session->deregisterObserver(morlin::observer::HISTORY_POLLED, this); }
  void on_notify(const morlin::observer::DataRole&, const morlin::observer::Observable*,
                 const tyk::core::variant::Variant&) override {
    ++count;
  }
  std::atomic<int> count{0};

private:
  boost::shared_ptr<morlin::sim::session::ExecutionSession> _session;
};

struct ActionStates {
  bool startAll, start, suspend, terminate;
  bool operator==(const ActionStates& o) const {
    return startAll == o.startAll && start == o.start && suspend == o.suspend && terminate == o.terminate;
  }
};

std::ostream& operator<<(std::ostream& out, const ActionStates& s) {
  return out << "{" << s.startAll << s.start << s.suspend << s.terminate << "}";
}

ActionStates actionStates(const Project& project) {
  return {project.startAllAction()->isEnabled(), project.startAction()->isEnabled(),
          project.suspendAction()->isEnabled(), project.terminateAction()->isEnabled()};
}

// The example's chart counts to 100 in steps of 20 ms and ends: two seconds, which a loaded
// machine can spend before the editor hears of the run (the thread sanitizer's first report, even
// a suppressed one, takes seconds). Tests that suspend or stop the run themselves count further,
// so that only they end it; tests that watch the chart end take longer steps.
const int EndlessCount = 1000000;

// The example project with an empty layout part: its diagrams without block items; its chart
// counts to `limit` in steps of `stepMs`.
QString exampleWithLayout(const editortest::TempFolder& folder, int limit = 100, int stepMs = 20) {
  QByteArray text = editortest::withEmptyLayout(
      editortest::readFile(QStringLiteral(EDITOR_EXAMPLES_DIR "/count_to_100.vtp2")));
  const QByteArray guard = "md:guard=\"counter >= 100\"";
  const QByteArray slice = "<md:timeslice md:nsec=\"20000000\" md:sec=\"0\"/>";
  EXPECT_TRUE(text.contains(guard));
  EXPECT_EQ(2, text.count(slice));
  text.replace(guard, "md:guard=\"counter >= " + QByteArray::number(limit) + "\"");
  text.replace(slice,
               "<md:timeslice md:nsec=\"" + QByteArray::number(stepMs * 1000000) + "\" md:sec=\"0\"/>");
  const QString path = folder.path("count_to_100.vtp2");
  editortest::writeFile(path, text);
  return path;
}

class SimulationTest : public ::testing::Test {
protected:
  virtual int countLimit() const { return 100; }
  virtual int stepMs() const { return 20; }

  void SetUp() override {
    project = new Project;
    ASSERT_TRUE(project->createExistingProject(QFileInfo(exampleWithLayout(folder, countLimit(), stepMs()))));
    counter.reset(new HistoryObserver(project->morlinProject()->globalVariableByName("counter")));
    doubled.reset(new HistoryObserver(project->morlinProject()->globalVariableByName("doubled")));
  }
  void TearDown() override {
    counter.reset();
    doubled.reset();
    delete project;
  }

  bool waitForState(State::State_t state) {
    return QTest::qWaitFor([this, state] { return project->getExecutionState() == state; }, WaitMs);
  }

  boost::shared_ptr<canvo::sdf::model::Model> countModel() const {
    for (const auto& model : project->sdfModels()) {
      if (model->subprogram()->getName().toStdString() == "Count") {
        return model;
      }
    }
    return nullptr;
  }

  editortest::TempFolder folder;
  Project* project = nullptr;
  std::unique_ptr<HistoryObserver> counter;
  std::unique_ptr<HistoryObserver> doubled;
};

// Runs whose chart does not end by itself: the test suspends and stops them.
class EndlessSimulationTest : public SimulationTest {
protected:
  int countLimit() const override { return EndlessCount; }
};

// Runs that the test watches to their end, in steps of 50 ms: the chart counts for five seconds,
// in which the editor shows its steps and many changes of the globals.
class SlowSimulationTest : public SimulationTest {
protected:
  int stepMs() const override { return 50; }
};

TEST_F(SlowSimulationTest, StartAllRunsTheChartToItsEnd) {
  EXPECT_EQ((ActionStates{true, true, false, false}), actionStates(*project)) << "a project ready to run";
  QSignalSpy valueChanged(project, &Project::variableValueChanged);
  // The project's state, actions and mode at each change of an action or of the mode, recorded
  // as they happen: a loaded machine can deliver the running and the terminated report in one pass
  // of the event loop, so a test that polled the current state could miss the running one.
  struct Snapshot {
    State::State_t state;
    ActionStates actions;
    Project::Mode_t mode;
  };
  std::vector<Snapshot> snapshots;
  const auto record = [&] {
    snapshots.push_back({project->getExecutionState(), actionStates(*project), project->getMode()});
  };
  // Disconnected when the test ends, before the project (and the snapshots) go.
  struct Connections {
    std::vector<QMetaObject::Connection> list;
    ~Connections() {
      for (const auto& connection : list) {
        QObject::disconnect(connection);
      }
    }
  } connections;
  for (QAction* action : {project->startAllAction(), project->startAction(), project->suspendAction(),
                          project->terminateAction()}) {
    connections.list.push_back(QObject::connect(action, &QAction::changed, project, record));
  }
  connections.list.push_back(QObject::connect(project, &Project::modeChanged, project, record));

  project->startAllAction()->trigger();
  // Until the run reports its state the actions are off.
  EXPECT_FALSE(project->startAllAction()->isEnabled());
  EXPECT_FALSE(project->startAction()->isEnabled());
  const auto isRunning = [](const Snapshot& s) {
    return s.state == State::RUNNING && s.actions == ActionStates{false, false, true, true} &&
           s.mode == Project::RunMode;
  };
  const auto isTerminated = [](const Snapshot& s) { return s.state == State::TERMINATED; };
  // The project runs, offering suspend and stop in run mode, and then the chart ends by itself.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const auto running = std::find_if(snapshots.begin(), snapshots.end(), isRunning);
        return running != snapshots.end() && std::any_of(running, snapshots.end(), isTerminated);
      },
      WaitMs))
      << snapshots.size() << " changes, the project now " << project->getExecutionState();

  ASSERT_TRUE(QTest::qWaitFor([this] { return doubled->last() == 200.0f; }, WaitMs));
  EXPECT_EQ(100.0f, counter->last());
  EXPECT_EQ((ActionStates{true, true, false, false}), actionStates(*project));
  EXPECT_EQ(Project::EditMode, project->getMode());
  auto* const simulation = static_cast<canvo::project::Simulation*>(project->execution());
  EXPECT_TRUE(QTest::qWaitFor([simulation] { return !simulation->isRefreshing(); }, WaitMs))
      << "the refresh stops after the final notification";
  EXPECT_EQ(nullptr, simulation->getThread()) << "the finished thread is joined on the GUI thread";
  EXPECT_GT(valueChanged.count(), 10) << "a changing global is announced every tick";
}

/// A step clock on which every reading is 30 ms after the one before and sleeps take no time: every
/// step of a 20 ms slice runs late, on any machine.
class LateClock : public morlin::sim::StepClock {
public:
  util::XTime now() const override { return util::XTime(1000.0 + 0.030 * static_cast<double>(_readings++)); }
  void sleepUntil(const util::XTime&) const override {}

private:
  mutable std::atomic<long> _readings{0};
};

/// The editor's compiled translations of one language installed for the life of the object.
class Language {
public:
  explicit Language(const char* name) {
    _loaded =
        _translator.load(QStringLiteral(EDITOR_TRANSLATIONS_DIR "/canvo_%1.qm").arg(QLatin1String(name)));
    QCoreApplication::installTranslator(&_translator);
    // The numbers as the language manager sets them with the language.
    QLocale::setDefault(tyk::qt::translation::NumberFormat::localeOf(QLatin1String(name)));
  }
  ~Language() {
    QCoreApplication::removeTranslator(&_translator);
    QLocale::setDefault(QLocale::c());
  }
  bool loaded() const { return _loaded; }

private:
  QTranslator _translator;
  bool _loaded = false;
};

// Every step of the chart's subprogram "Count" is late: the end of the run writes its figures to
// the Messages window and the status bar, and the warning comes once. English is chosen: a
// subprogram that ran one step reads "1 step".
TEST_F(SimulationTest, TheRunsCycleFiguresAndOneWarningReachTheMessagesWindow) {
  const Language english("en");
  ASSERT_TRUE(english.loaded());
  const LateClock clock;
  morlin::sim::StepClock::setCurrent(&clock);
  editortest::LogCapture log;
  project->startAllAction()->trigger();
  auto* const simulation = static_cast<canvo::project::Simulation*>(project->execution());
  ASSERT_TRUE(simulation);
  // The end of the run, not a moment before its start: the run's last line is written once it ended.
  const bool ended = QTest::qWaitFor(
      [simulation, &log] {
        return !simulation->isRefreshing() && log.contains("Cycle figures of subprogram \"Double\"");
      },
      WaitMs);
  morlin::sim::StepClock::setCurrent(nullptr);
  ASSERT_TRUE(ended);
  int warnings = 0;
  int countLines = 0;
  for (const std::string& line : log.lines()) {
    warnings += line.find("Subprogram \"Count\" falls behind its timeslice: ") != std::string::npos;
    countLines += line.find("Cycle figures of subprogram \"Count\": 100 steps, 100 late, longest step ") !=
                  std::string::npos;
  }
  EXPECT_EQ(1, warnings) << "once per run";
  EXPECT_EQ(1, countLines) << "the run's line";
  EXPECT_TRUE(log.contains("Cycle figures of subprogram \"Double\": 1 step, 1 late"));
  EXPECT_TRUE(
      simulation->cycleStatus().startsWith("Cycle figures of subprogram \"Count\": 100 steps, 100 late"))
      << simulation->cycleStatus().toStdString();
}

// The figures and the warning as the Messages window shows them, for one and for two steps, in
// each language: the count chooses the word's form and, in the warning, the verb's.
struct CycleTextCase {
  const char* name;
  const char* language;
  std::uint64_t count;
  const char* figures;
  const char* warning;
};

void PrintTo(const CycleTextCase& entry, std::ostream* out) { *out << entry.name; }

class CycleTextTest : public ::testing::TestWithParam<CycleTextCase> {};

// A diagram's pass through its blocks is a cycle („Zyklus“) in German; a step („Schritt“) is a
// sequence chart's.
TEST_P(CycleTextTest, TheCountChoosesTheFormOfItsWords) {
  const CycleTextCase& entry = GetParam();
  const Language language(entry.language);
  ASSERT_TRUE(language.loaded()) << entry.language;
  morlin::sdf::sim::session::DiagramCycles figures;
  figures.diagram = "Count";
  figures.counts.steps = entry.count;
  figures.counts.late = 0;
  EXPECT_EQ(canvo::project::Simulation::describe(figures).toStdString(), entry.figures);
  morlin::sim::CycleWatch::Warning warning;
  warning.diagram = "Count";
  warning.late = entry.count;
  warning.steps = 20 * entry.count;
  EXPECT_EQ(canvo::project::Simulation::describe(warning).toStdString(), entry.warning);
}

const CycleTextCase cycleTextCases[] = {
    {"GermanOne", "de", 1,
     "Zykluswerte des Unterprogramms „Count“: 1 Zyklus, 0 verspätet, längster Zyklus 0,00 ms, mittlere "
     "Verspätung 0,00 ms",
     "Das Unterprogramm „Count“ hält seine Zeitscheibe nicht ein: 1 seiner letzten 20 Zyklen war verspätet "
     "(5 %)."},
    {"GermanTwo", "de", 2,
     "Zykluswerte des Unterprogramms „Count“: 2 Zyklen, 0 verspätet, längster Zyklus 0,00 ms, mittlere "
     "Verspätung 0,00 ms",
     "Das Unterprogramm „Count“ hält seine Zeitscheibe nicht ein: 2 seiner letzten 40 Zyklen waren "
     "verspätet "
     "(5 %)."},
    {"EnglishOne", "en", 1,
     "Cycle figures of subprogram \"Count\": 1 step, 0 late, longest step 0.00 ms, mean lateness 0.00 ms",
     "Subprogram \"Count\" falls behind its timeslice: 1 of its last 20 steps was late (5 %)."},
    {"EnglishTwo", "en", 2,
     "Cycle figures of subprogram \"Count\": 2 steps, 0 late, longest step 0.00 ms, mean lateness 0.00 ms",
     "Subprogram \"Count\" falls behind its timeslice: 2 of its last 40 steps were late (5 %)."},
    // Beyond what Qt's int counts: the figure keeps its digits.
    {"EnglishBeyondAnInt", "en", 5000000000ull,
     "Cycle figures of subprogram \"Count\": 5000000000 steps, 0 late, longest step 0.00 ms, mean lateness "
     "0.00 ms",
     "Subprogram \"Count\" falls behind its timeslice: 5000000000 of its last 100000000000 steps were "
     "late (5 %)."},
};

INSTANTIATE_TEST_SUITE_P(Languages, CycleTextTest, ::testing::ValuesIn(cycleTextCases),
                         [](const ::testing::TestParamInfo<CycleTextCase>& info) { return info.param.name; });

// The Errors of a run whose thread is still inside a block's call, in German: the block has not
// finished its work in the current cycle („Zyklus“), not „returned from its step“ (a chart's).
TEST(StuckTextTest, GermanSaysTheBlockHasNotFinishedItsCycle) {
  const Language german("de");
  ASSERT_TRUE(german.loaded());
  const std::pair<const char*, const char*> texts[] = {
      {"The program \"%1\" was left running: a block has not returned from its step.",
       "Das Programm „%1“ läuft weiter: Ein Block hat seine Arbeit im laufenden Zyklus nicht beendet."},
      {"The program \"%1\" does not stop: a block has not returned from its step for %2 s.",
       "Das Programm „%1“ stoppt nicht: Ein Block hat seine Arbeit im laufenden Zyklus seit %2 s nicht "
       "beendet."},
  };
  for (const auto& text : texts) {
    EXPECT_EQ(QCoreApplication::translate("canvo::project::Execution", text.first).toStdString(),
              text.second);
  }
}

TEST_F(EndlessSimulationTest, SuspendContinuesTheSameRunAndLiveValuesGoBothWays) {
  const canvo::project::GlobalVariablePtr value = project->getGlobalVariable("counter");
  project->startAllAction()->trigger();
  ASSERT_TRUE(waitForState(State::RUNNING));
  canvo::project::Execution* const execution = project->execution();
  ASSERT_TRUE(QTest::qWaitFor([&value] { return value->read().toFloat() > 2.0f; }, WaitMs)) << "live read";

  project->suspendAction()->trigger();
  ASSERT_TRUE(waitForState(State::SUSPENDED));
  EXPECT_EQ((ActionStates{true, false, false, true}), actionStates(*project));
  EXPECT_EQ(Project::RunMode, project->getMode());
  value->setValue(tyk::core::variant::Variant(50.0f));
  EXPECT_EQ(50.0f, value->read().toFloat()) << "a write while suspended reaches the run";
  EXPECT_EQ(0.0f, value->variable()->read().toFloat()) << "the stored value stays";

  project->startAllAction()->trigger();
  ASSERT_TRUE(waitForState(State::RUNNING));
  EXPECT_EQ(execution, project->execution()) << "the same run goes on";
  ASSERT_TRUE(QTest::qWaitFor([&value] { return value->read().toFloat() > 52.0f; }, WaitMs));

  const auto session = execution->getExecSession();
  ASSERT_TRUE(session);
  PollCounter polls(session);
  project->terminateAction()->trigger();
  EXPECT_EQ(State::TERMINATED, project->getExecutionState()) << "the stop is reported at once";
  EXPECT_EQ(0, polls.count.load()) << "the final notification waits for the next tick";
  auto* const simulation = static_cast<canvo::project::Simulation*>(execution);
  ASSERT_TRUE(QTest::qWaitFor([simulation] { return !simulation->isRefreshing(); }, WaitMs));
  EXPECT_EQ(1, polls.count.load());
  EXPECT_EQ(Project::EditMode, project->getMode());
  EXPECT_EQ((ActionStates{true, true, false, false}), actionStates(*project));
  EXPECT_EQ(0.0f, value->read().toFloat()) << "in the edit mode the stored value again";
  project->terminateAction()->activate(QAction::Trigger);
  EXPECT_EQ(State::TERMINATED, project->getExecutionState()) << "a second stop changes nothing";
}

TEST_F(EndlessSimulationTest, UndoAndRedoFollowTheStackAfterAStop) {
  project->getGlobalVariable("doubled")->write(tyk::core::variant::Variant(3.0f));
  ASSERT_TRUE(project->undoStack()->canUndo());
  project->startAllAction()->trigger();
  ASSERT_TRUE(waitForState(State::RUNNING));
  project->terminateAction()->trigger();
  EXPECT_TRUE(project->undoAction()->isEnabled());
  EXPECT_FALSE(project->redoAction()->isEnabled());
  EXPECT_FALSE(project->undoAction()->toolTip().contains("not permitted"));
}

TEST_F(SimulationTest, StartRunsTheCurrentSubprogram) {
  const auto model = countModel();
  ASSERT_TRUE(model);
  // The fixture deletes the project, which closes the view. The subprogram's tab is current.
  auto* const view = new canvo::project::View(project);
  view->on_raiseView(model->subprogram(), true);
  project->setActiveProgram(model);
  project->startAction()->trigger();
  ASSERT_TRUE(waitForState(State::RUNNING));
  const canvo::project::GlobalVariablePtr value = project->getGlobalVariable("counter");
  ASSERT_TRUE(QTest::qWaitFor([&value] { return value->read().toFloat() > 3.0f; }, WaitMs));
  EXPECT_TRUE(QTest::qWaitFor([view, &model] { return view->isTabActive(model.get()); }, WaitMs))
      << "the running subprogram's tab is marked";
  // The tab's icon: green while it runs, blue while suspended, grey after; tab 0 stays grey.
  const auto centre = [view](int tab) {
    return view->tabIcon(tab).pixmap(16, 16).toImage().pixelColor(8, 8);
  };
  const int tab = view->getTab(model);
  EXPECT_TRUE(QTest::qWaitFor([&] { return centre(tab).green() > 150 && centre(tab).red() < 100; }, WaitMs))
      << centre(tab).name().toStdString();
  EXPECT_EQ(centre(0).red(), centre(0).green()) << "the main program does not run";
  project->suspendAction()->trigger();
  ASSERT_TRUE(waitForState(State::SUSPENDED));
  EXPECT_TRUE(QTest::qWaitFor([&] { return centre(tab).blue() > 200 && centre(tab).red() < 200; }, WaitMs))
      << centre(tab).name().toStdString();
  EXPECT_EQ((ActionStates{false, true, false, true}), actionStates(*project));
  project->terminateAction()->trigger();
  EXPECT_TRUE(QTest::qWaitFor([&] { return centre(tab).red() == centre(tab).blue(); }, WaitMs))
      << "every tab grey after the run";
  EXPECT_LE(doubled->last(), 0.0f) << "the chart's second step never ran";
  project->setView(nullptr);
}

TEST_F(SlowSimulationTest, ActiveStepsAreMarkedWhileTheChartRuns) {
  const auto chart = project->sfcModel();
  ASSERT_TRUE(chart);
  boost::shared_ptr<morlin::sfc::SFCItem> count;
  for (auto item = chart->getModel()->getRootItem(); item; item = item->getNext()) {
    const auto step = boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(item);
    if (step && step->getName().toStdString() == "Count") {
      count = item;
    }
  }
  ASSERT_TRUE(count);
  ASSERT_TRUE(chart->getControllerItem(count));
  const canvo::sfc::model::ModelIndex index = chart->getControllerItem(count)->index();
  project->startAllAction()->trigger();
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return chart->data(index, canvo::sfc::model::ActiveRole).toBool(); }, WaitMs));
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return !chart->data(index, canvo::sfc::model::ActiveRole).toBool(); }, WaitMs))
      << "the mark goes when the chart leaves the step";
  ASSERT_TRUE(waitForState(State::TERMINATED));
}

TEST_F(SimulationTest, AStartThatStartsNothingGivesTheActionsBack) {
  editortest::LogCapture log;
  project->setActiveProgram(canvo::project::ProgramPtr());
  project->startAction()->trigger();
  EXPECT_EQ(State::TERMINATED, project->getExecutionState());
  EXPECT_EQ((ActionStates{true, true, false, false}), actionStates(*project));
  EXPECT_EQ(Project::EditMode, project->getMode());
  EXPECT_TRUE(log.contains("There is no current program to start."));
}

TEST_F(EndlessSimulationTest, DeletingAProjectDuringItsRunStopsIt) {
  project->startAllAction()->trigger();
  ASSERT_TRUE(waitForState(State::RUNNING));
  project->suspendAction()->trigger();
  ASSERT_TRUE(waitForState(State::SUSPENDED));
  delete project;
  project = new Project;
  project->createPlainProject();
  counter.reset();
  doubled.reset();
}

TEST(SimulationManagerTest, TerminateExecutionsStopsEveryOpenProjectsRun) {
  editortest::TempFolder folder;
  canvo::project::Manager* const manager = canvo::project::Manager::singleton();
  manager->terminateExecutions();
  const QString path = exampleWithLayout(folder, EndlessCount);
  Project* const first = manager->createProjectFromFile(QFileInfo(path), nullptr, nullptr);
  Project* const second = manager->createProjectFromFile(QFileInfo(path), nullptr, nullptr);
  ASSERT_TRUE(first && second);
  first->startAllAction()->trigger();
  second->startAllAction()->trigger();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return first->getExecutionState() == State::RUNNING && second->getExecutionState() == State::RUNNING;
      },
      WaitMs));
  second->suspendAction()->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return second->getExecutionState() == State::SUSPENDED; }, WaitMs));
  manager->terminateExecutions();
  EXPECT_EQ(State::TERMINATED, first->getExecutionState());
  EXPECT_EQ(State::TERMINATED, second->getExecutionState());
  EXPECT_EQ(Project::EditMode, first->getMode());
  EXPECT_EQ(Project::EditMode, second->getMode());
  delete first;
  delete second;
  EXPECT_TRUE(manager->projects().isEmpty());
}

TEST_F(EndlessSimulationTest, TheDeviceTimerTicksInEveryMode) {
  QTimer* deviceTimer = nullptr;
  for (QTimer* timer : project->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (timer->interval() == 200) {
      deviceTimer = timer;
    }
  }
  ASSERT_NE(nullptr, deviceTimer);
  QSignalSpy ticks(deviceTimer, &QTimer::timeout);
  ASSERT_TRUE(ticks.wait(WaitMs)) << "in the edit mode";
  project->startAllAction()->trigger();
  ASSERT_TRUE(waitForState(State::RUNNING));
  ticks.clear();
  ASSERT_TRUE(ticks.wait(WaitMs)) << "while running";
  project->suspendAction()->trigger();
  ASSERT_TRUE(waitForState(State::SUSPENDED));
  ticks.clear();
  ASSERT_TRUE(ticks.wait(WaitMs)) << "while suspended";
  EXPECT_FALSE(deviceTimer->isSingleShot());
  project->terminateAction()->trigger();
}

// Opens the interpreter's fixture project with its scripted test device "Dév" in the given mode,
// connected.
boost::shared_ptr<morlin::device::model::DeviceInstance>
openScriptedDeviceProject(Project& project, const editortest::TempFolder& folder, const std::string& mode) {
  util::PluginLoader::singleton().addGlobalSearchPath(boost::filesystem::path(INTERPRETER_TEST_PLUGINS));
  auto* const devices = morlin::device::model::DeviceTypeRegistry::singleton();
  if (!devices->getByXmlId(util::XmlString("Interp Device"))) {
    devices->loadDeviceType(boost::filesystem::path(INTERPRETER_FIXTURES "/devices/interpdevice.xml"));
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(
        boost::filesystem::path(INTERPRETER_FIXTURES "/units"));
  }
  QByteArray text = editortest::readFile(QStringLiteral(INTERPRETER_FIXTURES "/projects/devices.vtp2"));
  text.replace("</md:model>", "<md:layout><md:sdfs/><md:sfcs/></md:layout></md:model>");
  // The editor's installation has its own "Generic" device: an adder of it stands for the counter.
  text.replace("md:type=\"Interp Counter\" md:variantName=\"Counter\"",
               "md:type=\"TYK GmbH Basic Addition\" md:variantName=\"Addition\"");
  text.replace("md:con=\"value\" md:unit=\"u_counter\"", "md:con=\"sum\" md:unit=\"u_counter\"");
  editortest::writeFile(folder.path("devices.vtp2"), text);
  editortest::LogCapture loading;
  EXPECT_TRUE(project.createExistingProject(QFileInfo(folder.path("devices.vtp2"))))
      << (loading.lines().empty() ? std::string() : loading.lines().back());
  boost::shared_ptr<morlin::device::model::DeviceInstance> device;
  for (const auto& wrapper : project.devices()) {
    if (wrapper->deviceInstance()->instanceName().toStdString() == "Dév") {
      device = wrapper->deviceInstance();
    }
  }
  if (device) {
    device->getConfigVar("mode")->write(tyk::core::variant::Variant(mode));
    device->connect();
    EXPECT_TRUE(QTest::qWaitFor([&device] { return device->isConnected(); }, WaitMs));
  }
  return device;
}

TEST(SimulationErrorTest, ARunThatAnErrorEndsIsCleanedUpOnTheGuiThread) {
  // The interpreter's test device, told to fail its fifth read during a run.
  editortest::TempFolder folder;
  Project project;
  const auto device = openScriptedDeviceProject(project, folder, "error");
  ASSERT_TRUE(device);
  ASSERT_TRUE(device->isConnected());

  editortest::LogCapture log;
  project.startAllAction()->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&project] { return project.getExecutionState() == State::RUNNING; }, WaitMs));
  ASSERT_TRUE(
      QTest::qWaitFor([&project] { return project.getExecutionState() == State::TERMINATED; }, WaitMs))
      << "the device's error ends the run";
  EXPECT_TRUE(log.contains("Device read failed!"));
  EXPECT_EQ(Project::EditMode, project.getMode());
  auto* const simulation = static_cast<canvo::project::Simulation*>(project.execution());
  EXPECT_TRUE(QTest::qWaitFor([simulation] { return !simulation->isRefreshing(); }, WaitMs));
  EXPECT_EQ(nullptr, simulation->getThread()) << "joined on the GUI thread";
  EXPECT_EQ((ActionStates{true, true, false, false}), actionStates(project));
  device->disconnect();
}

TEST(SimulationStuckTest, ARunThatDoesNotComeBackLeavesTheWindowResponsive) {
  // The test device does not return from its fifth read until the release file exists: the stop
  // must not block the GUI thread, an Error must name the program after a while, and the project
  // must refuse to start again until the thread has come back.
  editortest::TempFolder folder;
  const QString release = folder.path("release");
  Project project;
  const auto device = openScriptedDeviceProject(project, folder, "hang:" + release.toStdString());
  ASSERT_TRUE(device);
  ASSERT_TRUE(device->isConnected());
  editortest::LogCapture log;
  project.startAllAction()->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&project] { return project.getExecutionState() == State::RUNNING; }, WaitMs));
  ASSERT_TRUE(QTest::qWaitFor([&release] { return QFileInfo::exists(release + ".hanging"); }, WaitMs))
      << "the device hangs in its fifth read";
  auto* const simulation = static_cast<canvo::project::Simulation*>(project.execution());

  project.terminateAction()->trigger();
  EXPECT_EQ(State::TERMINATED, project.getExecutionState());
  EXPECT_EQ(Project::EditMode, project.getMode());
  EXPECT_TRUE(simulation->isStopping());
  bool ticked = false;
  QTimer::singleShot(0, [&ticked] { ticked = true; });
  EXPECT_TRUE(QTest::qWaitFor([&ticked] { return ticked; }, WaitMs)) << "events flow while the thread hangs";

  project.startAllAction()->trigger();
  EXPECT_TRUE(log.contains("The program \"Main program\" has not stopped yet: it cannot be started again."))
      << ::testing::PrintToString(log.lines());
  EXPECT_EQ(simulation, project.execution()) << "the execution that waits for its thread is kept";
  EXPECT_EQ(State::TERMINATED, project.getExecutionState());
  EXPECT_EQ((ActionStates{true, true, false, false}), actionStates(project));

  // The Error comes after five seconds of waiting.
  EXPECT_TRUE(QTest::qWaitFor(
      [&log] {
        return log.contains("The program \"Main program\" does not stop: a block has not returned from its "
                            "step for 5 s.");
      },
      3 * WaitMs));

  editortest::writeFile(release, QByteArray());
  EXPECT_TRUE(QTest::qWaitFor([simulation] { return !simulation->isStopping(); }, WaitMs));
  EXPECT_EQ(nullptr, simulation->getThread());

  // Once its thread has come back, the project runs again.
  project.startAllAction()->trigger();
  EXPECT_TRUE(QTest::qWaitFor([&project] { return project.getExecutionState() == State::RUNNING; }, WaitMs));
  project.terminateAction()->trigger();
  EXPECT_EQ(State::TERMINATED, project.getExecutionState());
  EXPECT_FALSE(project.execution()->isStopping());
  device->disconnect();
}

// The status bar's line of a run's cycle figures: each subprogram's whole line where they fit the
// bar, else each subprogram's steps and late steps in one short line that fits.
struct StatusLineCase {
  const char* name;
  int barWidth; ///< 0: no status bar
  int subprograms;
  bool whole;
};

void PrintTo(const StatusLineCase& value, std::ostream* out) { *out << value.name; }

class StatusLineTest : public ::testing::TestWithParam<StatusLineCase> {};

TEST_P(StatusLineTest, FitsTheBar) {
  const Language english("en");
  ASSERT_TRUE(english.loaded());
  std::vector<morlin::sdf::sim::session::DiagramCycles> figures;
  const char* const names[] = {"Step1", "Stop", "Turn"};
  for (int i = 0; i < GetParam().subprograms; ++i) {
    morlin::sdf::sim::session::DiagramCycles diagram;
    diagram.diagram = names[i];
    diagram.counts.steps = 1234;
    diagram.counts.late = 5;
    diagram.counts.longestNs = 360000;
    diagram.counts.latenessNs = 1234 * 90000;
    figures.push_back(diagram);
  }
  QStringList lines;
  for (const auto& diagram : figures) {
    lines << canvo::project::Simulation::describe(diagram);
  }
  std::unique_ptr<QStatusBar> bar;
  if (GetParam().barWidth > 0) {
    bar.reset(new QStatusBar);
    bar->resize(GetParam().barWidth, 24);
  }
  const QString shown = canvo::project::Simulation::statusLine(figures, bar.get());
  if (GetParam().whole) {
    EXPECT_EQ(lines.join(QStringLiteral("; ")), shown);
  } else {
    EXPECT_EQ(QStringLiteral("Cycle figures: \"Step1\" 1234 steps, 5 late; \"Stop\" 1234 steps, 5 late"),
              shown);
  }
  if (bar) {
    EXPECT_LE(bar->fontMetrics().horizontalAdvance(shown) + 24, bar->width()) << shown.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Bars, StatusLineTest,
                         ::testing::Values(StatusLineCase{"NoBar", 0, 2, true},
                                           StatusLineCase{"OneSubprogramFits", 1000, 1, true},
                                           StatusLineCase{"TwoInAWideBar", 3000, 2, true},
                                           StatusLineCase{"TwoInTheDefaultWindow", 1000, 2, false}),
                         [](const ::testing::TestParamInfo<StatusLineCase>& info) {
                           return std::string(info.param.name);
                         });

} // namespace
