// The chart editor model on charts of 400 and 2,000 elements with branchings nested four deep
// (alternative, parallel, alternative, parallel; one nest per 80 elements plus plain steps): a
// step insertion pushed and undone, and a layout pass that reads the row, column and draw sizes
// of every item.
#include <string>

#include <QApplication>
#include <QUndoStack>

#include <benchmark/benchmark.h>
#include <boost/filesystem/path.hpp>

#include "canvo/project/Project.h"
#include "canvo/sfc/model/Model.h"
#include "canvo/sfc/model/actions/InsertStepTransition.h"
#include "morlin/model/Project.h"
#include "morlin/model/Singletons.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCAlternative.h"
#include "morlin/sfc/model/SFCParallel.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "tessil/Log.h"
#include "tessil/thread/XTime.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

using canvo::sfc::model::ModelIndex;
using morlin::sfc::SFCItemPtr;

// Builds a chart by linking each new item behind the last one. Wherever an element is created,
// count goes up by one; build() relies on that to know how far to fill, so a new kind of element
// has to be counted as well.
class ChartBuilder {
public:
  explicit ChartBuilder(const boost::shared_ptr<morlin::sfc::Model>& chart) : _chart(chart) {}

  SFCItemPtr step() {
    ++count;
    return morlin::sfc::SFCSimple::create(_chart, util::XTime(0.01));
  }
  SFCItemPtr transition() {
    ++count;
    return morlin::sfc::SFCTransition::create(_chart);
  }
  /// Links the item behind `after` and gives it back.
  SFCItemPtr chain(const SFCItemPtr& after, const SFCItemPtr& item) {
    after->insertAfter(item);
    return item;
  }
  /// Adds a branch to the branching, built by `fill` from its first item on.
  template <typename Fill> void branch(const SFCItemPtr& branching, const SFCItemPtr& start, Fill fill) {
    // The branching has to be an SFCComplex, or the cast gives null. The first item is attached
    // before fill runs, so fill extends a branch that already belongs to the branching.
    boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(branching)->appendBranch(start);
    fill(start);
  }
  /// An alternative branch: transition, step, (a parallel nest,) transition.
  void alternativeBranch(const SFCItemPtr& start, int depth) {
    // The caller has made and counted the opening transition. At depth 0 this adds a step and a
    // transition, so the whole branch has three elements.
    SFCItemPtr last = chain(start, step());
    if (depth > 0) {
      last = chain(last, transition());
      const SFCItemPtr P = morlin::sfc::SFCParallel::create(_chart);
      ++count;
      last = chain(last, P);
      branch(P, step(), [&](const SFCItemPtr& s) { parallelBranch(s, depth - 1); });
      // The second parallel branch stays a single step, so the nest grows deeper along the first
      // branch only.
      branch(P, step(), [&](const SFCItemPtr&) {});
    }
    chain(last, transition());
  }
  /// A parallel branch: step, (transition, an alternative nest, step).
  void parallelBranch(const SFCItemPtr& start, int depth) {
    // Ends the nesting: at depth 0 the branch is just the step passed in.
    if (depth <= 0) {
      return;
    }
    SFCItemPtr last = chain(start, transition());
    const SFCItemPtr A = morlin::sfc::SFCAlternative::create(_chart);
    ++count;
    last = chain(last, A);
    branch(A, transition(), [&](const SFCItemPtr& t) { alternativeBranch(t, depth - 1); });
    // Depth 0 keeps this side branch short, while its neighbour carries the nesting on.
    branch(A, transition(), [&](const SFCItemPtr& t) { alternativeBranch(t, 0); });
    // Closes the branch with a step, as it began with one.
    chain(last, step());
  }

  /// A chart of about `elements` elements with one four-deep nest per 80 elements.
  void build(int elements) {
    SFCItemPtr last = step();
    _chart->setRootItem(last);
    // Whole nests only: 400 elements give 5 and 2,000 give 25. Below 80 there are none.
    const int nests = elements / 80;
    for (int i = 0; i < nests; ++i) {
      last = chain(last, transition());
      const SFCItemPtr A = morlin::sfc::SFCAlternative::create(_chart);
      ++count;
      last = chain(last, A);
      // Depth 3 leads to a parallel at 2, an alternative at 1 and a last parallel, four levels
      // with this one. A pass of the loop adds 26 elements, including the transition before the
      // nest and the step after it.
      branch(A, transition(), [&](const SFCItemPtr& t) { alternativeBranch(t, 3); });
      branch(A, transition(), [&](const SFCItemPtr& t) { alternativeBranch(t, 0); });
      last = chain(last, step());
      // Remembers the step behind the middle nest: the third of 5, or the thirteenth of 25.
      if (i == nests / 2) {
        middle = last;
      }
    }
    // Fills up with transition and step pairs without passing the target. For 400, the nests end
    // at 131 elements and the filling at 399; for 2,000, at 651 and 1,999.
    while (count + 2 <= elements) {
      last = chain(last, transition());
      last = chain(last, step());
      // Applies only to charts without nests, where the first filler step is taken. Below three
      // elements no pair fits and middle stays null.
      if (!middle) {
        middle = last;
      }
    }
  }

