// The diagram view: zoom at the cursor, fitting, panning, the magnifier's gestures and the
// background by protection level.
#include <QMimeData>
#include <QWheelEvent>

#include "canvo/sdf/model/DragActorDescriptor.h"

#include "SceneFixture.h"

namespace scenetest {
namespace {

using namespace canvo::sdf::model;

// Sends Qt wheel, mouse, context-menu and drag events to the viewport of a real view and reads the
// outcome back from its transform, its brushes and the scene. The cases put blocks into the
// editing model and then call makeScene, which builds scene and view over that model. Unless asked
// not to, it also shows the window and resets the transform, so that scale() starts at 1.
// Positions passed to wheel and to the QTest calls are viewport pixels, while the fixture's click
// and menuAt take scene points and convert them with the current zoom.
class ViewTest : public SceneTest {
public:
  // The delta goes in as the angle delta, in eighths of a degree: 120 is one notch of a common
  // wheel, -120 one notch back. The event is sent straight to the viewport, so the position counts
  // and not where the real pointer is.
  void wheel(const QPoint& position, int delta) {
    QWheelEvent event(QPointF(position), QPointF(viewport()->mapToGlobal(position)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport(), &event);
  }
  // The horizontal factor stands for the whole zoom as long as the view is neither rotated nor
  // scaled differently in x and y.
  double scale() const { return view->transform().m11(); }
};

TEST_F(ViewTest, TheWheelZoomsAtTheCursor) {
  block(QPointF(0, 0));
  makeScene();
  const QPoint cursor(300, 200);
  const QPointF under = view->mapToScene(cursor);
  wheel(cursor, 120);
  EXPECT_DOUBLE_EQ(1.25, scale());
  // Scroll bars hold whole pixels, so the point under the cursor may slip by a fraction. At 1.25
  // one pixel is 0.8 scene units, which is inside the tolerance.
  EXPECT_LE(QLineF(under, view->mapToScene(cursor)).length(), 1.0);
  wheel(cursor, -120);
  EXPECT_DOUBLE_EQ(1.0, scale());
  EXPECT_LE(QLineF(under, view->mapToScene(cursor)).length(), 1.0);
}

TEST_F(ViewTest, FitNeverEnlargesAndShrinksALargeDiagram) {
  block(QPointF(0, 0));
  makeScene();
  view->fit();
  EXPECT_DOUBLE_EQ(1.0, scale());
  // Wide enough to force shrinking: at scale 1 the 3000 units between the blocks do not go into an
  // 800 pixel window. The diagram is about 2.5 times as wide as high, the window 1.33 times, so
  // the width decides the scale.
  block(QPointF(3000, 1200));
  view->fit();
  const QRectF r = scene->actorRect();
  const double fitted = scale();
  EXPECT_LT(fitted, 1.0);
  // The 16 pixels are both side margins together.
  EXPECT_NEAR(viewport()->width() - 16, r.width() * fitted, 1.0)
      << "the wider side fills the viewport but a margin";
  // Zooming in from a fitted scale multiplies that scale; it does not jump to a round step.
  view->zoomIn();
  EXPECT_NEAR(fitted * 1.25, scale(), 1e-9);
}

/// A diagram as a user lays it out: blocks about 200 apart, `rows` rows of them, joined, with the
/// name of the lowest block shown under it and a comment.
struct FitCase {
  // Becomes the suffix of the test's name, so it must be unique in the suite and hold only
  // letters, digits and underscores.
  const char* name;
  int columns;
  int rows;
  bool values;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the struct's bytes.
void PrintTo(const FitCase& entry, std::ostream* out) { *out << entry.name; }

class FitTest : public ViewTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitTest, FitShowsEveryItemOfTheDiagram) {
  const FitCase& layout = GetParam();
  QList<ActorItemPtr> placed;
  for (int row = 0; row < layout.rows; ++row) {
    for (int column = 0; column < layout.columns; ++column) {
      // In the Large layout, with 8 columns and 9 rows, the last block lands at (1428, 1200).
      placed << block(QPointF(column * 204, row * 150));
      ASSERT_TRUE(placed.last());
      if (column > 0) {
        // With column > 0 the last two blocks placed are neighbours in one row. The input changes
        // with the row (0, 1, 2, 0, ...), so the nets are routed differently from row to row.
        join(placed[placed.size() - 2], placed.last(), row % 3);
      }
    }
  }
  model->setData(placed.last()->index(), true, NameDisplayRole);
  model->addTextItem(QPointF(0, layout.rows * 150), "the last row ends here");
  makeScene();
  scene->setShowData(layout.values);
  // Starts too large and far off the diagram, so fit has to set both scale and position itself
  // rather than keep what it finds.
  view->scale(3, 3);
  view->centerOn(QPointF(-500, -500));
  view->fit();
  const QRectF shown = view->mapToScene(viewport()->rect()).boundingRect();
  int checked = 0;
  for (QGraphicsItem* const item : scene->items()) {
    // Hidden items and items without an extent cannot be seen anyway, so they do not count.
    if (!item->isVisible() || item->boundingRect().isEmpty()) {
      continue;
    }
    ++checked;
    const QRectF r = item->sceneBoundingRect();
    EXPECT_TRUE(shown.contains(r)) << "item at (" << r.x() << ", " << r.y() << ") of " << r.width() << " x "
                                   << r.height() << " outside the view's (" << shown.x() << ", " << shown.y()
                                   << ") of " << shown.width() << " x " << shown.height();
  }
  // Guards against a loop that skipped nearly everything: more items than the blocks alone must
  // have been compared.
  EXPECT_GT(checked, layout.columns * layout.rows);
  EXPECT_LE(scale(), 1.0) << "never enlarged";
}

INSTANTIATE_TEST_SUITE_P(Layouts, FitTest,
                         ::testing::Values(FitCase{"ThreeBlocks", 2, 2, false},
                                           FitCase{"FourRows", 3, 4, false},
                                           FitCase{"FourRowsWithValues", 3, 4, true},
                                           FitCase{"Wide", 6, 2, true}, FitCase{"Large", 8, 9, true}),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST_F(ViewTest, EmptyGroundPansWithTheMiddleButtonOrCtrlLeft) {
  const ActorItemPtr a = block(QPointF(0, 0));
  makeScene();
  const QPoint start(400, 300);
  const QPointF before = view->mapToScene(start);
  for (Qt::MouseButton button : {Qt::MiddleButton, Qt::LeftButton}) {
    const Qt::KeyboardModifiers modifiers = button == Qt::LeftButton ? Qt::ControlModifier : Qt::NoModifier;
    // Read anew in each round, because the pan before has already moved the diagram.
    const QPointF origin = view->mapToScene(start);
    QTest::mousePress(viewport(), button, modifiers, start);
    EXPECT_TRUE(view->isPanning());
    QMouseEvent move(QEvent::MouseMove, start + QPoint(40, 30), viewport()->mapToGlobal(start + QPoint(40, 30)),
                     Qt::NoButton, button, modifiers);
    QApplication::sendEvent(viewport(), &move);
    QTest::mouseRelease(viewport(), button, modifiers, start + QPoint(40, 30));
    EXPECT_FALSE(view->isPanning());
    // The scene point grabbed at (400, 300) must now lie under (440, 330). At scale 1 the move is
    // a whole number of scene units, so exact equality holds.
    EXPECT_EQ(origin, view->mapToScene(start + QPoint(40, 30))) << "the diagram followed the hand";
    // An override cursor applies to the whole application, so one left behind after the release
    // would outlive the gesture.
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
  }
  EXPECT_NE(before, view->mapToScene(start));
  // Ctrl + left on a block goes to the scene.
  QTest::mousePress(viewport(), Qt::LeftButton, Qt::ControlModifier, at(grip(a)));
  EXPECT_FALSE(view->isPanning());
  QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::ControlModifier, at(grip(a)));
}

TEST_F(ViewTest, TheMagnifierZoomsByClicksDragsAndRightClicks) {
  block(QPointF(0, 0));
  makeScene();
  // The action is shared by the whole process; the fixture unchecks it again in TearDown.
  canvo::Actions::singleton()->magnifierAction.setChecked(true);
  const QPoint p(300, 200);
  const QPointF under = view->mapToScene(p);
  QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, p);
  EXPECT_DOUBLE_EQ(1.25, scale());
  EXPECT_LE(QLineF(under, view->mapToScene(p)).length(), 1.0);
  QTest::mouseClick(viewport(), Qt::RightButton, Qt::NoModifier, p);
  EXPECT_DOUBLE_EQ(1.0, scale());
  // A drag zooms the rectangle to the viewport's tighter dimension.
  QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  QMouseEvent move(QEvent::MouseMove, QPoint(300, 200), viewport()->mapToGlobal(QPoint(300, 200)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport(), &move);
  // The zoom rectangle is recognised by its class, which works because no item of the diagram
  // itself is a QGraphicsRectItem; the loop after the release relies on the same.
  bool rectShown = false;
  for (QGraphicsItem* item : scene->items()) {
    rectShown |= item->isVisible() && dynamic_cast<QGraphicsRectItem*>(item) != nullptr;
  }
  EXPECT_TRUE(rectShown);
  QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
  // The rectangle runs from the release to the press point.
  const QRect dragged(QPoint(300, 200), QPoint(100, 100));
  const double f = qMin(qAbs(double(viewport()->width()) / dragged.width()),
                        qAbs(double(viewport()->height()) / dragged.height()));
  EXPECT_NEAR(f, scale(), 1e-9);
  for (QGraphicsItem* item : scene->items()) {
    EXPECT_FALSE(dynamic_cast<QGraphicsRectItem*>(item)) << "the rectangle is gone after the release";
  }
  EXPECT_TRUE(scene->isSelectionEmpty());
}

TEST_F(ViewTest, TheBackgroundTellsTheProtection) {
  block(QPointF(0, 0));
  makeScene();
  EXPECT_EQ(QColor(Qt::white), view->backgroundBrush().color());
  EXPECT_TRUE(view->acceptDrops());
  subprogram()->setProtection(1);
  view->updateBackground();
  EXPECT_EQ(QColor(240, 240, 240), view->backgroundBrush().color());
  EXPECT_FALSE(view->acceptDrops());
  // The foreground is painted over the items, so a solid brush at this level covers the diagram
  // itself, where level 1 only greys the ground behind it.
  subprogram()->setProtection(2);
  view->updateBackground();
  EXPECT_EQ(QColor(240, 240, 240), view->foregroundBrush().color());
  EXPECT_EQ(Qt::SolidPattern, view->foregroundBrush().style());
  subprogram()->setProtection(0);
  view->updateBackground();
  EXPECT_EQ(Qt::NoBrush, view->foregroundBrush().style());
  EXPECT_TRUE(view->acceptDrops());
}

TEST_F(ViewTest, ALockedDiagramKeepsPressesAwayButStillZooms) {
  const ActorItemPtr a = block(QPointF(0, 0));
  makeScene();
  // updateBackground is not called here, so the press has to be refused without the case
  // refreshing the view.
  subprogram()->setProtection(1);
  click(grip(a));
  EXPECT_TRUE(scene->isSelectionEmpty());
  wheel(QPoint(300, 200), 120);
  EXPECT_DOUBLE_EQ(1.25, scale());
}

TEST_F(ViewTest, ShowingEnablesFitAndTheMenuResetsOrFits) {
  block(QPointF(0, 0));
  // Left hidden, so that the action can be disabled first and show() can be seen to enable it.
  makeScene(false);
  canvo::Actions::singleton()->fitAction.setEnabled(false);
  view->show();
  EXPECT_TRUE(canvo::Actions::singleton()->fitAction.isEnabled());
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get(), 5000));
  view->scale(2, 2);
  const QPointF point(60, 120);
  menuAt(point, "Original size");
  EXPECT_DOUBLE_EQ(1.0, scale());
  view->scale(2, 2);
  // Fitting does not enlarge, so this small diagram also ends at 1. The scale of 2 set just before
  // is what shows that the entry did something.
  menuAt(point, "Fit");
  EXPECT_DOUBLE_EQ(1.0, scale());
}

TEST_F(ViewTest, ADragOfferedByAnotherProgramAddsNothing) {
  block(QPointF(0, 0));
  makeScene();
  const auto avd = variant("TYK GmbH Basic Addition", "Addition");
  ASSERT_TRUE(avd);
  // A payload that names this very model, but without a drag of this process behind it.
  QMimeData mime;
  mime.setData(DragActorDescriptor::MIME_TYPE,
               DragActorDescriptor(model.get(), typeId("TYK GmbH Basic Addition"), avd->id()).data());
  const QPoint point = at(QPointF(120, 120));
  QDragEnterEvent enter(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport(), &enter);
  EXPECT_FALSE(enter.isAccepted());
  // Sent although the enter was refused, so the drop has to be turned down on its own account.
  QDropEvent drop(QPointF(point), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport(), &drop);
  EXPECT_FALSE(model->temporaryActor());
  // The one unit is the block placed at the start.
  EXPECT_EQ(1u, unitCount());
  EXPECT_TRUE(scene->isRoutingEnabled());
}

TEST_F(ViewTest, DialogPositionIsTheExtendedRectanglesCorner) {
  const ActorItemPtr a = block(QPointF(60, 30));
  makeScene(false);
  // The rectangle is in the item's own coordinates, so its rounded corner is added to the block's
  // position. No window is needed for this.
  EXPECT_EQ(QPoint(60, 30) + actor(a)->extendedBoundingRect().toRect().topLeft(), view->getDialogPosition(a->index()));
}

} // namespace
} // namespace scenetest
