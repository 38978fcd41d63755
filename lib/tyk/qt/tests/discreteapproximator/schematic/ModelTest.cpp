/*
 * Checks how the graphics tab places the dots, lines, labels and cross of a curve and how mouse
 * events on it change the curve. The fixture shows the whole editor, so a press or move travels
 * from the viewport through the scene to the curve's model, and the scene then places its items
 * from that model. Expected positions are worked out from the margins and the viewport size kept
 * by SetUp. A test that resizes the editor afterwards must not use that size or expectPlaced,
 * since the stored size is not renewed.
 */
#include "tyk/qt/discreteapproximator/schematic/Model.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "../../QtPrinters.h"
#include "../CurveTestHelpers.h"
#include "tyk/qt/discreteapproximator/Model.h"
#include "tyk/qt/discreteapproximator/View.h"
#include "tyk/qt/discreteapproximator/schematic/Coordsystem.h"
#include "tyk/qt/discreteapproximator/schematic/Cross.h"
#include "tyk/qt/discreteapproximator/schematic/Line.h"
#include "tyk/qt/discreteapproximator/schematic/Point.h"
#include "tyk/qt/discreteapproximator/schematic/PosDisplay.h"
#include "tyk/qt/discreteapproximator/schematic/View.h"

namespace tyk {
namespace qt {
namespace discreteapproximator {
namespace schematic {
namespace {

using tests::points;
using Editor = discreteapproximator::View;

/// The curve editor shown on its graphics tab, with the left button driven on the viewport.
class SchematicModelTest : public ::testing::Test {
protected:
  void SetUp() override {
    editor.resize(500, 400);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor, 5000));
    // Read only after exposure, when the layout has given the viewport its size.
    size = editor.graphicsView()->viewport()->size();
  }
  Model* scene() { return editor.scene(); }
  QWidget* viewport() { return editor.graphicsView()->viewport(); }
  QPoint onScreen(const QPointF& scenePos) { return editor.graphicsView()->mapFromScene(scenePos); }
  // Mapped to a whole pixel, so a dot at a fraction of a pixel is hit slightly off its centre.
  QPoint dot(int row) { return onScreen(scene()->points()[row]->pos()); }
  void press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(viewport(), button, Qt::NoModifier, at);
  }
  void moveTo(QPoint to) {
    // The last but one argument reports the left button as held, which makes this move a drag;
    // hoverTo sends the same event with no button held.
    QMouseEvent move(QEvent::MouseMove, to, viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport(), &move);
  }
  void hoverTo(QPoint to) {
    QMouseEvent move(QEvent::MouseMove, to, viewport()->mapToGlobal(to), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport(), &move);
  }
  void release(QPoint at) { QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, at); }
  /// Scene positions of every dot and line end follow the coordinate rules.
  void expectPlaced() {
    const int n = editor.model()->rowCount();
    ASSERT_EQ(static_cast<int>(scene()->points().size()), n);
    // n dots need n + 1 lines: n - 1 between neighbours plus a flat run-out at each end. A single
    // dot thus has two lines.
    ASSERT_EQ(scene()->lines().size(), scene()->points().size() + 1);
    for (int r = 0; r < n; ++r) {
      EXPECT_EQ(scene()->points()[r]->pos(), scene()->toSceneCoords(editor.model()->data(r))) << r;
      EXPECT_EQ(scene()->points()[r]->row(), r);
    }
    const QPointF first = scene()->points().front()->pos();
    const QPointF last = scene()->points().back()->pos();
    // The run-outs are one viewport width long, so they reach past the edge of the view. Both are
    // written from the outer end to the dot, and the comparison depends on that direction.
    EXPECT_EQ(scene()->lines().front()->line(),
              QLineF(first.x() - size.width(), first.y(), first.x(), first.y()));
    EXPECT_EQ(scene()->lines().back()->line(), QLineF(last.x() + size.width(), last.y(), last.x(), last.y()));
    for (int r = 1; r < n; ++r) {
      EXPECT_EQ(scene()->lines()[r]->line(),
                QLineF(scene()->points()[r - 1]->pos(), scene()->points()[r]->pos()));
    }
  }

