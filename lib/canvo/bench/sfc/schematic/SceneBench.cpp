// The chart scene on a chart of 400 elements with branchings nested four deep (one nest per 80
// elements; steps with a name and a subprogram text, transitions with conditions, a third of
// them 57 characters long): one step insertion from the push of the command until the view has
// painted, beside a reference that deletes and re-creates as many plain items with unelided
// texts and paints; and the elision of one long text to an editor's width, by bisection and by
// dropping one character at a time.
#include <string>
#include <vector>

#include <QApplication>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QTextDocument>
#include <QUndoStack>

#include <benchmark/benchmark.h>
#include <boost/filesystem/path.hpp>

#include "canvo/graphics/ComboBox.h"
#include "canvo/graphics/LineEdit.h"
#include "canvo/graphics/TextElision.h"
#include "canvo/project/Project.h"
#include "canvo/sfc/model/Model.h"
#include "canvo/sfc/model/actions/InsertStepTransition.h"
#include "canvo/sfc/schematic/Model.h"
#include "canvo/sfc/schematic/ModelItem.h"
#include "canvo/sfc/schematic/View.h"
#include "morlin/model/Project.h"
#include "morlin/model/Singletons.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCAlternative.h"
#include "morlin/sfc/model/SFCParallel.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tessil/thread/XTime.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

using canvo::sfc::model::ModelIndex;
using morlin::sfc::SFCItemPtr;

const char* const kLongCondition = "distance_front < 0.25 && bumper_left == 0 || timer_a > 10";

// Builds the chart by inserting items behind one another. alternativeBranch and parallelBranch
// call each other with depth falling by one, so the nesting ends at depth 0. In build,
// alternativeBranch(t, 3) adds 19 elements; with the leading transition, the alternative, both
// branch starts, the flat branch and the closing step a nest comes to 26.
class ChartBuilder {
public:
  explicit ChartBuilder(const boost::shared_ptr<morlin::sfc::Model>& chart) : _chart(chart) {}

