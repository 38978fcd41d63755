// The basic blocks' dialogs as the editor opens them from the diagram: the unit dialog embeds the
// widget that the block item gets from the GUI plug-in library, so the dialog talks to the block
// through the editor's own bridge. It shows the block's stored values, each edit is one undo step
// that undoes and redoes (the dialog following), and during a run the values of the run are shown.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLCDNumber>
#include <QPointer>
#include <QSpinBox>
#include <QUndoStack>
#include <QtTest/QTest>

#include <functional>
#include <string>

#include "ModelFixture.h"
#include "canvo/project/Execution.h"
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/View.h"
#include "canvo/sdf/unitdialog/UnitDialog.h"
#include "morlin/sdf/sim/session/ActorExecutionSession.h"
#include "morlin/sdf/sim/session/ExecutionSession.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "plugin/gui/UnitWidget.h"
#include "tyk/core/variant/Variant.h"
#include "tyk/qt/discreteapproximator/Model.h"
#include "tyk/qt/discreteapproximator/View.h"
#include "tyk/qt/discreteapproximator/schematic/Cross.h"
#include "tyk/qt/discreteapproximator/schematic/Model.h"

namespace basiceditortest {
namespace {

using canvo::sdf::model::ActorItemPtr;
using canvo::sdf::unitdialog::UnitDialog;
typedef tyk::core::variant::Variant Variant;

/// The plug-in widget's Qt controls are found by object name and Qt class: the dialog classes
/// live hidden inside their plug-in libraries.
QSpinBox* spinBox(QWidget* dialog, const char* name) {
  QWidget* const labelled = dialog->findChild<QWidget*>(name);
  return labelled ? labelled->findChild<QSpinBox*>() : nullptr;
}

/// The curve that the generator's and the transfer function's dialogs edit.
tyk::qt::discreteapproximator::Model* curveOf(QWidget& dialog) {
  auto* const view = dialog.findChild<tyk::qt::discreteapproximator::View*>("view");
  return view ? view->model() : nullptr;
}

struct OpenCase {
  const char* name;
  const char* type;
  const char* variant;
  /// A value stored in the block before its dialog opens, unlike the type's default.
  const char* input;
  int stored;
  /// The control showing that input, as an integer (a box's value, a check box's state).
  std::function<int(QWidget&)> shown;
  /// The user's edit.
  std::function<void(QWidget&)> edit;
  /// The undo step's text, when the dialog names it.
  const char* step;
};

void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

const OpenCase openCases[] = {
    {"MeanDepth", "TYK GmbH Mean Filter", "Mean Filter", "n", 37,
     [](QWidget& d) { return spinBox(&d, "n")->value(); },
     [](QWidget& d) { spinBox(&d, "n")->stepUp(); }, nullptr},
    {"GeneratorAmplitude", "TYK GmbH ARB generator", "Arbitrary Generator", "amplitude", 250,
     [](QWidget& d) { return spinBox(&d, "amplitude")->value(); },
     [](QWidget& d) { spinBox(&d, "amplitude")->stepUp(); }, nullptr},
    {"CounterFallingEdge", "TYK GmbH Counter Up", "Counter Up", "countOnFallingEdge", 1,
     [](QWidget& d) { return int(d.findChild<QCheckBox*>("countOnFallingEdge")->isChecked()); },
     [](QWidget& d) { d.findChild<QCheckBox*>("countOnFallingEdge")->click(); }, nullptr},
    {"ScaleFormula", "TYK GmbH Rovalo Scale", "Scale", "func", 6,
     [](QWidget& d) { return d.findChild<QComboBox*>("selector")->currentIndex(); },
     [](QWidget& d) { d.findChild<QComboBox*>("selector")->setCurrentIndex(2); }, nullptr},
    {"GeneratorCurvePoint", "TYK GmbH ARB generator", "Arbitrary Generator", nullptr, 0, nullptr,
     [](QWidget& d) { curveOf(d)->movePoint(0, tyk::core::PointF(0, 0.75)); }, nullptr},
    {"TransferFunctionCurvePoint", "TYK GmbH Transferfunction", "Transfer Function", nullptr, 0, nullptr,
     [](QWidget& d) { curveOf(d)->movePoint(0, tyk::core::PointF(-30, -3)); }, nullptr},
    {"AndInputs", "TYK GmbH Logic AND", "AND", nullptr, 0, nullptr,
     [](QWidget& d) { d.findChild<QSpinBox*>()->setValue(3); }, "Change number of inputs"},
    {"SubtractionSubtrahends", "TYK GmbH Basic Subtraction", "Subtraction", nullptr, 0, nullptr,
     [](QWidget& d) { d.findChild<QSpinBox*>()->setValue(7); }, "Change number of inputs"},
    {"DemultiplexerOutputs", "TYK GmbH Demultiplexer", "Demultiplexer", nullptr, 0, nullptr,
     [](QWidget& d) { d.findChild<QSpinBox*>()->setValue(9); }, "Change number of outputs"},
};

Variant storedValue(const morlin::sdf::Actor& actor, const char* input, int value) {
  // The stored value keeps the kind the block's input holds.
  bool isBool = false;
  actor.readInput(input).get<bool>(&isBool);
  return isBool ? Variant(value != 0) : Variant(value);
}

/// The main diagram of a plain project with its scene, as the diagram's tab shows it.
class UnitDialogInTheEditorTest : public modeltest::ModelFixture {
public:
  void SetUp() override {
    ModelFixture::SetUp();
    scene = canvo::sdf::schematic::Model::create(model);
  }
  void TearDown() override {
    delete dialog;
    dialog = nullptr;
    if (project.execution() && project.getExecutionState() != morlin::sim::ExecutionState::TERMINATED) {
      project.terminateAction()->trigger();
      EXPECT_TRUE(QTest::qWaitFor([this] { return project.getMode() == canvo::project::Project::EditMode; }, 10000))
          << "the run ends";
    }
    scene.reset();
    ModelFixture::TearDown();
  }
  /// The block's dialog opened as the diagram's tab opens it, shown.
  QWidget* open(const ActorItemPtr& block) {
    dialog = new UnitDialog(QStringLiteral("UnitDialog_1"), scene, block->index(), nullptr);
    dialog->resize(520, 420);
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog, 5000));
    QApplication::processEvents();
    EXPECT_TRUE(dialog->pluginDialog()) << "the block's plug-in dialog is embedded";
    return dialog->pluginDialog();
  }

