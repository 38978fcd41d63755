// Drawing a new net: the rubber line, what is off while drawing, the hover colours and the ways a
// drawing ends; why a refused net is refused, and the mark of a net that converts.
#include <QMainWindow>
#include <QStatusBar>
#include <QToolTip>

#include "SceneFixture.h"
#include "canvo/sdf/model/actions/Move.h"
#include "canvo/sdf/schematic/GraphicsLineItem.h"
#include "tyk/qt/tests/WaitFor.h"

namespace scenetest {
namespace {

using namespace canvo::sdf::model;

class NetItemTest : public SceneTest {
public:
  void SetUp() override {
    SceneTest::SetUp();
    a = block(QPointF(0, 0));
    b = block(QPointF(150, 0));
    makeScene();
    // Something to undo, so that the undo action has a reason to be on.
    model->pushUndoAction(
        new canvo::sdf::model::actions::Move(model.get(), model->item(a->index()), QPointF(0, 6), false));
  }
  ActorItemPtr a;
  ActorItemPtr b;
};

TEST_F(NetItemTest, TheRubberLineRunsStraightToTheSnappedMouse) {
  const QPointF start = port(output(a))->scenePos();
  click(start);
  ASSERT_TRUE(scene->netItem()->started());
  schematic::GraphicsLineItem* rubber = scene->netItem()->rubberLine();
  ASSERT_TRUE(rubber);
  EXPECT_EQ(QLineF(start, start), rubber->line());
  moveTo(QPointF(80, 44), Qt::NoButton);
  EXPECT_EQ(start, rubber->line().p1());
  EXPECT_EQ(QPointF(78, 42), rubber->line().p2());
  EXPECT_EQ(2, rubber->polygon().size());
}

TEST_F(NetItemTest, UndoRedoAndTheMagnifierAreOffWhileDrawingAndEscapeEndsIt) {
  canvo::Actions* actions = canvo::Actions::singleton();
  ASSERT_TRUE(project.undoAction()->isEnabled());
  const std::string before = modeltest::dump(*model);
  click(port(output(a))->scenePos());
  ASSERT_TRUE(scene->netItem()->started());
  EXPECT_FALSE(project.undoAction()->isEnabled());
  EXPECT_FALSE(project.redoAction()->isEnabled());
  EXPECT_FALSE(actions->magnifierAction.isEnabled());
  EXPECT_FALSE(actions->disableMagnifierAction.isEnabled());
  // A right click neither opens a menu nor ends the drawing.
  EXPECT_TRUE(menuAt(QPointF(60, 200)).isEmpty());
  EXPECT_TRUE(scene->netItem()->started());
  // A click on empty ground goes on drawing.
  click(QPointF(60, 200));
  EXPECT_TRUE(scene->netItem()->started());
  key(Qt::Key_Escape);
  EXPECT_FALSE(scene->netItem()->started());
  EXPECT_FALSE(scene->netItem()->rubberLine());
  EXPECT_TRUE(project.undoAction()->isEnabled());
  EXPECT_TRUE(actions->magnifierAction.isEnabled());
  EXPECT_TRUE(actions->disableMagnifierAction.isEnabled());
  EXPECT_EQ(before, modeltest::dump(*model));
  key(Qt::Key_Escape);
  EXPECT_TRUE(project.undoAction()->isEnabled());
}

TEST_F(NetItemTest, AClickOnAPortThatCannotBeJoinedGoesOnDrawing) {
  click(port(output(a))->scenePos());
  schematic::ConnectorItem* other = port(output(b));
  moveTo(other->scenePos(), Qt::NoButton);
  ASSERT_WAIT_TRUE(other->isHovered());
  EXPECT_EQ(QColor(Qt::red), other->fillColor());
  click(other->scenePos());
  EXPECT_TRUE(scene->netItem()->started());
  EXPECT_EQ(0u, edgeCount());
  schematic::ConnectorItem* target = port(input(b));
  moveTo(target->scenePos(), Qt::NoButton);
  ASSERT_WAIT_TRUE(target->isHovered());
  EXPECT_EQ(QColor(Qt::green), target->fillColor());
}

/// A refused pair of ports, and what the user is told at the pointer.
struct RefusalCase {
  const char* name;
  const char* from;     ///< type of the block whose port the drawing starts at
  const char* fromName; ///< its variant
  bool fromOutput;
  int fromPort;
  const char* to;
  const char* toName;
  bool toOutput;
  int toPort;
  const char* reason;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class NetRefusalTest : public SceneTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(NetRefusalTest, TheReasonShowsAtThePointerAndInTheStatusBar) {
  const RefusalCase& c = GetParam();
  const ActorItemPtr first = block(QPointF(0, 0), c.from, c.fromName);
  const ActorItemPtr second = block(QPointF(200, 0), c.to, c.toName);
  ASSERT_TRUE(first && second);
  // The view inside a main window, as the editor shows it.
  QMainWindow window;
  scene = schematic::Model::create(model);
  view.reset(new schematic::View(scene.get(), nullptr));
  window.setCentralWidget(view.get());
  // The fixture deletes the view: it leaves the window before the window goes, however the case ends.
  const std::shared_ptr<void> leave(nullptr, [this](void*) { view->setParent(nullptr); });
  window.statusBar();
  window.resize(800, 600);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
  view->centerOn(QPointF(100, 0));
  const QPointF start = port(c.fromOutput ? output(first, c.fromPort) : input(first, c.fromPort))->scenePos();
  schematic::ConnectorItem* target = port(c.toOutput ? output(second, c.toPort) : input(second, c.toPort));
  ASSERT_TRUE(target && target->isVisible());
  // Pressed at one port and dragged onto the other.
  press(start);
  ASSERT_TRUE(scene->netItem()->started());
  moveTo((start + target->scenePos()) / 2);
  moveTo(target->scenePos());
  ASSERT_WAIT_EQ(QString::fromUtf8(c.reason), QToolTip::text());
  EXPECT_EQ(QString::fromUtf8(c.reason), window.statusBar()->currentMessage());
  release(target->scenePos());
  EXPECT_EQ(0u, edgeCount()) << "nothing is joined";
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, NetRefusalTest,
    ::testing::Values(
        RefusalCase{"ImageOntoFloat", "TYK GmbH ImageFilter", "Image Filter", true, 0,
                    "TYK GmbH Basic Addition", "Addition", false, 0,
                    "An image output cannot feed a float input."},
        RefusalCase{"FloatOntoImage", "TYK GmbH Basic Addition", "Addition", true, 0, "TYK GmbH ImageFilter",
                    "Image Filter", false, 0, "A float output cannot feed an image input."},
        RefusalCase{"OutputOntoOutput", "TYK GmbH Basic Addition", "Addition", true, 0,
                    "TYK GmbH Basic Addition", "Addition", true, 0, "Two outputs cannot be joined."},
        RefusalCase{"InputOntoInput", "TYK GmbH Basic Addition", "Addition", false, 0,
                    "TYK GmbH Basic Addition", "Addition", false, 1, "Two inputs cannot be joined."}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(NetItemTest, ANetThatConvertsSaysSoInItsToolTip) {
  const ActorItemPtr modulo = block(QPointF(150, 150), "TYK GmbH Basic Modulo", "Modulo");
  ASSERT_TRUE(modulo);
  click(port(output(a))->scenePos());
  click(port(input(b))->scenePos());
  click(port(output(b))->scenePos());
  click(port(input(modulo))->scenePos());
  ASSERT_EQ(2u, edgeCount());
  QStringList tips;
  for (schematic::LineItem* line : lines()) {
    tips << line->toolTip();
  }
  tips.sort();
  EXPECT_EQ((QStringList{QString(), QStringLiteral("Converts float to int.")}), tips)
      << "float to float converts nothing; float to int does";
}

TEST_F(NetItemTest, AnInputThatIsConnectedStartsNothing) {
  click(port(output(a))->scenePos());
  click(port(input(b))->scenePos());
  ASSERT_EQ(1u, edgeCount());
  actor(b)->setSelected(true);
  click(port(input(b))->scenePos());
  EXPECT_FALSE(scene->netItem()->started());
  EXPECT_TRUE(scene->isSelectionEmpty());
}

TEST_F(NetItemTest, HidingTheViewOrDeletingTheSceneEndsADrawing) {
  click(port(output(a))->scenePos());
  ASSERT_TRUE(scene->netItem()->started());
  view->hide();
  EXPECT_FALSE(scene->netItem()->started());
  EXPECT_TRUE(project.undoAction()->isEnabled());
  view->show();
  scene->createNet(output(a)->index());
  ASSERT_TRUE(scene->netItem()->started());
  EXPECT_FALSE(project.undoAction()->isEnabled());
  view.reset();
  scene.reset();
  EXPECT_TRUE(project.undoAction()->isEnabled());
  EXPECT_TRUE(canvo::Actions::singleton()->magnifierAction.isEnabled());
}

} // namespace
} // namespace scenetest
