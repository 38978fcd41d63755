// The basic blocks' dialogs on blocks of a real diagram in the editor's model: every write of a
// dialog is one undo step, undone and redone against snapshots of the block, and a value that
// the model hands back to the dialog after an undo is shown, not written again (Redo stays).
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QLCDNumber>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QUndoStack>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "kavrik/units/basic/arithmetic/blk_math_sub_gui/Dialog.h"
#include "kavrik/units/basic/arithmetic/blk_math_sub_gui/PortLists.h"
#include "kavrik/units/basic/filter/blk_filter_mean_gui/Mean.h"
#include "kavrik/units/basic/filter/blk_math_funcs_scale_gui/Scale.h"
#include "kavrik/units/basic/filter/blk_math_transferfunction_gui/Transferfunction.h"
#include "kavrik/units/basic/generator/blk_generators_arbgenerator_gui/ARB.h"
#include "kavrik/units/basic/logic/blk_logic_counter_gui/Counter.h"
#include "kavrik/units/basic/logic/blk_logic_logicalops_gui/PortLists.h"
#include "kavrik/units/basic/logic/blk_logic_muxdemux_gui/PortLists.h"
#include "canvo/project/Execution.h"
#include "kavrik/units/basic/logic/blk_logic_counter_gui/Schematic.h"
#include "plugin/simulation/DataForwarding.h"
#include "tyk/qt/discreteapproximator/Model.h"
#include "tyk/qt/discreteapproximator/schematic/Cross.h"
#include "tyk/qt/discreteapproximator/schematic/Model.h"
// Last: its namespace morlin::sdf::plugin would hide the contract's for headers after it.
#include "morlin/sdf/plugin/UnitDelegateImpl.h"