  canvo::sdf::schematic::ModelPtr scene;
  /// Guarded: the dialog deletes itself when it closes.
  QPointer<UnitDialog> dialog;
};

class UnitDialogOpenTest : public UnitDialogInTheEditorTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(UnitDialogOpenTest, ShowsTheBlocksValuesAndEachEditIsOneUndoStep) {
  const OpenCase& c = GetParam();
  const ActorItemPtr block = addBlock(c.type, c.variant);
  ASSERT_TRUE(block);
  const morlin::sdf::Actor& actor = *block->getActor();
  if (c.input) {
    block->writeInput(c.input, storedValue(actor, c.input, c.stored));
  }
  QUndoStack& stack = *project.undoStack();
  stack.clear();

  QWidget* const plugin = open(block);
  ASSERT_TRUE(plugin);
  EXPECT_EQ(0, stack.count()) << "opening the dialog records nothing";
  if (c.shown) {
    EXPECT_EQ(c.stored, c.shown(*plugin)) << "the dialog shows the value the block holds";
  }
  QDir().mkpath(BASIC_EDITOR_ARTEFACTS);
  EXPECT_TRUE(dialog->grab().save(QDir(BASIC_EDITOR_ARTEFACTS).filePath(QString("unit_dialog_%1.png").arg(c.name))));

  c.edit(*plugin);
  QApplication::processEvents();
  ASSERT_EQ(1, stack.count());
  if (c.step) {
    EXPECT_EQ(c.step, stack.text(0).toStdString());
  }
  const int edited = c.shown ? c.shown(*plugin) : 0;
  if (c.input) {
    EXPECT_NE(c.stored, edited);
  }

