// The chart view in a real window on the X server of the Xvfb fixture, driven with mouse and
// keys on its viewport as a user would. Each test keeps a picture of the window, grabbed from
// the X server, as an artefact, and checks its pixels at scene points mapped to the view.
#include <QDir>
#include <QScreen>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "canvo/sfc/schematic/StepItem.h"
#include "canvo/sfc/schematic/StepItemEditor.h"
#include "canvo/sfc/schematic/TransitionItem.h"
#include "canvo/sfc/schematic/TransitionItemEditor.h"
#include "tyk/qt/tests/WaitFor.h"

namespace {

using namespace canvo::sfc::schematic;
namespace cm = canvo::sfc::model;
using scenetest::SceneTest;

// The limit of 100 lies on qGray's weighted scale, (11 r + 16 g + 5 b) / 32: a grey of 240 is
// light, while pure red gives 87 and counts as dark.
bool isDark(const QColor& c) { return qGray(c.rgb()) < 100; }

class ChartWindowTest : public SceneTest {
protected:
  /// The viewport as the X server shows it, saved as an artefact.
  QImage screenShot(const QString& name) {
    // Pending events go first, so that item changes reach the view. repaint() then paints at once
    // instead of queueing an update, and sync() waits for the window system, without which the
    // grab could show an older picture.
    QApplication::processEvents();
    view->viewport()->repaint();
    QApplication::sync();
    // The grab is cropped to the viewport, so a position from at() can index the image directly.
    // Without the offset the view's frame would shift the checked pixels.
    const QPoint offset = view->viewport()->mapTo(view.get(), QPoint(0, 0));
    const QSize size = view->viewport()->size();
    const QImage shot = view->screen()
                            ->grabWindow(view->winId(), offset.x(), offset.y(), size.width(), size.height())
                            .toImage();
    const QString folder = QStringLiteral(CANVO_TEST_ARTEFACTS);
    QDir().mkpath(folder);
    // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which a function
    // returning an image can't do. A failed save is reported and the picture still gets checked.
    EXPECT_TRUE(shot.save(folder + "/" + name + ".png"));
    return shot;
  }
  // Goes from the item's coordinates to the scene and from there to the viewport pixel. The point
  // has to lie inside the viewport: beyond the image pixelColor() gives an invalid colour, whose
  // rgb() is black and would pass as dark.
  QColor colourAt(const QImage& shot, const std::string& name, const QPointF& local) const {
    return shot.pixelColor(at(item(name)->mapToScene(local)));
  }
  // Samples eight points from 4 left of the item's edge to 3 inside it, at height 30. At scale 1
  // the count equals the frame's thickness in pixels there.
  int darkAcrossLeftEdge(const QImage& shot, const std::string& name) const {
    int count = 0;
    for (int dx = -4; dx <= 3; ++dx) {
      count += isDark(colourAt(shot, name, QPointF(dx, 30))) ? 1 : 0;
    }
    return count;
  }
};

TEST_F(ChartWindowTest, FramesActiveStepsAndRedConditions) {
  makeScene();
  // Both values are set after the scene is built, so the items have to follow the model's change
  // for the picture to show them.
  model->setData(indexOf(e["s1"]), true, cm::ActiveRole);
  model->setData(indexOf(e["t1"]), "((", cm::ConditionRole);
  const QImage shot = screenShot("chart_window_frames");
  for (const char* step : {"s0", "sa", "sb"}) {
    EXPECT_TRUE(isDark(colourAt(shot, step, QPointF(0, 30)))) << step;
    EXPECT_TRUE(isDark(colourAt(shot, step, QPointF(40, 0)))) << step;
    EXPECT_FALSE(isDark(colourAt(shot, step, QPointF(70, 34)))) << step;
    // The edge tells the steps apart: two dark pixels for s0, one for sa and sb, and three for the
    // active s1 below.
    EXPECT_EQ(darkAcrossLeftEdge(shot, step), step == std::string("s0") ? 2 : 1) << step;
  }
  EXPECT_EQ(darkAcrossLeftEdge(shot, "s1"), 3) << "a 3-pixel frame on the active step";
  EXPECT_TRUE(isDark(colourAt(shot, "t0", QPointF(40, 20))));
  const QRect condition =
      view->mapFromScene(itemAs<TransitionItem>("t1")->editor()->sceneBoundingRect()).boundingRect();
  int red = 0;
  for (int y = condition.top(); y <= condition.bottom(); ++y) {
    for (int x = condition.left(); x <= condition.right(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      red += (c.red() > 150 && c.green() < 100 && c.blue() < 100) ? 1 : 0;
    }
  }
  // The text's exact pixels depend on font and smoothing, so a handful of clearly red ones is
  // enough to show that the condition is drawn in red.
  EXPECT_GT(red, 5);
  EXPECT_EQ(shot.pixelColor(at(QPointF(600, 30))), QColor(Qt::white));
}

TEST_F(ChartWindowTest, ClicksCtrlClicksAndMenus) {
  makeScene();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(inside("s1")));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, at(inside("sb")));
  EXPECT_EQ(scene->selectionIndexes(), (QList<cm::ModelIndex>{indexOf(e["s1"]), indexOf(e["sb"])}));
  const QImage shot = screenShot("chart_window_selection");
  // The column 2 left of the box lies outside its one-pixel frame, so dark pixels there come from
  // the marking of the selection. More than 5 of 40 suffice, as the marking need not be a solid
  // line.
  int dots = 0;
  for (int y = 0; y < 40; ++y) {
    dots += isDark(colourAt(shot, "sb", QPointF(-2, y))) ? 1 : 0;
  }
  EXPECT_GT(dots, 5);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, at(inside("s1")));
  EXPECT_EQ(scene->selectionIndexes(), QList<cm::ModelIndex>{indexOf(e["sb"])});

  const QStringList stepMenu = menuAt(inside("s1"));
  EXPECT_EQ(stepMenu.mid(0, 5), (QStringList{"&Go to subprogram", "Set &timeslice...", "&Rename step",
                                             "&Insert step after", "|"}));
  // Zoomed first, so that "Original size" has something to take back. The menu's point is mapped
  // after the zoom, since the same viewport pixel then shows another scene point.
  view->zoomIn();
  EXPECT_EQ(menuAt(view->mapToScene(QPoint(650, 450)), "Original size"), QStringList{"Original size"});
  EXPECT_DOUBLE_EQ(view->transform().m11(), 1.0);
}