namespace basiceditortest {
namespace {

using namespace kavrik::units::basic;
using canvo::sdf::model::ActorItemPtr;
// Runs the real dialogs against blocks in the editor's model and its undo stack. The parameterised
// test takes a table of dialogs, makes one edit in each and compares snapshots of the block before
// the edit, after it, after undo and after redo. ItemSide carries the dialogs' data operations to
// the block's item, which turns them into undoable edits. The second fixture starts a program
// instead and waits for the open dialogs and the counter's symbol to follow it. Posted events are
// processed before most checks, so that late writes are seen.
typedef tyk::core::variant::Variant Variant;

using plugin::simulation::DataCallback;

/// The editor's side of a dialog while no program runs: the dialog's data operations reach the
/// block's item, which makes every input write and property change an undoable edit.
class ItemSide : public plugin::simulation::UnitCallback {
public:
  // Keeps a reference only, so the item has to outlive this object.
  explicit ItemSide(canvo::sdf::model::ActorItem& item) : _item(item) {}
  PLUGIN_SIMULATION_DECLARE_DATA_OPERATIONS
  plugin::simulation::DeviceCallback* getDeviceCallback() const override {
    // Fetched from the item's actor on each call and not stored here, as are the variant name and
    // the base path.
    return _item.getActor()->getDeviceCallback();
  }
  const char* getVariantName() const override { return _item.getActor()->getVariantName(); }
  bool isGuiVisible() const override { return true; }
  // Buffer sizes matter to a run only; the unit keeps them.
  void registerInputBufferSize(const char* name, unsigned int size) override {
    _item.getActor()->registerInputBufferSize(name, size);
  }
  void registerOutputBufferSize(const char* name, unsigned int size) override {
    _item.getActor()->registerOutputBufferSize(name, size);
  }
  void registerStateVariableBufferSize(const char* name, unsigned int size) override {
    _item.getActor()->registerStateVariableBufferSize(name, size);
  }
  void registerConfigVariableBufferSize(const char* name, unsigned int size) override {
    _item.getActor()->registerConfigVariableBufferSize(name, size);
  }
  void deregisterInputBufferSize(const char* name, unsigned int size) override {
    _item.getActor()->deregisterInputBufferSize(name, size);
  }
  void deregisterOutputBufferSize(const char* name, unsigned int size) override {
    _item.getActor()->deregisterOutputBufferSize(name, size);
  }
  void deregisterStateVariableBufferSize(const char* name, unsigned int size) override {
    _item.getActor()->deregisterStateVariableBufferSize(name, size);
  }
  void deregisterConfigVariableBufferSize(const char* name, unsigned int size) override {
    _item.getActor()->deregisterConfigVariableBufferSize(name, size);
  }
  const char* basePath() const override { return _item.getActor()->basePath(); }

private:
  // A const method can hand out the item for changing, because the member is a reference and
  // constness doesn't pass through it.
  canvo::sdf::model::ActorItem& host() const { return _item; }
  canvo::sdf::model::ActorItem& _item;
};

PLUGIN_SIMULATION_FORWARD_DATA_OPERATIONS(ItemSide)

/// What the block holds: each input's value object and each port's "visible" flag.
typedef std::vector<std::string> Snapshot;

// An input gives a text such as "n=12/shown", where the number is the id of its value object and
// not the value. Comparing two snapshots therefore asks for the same object to be back after an
// undo, not just for an equal value. Outputs give only their flag.
Snapshot snapshot(const morlin::sdf::Actor& actor, const std::vector<std::string>& inputs,
                  const std::vector<std::string>& outputs) {
  Snapshot values;
  for (const std::string& name : inputs) {
    values.push_back(name + "=" + std::to_string(actor.readInput(name.c_str()).id().value()) + "/" +
                     (actor.getInputProperty(name.c_str(), "visible").toBool() ? "shown" : "hidden"));
  }
  for (const std::string& name : outputs) {
    values.push_back(name + "/" +
                     (actor.getOutputProperty(name.c_str(), "visible").toBool() ? "shown" : "hidden"));
  }
  return values;
}

// One dialog, one edit and the ports to watch. The function make returns a new widget that the
// caller owns, and act must do exactly one user edit, since the test expects one undo step. The
// lists must name what the edit changes, or the snapshots before and after it would be equal.
struct EditorCase {
  const char* name;
  const char* type;
  const char* variant;
  std::function<plugin::gui::UnitWidget*(plugin::gui::UnitDelegate&)> make;
  std::function<void(plugin::gui::UnitWidget&)> act;
  std::vector<std::string> inputs;
  std::vector<std::string> outputs;
  /// The undo step's text, when the dialog names it.
  const char* step;
};

void PrintTo(const EditorCase& c, std::ostream* out) { *out << c.name; }

// Turns a dialog's constructor into a plain function for the table. The casts in a row's act are
// unchecked, so they must name the same class as the row's make.
template <class Dialog> std::function<plugin::gui::UnitWidget*(plugin::gui::UnitDelegate&)> make() {
  return [](plugin::gui::UnitDelegate& delegate) { return new Dialog(delegate); };
}

// The same for the port-count dialogs, which also need their port list. It is a template argument,
// so the lambda has nothing to capture, and the list must be an object with static lifetime.
template <class Dialog, const PortList& ports>
std::function<plugin::gui::UnitWidget*(plugin::gui::UnitDelegate&)> makePorts() {
  return [](plugin::gui::UnitDelegate& delegate) { return createPortCountDialog<Dialog, ports>(delegate); };
}

// Both ends are included: "f" from 0 to 9 gives ten names.
std::vector<std::string> numbered(const std::string& prefix, int first, int last) {
  std::vector<std::string> names;
  for (int i = first; i <= last; ++i) {
    names.push_back(prefix + std::to_string(i));
  }
  return names;
}

// Makes the folder first, because saving doesn't create one. Returns false when the picture can't
// be written, and callers check that.
bool screenshot(QWidget& widget, const char* name) {
  QDir().mkpath(BASIC_EDITOR_ARTEFACTS);
  return widget.grab().save(QString(BASIC_EDITOR_ARTEFACTS) + "/" + name + ".png");
}

// Selecting everything makes the keys replace the old number and not add to it; Return then
// commits the edit at once.
void typeInto(QAbstractSpinBox* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

// Shared by the generator rows. Each of them watches all three inputs, so a side effect on one it
// didn't edit would have to be undone as well.
const std::vector<std::string> kArbInputs = {"points", "amplitude", "timescale"};

// Builds the table anew on each call. The names become test names, so they must be unique and hold
// only letters, digits and underscores.
std::vector<EditorCase> cases() {
  using generator::dialog::ARB;
  return {
      {"GeneratorPreset",
       "TYK GmbH ARB generator",
       "Arbitrary Generator",
       make<ARB>(),
       [](plugin::gui::UnitWidget& w) {
         // The preset buttons are found by their object name, so a renamed button gives a null
         // pointer here.
         QTest::mouseClick(w.findChild<QPushButton*>("square"), Qt::LeftButton);
       },
       kArbInputs,
       {},
       nullptr},
      {"GeneratorCurveEdit",
       "TYK GmbH ARB generator",
       "Arbitrary Generator",
       make<ARB>(),
       [](plugin::gui::UnitWidget& w) {
         // Edits the editor's model directly, with no mouse drag: the first point moves to (0,
         // 0.75).
         static_cast<ARB&>(w).view()->model()->movePoint(0, tyk::core::PointF(0, 0.75));
       },
       kArbInputs,
       {},
       nullptr},
      {"GeneratorAmplitude",
       "TYK GmbH ARB generator",
       "Arbitrary Generator",
       make<ARB>(),
       [](plugin::gui::UnitWidget& w) { static_cast<ARB&>(w).amplitude()->spinbox()->stepUp(); },
       kArbInputs,
       {},
       nullptr},
      {"GeneratorTimeBase",
       "TYK GmbH ARB generator",
       "Arbitrary Generator",
       make<ARB>(),
       [](plugin::gui::UnitWidget& w) { static_cast<ARB&>(w).timescale()->spinbox()->stepUp(); },
       kArbInputs,
       {},
       nullptr},
      {"TransferFunctionEdit",
       "TYK GmbH Transferfunction",
       "Transfer Function",
       make<filter::dialog::Transferfunction>(),
       [](plugin::gui::UnitWidget& w) {
         static_cast<filter::dialog::Transferfunction&>(w).view()->model()->movePoint(
             0, tyk::core::PointF(-30, -3));
       },
       {"points"},
       {},
       nullptr},
      {"ScaleFormula",
       "TYK GmbH Rovalo Scale",
       "Scale",
       make<filter::dialog::Scale>(),
       [](plugin::gui::UnitWidget& w) {
         // The picked formula has to differ from the one a new block starts with, otherwise the
         // selector signals no change and no undo step appears.
         static_cast<filter::dialog::Scale&>(w).selector()->setCurrentIndex(6);
       },
       {"func", "a", "b", "c", "d"},
       {},
       nullptr},
      {"ScaleParameter",
       "TYK GmbH Rovalo Scale",
       "Scale",
       make<filter::dialog::Scale>(),
       [](plugin::gui::UnitWidget& w) { static_cast<filter::dialog::Scale&>(w).parameter(1)->stepUp(); },
       {"func", "a", "b", "c", "d"},
       {},
       nullptr},
      {"CounterEdge",
       "TYK GmbH Counter Up",
       "Counter Up",
       make<logic::dialog::Counter>(),
       [](plugin::gui::UnitWidget& w) { static_cast<logic::dialog::Counter&>(w).fallingEdge()->click(); },
       {"countOnRisingEdge", "countOnFallingEdge"},
       {},
       nullptr},
      {"MeanDepth",
       "TYK GmbH Mean Filter",
       "Mean Filter",
       make<filter::dialog::Mean>(),
       [](plugin::gui::UnitWidget& w) { static_cast<filter::dialog::Mean&>(w).depth()->stepUp(); },
       {"n"},
       {},
       nullptr},
      {"AndInputs",
       "TYK GmbH Logic AND",
       "AND",
       makePorts<plugin::gui::VariableInputDialog, logicalops::dialog::gates>(),
       [](plugin::gui::UnitWidget& w) { w.findChild<QSpinBox*>()->setValue(3); },
       numbered("", 1, 8),
       {},
       "Change number of inputs"},
      {"SubtractionInputs",
       "TYK GmbH Basic Subtraction",
       "Subtraction",
       makePorts<arithmetic::subtraction::dialog::Dialog, arithmetic::subtraction::dialog::subtrahends>(),
       [](plugin::gui::UnitWidget& w) { w.findChild<QSpinBox*>()->setValue(7); },
       numbered("", 1, 10),
       {},
       "Change number of inputs"},
      {"DemultiplexerOutputs",
       "TYK GmbH Demultiplexer",
       "Demultiplexer",
       makePorts<plugin::gui::VariableOutputDialog, muxdemux::dialog::demultiplexed>(),
       [](plugin::gui::UnitWidget& w) { w.findChild<QSpinBox*>()->setValue(9); },
       {},
       numbered("f", 0, 9),
       "Change number of outputs"},
  };
}

// The model fixture is already a test class. WithParamInterface adds the parameter alone, where
// TestWithParam would bring in a second test base.
class DialogsInTheEditorTest : public modeltest::ModelFixture,
                               public ::testing::WithParamInterface<EditorCase> {};

TEST_P(DialogsInTheEditorTest, AWriteIsOneUndoStepAndAnUndoneValueIsNotWrittenAgain) {
  const EditorCase& row = GetParam();
  const ActorItemPtr block = addBlock(row.type, row.variant);
  ASSERT_TRUE(block);
  QUndoStack& stack = *project.undoStack();
  // Drops what was recorded so far, such as adding the block, so that the counts below start at 0.
  stack.clear();
  const morlin::sdf::Actor& actor = *block->getActor();
  // Taken before the dialog exists. Should building it change the block, the comparison after the
  // undo would show that too.
  const Snapshot before = snapshot(actor, row.inputs, row.outputs);

  // The editor's wiring of a dialog: model changes reach it at once; its writes and property
  // changes become the block item's undoable edits.
  morlin::sdf::plugin::UnitDelegateImpl delegate(block->getActor());
  ItemSide itemSide(*block);
  // Both callbacks are set before the dialog is made, because its constructor already works
  // through the delegate. GUI calls go straight to the block's item, data operations through the
  // item side.
  delegate.setGuiCallback(block.get());
  delegate.setSimCallback(&itemSide);
  // Declared after the delegate and the item side, so the dialog is destroyed first and never
  // outlives what it talks to.
  std::unique_ptr<plugin::gui::UnitWidget> dialog(row.make(delegate));
  dialog->translate();
  dialog->resize(640, 480);
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get(), 5000));
  // A write that was only queued while building would arrive now and be counted by the next check.
  QApplication::processEvents();
  EXPECT_EQ(0, stack.count()) << "building the dialog records nothing";

