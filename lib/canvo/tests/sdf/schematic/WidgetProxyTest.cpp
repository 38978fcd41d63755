// A block whose GUI plug-in draws the body itself: the counter's "schematic" widget embedded through
// the proxy, its size limits read once, the resize grips of the only selected block, resizes
// refused beyond the limits per mouse move, and the widget going before or after the block item.
// The constants' value fields in their bodies: typed into, undone, saved and read back.
#include <QLCDNumber>
#include <QLineEdit>
#include <QTemporaryDir>

#include "SceneFixture.h"
#include "canvo/sdf/model/DragActorDescriptor.h"
#include "canvo/sdf/schematic/WidgetProxy.h"
#include "morlin/sdf/model/Actor.h"
#include "plugin/gui/widgets/ValueEdit.h"
#include "tyk/navigation/Pose.h"
#include "tyk/qt/tests/WaitFor.h"

namespace scenetest {
namespace {

using namespace canvo::sdf::model;

// Follows a plug-in's widget through its life as a block's body: the model's block makes and
// caches it, the block item embeds it through a WidgetProxy, gestures and keys change it, and the
// results are read back from the model, the undo stack and the widget. WidgetProxyTest resizes a
// counter, ConstantBodyTest drops constant blocks through the scene's drag handlers and types into
// them, and WidgetTeardownTest holds a project of its own to choose what is destroyed first. Size
// limits and policies must be set on the widget before makeScene, because the proxy reads the
// limits once.
class WidgetProxyTest : public SceneTest {
public:
  /// A counter block; its plug-in widget is made before the scene, so that a case can shape it
  /// first (the block item takes the cached one).
  void SetUp() override {
    SceneTest::SetUp();
    counter = addBlock("TYK GmbH Counter Up", "Counter Up", QPointF(150, 120));
    ASSERT_TRUE(counter);
    // With true the widget is made if there is none yet; the teardown cases pass false to look
    // without making one.
    widget = counter->widget("schematic", true);
    ASSERT_TRUE(widget) << "the counter's GUI plug-in serves its body";
  }
  // Looked up through the scene on every call, so it works only after makeScene.
  schematic::ActorItem* item() const { return actor(counter); }
  /// The centre of resize grip i in scene coordinates.
  QPointF gripCentre(int i) const { return item()->mapToScene(item()->resizeGrip(i).center()); }
  /// Selects the counter alone, with a click on its grip bar.
  void selectAlone() {
    scene->clearSelection();
    click(grip(counter));
    // A failed ASSERT returns from this helper alone; the calling case goes on with its next line.
    ASSERT_TRUE(item()->isSelected());
    ASSERT_EQ(1, scene->numItemsSelected());
  }
  QRectF sceneRect() const { return item()->mapRectToScene(item()->boundingRect()); }