TEST_F(ChartWindowTest, StepNameDoubleClickTypeReturnAndEscape) {
  makeScene();
  QSignalSpy raised(model.get(), &cm::Model::raiseSDFView);
  const QPoint name = at(item("s1")->mapToScene(QPointF(8, 10)));
  auto* editor = itemAs<StepItem>("s1")->nameEditor();
  // A single click selects the step and starts no edit.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, name);
  EXPECT_FALSE(editor->isEditing());
  EXPECT_EQ(scene->selectionIndexes(), QList<cm::ModelIndex>{indexOf(e["s1"])});
  // A click far away first, so that the next press on the name is no second click of a double one.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(QPointF(600, 300)));
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, name);
  ASSERT_TRUE(editor->isEditing());
  EXPECT_EQ(raised.count(), 0) << "the name's double click renames";
  // The double click has selected the whole name. End drops that selection, so the typed text is
  // appended, S1 to S1_run, instead of replacing it.
  QTest::keyClick(view->viewport(), Qt::Key_End);
  QTest::keyClicks(view->viewport(), "_run");
  screenShot("chart_window_editing");
  QTest::keyClick(view->viewport(), Qt::Key_Return);
  EXPECT_EQ(model->data(indexOf(e["s1"]), cm::NameRole).toString(), "S1_run");
  EXPECT_EQ(project.undoStack()->text(0), "Set step name to \"S1_run\"");

  // The click on the empty area clears the selection, so F2 finds no step to rename.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(QPointF(600, 300)));
  QTest::keyClick(view->viewport(), Qt::Key_F2);
  EXPECT_FALSE(editor->isEditing()) << "no step selected";
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, name);
  QTest::keyClick(view->viewport(), Qt::Key_F2);
  ASSERT_WAIT_TRUE(editor->isEditing());
  QTest::keyClicks(view->viewport(), "zzz");
  QTest::keyClick(view->viewport(), Qt::Key_Escape);
  EXPECT_FALSE(editor->isEditing());
  // The one command is the rename to S1_run; the text zzz was dropped by Escape.
  EXPECT_EQ(project.undoStack()->count(), 1);
  EXPECT_EQ(editor->toPlainText(), "S1_run");
}

