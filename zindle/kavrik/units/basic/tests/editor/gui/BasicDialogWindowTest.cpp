// The basic blocks' dialogs as real windows on the X server of the Xvfb fixture, opened by the
// editor's unit dialog on blocks of a real diagram: presets clicked, boxes typed and confirmed with
// Return, a curve point dragged by the X server's pointer (xdotool), the editor's Undo and Redo
// buttons clicked (Redo still offered after the Undo), and a click on the counter's symbol selecting
// the block in the diagram. The dialogs write at every change (each key typed into a box, each
// move of a dragged point), each write one undo step; the editor's Undo takes back the last one and
// the dialog shows it without writing it again. Each dialog's picture is grabbed from the X server,
// kept as a test artefact and checked.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGraphicsView>
#include <QLCDNumber>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QUndoStack>

#include <string>

#include "ModelFixture.h"
#include "WindowTestSupport.h"
#include "Xdotool.h"
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/View.h"
#include "canvo/sdf/unitdialog/UnitDialog.h"
#include "tyk/core/variant/Variant.h"
#include "tyk/qt/discreteapproximator/Model.h"
#include "tyk/qt/discreteapproximator/View.h"
#include "tyk/qt/discreteapproximator/schematic/Model.h"
#include "tyk/qt/discreteapproximator/schematic/Point.h"
#include "tyk/qt/discreteapproximator/schematic/View.h"

namespace basicwindowtest {
namespace {

using canvo::sdf::model::ActorItemPtr;
using canvo::sdf::unitdialog::UnitDialog;
typedef tyk::core::variant::Variant Variant;
typedef tyk::core::Vector<tyk::core::PointF> Curve;

const int WaitMs = 5000;

/// The Qt box inside a labelled box of the plug-in dialog, found by the labelled box's name.
template <class Box> Box* boxIn(QWidget* dialog, const char* name) {
  QWidget* const labelled = dialog->findChild<QWidget*>(name);
  return labelled ? labelled->findChild<Box*>() : nullptr;
}

Curve pointsOf(const ActorItemPtr& block) { return block->getActor()->readInput("points").get<Curve>(); }

class BasicDialogWindowTest : public modeltest::ModelFixture {
public:
  void SetUp() override {
    ModelFixture::SetUp();
    ASSERT_EQ("xcb", QGuiApplication::platformName().toStdString());
    scene = canvo::sdf::schematic::Model::create(model);
    // The editor's Undo and Redo as tool buttons, as the main window's tool bar offers them.
    tools.addAction(project.undoAction());
    tools.addAction(project.redoAction());
    tools.move(560, 10);
    tools.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tools));
    QDir().mkpath(artefacts);
  }
  void TearDown() override {
    delete dialog.data();
    if (project.execution() && project.getExecutionState() != morlin::sim::ExecutionState::TERMINATED) {
      project.terminateAction()->trigger();
      static_cast<void>(
          QTest::qWaitFor([this] { return project.getMode() == canvo::project::Project::EditMode; }, 10000));
    }
    scene.reset();
    ModelFixture::TearDown();
  }