  ActorItemPtr counter;
  // Not owned here: the block item deletes the widget when the scene goes, so the pointer must not
  // be used after that.
  QWidget* widget = nullptr;
};

TEST_F(WidgetProxyTest, ThePluginWidgetIsTheBodyCentredOnTheOrigin) {
  makeScene();
  schematic::ActorItem* block = item();
  ASSERT_TRUE(block->displayWidget());
  schematic::WidgetProxy* proxy = block->proxy();
  ASSERT_TRUE(proxy);
  // The very widget made in SetUp, not a second one: the block item took the cached one.
  EXPECT_EQ(widget, proxy->widget());
  EXPECT_TRUE(widget->findChild<QLCDNumber*>("out"));
  EXPECT_EQ(widget->sizeHint(), widget->size()) << "no stored size: the widget's own hint";
  EXPECT_EQ(QSizeF(widget->size()), block->clientRect().size());
  EXPECT_EQ(QPointF(0, 0), block->clientRect().center());
  const QRectF covered = proxy->mapRectToParent(proxy->rect());
  EXPECT_EQ(block->clientRect().size(), covered.size());
  // A body of odd size has its centre on a half unit. Half a unit off in both directions is a
  // distance of 0.71, just inside the tolerance.
  EXPECT_LE(QLineF(covered.center(), QPointF(0, 0)).length(), 0.75) << "the proxy covers the body";
  // A preferred policy lets a widget both grow and shrink, so both directions are open.
  EXPECT_EQ(Qt::Horizontal | Qt::Vertical, block->resizability()) << "preferred size policies";
}

TEST_F(WidgetProxyTest, GripsWorkOnlyForTheOnlySelectedBlock) {
  const ActorItemPtr other = block(QPointF(0, 300));
  makeScene();
  const QPointF topLeft = gripCentre(0);
  moveTo(topLeft, Qt::NoButton);
  // 0 stands for no resize. Over a grip the action is the grip's index plus 2, as the checks below
  // show: grip 0 gives 2, grip 4 gives 6, grip 6 gives 8.
  EXPECT_EQ(0, item()->currentAction()) << "not selected: no grips";

  selectAlone();
  // One unit beside the earlier point, so that the pointer really changes its place now that the
  // block is selected.
  moveTo(topLeft + QPointF(1, 0), Qt::NoButton);
  ASSERT_WAIT_EQ(2, item()->currentAction());
  EXPECT_EQ(Qt::SizeFDiagCursor, item()->cursor().shape());
  moveTo(gripCentre(4), Qt::NoButton);
  ASSERT_WAIT_EQ(6, item()->currentAction());
  EXPECT_EQ(Qt::SizeHorCursor, item()->cursor().shape());
  moveTo(gripCentre(6), Qt::NoButton);
  ASSERT_WAIT_EQ(8, item()->currentAction());
  EXPECT_EQ(Qt::SizeVerCursor, item()->cursor().shape());

  // A second selected block takes the grips away.
  actor(other)->setSelected(true);
  moveTo(gripCentre(0), Qt::NoButton);
  ASSERT_WAIT_EQ(0, item()->currentAction());
  const int count = project.undoStack()->count();
  const QSize before = widget->size();
  // Dragging from where the grip would be must neither resize the widget nor put a command on the
  // stack.
  drag(gripCentre(0), gripCentre(0) + QPointF(12, 12));
  EXPECT_EQ(before, widget->size());
  EXPECT_EQ(count, project.undoStack()->count());
}

TEST_F(WidgetProxyTest, AWidgetOfFixedSizeNeverShowsGrips) {
  // Set before makeScene, so that the block item meets the fixed policy when it embeds the widget.
  widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  makeScene();
  EXPECT_EQ(Qt::Orientations(), item()->resizability());
  selectAlone();
  // Where the grips of a resizable block would be: the corners of the bounding rectangle.
  const QRectF r = sceneRect();
  moveTo(r.topLeft() + QPointF(3, 3), Qt::NoButton);
  // A second move, so that one arrives after the pointer has already entered the item.
  moveTo(r.topLeft() + QPointF(4, 4), Qt::NoButton);
  EXPECT_EQ(0, item()->currentAction());
  const QSize before = widget->size();
  // Runs from 3 units inside the corner to 15 outside, a pull that would enlarge a resizable body.
  drag(r.bottomRight() - QPointF(3, 3), r.bottomRight() + QPointF(15, 15));
  EXPECT_EQ(before, widget->size());
}

TEST_F(WidgetProxyTest, TheTopLeftGripShrinksTheWidgetAndKeepsTheBottomRightCorner) {
  makeScene();
  // At scale 10 a scene step of 7.9 is a pointer step of 79 pixels.
  view->scale(10, 10);
  // At scale 10 an 800 by 600 window shows only about 80 by 60 units, so the grip has to be
  // brought into view before the pointer can reach it.
  view->centerOn(gripCentre(0));
  selectAlone();
  const std::string before = modeltest::dump(*model);
  const QSize start = widget->size();
  const QPointF corner = sceneRect().bottomRight();
  const QPointF from = gripCentre(0);
  moveTo(from, Qt::NoButton);
  ASSERT_WAIT_EQ(2, item()->currentAction());
  // Counted before the drag, which sends four moves: routing at every move would raise the count
  // by more than one.
  const int transactions = scene->transactionCount();
  drag(from, from + QPointF(7.9, 3.2));
  EXPECT_EQ(transactions + 1, scene->transactionCount()) << "the resize is routed once, at its release";
  // 7.9 becomes 7 and 3.2 becomes 3; rounding would have made the first one 8.
  EXPECT_EQ(start - QSize(7, 3), widget->size()) << "each coordinate truncated";
  EXPECT_EQ(QSizeF(widget->size()), item()->clientRect().size());
  EXPECT_LE(qAbs(sceneRect().right() - corner.x()), 3.0) << "the right edge stays (up to grid snapping)";
  EXPECT_LE(qAbs(sceneRect().bottom() - corner.y()), 3.0) << "the bottom edge stays (up to grid snapping)";
  EXPECT_TRUE(lastCommandText().startsWith("Resize \"")) << lastCommandText().toStdString();
  EXPECT_EQ(widget->size(), model->data(counter->index(), SizeRole).toSize());
  // The body is centred on the item's origin, so shrinking it from one corner also moves the
  // block. Size and position must therefore both reach the model.
  EXPECT_EQ(item()->pos(), model->data(counter->index(), PositionRole).toPointF());
  // One step covers size and position together. The check ends with the command redone, which is
  // why the case undoes once more below.
  checkUndoRedo(before);
  project.undoStack()->undo();
  EXPECT_EQ(start, widget->size()) << "undo gives the widget its old size back";
}

TEST_F(WidgetProxyTest, AResizeBeyondTheLimitsIsRefusedPerMouseMove) {
  const QSize hint = widget->sizeHint();
  // Narrow limits around the hint, set before the scene exists so that the proxy picks them up.
  widget->setMinimumSize(hint - QSize(5, 5));
  widget->setMaximumSize(hint + QSize(20, 20));
  makeScene();
  schematic::WidgetProxy* proxy = item()->proxy();
  EXPECT_EQ(hint - QSize(5, 5), proxy->minimumSize());
  EXPECT_EQ(hint + QSize(20, 20), proxy->maximumSize());
  selectAlone();
  const QPointF from = gripCentre(7);
  moveTo(from, Qt::NoButton);
  ASSERT_WAIT_EQ(9, item()->currentAction());
  // Steps of 8: +8 and +16 fit, +24 and +32 are refused and the last accepted size stays.
  press(from);
  for (int i = 1; i <= 4; ++i) {
    // Each offset counts from the press point, not from the move before: 8, 16, 24, 32.
    moveTo(from + QPointF(8, 8) * i);
    EXPECT_EQ(hint + QSize(8, 8) * qMin(i, 2), widget->size()) << "move " << i;
  }
  release(from + QPointF(32, 32));
  // The release at +32 stores the last accepted size, not the one under the pointer.
  EXPECT_EQ(hint + QSize(16, 16), model->data(counter->index(), SizeRole).toSize());
  // The limits were read once: the fixed sizes set since did not narrow them.
  EXPECT_EQ(hint + QSize(20, 20), proxy->maximumSize());
  // 6 below the hint in width is 1 under the minimum, and one bad direction is enough to refuse
  // the whole size. The next call asks for exactly the minimum, which is still accepted.
  EXPECT_FALSE(proxy->setFixedSize(hint - QSize(6, 0)));
  EXPECT_TRUE(proxy->setFixedSize(hint - QSize(5, 5)));
}

TEST_F(WidgetProxyTest, AStoredSizeIsTheWidgetsSize) {
  // Stored before the scene is made, so it takes the place of the widget's own hint.
  model->setData(counter->index(), QSize(90, 40), SizeRole);
  makeScene();
  EXPECT_EQ(QSize(90, 40), widget->size());
  EXPECT_EQ(QSizeF(90, 40), item()->clientRect().size());
  // Changed while the scene is up: the new size must travel from the model to the widget and the
  // block's rectangle without a new scene.
  model->setData(counter->index(), QSize(120, 46), SizeRole);
  EXPECT_EQ(QSize(120, 46), widget->size());
  EXPECT_EQ(QSizeF(120, 46), item()->clientRect().size());
}

TEST_F(WidgetProxyTest, ARightPressOnTheWidgetSelectsTheBlockAndOpensItsMenu) {
  makeScene();
  scene->clearSelection();
  // menuAt sends a right press and release before the context menu event. The selection was
  // cleared just before, so the block can only have been selected by these events.
  const QStringList menu = menuAt(body(counter));
  // The action's raw text is compared, so the ampersand that marks the mnemonic belongs to it.
  EXPECT_TRUE(menu.contains("Display &name")) << menu.join(", ").toStdString();
  EXPECT_TRUE(item()->isSelected());
}

TEST_F(WidgetProxyTest, APlainProxyRefusesSizesWithoutAWidget) {
  schematic::WidgetProxy proxy(nullptr);
  // With no widget to ask, the limits stay an invalid QSize, and any size offered is refused.
  EXPECT_FALSE(proxy.minimumSize().isValid());
  EXPECT_FALSE(proxy.setFixedSize(QSize(10, 10)));
}

/// A constant block dropped from the library onto the scene, as the user adds one.
class ConstantBodyTest : public SceneTest {
public:
  // Takes the path of a library drag: enter, move, drop, all through the scene. The return value
  // is null when the variant is unknown or the scene refuses the drag, so callers check it.
  ActorItemPtr drop(const char* type, const char* name) {
    const auto avd = variant(type, name);
    EXPECT_TRUE(avd) << type;
    if (!avd ||
        !scene->actorDragEnter(DragActorDescriptor(model.get(), typeId(type), avd->id()), QPointF(60, 60))) {
      return ActorItemPtr();
    }
    scene->actorDragMove(QPointF(150, 120));
    // Counted after enter and move, when the temporary preview is already in the model. The drop
    // must turn that one into the block and not add another.
    const int before = static_cast<int>(unitCount());
    scene->actorDropped(QPointF(150, 120));
    EXPECT_EQ(before, static_cast<int>(unitCount())) << "the preview became the block";
    // Returns the first block that is not temporary, so it finds the dropped one only while no
    // other block is in the model. Cases that need a second block add it after the drop.
    for (const ModelIndex& index : allItems()) {
      auto found = boost::dynamic_pointer_cast<canvo::sdf::model::ActorItem>(model->item(index));
      if (found && !found->data(TemporaryRole).toBool()) {
        return found;
      }
    }
    return ActorItemPtr();
  }
  /// The value field the block's body shows: the visible line edit of its in-symbol editor.
  QLineEdit* field(const ActorItemPtr& constant) const {
    schematic::ActorItem* const item = actor(constant);
    return item ? shownField(*item) : nullptr;
  }
  // Works on a block item of any scene, so the case that reopens a file can use it on a scene
  // other than the fixture's.
  static QLineEdit* shownField(const schematic::ActorItem& item) {
    QWidget* const body = item.proxy() ? item.proxy()->widget() : nullptr;
    if (!body) {
      return nullptr;
    }
    for (QLineEdit* edit : body->findChildren<QLineEdit*>()) {
      // Asks whether the edit would show if the body were shown, which also holds in a scene that
      // has no view.
      if (edit->isVisibleTo(body)) {
        return edit;
      }
    }
    return nullptr;
  }
  /// Clicks into the field, selects its text and types the keys, then Return.
  void typeInto(const ActorItemPtr& constant, const QString& text) {
    QLineEdit* const edit = field(constant);
    ASSERT_TRUE(edit);
    click(body(constant));
    // The keys go to the viewport, which passes them on to whatever has the focus, so typing must
    // wait until the field has it.
    ASSERT_WAIT_TRUE(edit->hasFocus());
    // Selects the old text, so that the typed one replaces it: 300 over a 0 must not become 0300.
    key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(viewport(), text);
    key(Qt::Key_Return);
  }
  // Reads the actor's input itself, not the text of the field, so a value shown but never stored
  // is noticed.
  static tyk::core::variant::Variant value(const ActorItemPtr& constant) {
    return constant->getActor()->readInput("value");
  }
};

TEST_F(ConstantBodyTest, TheConstantsBodyIsItsValueFieldAndATypedNumberIsOneUndoableStep) {
  makeScene();
  const ActorItemPtr constant = drop("TYK GmbH Constant", "Constant");
  ASSERT_TRUE(constant);
  schematic::ActorItem* const item = actor(constant);
  ASSERT_TRUE(item->displayWidget()) << "the Constant's body is its in-symbol editor";
  ASSERT_TRUE(item->proxy());
  EXPECT_TRUE(item->proxy()->widget()->findChild<plugin::gui::widgets::ValueEdit*>());
  ASSERT_TRUE(field(constant));
  const std::string before = modeltest::dump(*model);
  const int commands = project.undoStack()->count();

  typeInto(constant, "300");
  EXPECT_FLOAT_EQ(300.0f, value(constant).toFloat());
  EXPECT_EQ(commands + 1, project.undoStack()->count());
  // Only the start is compared, since more text may follow the value.
  EXPECT_TRUE(lastCommandText().startsWith("Set value of \"value\" to \"300\""))
      << lastCommandText().toStdString();
  project.undoStack()->undo();
  EXPECT_FLOAT_EQ(0.0f, value(constant).toFloat());
  project.undoStack()->redo();
  EXPECT_FLOAT_EQ(300.0f, value(constant).toFloat());
  // The field has to follow undo and redo as well, not just the stored value.
  EXPECT_EQ(QStringLiteral("300"), field(constant)->text());
  (void)before;

  // The block removed and brought back by undo gets its field again, with its value. A click on
  // empty ground takes the focus out of the field first.
  click(QPointF(400, 300));
  // With the focus still in the field, the removal below would be tested on a block in the middle
  // of an edit.
  ASSERT_FALSE(field(constant)->hasFocus());
  scene->clearSelection();
  item->setSelected(true);
  scene->removeSelection();
  EXPECT_FALSE(actor(constant));
  project.undoStack()->undo();
  // Looked up again: the item pointer from before the removal must not be used any more.
  ASSERT_TRUE(actor(constant));
  ASSERT_TRUE(field(constant)) << "a block restored by undo shows its field";
  EXPECT_EQ(QStringLiteral("300"), field(constant)->text());
}

// The selected Constant's right resize edge lies a hair beside its output port. A pointer that comes
// from the edge onto the port in one move (a quick hand skips the gap) and presses there starts a
// net to the Addition's input; the Constant keeps its size.
TEST_F(ConstantBodyTest, APressOnTheSelectedConstantsOutputStartsANetAfterThePointerCrossedItsEdge) {
  makeScene();
  const ActorItemPtr constant = drop("TYK GmbH Constant", "Constant");
  // Added after the drop, because drop() returns the first block it finds.
  const ActorItemPtr sum = block(QPointF(300, 150));
  ASSERT_TRUE(constant && sum);
  schematic::ActorItem* const item = actor(constant);
  ASSERT_TRUE(item && item->proxy() && item->proxy()->widget());
  scene->clearSelection();
  click(grip(constant));
  ASSERT_TRUE(item->isSelected());
  ASSERT_EQ(1, scene->numItemsSelected());
  const QSize size = item->proxy()->widget()->size();
  const QPointF edge = item->mapToScene(item->resizeGrip(4).center());
  const QPointF out = port(output(constant))->scenePos();
  moveTo(edge, Qt::NoButton);
  // Without this the case would prove nothing: the resize action has to be set before the pointer
  // jumps to the port.
  ASSERT_EQ(6, item->currentAction()) << "the pointer is on the right edge";
  const std::size_t nets = edgeCount();
  // drag first moves to the port with no button held and then presses, so this single move has to
  // replace the resize action.
  drag(out, port(input(sum))->scenePos());
  EXPECT_EQ(nets + 1, edgeCount()) << "the press started a net";
  EXPECT_EQ(size, item->proxy()->widget()->size()) << "the Constant was stretched";
  // The release on the input finished the net; none is left hanging on the pointer.
  EXPECT_FALSE(scene->netItem()->started());
}

TEST_F(ConstantBodyTest, ATypedConstantIsSavedAndReadBackIntoItsField) {
  makeScene();
  const ActorItemPtr constant = drop("TYK GmbH Constant", "Constant");
  ASSERT_TRUE(constant);
  typeInto(constant, "300");
  ASSERT_FLOAT_EQ(300.0f, value(constant).toFloat());
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("constant.vtp2"));
  ASSERT_TRUE(project.saveAs(QFileInfo(file)));