  Editor editor;
  QSize size;
};

TEST_F(SchematicModelTest, DefaultCurveFillsTheAreaInsideTheMargins) {
  EXPECT_EQ(editor.graphicsView()->minimumSize(), QSize(200, 170));
  EXPECT_EQ(scene()->sceneRect(), QRectF(0, 0, size.width(), size.height()));
  const discreteapproximator::Model::Points curve = editor.data();
  // Scales are pixels per unit of data. The side margins take 50 + 50 = 100 pixels, the upper and
  // lower ones 40 + 30 = 70; index 20 is the curve's upper end in x and y.
  EXPECT_DOUBLE_EQ(scene()->xScale(), (size.width() - 100) / (curve[20].x() - curve[0].x()));
  EXPECT_DOUBLE_EQ(scene()->yScale(), (size.height() - 70) / (curve[20].y() - curve[0].y()));
  expectPlaced();
  EXPECT_NEAR(scene()->points()[0]->pos().x(), 50, 1e-9);
  EXPECT_NEAR(scene()->points()[0]->pos().y(), size.height() - 30, 1e-9);
  EXPECT_NEAR(scene()->points()[20]->pos().x(), size.width() - 50, 1e-9);
  EXPECT_NEAR(scene()->points()[20]->pos().y(), 40, 1e-9);
  // Label 0 belongs to the lower x bound, label 3 to the upper y bound.
  EXPECT_EQ(scene()->coordsystem()->label(0)->text(), QStringLiteral("-2"));
  EXPECT_EQ(scene()->coordsystem()->label(3)->text(), QStringLiteral("0.964"));
  const core::PointF back = scene()->toDataCoords(scene()->toSceneCoords(core::PointF(0.5, -0.25)));
  EXPECT_NEAR(back.x(), 0.5, 1e-12);
  EXPECT_NEAR(back.y(), -0.25, 1e-12);

  // Pixels: blue dots, a black x axis; one screenshot.
  const QImage shot = editor.graphicsView()->viewport()->grab().toImage();
  EXPECT_EQ(shot.pixel(dot(10)), QColor(Qt::blue).rgb());
  EXPECT_EQ(shot.pixel(200, size.height() - 30), QColor(Qt::black).rgb());
  // save() does not create folders, so the target folder must exist first.
  QDir().mkpath(QStringLiteral(TYK_QT_TEST_ARTEFACTS));
  EXPECT_TRUE(editor.grab().save(QStringLiteral(TYK_QT_TEST_ARTEFACTS "/curve_editor.png")));
}

TEST_F(SchematicModelTest, OnePointHasFullScalesAndFlatLines) {
  editor.setData(points({{3, 4}}));
  // One point spans nothing in x or y, so the scale cannot be the free pixels divided by the
  // extent; a fixed 500 is used instead.
  EXPECT_EQ(scene()->xScale(), 500);
  EXPECT_EQ(scene()->yScale(), 500);
  expectPlaced();
  EXPECT_EQ(scene()->points()[0]->pos(), QPointF(50, size.height() - 30));
}

TEST_F(SchematicModelTest, FollowsInsertsRemovesAndShiftedCurves) {
  editor.setData(points({{0, 0}, {1, 1}, {2, 0}}));
  // The curve now has four points; the new one at row 1 takes the selection.
  editor.model()->insertPointAfter(0);
  expectPlaced();
  EXPECT_TRUE(scene()->points()[1]->isSelected());
  EXPECT_FALSE(scene()->points()[0]->isSelected());
  editor.model()->removePoint(0);
  expectPlaced();
  // Row 2 is the last of the three points left. Moving it to (5, 3) widens both ranges, so the
  // other dots must move too.
  editor.model()->movePoint(2, core::PointF(5, 3));
  expectPlaced();

  // Same extents, shifted range: every dot moves to its new place.
  editor.setData(points({{0, 0}, {1, 1}, {2, 0}}));
  // Both curves span 2 in x and 1 in y, so the scales come out equal and a change of scale cannot
  // be what makes the dots move.
  editor.setData(points({{10, 5}, {11, 6}, {12, 5}}));
  expectPlaced();
  EXPECT_FALSE(scene()->points()[0]->isSelected());
}

TEST_F(SchematicModelTest, DraggingKeepsTheScaleUntilRelease) {
  editor.setData(points({{0, 0}, {1, 1}, {2, 0}}));
  const double xScale = scene()->xScale();
  const QPoint last = dot(2);
  press(last);
  EXPECT_TRUE(scene()->points()[2]->isSelected());
  // Two steps of 40 pixels must add up to 80 from the press, not to 40 or 120.
  moveTo(last + QPoint(40, 0));
  moveTo(last + QPoint(80, 0));
  // Pixels become data through the scale taken before the drag: at 200 pixels per unit, 80 pixels
  // would add 0.4 and give 2.4.
  const double expectedX = 2 + 80 / xScale;
  EXPECT_NEAR(editor.model()->data(2).x(), expectedX, 1e-9);
  EXPECT_EQ(scene()->xScale(), xScale) << "frozen while moving";
  EXPECT_EQ(scene()->coordsystem()->label(1)->text(), QStringLiteral("2"));
  // The dot at the greatest x and least y starts at (width - 50, height - 30), a whole pixel, so
  // dot() lost nothing and the positions can be compared directly.
  EXPECT_EQ(scene()->points()[2]->pos(), QPointF(last) + QPointF(80, 0));
  release(last + QPoint(80, 0));
  // Release ends the freeze: the x range is now 0 to expectedX and fills the space between the
  // margins again.
  EXPECT_DOUBLE_EQ(scene()->xScale(), (size.width() - 100) / expectedX);
  EXPECT_EQ(scene()->coordsystem()->label(1)->text(), QString::number(expectedX, 'g', 4));
  expectPlaced();
}

TEST_F(SchematicModelTest, HoveredDotRisesAndShowsItsPoint) {
  editor.setData(points({{0, 0}, {1, 1.5}, {2, 0}}));
  const Point* middle = scene()->points()[1];
  // Stacking heights are 50 at rest, 100 when selected and 1000 under the pointer, so a hovered
  // dot lies above a selected one.
  EXPECT_EQ(middle->zValue(), 50);
  hoverTo(dot(1));
  EXPECT_EQ(middle->zValue(), 1000);
  EXPECT_TRUE(middle->posDisplay()->isVisible());
  EXPECT_EQ(middle->posDisplay()->text(), QStringLiteral("(1,1.5)"));
  // In the parent's coordinates, where negative y is upwards.
  EXPECT_EQ(middle->posDisplay()->pos(), QPointF(0, -22));
  hoverTo(QPoint(5, 5));
  EXPECT_EQ(middle->zValue(), 50);
  EXPECT_FALSE(middle->posDisplay()->isVisible());
  editor.model()->setSelectedPoint(1, 0);
  EXPECT_EQ(middle->zValue(), 100);
}

TEST_F(SchematicModelTest, ADotStopsAtItsNeighbourWhileYFollows) {
  editor.setData(points({{0, 0}, {1, 1}, {2, 0}}));
  const double yScale = scene()->yScale();
  const QPoint middle = dot(1);
  const QPoint next = dot(2);
  int changes = 0;
  QObject::connect(&editor, &Editor::dataChanged, [&] { ++changes; });
  press(middle);
  // x would pass the neighbour at 2 and keeps its old value, while y is taken on its own: 20
  // pixels down lower it by 20 / yScale.
  moveTo(QPoint(next.x() + 30, middle.y() + 20));
  EXPECT_EQ(editor.model()->data(1).x(), 1.0) << "one step past the neighbour is refused";
  EXPECT_NEAR(editor.model()->data(1).y(), 1 - 20 / yScale, 1e-9);
  // One pixel short of the neighbour is allowed. The next move goes past it again, so x stays at
  // this last accepted value just under 2.
  moveTo(QPoint(next.x() - 1, middle.y() + 10));
  moveTo(QPoint(next.x() + 30, middle.y()));
  release(QPoint(next.x() + 30, middle.y()));
  EXPECT_LE(editor.model()->data(1).x(), 2.0);
  EXPECT_GT(editor.model()->data(1).x(), 1.9);
  EXPECT_NEAR(editor.model()->data(1).y(), 1.0, 1e-9);
  // y differs after each of the three moves (20, 10 and 0 pixels below the start), so at least
  // three signals come even where x is refused.
  EXPECT_GE(changes, 3);
  expectPlaced();
}

TEST_F(SchematicModelTest, RightClickOnEmptySpaceInsertsAPoint) {
  editor.setData(points({{0, 0}, {2, 2}}));
  const QPoint at = onScreen(scene()->toSceneCoords(core::PointF(1.5, 0.5)));
  // With an empty clipboard the import entry is listed in brackets. Clearing it keeps the expected
  // text from depending on what was copied before.
  QApplication::clipboard()->clear();
  QStringList texts;
  tests::whenMenuOpens(&texts, QStringLiteral("Insert point"));
  press(at, Qt::RightButton);
  EXPECT_EQ(texts.value(0), QStringLiteral("Insert point"));
  EXPECT_EQ(texts.value(1), QStringLiteral("-"));
  EXPECT_EQ(texts.value(2), QStringLiteral("[Import from clipboard]"));
  ASSERT_EQ(editor.model()->rowCount(), 3);
  // The click falls on a whole pixel, so the point read back may be off by a fraction of a pixel
  // in data units.
  EXPECT_NEAR(editor.model()->data(1).x(), 1.5, 0.02);
  EXPECT_NEAR(editor.model()->data(1).y(), 0.5, 0.02);

  // On a dot: the menu of that point.
  tests::whenMenuOpens(&texts, QStringLiteral("Remove point"));
  // Removing row 0 leaves the point inserted above as the new first one.
  press(dot(0), Qt::RightButton);
  EXPECT_EQ(texts.value(0), QStringLiteral("Insert point before"));
  EXPECT_EQ(editor.model()->rowCount(), 2);
  EXPECT_NEAR(editor.model()->data(0).x(), 1.5, 0.02);
}

TEST_F(SchematicModelTest, CrossStaysInRangeAndTellsTheTrueValue) {
  editor.setData(points({{0, 0}, {2, 2}}));
  EXPECT_FALSE(scene()->cross()->isVisible());
  editor.setShowPointEnabled(true);
  EXPECT_TRUE(scene()->cross()->isVisible());
  // Each coordinate is clamped by itself to the curve's range, 5 to 2 and -1 to 0, but the text
  // keeps the value given.
  editor.setPoint(5, -1);
  EXPECT_EQ(scene()->cross()->pos(), scene()->toSceneCoords(core::PointF(2, 0)));
  EXPECT_EQ(scene()->cross()->text(), QStringLiteral("(5,-1)"));
  editor.setPoint(core::PointF(1, 1.5));
  EXPECT_EQ(scene()->cross()->pos(), scene()->toSceneCoords(core::PointF(1, 1.5)));

  // After a rescale the pinned cross stays on the edge of the new range.
  editor.setPoint(5, -1);
  // The x range grows to 0..4 while the point stays (5, -1), so the clamped place moves from (2,
  // 0) to (4, 0).
  editor.setData(points({{0, 0}, {4, 2}}));
  EXPECT_EQ(scene()->cross()->pos(), scene()->toSceneCoords(core::PointF(4, 0)));
  editor.setShowPointEnabled(false);
  EXPECT_FALSE(scene()->cross()->isVisible());
}

// The cross's text at the origin, where a curve of the dialogs starts before a run: clear of the x
// axis (a visible gap above its 3 px line), of the y axis and of the range labels and captions.
TEST_F(SchematicModelTest, CrossTextAtTheOriginKeepsClearOfTheAxesAndTheirLabels) {
  editor.setData(points({{0, 0}, {2, 2}}));
  editor.setShowPointEnabled(true);
  editor.setPoint(0, 0);
  // value(0) gives null for a cross without children, and the cast gives null for another item
  // type; the assertion below ends the test in both cases.
  const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(scene()->cross()->childItems().value(0));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), QStringLiteral("(0,0)"));
  const QRectF box = text->sceneBoundingRect();
  const QPointF origin = scene()->toSceneCoords(core::PointF(0, 0));
  // 1.5 is half of the 3 px line and 2 the gap asked for. Scene y grows downwards, so above means
  // a smaller y.
  EXPECT_LE(box.bottom(), origin.y() - 1.5 - 2) << "above the x axis' line";
  EXPECT_GE(box.left(), origin.x() + 1.5 + 2) << "right of the y axis' line";
  std::vector<const QGraphicsSimpleTextItem*> others = {scene()->coordsystem()->xCaption()};
  for (int i = 0; i < 4; ++i) {
    others.push_back(scene()->coordsystem()->label(i));
  }
  for (const QGraphicsSimpleTextItem* other : others) {
    EXPECT_FALSE(box.intersects(other->sceneBoundingRect())) << other->text().toStdString();
  }
}