  row.act(*dialog);
  QApplication::processEvents();
  // Stops the test on failure, since the text of step 0 and the undo and redo below rely on there
  // being exactly one.
  ASSERT_EQ(1, stack.count()) << "one undo step";
  if (row.step) {
    EXPECT_EQ(row.step, stack.text(0).toStdString());
  }
  const Snapshot after = snapshot(actor, row.inputs, row.outputs);
  // Guards the rest of the test: if the snapshots were equal, the comparison after the undo would
  // hold even with an undo that does nothing.
  EXPECT_NE(before, after);

  stack.undo();
  QApplication::processEvents();
  EXPECT_EQ(before, snapshot(actor, row.inputs, row.outputs));
  EXPECT_EQ(1, stack.count()) << "the value shown again was written back";
  // This check catches a value written back. Undo leaves the step on the stack and moves the index
  // to 0; a new step pushed at that point deletes the undone one, so the count would be 1 again
  // but there would be nothing to redo.
  EXPECT_TRUE(stack.canRedo()) << "Redo is still offered";

  stack.redo();
  QApplication::processEvents();
  EXPECT_EQ(after, snapshot(actor, row.inputs, row.outputs));
  EXPECT_EQ(1, stack.count());
  // The index after the last step means the edit is applied again. As with the undo, the dialog's
  // refresh may not have added a step.
  EXPECT_EQ(1, stack.index());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogsInTheEditorTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<EditorCase>& info) {
                           return std::string(info.param.name);
                         });