  /// The block's dialog as the diagram's tab opens it, a window of its own on the X server.
  QWidget* open(const ActorItemPtr& block) {
    dialog = new UnitDialog(QStringLiteral("UnitDialog_1"), scene, block->index(), nullptr);
    dialog->resize(520, 460);
    dialog->move(20, 60);
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog, WaitMs));
    dialog->raise();
    dialog->activateWindow();
    // Without a window manager the window may stay inactive; keys go to the widgets themselves.
    static_cast<void>(QTest::qWaitForWindowActive(dialog, 2000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return dialog->pos() == QPoint(20, 60); }, WaitMs));
    EXPECT_TRUE(dialog->pluginDialog()) << "the block's plug-in dialog is embedded";
    return dialog->pluginDialog();
  }

  /// Types the text into the box and confirms it with Return.
  static void typeInto(QAbstractSpinBox* box, const QString& text) {
    ASSERT_TRUE(box);
    xvfbtest::typeInto(box->findChild<QLineEdit*>(), text, true);
  }

  void click(QAction* action) {
    QWidget* const button = tools.widgetForAction(action);
    ASSERT_TRUE(button && button->isEnabled()) << action->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QApplication::processEvents();
  }

  /// The editor's Undo takes back the last change of the value (a box confirmed with Return
  /// writes its value once more, so that may take two Undos) and the dialog shows what it brought
  /// back without writing it again, Redo staying offered; the editor's Redo brings the value back.
  template <class Stored, class Shown> void undoAndRedo(const Stored& stored, const Shown& shown) {
    QUndoStack& stack = *project.undoStack();
    const int count = stack.count();
    ASSERT_GE(count, 1);
    const auto after = stored();
    int undos = 0;
    while (stored() == after && undos < 2 && project.undoAction()->isEnabled()) {
      click(project.undoAction());
      ++undos;
      EXPECT_EQ(count, stack.count()) << "the value shown again is not written again";
      EXPECT_TRUE(project.redoAction()->isEnabled()) << "Redo is still offered";
    }
    EXPECT_NE(after, stored()) << "the Undo took the value back";
    EXPECT_EQ(stored(), shown()) << "the dialog follows the Undo";
    for (int i = 0; i < undos; ++i) {
      click(project.redoAction());
    }
    EXPECT_EQ(count, stack.index());
    EXPECT_EQ(after, stored());
    EXPECT_EQ(after, shown()) << "the dialog follows the Redo";
  }

  /// The curve view's point item of the row, null without one.
  static const tyk::qt::discreteapproximator::schematic::Point* pointItem(QGraphicsView* graphics, int row) {
    for (QGraphicsItem* const item : graphics->scene()->items()) {
      auto* const candidate = dynamic_cast<tyk::qt::discreteapproximator::schematic::Point*>(item);
      if (candidate && candidate->row() == row) {
        return candidate;
      }
    }
    return nullptr;
  }

  /// Where the curve point of the row is drawn, in the view's pixels (not rounded).
  static QPointF pointInView(QWidget* plugin, int row) {
    QGraphicsView* const graphics = plugin->findChild<tyk::qt::discreteapproximator::View*>("view")->graphicsView();
    const auto* const point = pointItem(graphics, row);
    return point ? graphics->viewportTransform().map(point->scenePos()) : QPointF();
  }

  /// Drags the curve point of the row by the offset with the X server's pointer.
  void dragPoint(QWidget* plugin, int row, const QPoint& offset) {
    auto* const curve = plugin->findChild<tyk::qt::discreteapproximator::View*>("view");
    ASSERT_TRUE(curve);
    QGraphicsView* const graphics = curve->graphicsView();
    ASSERT_TRUE(graphics && graphics->isVisible());
    const tyk::qt::discreteapproximator::schematic::Point* const point = pointItem(graphics, row);
    ASSERT_TRUE(point) << "a point item for row " << row;
    const QPoint from = graphics->viewport()->mapToGlobal(graphics->mapFromScene(point->scenePos()));
    const QPoint to = from + offset;
    xvfbtest::xdotool({"mousemove", QString::number(from.x()), QString::number(from.y())});
    QTest::qWait(0);
    xvfbtest::xdotool({"mousedown", "1"});
    // In steps, as a hand moves: each move reaches the point while the button is held.
    for (int step = 1; step <= 4; ++step) {
      const QPoint at = from + offset * step / 4;
      xvfbtest::xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
      ASSERT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == at; }, WaitMs));
      QApplication::processEvents();
    }
    xvfbtest::xdotool({"mouseup", "1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == to; }, WaitMs));
    QTest::qWait(0);
  }

  void saveAndCheck(QWidget* window, const QString& name) {
    xvfbtest::saveWindowPicture(window, artefacts + "/" + name + ".png");
  }

  const QString artefacts = QStringLiteral(CANVO_TEST_ARTEFACTS "/basic_dialogs");
  canvo::sdf::schematic::ModelPtr scene;
  QToolBar tools;
  QPointer<UnitDialog> dialog;
};