  stack.undo();
  QApplication::processEvents();
  EXPECT_EQ(1, stack.count()) << "the value shown again is not written back";
  EXPECT_TRUE(stack.canRedo());
  if (c.shown) {
    EXPECT_EQ(c.stored, c.shown(*plugin)) << "the dialog follows the undo";
  }
  stack.redo();
  QApplication::processEvents();
  EXPECT_EQ(1, stack.index());
  if (c.shown) {
    EXPECT_EQ(edited, c.shown(*plugin)) << "the dialog follows the redo";
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, UnitDialogOpenTest, ::testing::ValuesIn(openCases),
                         [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

TEST_F(UnitDialogInTheEditorTest, DuringARunTheDialogShowsTheCrossAndTheSymbolTheCount) {
  const ActorItemPtr generator = addBlock("TYK GmbH ARB generator", "Arbitrary Generator", QPointF(0, 0));
  const ActorItemPtr greater = addBlock("TYK GmbH Basic Greater", "Greater", QPointF(240, 160));
  const ActorItemPtr counter = addBlock("TYK GmbH Counter Up", "Counter Up", QPointF(480, 160));
  ASSERT_TRUE(generator && greater && counter);
  ASSERT_TRUE(model->addNet(model->item(generator->getOutConnector("y")), model->item(greater->getInConnector("op1"))));
  ASSERT_TRUE(model->addNet(model->item(greater->getOutConnector("gr")), model->item(counter->getInConnector("in"))));

  QWidget* const plugin = open(generator);
  ASSERT_TRUE(plugin);
  QTest::mouseClick(plugin->findChild<QAbstractButton*>("sin"), Qt::LeftButton);
  QSpinBox* const timescale = spinBox(plugin, "timescale");
  timescale->setValue(100);
  QApplication::processEvents();
  auto* const view = plugin->findChild<tyk::qt::discreteapproximator::View*>("view");
  ASSERT_TRUE(view);
  const auto* const cross = view->scene()->cross();
  EXPECT_FALSE(cross->isVisible());
  // The counter's symbol as the diagram shows it.
  QWidget* const symbol = counter->widget("schematic", false);
  ASSERT_TRUE(symbol) << "the diagram embeds the plug-in's symbol";
  QLCDNumber* const count = symbol->findChild<QLCDNumber*>("out");
  ASSERT_TRUE(count);

  project.setActiveProgram(model);
  ASSERT_TRUE(project.startAction()->isEnabled());
  project.startAction()->trigger();
  ASSERT_TRUE(QTest::qWaitFor([this] { return project.getExecutionState() == morlin::sim::ExecutionState::RUNNING; },
                              10000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return cross->isVisible(); }, 10000)) << "the run shows the cross";
  const tyk::core::PointF first = cross->crossPoint();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !(cross->crossPoint() == first); }, 10000)) << "the cross follows the run";
  ASSERT_TRUE(QTest::qWaitFor([&] { return count->intValue() >= 2; }, 10000)) << "the symbol shows the run's count";

  project.terminateAction()->trigger();
  ASSERT_TRUE(QTest::qWaitFor([this] { return project.getMode() == canvo::project::Project::EditMode; }, 10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !cross->isVisible(); }, 10000)) << "the cross goes when the run stops";
}