TEST_F(ChartWindowTest, LongStepNamesAreShownWholeInTheirBoxes) {
  makeScene();
  // The last two too long for one line: on two.
  const std::pair<const char*, const char*> names[] = {{"s1", "Look around"},
                                                       {"sa", "Drive ahead"},
                                                       {"sb", "Turn left"},
                                                       {"pa", "StopRobotAtTheWall"},
                                                       {"pb", "Turn left 90 degrees"}};
  for (const auto& named : names) {
    model->setData(indexOf(e[named.first]), QString::fromUtf8(named.second), cm::NameRole);
  }
  for (const auto& named : names) {
    EXPECT_EQ(itemAs<StepItem>(named.first)->nameEditor()->displayedText(), QString::fromUtf8(named.second));
  }
  // The frames of the widened boxes beside each other in the alternative branch stay apart.
  const QImage shot = screenShot("chart_window_long_names");
  const QRectF left = item("sa")->mapRectToScene(item("sa")->shape().boundingRect());
  const QRectF right = item("sb")->mapRectToScene(item("sb")->shape().boundingRect());
  EXPECT_LT(left.right(), right.left());
  EXPECT_FALSE(shot.isNull());
}

TEST_F(ChartWindowTest, MagnifierClicksAndWheel) {
  makeScene();
  scene->setSceneRect(-10, -10, 3000, 3000);
  canvo::Actions::singleton()->magnifierAction.setChecked(true);
  const QPoint p(200, 150);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  EXPECT_DOUBLE_EQ(view->transform().m11(), 1.25);
  QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, p);
  EXPECT_DOUBLE_EQ(view->transform().m11(), 1.0);
  // An angle delta of 120 is one notch of a common wheel. It has to zoom by the same factor 1.25
  // as a left click.
  QWheelEvent up(p, view->viewport()->mapToGlobal(p), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                 Qt::NoScrollPhase, false);
  QApplication::sendEvent(view->viewport(), &up);
  EXPECT_DOUBLE_EQ(view->transform().m11(), 1.25);
  screenShot("chart_window_magnified");
  QTest::mouseClick(view->viewport(), Qt::MiddleButton, Qt::NoModifier, p);
  EXPECT_DOUBLE_EQ(view->transform().m11(), 1.0);
  EXPECT_TRUE(scene->isSelectionEmpty());
}

TEST_F(ChartWindowTest, ProtectionLooks) {
  makeScene();
  chart->setProtection(morlin::Protection_t(1));
  view->updateBackground();
  QImage shot = screenShot("chart_window_read_only");
  EXPECT_EQ(shot.pixelColor(at(QPointF(600, 30))), QColor(240, 240, 240));
  EXPECT_TRUE(isDark(colourAt(shot, "s1", QPointF(0, 30))));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(inside("s1")));
  EXPECT_TRUE(scene->isSelectionEmpty());

  chart->setProtection(morlin::Protection_t(2));
  view->updateBackground();
  shot = screenShot("chart_window_hidden");
  // A hidden chart shows plain background where its items lie. Two corners and the centre of each
  // item's box are sampled for the whole box.
  for (ModelItem* each : scene->modelItems()) {
    const QRectF box = each->sceneBoundingRect();
    for (const QPointF& point : {box.topLeft(), box.center(), box.bottomRight()}) {
      EXPECT_EQ(shot.pixelColor(at(point)), QColor(240, 240, 240)) << each->index().toString();
    }
  }
}

} // namespace