  int count = 0;
  SFCItemPtr middle;

private:
  boost::shared_ptr<morlin::sfc::Model> _chart;
};

struct Fixture {
  explicit Fixture(int elements) {
    project.createPlainProject();
    project.setMode(canvo::project::Project::EditMode);
    chart = morlin::sfc::Model::create(project.morlinProject().get());
    // The builder is needed only here; the chart and the remembered step are kept in the fixture.
    ChartBuilder builder(chart);
    builder.build(elements);
    middle = builder.middle;
    model = canvo::sfc::model::Model::create(chart, &project);
    // Lays the chart out once in advance, so the first measured pass does not start from a model
    // without a layout.
    model->layoutChanged();
  }
  // First member, so destroyed last: the chart and the model were both given plain pointers into
  // the project.
  canvo::project::Project project;
  boost::shared_ptr<morlin::sfc::Model> chart;
  canvo::sfc::model::ModelPtr model;
  SFCItemPtr middle;
};

void BM_InsertStepTransition(benchmark::State& state) {
  Fixture fixture(static_cast<int>(state.range(0)));
  // Built once and used in all passes. This works because each insertion is undone before the next
  // one.
  const QList<ModelIndex> selection{fixture.model->getControllerItem(fixture.middle)->index()};
  for (auto _ : state) {
    fixture.model->pushUndoAction(new canvo::sfc::model::actions::InsertStepTransition(
        fixture.model.get(), selection, canvo::sfc::model::actions::InsertStepTransition::After));
    // Undo is timed too, and it brings the chart back to its size, so later passes do not work on
    // a growing chart.
    fixture.project.undoStack()->undo();
  }
  // The last undone command is still on the stack. Clearing it here destroys it while the model it
  // was given still exists.
  fixture.project.undoStack()->clear();
  // The factor 2 counts the push and the undo as one command each: 100 passes in 0.4 s give 200 /
  // 1000 / 0.4 = 0.5, inverted 2 ms per command.
  state.counters["ms_per_command"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 2.0 / 1000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InsertStepTransition)->Arg(400)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_Layout(benchmark::State& state) {
  Fixture fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The reads follow in the same timed pass, so layout work put off until a value is asked for
    // would be measured as well.
    fixture.model->layoutChanged();
    int sum = 0;
    for (const auto& item : fixture.model->items()) {
      sum += item->data(canvo::sfc::model::RowRole).toInt() +
             item->data(canvo::sfc::model::ColumnRole).toInt() +
             item->data(canvo::sfc::model::DrawWidthRole).toInt() +
             item->data(canvo::sfc::model::DrawHeightRole).toInt();
    }
    // Makes the sum count as used, so the compiler cannot drop the additions.
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ms_per_layout"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Layout)->Arg(400)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  // Must come before the QApplication, which picks its platform plug-in when constructed. With
  // offscreen the program runs without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  tessil::Log::registerReceiver([](tessil::Log::LogMessageVerbosity, const std::string&) {},
                                tessil::Log::VerbosityAlways);
  morlin::singletons_init(nullptr, "UTF-8");
  {
    // The inner block destroys the serializer before singletons_done() below. The benchmarks run
    // inside it, so their fixtures are gone by then too.
    util::XmlSerializer serializer;
    util::XmlSerializer::addGlobalEntityResolverSearchPath(boost::filesystem::path(VANTEL_BUILD_TREE) /
                                                           "schema");
    // The fixtures create projects, so the types are loaded before any benchmark runs.
    morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(VANTEL_BUILD_TREE) / "config" /
                                           "types.xml");
    // Takes the library's own options out of argv, after QApplication has removed those meant for
    // Qt.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  morlin::singletons_done();
  return 0;
}