using State = morlin::sim::ExecutionState;
// The upper limit of each wait in milliseconds. The waits return as soon as their condition holds,
// so a normal run takes far less.
const int WaitMs = 10000;

/// A generator playing a sine, a transfer function on its output and an up counter of the
/// generator's positive half waves, their dialogs and the counter's symbol open during a run.
class DialogsInARunTest : public modeltest::ModelFixture {
public:
  // Ends a run that is still going when a test leaves early through a failed assertion, and waits
  // for edit mode so that the project isn't taken down in the middle of a run. Does nothing when
  // no run was started or it has already ended.
  void TearDown() override {
    if (project.execution() && project.getExecutionState() != State::TERMINATED) {
      project.terminateAction()->trigger();
      EXPECT_TRUE(
          QTest::qWaitFor([this] { return project.getMode() == canvo::project::Project::EditMode; }, WaitMs))
          << "the run ends";
    }
  }
  // A net is made between model items, while blocks name their ends by connector. This and out()
  // translate from one to the other.
  canvo::sdf::model::ModelItemPtr in(const ActorItemPtr& block, const char* name) const {
    return model->item(block->getInConnector(name));
  }
  canvo::sdf::model::ModelItemPtr out(const ActorItemPtr& block, const char* name) const {
    return model->item(block->getOutConnector(name));
  }
  /// The editor's wiring of a widget to its block.
  std::unique_ptr<morlin::sdf::plugin::UnitDelegateImpl> delegateOf(const ActorItemPtr& block) {
    // Only the GUI callback is set here, without an item side as in the undo test. The caller owns
    // the delegate and must keep it longer than the widget built on it.
    auto delegate = std::make_unique<morlin::sdf::plugin::UnitDelegateImpl>(block->getActor());
    delegate->setGuiCallback(block.get());
    return delegate;
  }
};