TEST_F(BasicDialogWindowTest, GeneratorPresetClickedAmplitudeTypedPointDraggedUndoneAndRedone) {
  const ActorItemPtr generator = addBlock("TYK GmbH ARB generator", "Arbitrary Generator");
  ASSERT_TRUE(generator);
  QUndoStack& stack = *project.undoStack();
  stack.clear();
  QWidget* const plugin = open(generator);
  ASSERT_TRUE(plugin);
  EXPECT_EQ(0, stack.count()) << "opening the dialog records nothing";

  auto* const sine = plugin->findChild<QAbstractButton*>("sin");
  ASSERT_TRUE(sine);
  QTest::mouseClick(sine, Qt::LeftButton, Qt::NoModifier, sine->rect().center());
  ASSERT_EQ(1, stack.count());
  const Curve preset = pointsOf(generator);
  ASSERT_EQ(11u, preset.size()) << "the sine preset";

  QSpinBox* const amplitude = boxIn<QSpinBox>(plugin, "amplitude");
  typeInto(amplitude, "250");
  EXPECT_EQ(250, generator->getActor()->readInput("amplitude").toInt());
  EXPECT_EQ(250, amplitude->value());
  ASSERT_GE(stack.count(), 2) << "each value typed is written";
  undoAndRedo([&] { return generator->getActor()->readInput("amplitude").toInt(); },
              [&] { return amplitude->value(); });

  // The pointer stands on whole pixels: the point may land up to a pixel's width of x beside its place.
  const double pixel = (preset[6].x() - preset[5].x()) / (pointInView(plugin, 6).x() - pointInView(plugin, 5).x());
  const int before = stack.count();
  ASSERT_NO_FATAL_FAILURE(dragPoint(plugin, 5, QPoint(0, -40)));
  ASSERT_GT(stack.count(), before) << "the dragged point is written";
  auto* const curve = plugin->findChild<tyk::qt::discreteapproximator::View*>("view");
  const Curve dragged = pointsOf(generator);
  ASSERT_EQ(preset.size(), dragged.size());
  EXPECT_EQ(dragged, curve->data()) << "every point shown is stored";
  EXPECT_GT(dragged[5].y(), preset[5].y()) << "the point went up";
  EXPECT_NEAR(preset[5].x(), dragged[5].x(), pixel) << "dragged upwards only";
  saveAndCheck(dialog, "arb_generator");
  undoAndRedo([&] { return pointsOf(generator); }, [&] { return curve->data(); });
}

TEST_F(BasicDialogWindowTest, TransferFunctionPointDraggedUndoneAndRedone) {
  const ActorItemPtr transfer = addBlock("TYK GmbH Transferfunction", "Transfer Function");
  ASSERT_TRUE(transfer);
  QUndoStack& stack = *project.undoStack();
  stack.clear();
  QWidget* const plugin = open(transfer);
  ASSERT_TRUE(plugin);
  auto* const curve = plugin->findChild<tyk::qt::discreteapproximator::View*>("view");
  ASSERT_TRUE(curve);
  const Curve before = curve->data();
  ASSERT_GE(before.size(), 2u);

  ASSERT_NO_FATAL_FAILURE(dragPoint(plugin, 0, QPoint(0, 40)));
  ASSERT_GE(stack.count(), 1) << "the dragged point is written";
  const Curve dragged = pointsOf(transfer);
  EXPECT_EQ(dragged, curve->data()) << "every point shown is stored";
  EXPECT_LT(dragged[0].y(), before[0].y()) << "the point went down";
  saveAndCheck(dialog, "transfer_function");
  undoAndRedo([&] { return pointsOf(transfer); }, [&] { return curve->data(); });
}

TEST_F(BasicDialogWindowTest, ScaleFormulaPickedByKeyAndParameterTyped) {
  const ActorItemPtr scale = addBlock("TYK GmbH Rovalo Scale", "Scale");
  ASSERT_TRUE(scale);
  QUndoStack& stack = *project.undoStack();
  stack.clear();
  QWidget* const plugin = open(scale);
  ASSERT_TRUE(plugin);
  auto* const selector = plugin->findChild<QComboBox*>("selector");
  ASSERT_TRUE(selector);
  const int first = selector->currentIndex();
  ASSERT_GE(first, 0);
  ASSERT_LT(first, 10);
  selector->setFocus();
  QTest::keyClick(selector, Qt::Key_Down);
  QApplication::processEvents();
  const int picked = first + 1;
  ASSERT_EQ(picked, selector->currentIndex());
  EXPECT_EQ(picked, scale->getActor()->readInput("func").toInt());
  EXPECT_EQ(1, stack.count());
  // How many of "a" to "d" each formula uses.
  const int parameters[] = {0, 1, 2, 3, 4, 3, 2, 4, 4, 4, 4};
  QDoubleSpinBox* const a = boxIn<QDoubleSpinBox>(plugin, "a");
  ASSERT_TRUE(a);
  const char* const names[] = {"a", "b", "c", "d"};
  for (int i = 0; i < 4; ++i) {
    QDoubleSpinBox* const box = boxIn<QDoubleSpinBox>(plugin, names[i]);
    ASSERT_TRUE(box);
    EXPECT_EQ(i < parameters[picked], box->isEnabled()) << names[i];
  }

  typeInto(a, "2.5");
  EXPECT_FLOAT_EQ(2.5f, scale->getActor()->readInput("a").toFloat());
  EXPECT_EQ("2.5000", a->text().toStdString());
  saveAndCheck(dialog, "scale");
  undoAndRedo([&] { return scale->getActor()->readInput("a").toFloat(); }, [&] { return float(a->value()); });
}