  // A second project beside the fixture's, so what is checked below can only come from the file.
  canvo::project::Project reopened;
  ASSERT_TRUE(reopened.createExistingProject(QFileInfo(file)));
  const ModelPtr editor = reopened.getModelController(*reopened.morlinProject()->getSDFModelsBegin());
  ASSERT_TRUE(editor);
  // A scene without a view is enough here. It is declared after the project and its model, so it
  // is destroyed before them.
  const schematic::ModelPtr second = schematic::Model::create(editor);
  schematic::ActorItem* loaded = nullptr;
  // The file holds a single block, so the last one found is the one saved.
  for (QGraphicsItem* graphics : second->items()) {
    if (auto* const block = dynamic_cast<schematic::ActorItem*>(graphics)) {
      loaded = block;
    }
  }
  ASSERT_TRUE(loaded);
  ASSERT_TRUE(loaded->displayWidget()) << "a block read from a file shows its field";
  QLineEdit* const shown = shownField(*loaded);
  ASSERT_TRUE(shown);
  EXPECT_EQ(QStringLiteral("300"), shown->text());
}

TEST_F(ConstantBodyTest, ConstantPoseTakesTwoOrThreeNumbersAndShowsARefusedEntryAsRefused) {
  makeScene();
  const ActorItemPtr pose = drop("TYK GmbH Constant Pose", "Constant Pose");
  ASSERT_TRUE(pose);
  ASSERT_TRUE(field(pose)) << "the Constant Pose's body is its text field";
  EXPECT_EQ(QStringLiteral("0 0"), field(pose)->text());

  // Two coordinates and an angle typed in degrees: 90 is stored as pi / 2 radians.
  typeInto(pose, "100 200 90");
  const auto stored = value(pose).get<tyk::navigation::Pose>();
  EXPECT_FLOAT_EQ(100.0f, stored.x());
  EXPECT_FLOAT_EQ(200.0f, stored.y());
  EXPECT_NEAR(M_PI / 2, stored.orientation(), 1e-6);
  EXPECT_TRUE(field(pose)->toolTip().isEmpty());
  const int commands = project.undoStack()->count();

  typeInto(pose, "1,2,x");
  QLineEdit* const edit = field(pose);
  EXPECT_FALSE(edit->hasAcceptableInput()) << edit->text().toStdString();
  // The refused entry adds no command, so the pose typed before it stays the stored one, as its x
  // of 100 shows.
  EXPECT_EQ(commands, project.undoStack()->count())
      << "nothing is stored: " << lastCommandText().toStdString() << " / " << edit->text().toStdString();
  EXPECT_FLOAT_EQ(100.0f, value(pose).get<tyk::navigation::Pose>().x());
  EXPECT_FALSE(edit->toolTip().isEmpty()) << "the field says why it refuses";
  // Compared with the application's palette for this widget, so the check holds under any style
  // and fixes no particular colour.
  EXPECT_NE(edit->palette().color(QPalette::Base), QApplication::palette(edit).color(QPalette::Base))
      << "the field looks refused";

  // Two numbers are enough, and an accepted entry must clear both marks of the refusal, the
  // tooltip and the colour.
  typeInto(pose, "5 6");
  EXPECT_FLOAT_EQ(5.0f, value(pose).get<tyk::navigation::Pose>().x());
  EXPECT_TRUE(edit->toolTip().isEmpty());
  EXPECT_EQ(edit->palette().color(QPalette::Base), QApplication::palette(edit).color(QPalette::Base));
}

/// Who goes first: the plug-in's widget, the scene or the project.
enum class First { Widget, Scene, Project };

// Does not derive from SceneTest, whose members would keep project, scene and view alive until its
// TearDown. The case holds everything itself and lets go in the order given by the parameter.
class WidgetTeardownTest : public ::testing::TestWithParam<First> {};

TEST_P(WidgetTeardownTest, BlockWidgetSceneAndProjectGoInAnyOrder) {
  OwnProject own;
  // A reference to the owning pointer, so that reset() here really destroys the project.
  std::unique_ptr<canvo::project::Project>& project = own.project;
  ActorItemPtr counter = own.addBlock("TYK GmbH Counter Up", "Counter Up", QPointF(0, 0));
  ASSERT_TRUE(counter);
  ModelPtr editor;
  // Takes the helper's reference over instead of copying it; a copy left in own would keep the
  // model alive after editor.reset().
  editor.swap(own.editor);
  schematic::ModelPtr scene = schematic::Model::create(editor);
  auto view = std::make_unique<schematic::View>(scene.get(), nullptr);
  auto* const item = dynamic_cast<schematic::ActorItem*>(scene->item(counter->index()));
  ASSERT_TRUE(item && item->displayWidget());
  QWidget* const widget = counter->widget("schematic", false);
  ASSERT_TRUE(widget);
  switch (GetParam()) {
  case First::Widget:
    // The plug-in side takes its widget away while the block item still shows it.
    delete widget;
    EXPECT_FALSE(item->displayWidget()) << "the block item holds the widget by a guarded pointer";
    EXPECT_FALSE(counter->widget("schematic", false));
    // Laying out a block whose widget is gone must not touch the deleted widget.
    item->layout();
    // The view goes first in every order, because it was built on a plain pointer to the scene.
    view.reset();
    scene.reset();
    break;
  case First::Scene:
    view.reset();
    scene.reset();
    EXPECT_FALSE(counter->widget("schematic", false)) << "the block item deleted the widget";
    break;
  case First::Project:
    // The case lets go of the block, the model and the project while scene and view still stand,
    // so their teardown has to cope with the project being gone.
    counter.reset();
    editor.reset();
    project.reset();
    view.reset();
    scene.reset();
    break;
  }
  // Releases what the chosen order has left. After the project's order these are already empty,
  // and resetting an empty pointer does nothing.
  counter.reset();
  editor.reset();
  project.reset();
  // Getting here without a crash is the main result; the checks inside the switch cover the rest.
  SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(Orders, WidgetTeardownTest,
                         ::testing::Values(First::Widget, First::Scene, First::Project),
                         [](const ::testing::TestParamInfo<First>& info) {
                           switch (info.param) {
                           case First::Widget:
                             return std::string("WidgetFirst");
                           case First::Scene:
                             return std::string("SceneFirst");
                           // The project's order is the default branch, so the function returns a
                           // name on every path.
                           default:
                             return std::string("ProjectFirst");
                           }
                         });

} // namespace
} // namespace scenetest