TEST_F(UnitDialogInTheEditorTest, TheCounterSymbolIsDrawnByItsPluginAndAClickOnItSelectsTheBlock) {
  canvo::sdf::schematic::View view(scene.get(), nullptr);
  view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
  view.resize(640, 480);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, 5000));
  const ActorItemPtr counter = addBlock("TYK GmbH Counter Up", "Counter Up", QPointF(100, 100));
  ASSERT_TRUE(counter);
  auto* const symbol = dynamic_cast<canvo::sdf::schematic::ActorItem*>(scene->item(counter->index()));
  ASSERT_TRUE(symbol);
  ASSERT_TRUE(symbol->displayWidget());
  QWidget* const lcd = counter->widget("schematic", false);
  ASSERT_TRUE(lcd && lcd->findChild<QLCDNumber*>("out"));
  scene->clearSelection();
  QApplication::processEvents();
  ASSERT_FALSE(symbol->isSelected());

  const QPoint centre = view.mapFromScene(symbol->mapToScene(symbol->boundingRect().center()));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
  EXPECT_TRUE(symbol->isSelected()) << "the press reaches the diagram";
  QDir().mkpath(BASIC_EDITOR_ARTEFACTS);
  EXPECT_TRUE(view.grab().save(QDir(BASIC_EDITOR_ARTEFACTS).filePath("counter_symbol.png")));
}

// Each keystroke writes the box's value and the editor hands it straight back to the dialog: the
// box must keep the text being typed, so that "2.5" arrives whole and not as "2.0000".
TEST_F(UnitDialogInTheEditorTest, AScaleParameterTypedKeyByKeyArrivesWhole) {
  const ActorItemPtr scale = addBlock("TYK GmbH Rovalo Scale", "Scale");
  ASSERT_TRUE(scale);
  QWidget* const plugin = open(scale);
  ASSERT_TRUE(plugin);
  // "y=a*(x+b)^c+d": all four parameters in use.
  plugin->findChild<QComboBox*>("selector")->setCurrentIndex(4);
  QWidget* const labelled = plugin->findChild<QWidget*>("a");
  ASSERT_TRUE(labelled);
  QDoubleSpinBox* const a = labelled->findChild<QDoubleSpinBox*>();
  QLineEdit* const line = a ? a->findChild<QLineEdit*>() : nullptr;
  ASSERT_TRUE(line && a->isEnabled());
  line->setFocus();
  line->selectAll();
  QTest::keyClicks(line, "2.5");
  QApplication::processEvents();
  EXPECT_EQ("2.5", line->text().toStdString()) << "the text being typed is kept";
  EXPECT_FLOAT_EQ(2.5f, scale->getActor()->readInput("a").toFloat());
  QTest::keyClick(line, Qt::Key_Return);
  EXPECT_EQ("2.5000", line->text().toStdString());
  EXPECT_FLOAT_EQ(2.5f, scale->getActor()->readInput("a").toFloat());
}

/// When the block is put back, relative to the run it was removed in.
enum class PutBack { DuringTheRun, AfterTheRun, InTheNextRun };

struct PutBackCase {
  const char* name;
  PutBack when;
  /// The plug-in widget is kept by the block across the removal instead of closing with the
  /// editor's unit dialog and being opened again.
  bool kept;
};

void PrintTo(const PutBackCase& c, std::ostream* out) { *out << c.name; }

/// A mean filter removed from the diagram while a program runs and put back by the editor's Undo,
/// with its dialog open throughout: afterwards the dialog reads, shows and writes what the block
/// holds now (its session in the run going on, the block itself outside a run), never the removed
/// block's session of the earlier run.
class UnitDialogPutBackTest : public UnitDialogInTheEditorTest, public ::testing::WithParamInterface<PutBackCase> {
public:
  void start() {
    project.setActiveProgram(model);
    ASSERT_TRUE(project.startAction()->isEnabled());
    project.startAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return project.getExecutionState() == morlin::sim::ExecutionState::RUNNING; }, 10000));
  }
  void stop() {
    project.terminateAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return project.getMode() == canvo::project::Project::EditMode; }, 10000));
  }
  /// The block's session in the run going on; null outside a run or before the run made it.
  boost::shared_ptr<morlin::sdf::sim::session::ActorExecutionSession> liveSession(const ActorItemPtr& block) const {
    const auto root = project.execution() ? project.execution()->getExecSession() : nullptr;
    const auto diagram = root ? root->getSDFSession(block->getActor()->getModel()) : nullptr;
    return diagram ? diagram->getActorExecutionSession(block->getActor()) : nullptr;
  }
};