TEST_F(BasicDialogWindowTest, MeanDepthTypedAndAndInputsTyped) {
  const ActorItemPtr mean = addBlock("TYK GmbH Mean Filter", "Mean Filter");
  ASSERT_TRUE(mean);
  QUndoStack& stack = *project.undoStack();
  stack.clear();
  QWidget* plugin = open(mean);
  ASSERT_TRUE(plugin);
  QSpinBox* const depth = boxIn<QSpinBox>(plugin, "n");
  typeInto(depth, "37");
  EXPECT_EQ(37, mean->getActor()->readInput("n").toInt());
  EXPECT_GE(stack.count(), 1);
  saveAndCheck(dialog, "mean_filter");
  undoAndRedo([&] { return mean->getActor()->readInput("n").toInt(); }, [&] { return depth->value(); });
  delete dialog.data();

  const ActorItemPtr conjunction = addBlock("TYK GmbH Logic AND", "AND", QPointF(300, 60));
  ASSERT_TRUE(conjunction);
  stack.clear();
  plugin = open(conjunction);
  ASSERT_TRUE(plugin);
  QSpinBox* const count = plugin->findChild<QSpinBox*>();
  ASSERT_TRUE(count);
  EXPECT_EQ(2, count->minimum());
  EXPECT_EQ(8, count->maximum());
  typeInto(count, "5");
  ASSERT_EQ(1, stack.count());
  EXPECT_EQ("Change number of inputs", stack.text(0).toStdString());
  saveAndCheck(dialog, "and_inputs");
}

TEST_F(BasicDialogWindowTest, CounterEdgeClickedAndAClickOnItsSymbolSelectsTheBlock) {
  canvo::sdf::schematic::View view(scene.get(), nullptr);
  view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
  view.resize(420, 300);
  view.move(560, 120);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, WaitMs));
  const ActorItemPtr counter = addBlock("TYK GmbH Counter Up", "Counter Up", QPointF(100, 100));
  ASSERT_TRUE(counter);
  QUndoStack& stack = *project.undoStack();
  stack.clear();

  QWidget* const plugin = open(counter);
  ASSERT_TRUE(plugin);
  auto* const falling = plugin->findChild<QCheckBox*>("countOnFallingEdge");
  ASSERT_TRUE(falling);
  const bool was = falling->isChecked();
  QTest::mouseClick(falling, Qt::LeftButton, Qt::NoModifier, QPoint(6, falling->height() / 2));
  EXPECT_EQ(!was, counter->getActor()->readInput("countOnFallingEdge").toBool());
  EXPECT_EQ(1, stack.count());
  saveAndCheck(dialog, "counter");

  auto* const symbol = dynamic_cast<canvo::sdf::schematic::ActorItem*>(scene->item(counter->index()));
  ASSERT_TRUE(symbol && symbol->displayWidget());
  ASSERT_TRUE(counter->widget("schematic", false)->findChild<QLCDNumber*>("out"));
  scene->clearSelection();
  view.raise();
  view.ensureVisible(symbol);
  QApplication::processEvents();
  // A real click of the X server's pointer on the symbol's display.
  const QPoint centre = view.mapFromScene(symbol->mapToScene(symbol->boundingRect().center()));
  ASSERT_TRUE(view.viewport()->rect().contains(centre)) << "the symbol is in view";
  const QPoint global = view.viewport()->mapToGlobal(centre);
  xvfbtest::xdotool({"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return symbol->isSelected(); }, WaitMs))
      << "the click reaches the diagram";
  saveAndCheck(&view, "counter_symbol");
}

} // namespace
} // namespace basicwindowtest