TEST_F(DialogsInARunTest, TheCrossFollowsTheRunAndTheSymbolShowsTheCount) {
  using generator::dialog::ARB;
  const ActorItemPtr generatorBlock =
      addBlock("TYK GmbH ARB generator", "Arbitrary Generator", QPointF(0, 0));
  const ActorItemPtr transferBlock =
      addBlock("TYK GmbH Transferfunction", "Transfer Function", QPointF(240, 0));
  const ActorItemPtr greaterBlock = addBlock("TYK GmbH Basic Greater", "Greater", QPointF(240, 160));
  const ActorItemPtr counterBlock = addBlock("TYK GmbH Counter Up", "Counter Up", QPointF(480, 160));
  ASSERT_TRUE(generatorBlock && transferBlock && greaterBlock && counterBlock);
  // The generator's output goes to the transfer function and to the comparison, whose result
  // drives the counter. The wave is thus turned into an on and off signal whose edges can be
  // counted.
  ASSERT_TRUE(model->addNet(out(generatorBlock, "y"), in(transferBlock, "x")));
  ASSERT_TRUE(model->addNet(out(generatorBlock, "y"), in(greaterBlock, "op1")));
  ASSERT_TRUE(model->addNet(out(greaterBlock, "gr"), in(counterBlock, "in")));

  // Each delegate is declared ahead of its widget, so at the end of the test the widget goes
  // first.
  const auto generatorDelegate = delegateOf(generatorBlock);
  ARB generator(*generatorDelegate);
  const auto transferDelegate = delegateOf(transferBlock);
  filter::dialog::Transferfunction transfer(*transferDelegate);
  const auto counterDelegate = delegateOf(counterBlock);
  logic::dialog::Schematic symbol(*counterDelegate);
  generator.show();
  transfer.show();
  symbol.show();
  // Ten steps of the run per x unit, a preset's period: the sine's eleven points are played one
  // by one.
  typeInto(generator.timescale()->spinbox(), "100");
  QTest::mouseClick(generator.findChild<QPushButton*>("sin"), Qt::LeftButton);
  QApplication::processEvents();
  // Hidden before the start, so a cross seen later can only have been switched on by the run.
  EXPECT_FALSE(generator.view()->scene()->cross()->isVisible());

  // Start runs the active program, so this one has to be chosen before the action is looked at.
  project.setActiveProgram(model);
  ASSERT_TRUE(project.startAction()->isEnabled());
  project.startAction()->trigger();
  // The wait keeps processing events, which the start needs to make progress while the test is
  // blocked here.
  ASSERT_TRUE(QTest::qWaitFor([this] { return project.getExecutionState() == State::RUNNING; }, WaitMs));
  const auto* generatorCross = generator.view()->scene()->cross();
  ASSERT_TRUE(QTest::qWaitFor([&] { return generatorCross->isVisible(); }, WaitMs))
      << "the run shows the cross";
  // One position proves little, as the cross might be shown and stand still. The test remembers
  // this one and waits for a different one.
  const tyk::core::PointF first = generatorCross->crossPoint();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !(generatorCross->crossPoint() == first); }, WaitMs))
      << "the cross follows the block's operating point";
  // With the time base typed above, one period spans one x unit, so the cross has to stay between
  // 0 and 1 however long the run has been going.
  EXPECT_GE(generatorCross->crossPoint().x(), 0.0);
  EXPECT_LE(generatorCross->crossPoint().x(), 1.0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return transfer.view()->scene()->cross()->isVisible(); }, WaitMs));
  // Waiting for 2 and not 1 shows that counting goes on after the first edge. It is a lower limit,
  // because the count may have moved further between two looks.
  ASSERT_TRUE(QTest::qWaitFor([&] { return symbol.display()->intValue() >= 2; }, WaitMs))
      << "the symbol shows the run's count";
  EXPECT_TRUE(screenshot(generator, "arb_generator_running"));

  // Ended here and not left to TearDown, which runs only after the local dialogs are gone. This
  // way they are still open while the run stops.
  project.terminateAction()->trigger();
  ASSERT_TRUE(
      QTest::qWaitFor([this] { return project.getMode() == canvo::project::Project::EditMode; }, WaitMs));
  // The blocks clear "showCross" when they stop; the dialog hides the cross once that value is
  // handed to it (ARBTest and TransferfunctionTest cover that refresh).
}