TEST_P(UnitDialogPutBackTest, TheDialogFollowsTheBlockPutBackNotTheRemovedOnesSession) {
  const PutBackCase& c = GetParam();
  const ActorItemPtr mean = addBlock("TYK GmbH Mean Filter", "Mean Filter");
  ASSERT_TRUE(mean);
  mean->writeInput("n", Variant(5));
  QPointer<QWidget> plugin = c.kept ? mean->widget("dialog", true) : open(mean);
  ASSERT_TRUE(plugin);

  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(QTest::qWaitFor([&] { return liveSession(mean) != nullptr; }, 10000));
  const auto removed = liveSession(mean);
  // Removed as the user removes it: selected in the diagram, then the editor's Delete.
  scene->clearSelection();
  dynamic_cast<canvo::sdf::schematic::ActorItem*>(scene->item(mean->index()))->setSelected(true);
  scene->removeSelection();
  ASSERT_EQ(0u, unitCount());
  ASSERT_FALSE(liveSession(mean));
  if (!c.kept) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog && !plugin; }, 5000)) << "the dialog closes with its block";
  }
  if (c.when != PutBack::DuringTheRun) {
    ASSERT_NO_FATAL_FAILURE(stop());
  }
  if (c.when == PutBack::InTheNextRun) {
    ASSERT_NO_FATAL_FAILURE(start());
  }
  project.undoStack()->undo();
  QApplication::processEvents();
  ASSERT_EQ(1u, unitCount());
  const bool running = c.when != PutBack::AfterTheRun;
  if (running) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return liveSession(mean) != nullptr; }, 10000)) << "the run takes the block back";
    ASSERT_NE(removed, liveSession(mean));
  }
  if (!c.kept) {
    // The user opens the dialog again on the block put back.
    plugin = open(mean);
  }
  ASSERT_TRUE(plugin);
  auto* const unit = dynamic_cast<plugin::gui::UnitInterface*>(plugin.data());
  ASSERT_TRUE(unit);
  QSpinBox* const depth = spinBox(plugin, "n");
  ASSERT_TRUE(depth);
  // What the block holds now: its new session during a run, the block itself outside one.
  auto live = [&]() -> plugin::simulation::UnitCallback* {
    return running ? static_cast<plugin::simulation::UnitCallback*>(liveSession(mean).get()) : mean->getActor().get();
  };

  live()->writeInput("n", Variant(17));
  ASSERT_TRUE(QTest::qWaitFor([&] { return unit->readInput("n").toInt() == 17; }, 10000))
      << "the dialog reads the block put back";
  ASSERT_TRUE(QTest::qWaitFor([&] { return depth->value() == 17; }, 10000)) << "the dialog shows the block put back";

  depth->stepUp();
  QApplication::processEvents();
  EXPECT_EQ(18, live()->readInput("n").toInt()) << "the dialog writes the block put back";
  const int old = removed->readInput("n").toInt();
  EXPECT_TRUE(old != 17 && old != 18) << "the removed block's session is left alone, not " << old;
  if (running) {
    ASSERT_NO_FATAL_FAILURE(stop());
  }
}

INSTANTIATE_TEST_SUITE_P(Sequences, UnitDialogPutBackTest,
                         ::testing::Values(PutBackCase{"ReopenedUndoneDuringTheRun", PutBack::DuringTheRun, false},
                                           PutBackCase{"ReopenedUndoneAfterTheRun", PutBack::AfterTheRun, false},
                                           PutBackCase{"ReopenedUndoneInTheNextRun", PutBack::InTheNextRun, false},
                                           PutBackCase{"KeptUndoneDuringTheRun", PutBack::DuringTheRun, true},
                                           PutBackCase{"KeptUndoneAfterTheRun", PutBack::AfterTheRun, true},
                                           PutBackCase{"KeptUndoneInTheNextRun", PutBack::InTheNextRun, true}),
                         [](const ::testing::TestParamInfo<PutBackCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace basiceditortest
