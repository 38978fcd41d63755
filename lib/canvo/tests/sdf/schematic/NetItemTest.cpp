// Drawing a new net: the rubber line, what is off while drawing, the hover colours and the ways a
// drawing ends.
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
    model->pushUndoAction(new canvo::sdf::model::actions::Move(model.get(), model->item(a->index()),
                                                               QPointF(0, 6), false));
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