  SFCItemPtr step() {
    ++count;
    const auto made = morlin::sfc::SFCSimple::create(_chart, util::XTime(0.01));
    made->setName(util::XmlString("Step_" + std::to_string(count)));
    return made;
  }
  SFCItemPtr transition() {
    ++count;
    const auto made = morlin::sfc::SFCTransition::create(_chart);
    // The number just taken decides the text: a transition counted as element 6 gets the long
    // condition, one counted as element 7 gets "true".
    made->setExprStr(util::XmlString(count % 3 == 0 ? std::string(kLongCondition) : "true"));
    return made;
  }
  // Returns the last item inserted, or after itself for an empty list. The parameter is a copy, so
  // callers must take the result to go on from the new end.
  SFCItemPtr chain(SFCItemPtr after, const std::vector<SFCItemPtr>& items) {
    for (const SFCItemPtr& item : items) {
      after->insertAfter(item);
      after = item;
    }
    return after;
  }
  // The start goes into the branching before fill runs, because fill inserts further items after
  // it. The branching must be an SFCComplex.
  template <typename Fill> void branch(const SFCItemPtr& branching, const SFCItemPtr& start, Fill fill) {
    boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(branching)->appendBranch(start);
    fill(start);
  }
  // Continues a branch that opens with a transition. Depth 0 adds just a step and a transition;
  // depth 1 adds 6 elements, the parallel and its two start steps among them.
  void alternativeBranch(const SFCItemPtr& start, int depth) {
    SFCItemPtr last = chain(start, {step()});
    if (depth > 0) {
      last = chain(last, {transition()});
      const SFCItemPtr P = morlin::sfc::SFCParallel::create(_chart);
      // Containers are not made by step() or transition(), so they are counted by hand; otherwise
      // build would append too many pairs at the end.
      ++count;
      last = chain(last, {P});
      branch(P, step(), [&](const SFCItemPtr& s) { parallelBranch(s, depth - 1); });
      branch(P, step(), [&](const SFCItemPtr&) {});
    }
    chain(last, {transition()});
  }
  // At depth 0 the branch keeps its start step alone. Above that, one branch of the alternative
  // nests further and the other stays flat.
  void parallelBranch(const SFCItemPtr& start, int depth) {
    if (depth <= 0) {
      return;
    }
    SFCItemPtr last = chain(start, {transition()});
    const SFCItemPtr A = morlin::sfc::SFCAlternative::create(_chart);
    ++count;
    last = chain(last, {A});
    branch(A, transition(), [&](const SFCItemPtr& t) { alternativeBranch(t, depth - 1); });
    branch(A, transition(), [&](const SFCItemPtr& t) { alternativeBranch(t, 0); });
    chain(last, {step()});
  }
  void build(int elements) {
    SFCItemPtr last = step();
    _chart->setRootItem(last);
    const int nests = elements / 80;
    for (int i = 0; i < nests; ++i) {
      last = chain(last, {transition()});
      const SFCItemPtr A = morlin::sfc::SFCAlternative::create(_chart);
      ++count;
      last = chain(last, {A});
      branch(A, transition(), [&](const SFCItemPtr& t) { alternativeBranch(t, 3); });
      branch(A, transition(), [&](const SFCItemPtr& t) { alternativeBranch(t, 0); });
      last = chain(last, {step()});
      // With 5 nests this picks the closing step of the third, so the edit has nests before and
      // after it.
      if (i == nests / 2) {
        middle = last;
      }
    }
    // Plain pairs fill the chart without passing the target: for 400, the root and 5 nests make
    // 131, and 134 pairs end at 399. The braced list is evaluated left to right, so the transition
    // is numbered before the step.
    while (count + 2 <= elements) {
      last = chain(last, {transition(), step()});
      // Without nests the first pair supplies the middle; below 3 elements it stays null.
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

// Members are destroyed in reverse order of declaration: the view goes before the scene it shows,
// and the project, which the chart and the model were given as a raw pointer, goes last.
struct Fixture {
  explicit Fixture(int elements) {
    project.createPlainProject();
    project.setMode(canvo::project::Project::EditMode);
    chart = morlin::sfc::Model::create(project.morlinProject().get());
    ChartBuilder builder(chart);
    builder.build(elements);
    middle = builder.middle;
    model = canvo::sfc::model::Model::create(chart, &project);
    scene = canvo::sfc::schematic::Model::create(model);
    view.reset(new canvo::sfc::schematic::View(scene, nullptr));
    view->resize(1200, 900);
    view->show();
    // Handles the events of showing the view here, so that they do not fall into the first timed
    // round.
    QApplication::processEvents();
  }
  // repaint() paints before it returns; update() would only queue the painting and leave it out of
  // the measured time.
  void paint() { view->viewport()->repaint(); }

  canvo::project::Project project;
  boost::shared_ptr<morlin::sfc::Model> chart;
  canvo::sfc::model::ModelPtr model;
  canvo::sfc::schematic::ModelPtr scene;
  std::unique_ptr<canvo::sfc::schematic::View> view;
  SFCItemPtr middle;
};

void BM_InsertStepTransitionAndPaint(benchmark::State& state) {
  Fixture fixture(static_cast<int>(state.range(0)));
  const QList<ModelIndex> selection{fixture.model->getControllerItem(fixture.middle)->index()};
  for (auto _ : state) {
    fixture.model->pushUndoAction(new canvo::sfc::model::actions::InsertStepTransition(
        fixture.model.get(), selection, canvo::sfc::model::actions::InsertStepTransition::After));
    fixture.paint();
    state.PauseTiming();
    fixture.project.undoStack()->undo();
    // Paints the undone state while the clock is stopped, so that the next round does not pay for
    // it.
    fixture.paint();
    state.ResumeTiming();
  }
  // Destroys the commands while the model they were given as a raw pointer still exists.
  fixture.project.undoStack()->clear();
  state.counters["items"] = fixture.scene->modelItems().size();
  // kIsRate divides by the measured seconds and kInvert takes the reciprocal, which leaves
  // milliseconds per round: 200 rounds in 3 s give 0.2 / 3, inverted 15.
  state.counters["ms_per_edit"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InsertStepTransitionAndPaint)->Arg(400)->Unit(benchmark::kMillisecond);

// As many plain items (a rectangle with its whole texts) deleted, made again and painted.
void BM_ReferencePlainItems(benchmark::State& state) {
  Fixture fixture(static_cast<int>(state.range(0)));
  struct Plain {
    QPointF at;
    QStringList texts;
  };
  std::vector<Plain> plain;
  // Positions and texts are copied out once, so the timed loop does not touch the chart scene.
  for (canvo::sfc::schematic::ModelItem* each : fixture.scene->modelItems()) {
    Plain p{each->pos(), {}};
    for (QGraphicsItem* child : each->childItems()) {
      if (auto* line = dynamic_cast<canvo::graphics::LineEdit*>(child)) {
        p.texts << line->toPlainText();
      } else if (auto* choice = dynamic_cast<canvo::graphics::ComboBox*>(child)) {
        p.texts << choice->toPlainText();
      }
    }
    plain.push_back(p);
  }
  QGraphicsScene scene;
  QGraphicsView view(&scene);
  view.resize(1200, 900);
  view.show();
  QApplication::processEvents();
  for (auto _ : state) {
    // Deletes the labels too, as they are children of the boxes; the first round finds the scene
    // empty.
    scene.clear();
    for (const Plain& p : plain) {
      auto* box = scene.addRect(QRectF(0, 0, 80, 40));
      box->setPos(p.at);
      double y = 3;
      for (const QString& text : p.texts) {
        // The box as parent owns the label, brings it into the scene and makes its position
        // relative to the box, with rows at 3, 18, 33.
        auto* label = new QGraphicsTextItem(text, box);
        label->setPos(3, y);
        y += 15;
      }
    }
    view.viewport()->repaint();
  }
  state.counters["ms_per_edit"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReferencePlainItems)->Arg(400)->Unit(benchmark::kMillisecond);

// One text of the given length elided to an editor's width (75, less 4), measured as the editors
// measure: a document laid out anew for every candidate.
void elide(benchmark::State& state, bool bisection) {
  // The phrase has 28 characters with its space: for 200, 8 repeats make 224, cut back to 200.
  const QString text = QString("move_forward_until_obstacle ")
                           .repeated(int(state.range(0)) / 28 + 1)
                           .left(int(state.range(0)));
  QTextDocument document;
  document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
  int layouts = 0;
  // Each call replaces the whole text, so idealWidth() needs a new layout; the counter tells how
  // many candidates an elision tried.
  const auto measure = [&](const QString& candidate) {
    ++layouts;
    document.setPlainText(candidate);
    return document.idealWidth();
  };
  for (auto _ : state) {
    const QString shown = bisection ? canvo::graphics::TextElision::elide(text, 71, measure)
                                    : canvo::graphics::TextElision::elideByLoop(text, 71, measure);
    benchmark::DoNotOptimize(shown);
  }
  state.counters["layouts"] = double(layouts) / double(state.iterations());
  state.counters["us_per_elide"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 1e6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_ElideBisection(benchmark::State& state) { elide(state, true); }
void BM_ElideLoop(benchmark::State& state) { elide(state, false); }
BENCHMARK(BM_ElideBisection)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ElideLoop)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
  // Must come before the QApplication, which picks its platform plugin on construction; offscreen
  // needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  tessil::Log::registerReceiver([](tessil::Log::LogMessageVerbosity, const std::string&) {},
                                tessil::Log::VerbosityAlways);
  morlin::singletons_init(nullptr, "UTF-8");
  {
    // The block ends the serializer's life before singletons_done() runs.
    util::XmlSerializer serializer;
    util::XmlSerializer::addGlobalEntityResolverSearchPath(boost::filesystem::path(VANTEL_BUILD_TREE) /
                                                           "schema");
    morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(VANTEL_BUILD_TREE) / "config" /
                                           "types.xml");
    // QApplication has already taken the arguments it knows out of argv; the benchmark options are
    // read from what remains.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  morlin::singletons_done();
  return 0;
}