TEST_F(DialogsInARunTest, TheSinePresetAtTheDefaultTimeBaseMovesOnEveryStep) {
  using generator::dialog::ARB;
  const ActorItemPtr generatorBlock =
      addBlock("TYK GmbH ARB generator", "Arbitrary Generator", QPointF(0, 0));
  ASSERT_TRUE(generatorBlock);
  const auto generatorDelegate = delegateOf(generatorBlock);
  ARB generator(*generatorDelegate);
  generator.show();
  // The rest of the test depends on this default: with one step per x unit, the x of the cross is
  // the step count within the period, not a fraction as in the test above.
  ASSERT_EQ(QStringLiteral("1 Step"), generator.timescale()->spinbox()->text()) << "the default time base";
  QTest::mouseClick(generator.findChild<QPushButton*>("sin"), Qt::LeftButton);

  project.setActiveProgram(model);
  project.startAction()->trigger();
  ASSERT_TRUE(QTest::qWaitFor([this] { return project.getExecutionState() == State::RUNNING; }, WaitMs));
  const auto* cross = generator.view()->scene()->cross();
  // The phase is the step count within the period; the sine is near its top a quarter in.
  tyk::core::PointF seen;
  // Waits for a phase from 15 to 35, ten either side of 25. In a period of 100 steps the sine at
  // both ends of that window is about 0.81, which leaves room above the 0.5 checked below. A cross
  // that stays at its start never gets into the window.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // Kept outside the lambda because the cross moves on. The y checked below then belongs to
        // the very point whose x was accepted, and on a timeout the message gives the last phase
        // seen.
        seen = cross->crossPoint();
        return cross->isVisible() && seen.x() >= 15 && seen.x() <= 35;
      },
      WaitMs))
      << "the operating point moves along the curve, one x unit per step: phase " << seen.x();
  EXPECT_GT(seen.y(), 0.5) << "the output is no constant";
  EXPECT_TRUE(screenshot(generator, "arb_generator_sine_steps"));
}

} // namespace
} // namespace basiceditortest