TEST_F(SchematicModelTest, LongXCaptionShrinksInANarrowView) {
  editor.resize(220, 300);
  // Lets the resize reach the scene before the normal font size is read.
  QApplication::processEvents();
  const qreal normal = scene()->coordsystem()->xCaption()->font().pointSizeF();
  editor.setXAxisText(QStringLiteral("x"));
  EXPECT_EQ(scene()->coordsystem()->xCaption()->font().pointSizeF(), normal);
  editor.setXAxisText(QStringLiteral("A rather long caption of the x axis"));
  EXPECT_LT(scene()->coordsystem()->xCaption()->font().pointSizeF(), normal);
  editor.setYAxisText(QStringLiteral("speed"));
  // The font shrinks but the text is not cut, and setting the y caption leaves it alone.
  EXPECT_EQ(scene()->coordsystem()->xCaption()->text(),
            QStringLiteral("A rather long caption of the x axis"));
}

// The y range labels sit left of the y axis: long numbers shrink until they fit there, so none is
// cut off at the scene's left edge, at the smallest size and at a large one.
TEST_F(SchematicModelTest, YRangeLabelsStayInsideTheViewAtEverySize) {
  const struct {
    double ymin;
    double ymax;
  } ranges[] = {{-2, 1}, {-1234567, 7654321}, {-0.0001234, 0.0004321}, {-1.234e+300, -1.233e+300}};
  // The smallest size the editor allows, and a large one.
  for (const QSize& viewSize : {QSize(1, 1), QSize(1200, 900)}) {
    editor.resize(viewSize);
    QApplication::processEvents();
    const QRectF sceneRect = scene()->sceneRect();
    for (const auto& range : ranges) {
      editor.setData(points({{0, range.ymin}, {1, range.ymax}}));
      for (int i : {2, 3}) {
        const QGraphicsSimpleTextItem* label = scene()->coordsystem()->label(i);
        const QRectF box = label->sceneBoundingRect();
        EXPECT_GE(box.left(), sceneRect.left()) << label->text().toStdString() << " at " << viewSize.width();
        // The y axis stands at the left margin, so a label may end there but not go beyond.
        EXPECT_LE(box.right(), double(Model::_leftMargin)) << label->text().toStdString();
        EXPECT_GE(box.top(), sceneRect.top()) << label->text().toStdString();
        EXPECT_LE(box.bottom(), sceneRect.bottom()) << label->text().toStdString();
      }
    }
  }
  // A short label keeps the normal size.
  editor.setData(points({{0, -2}, {1, 1}}));
  // Label 0 belongs to the x range and serves as the measure of the normal size.
  EXPECT_EQ(scene()->coordsystem()->label(2)->font(), scene()->coordsystem()->label(0)->font());
}

} // namespace
} // namespace schematic
} // namespace discreteapproximator
} // namespace qt
} // namespace tyk
