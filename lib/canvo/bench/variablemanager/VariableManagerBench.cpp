// The variable manager over 1,000 global variables: building the manager against a plain
// three-column model filled and sorted once, one refresh in which every value changed, and adding
// one variable to the table.
#include <memory>

#include <QApplication>
#include <QStandardItemModel>
#include <QUndoStack>

#include <benchmark/benchmark.h>
#include <boost/filesystem/path.hpp>

#include "canvo/project/Project.h"
#include "canvo/project/actions/AddGlobalVariable.h"
#include "canvo/variablemanager/MainView.h"
#include "canvo/variablemanager/Model.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Singletons.h"
#include "morlin/model/TypeRegistry.h"
#include "tessil/Log.h"
#include "tessil/xercesc/XmlSerializer.h"
#include "tyk/navigation/Navigation.h"

using canvo::project::Project;

namespace {

const int kVariables = 1000;
// makeProject picks from these with i % 4, so the divisor must follow the number of entries.
const char* const kTypes[] = {"float", "pose", "string", "floatvector"};

/// A project with the variables v0000 ... in a scrambled order.
std::unique_ptr<Project> makeProject(int count) {
  auto project = std::make_unique<Project>();
  project->createPlainProject();
  for (int i = 0; i < count; ++i) {
    // 7919 is prime, so unless count is a multiple of it, each number from 0 to count - 1 comes up
    // exactly once. With 1000, i = 0, 1, 2 give 0, 919, 838.
    const int n = (i * 7919) % count;
    // Padding to four digits makes text order equal number order up to v9999. The type follows i
    // and not n, so with 1000 variables v0919 is a pose.
    project->push(new canvo::project::actions::AddGlobalVariable(
        QStringLiteral("v%1").arg(n, 4, 10, QChar('0')), kTypes[i % 4], project.get()));
  }
  // Drops the commands of the setup, so that the benchmarks start with an empty undo stack.
  project->undoStack()->clear();
  return project;
}

// Reports milliseconds per round: 50 rounds in 2 s give 0.05 / 2, inverted 40. Call it after the
// loop, when the iteration count is complete.
void perCall(benchmark::State& state, const char* counter) {
  state.counters[counter] = benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0,
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BuildManager(benchmark::State& state) {
  const auto project = makeProject(kVariables);
  for (auto _ : state) {
    // The view dies at the end of each round, so its destruction is timed along with its
    // construction.
    canvo::variablemanager::MainView view(project.get(), nullptr);
    benchmark::DoNotOptimize(view.model()->rowCount());
  }
  perCall(state, "ms_per_build");
}
BENCHMARK(BM_BuildManager)->Unit(benchmark::kMillisecond);

// The side-by-side reference: the same texts in a plain model, filled and sorted once.
void BM_PlainModelSortedOnce(benchmark::State& state) {
  const auto project = makeProject(kVariables);
  const auto variables = project->globalVariables();
  for (auto _ : state) {
    QStandardItemModel model;
    model.setColumnCount(3);
    for (const auto& variable : variables) {
      // The model takes over the items and deletes them with itself inside the timed round.
      model.appendRow({new QStandardItem(variable->name()), new QStandardItem(variable->type()),
                       new QStandardItem(variable->valueString())});
    }
    model.sort(0);
    benchmark::DoNotOptimize(model.rowCount());
  }
  perCall(state, "ms_per_build");
}
BENCHMARK(BM_PlainModelSortedOnce)->Unit(benchmark::kMillisecond);

void BM_RefreshAllValues(benchmark::State& state) {
  const auto project = makeProject(kVariables);
  const auto variables = project->globalVariables();
  canvo::variablemanager::Model model(nullptr, project.get());
  for (auto _ : state) {
    for (const auto& variable : variables) {
      // Only the signal is raised, no value is set. One round is a notification for each of the
      // 1,000 variables, and the counter gives the time for all of them together.
      emit project->variableValueChanged(variable);
    }
  }
  perCall(state, "ms_per_refresh");
}
BENCHMARK(BM_RefreshAllValues)->Unit(benchmark::kMillisecond);

// One variable added to a table of 1,000 (and taken out again, so that every round adds).
void BM_AddOneVariable(benchmark::State& state) {
  const auto project = makeProject(kVariables + 1);
  const auto added = project->getGlobalVariable(QStringLiteral("v0500"));
  canvo::variablemanager::Model model(nullptr, project.get());
  // The table starts the loop at 1,000 rows without v0500, which belongs in the middle of v0000 to
  // v1000. The slots are called directly, so the project itself keeps the variable.
  model.on_project_variableRemoved(added);
  for (auto _ : state) {
    model.on_project_variableAdded(added);
    // The removal is timed too, so the reported figure covers an add and a removal.
    model.on_project_variableRemoved(added);
  }
  perCall(state, "ms_per_add");
}
// The time column is in microseconds, while the ms_per_add counter stays in milliseconds.
BENCHMARK(BM_AddOneVariable)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  tessil::Log::registerReceiver([](tessil::Log::LogMessageVerbosity, const std::string&) {},
                                tessil::Log::VerbosityAlways);
  morlin::singletons_init(nullptr, "UTF-8");
  tyk::navigation::init();
  {
    util::XmlSerializer serializer;
    const boost::filesystem::path tree(VANTEL_BUILD_TREE);
    util::XmlSerializer::addGlobalEntityResolverSearchPath(tree / "schema");
    morlin::model::TypeRegistry::loadTypes(tree / "config" / "types.xml");
    // The registries are filled before the benchmarks run, since each benchmark begins by making a
    // project with typed variables.
    morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(tree / "devices");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  morlin::singletons_done();
  return 0;
}
