// The chart scene items: their geometry on the grid (connecting lines included), their shapes,
// what they draw (checked on the view's pixels) and how they follow the chart's changes.
#include <QDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "canvo/sfc/schematic/AlternativeBranchCloseItem.h"
#include "canvo/sfc/schematic/AlternativeBranchOpenItem.h"
#include "canvo/sfc/schematic/JumpItem.h"
#include "canvo/sfc/schematic/JumpItemEditor.h"
#include "canvo/sfc/schematic/ParallelBranchCloseItem.h"
#include "canvo/sfc/schematic/ParallelBranchOpenItem.h"
#include "canvo/sfc/schematic/SDFEditor.h"
#include "canvo/sfc/schematic/StepItem.h"
#include "canvo/sfc/schematic/StepItemEditor.h"
#include "canvo/sfc/schematic/TransitionItem.h"
#include "canvo/sfc/schematic/TransitionItemEditor.h"

namespace {

using namespace canvo::sfc::schematic;
namespace cm = canvo::sfc::model;
using scenetest::SceneTest;

// A pixel counts as dark when its grey value is below 100 on the scale of 0 to 255. That leaves
// room for blended edges, but pure red also passes: qGray weighs it as 255 * 11 / 32 = 87.
bool isDark(const QImage& image, const QPoint& p) { return qGray(image.pixel(p)) < 100; }

// Goes by the runtime class, in list order, and returns null when no item matches, so callers
// check the result. The tests find the closing bars this way, having no name for them.
template <class T> T* firstOf(const QList<ModelItem*>& items) {
  for (ModelItem* each : items) {
    if (auto* found = dynamic_cast<T*>(each)) {
      return found;
    }
  }
  return nullptr;
}

class ItemsTest : public SceneTest {
protected:
  /// The view pixel of a point in the item's coordinates.
  QPoint pixel(const std::string& name, const QPointF& local) const {
    // The item is used without a null check, so the name must belong to an item of the scene as it
    // is now.
    return at(item(name)->mapToScene(local));
  }
  // For items found by class instead of by name.
  QPoint pixel(ModelItem* item, const QPointF& local) const { return at(item->mapToScene(local)); }
  /// The dark pixels on a horizontal run through the item's left frame at the given height.
  int darkRunAcrossLeftEdge(const QImage& image, const std::string& name, double y) const {
    int count = 0;
    // Eight samples one unit apart around the frame at x 0. A plain frame gives 1. An initial
    // step's inner frame at x 2 would be counted too, so the run is taken on other steps.
    for (int dx = -4; dx <= 3; ++dx) {
      count += isDark(image, pixel(name, QPointF(dx, y))) ? 1 : 0;
    }
    return count;
  }
};

// What the layout should give for one step, in the step's own coordinates: y 0 is the top of its
// box, so a line going up makes the rectangle start at a negative y.
struct StepGeometry {
  const char* step;
  QRectF rect;
  int below;
  int above;
};

TEST_F(ItemsTest, StepsLayOutTheirConnectingLines) {
  makeScene();
  // The rectangle takes in the whole row below once a line enters it, however short the line is.
  // For pb it reaches from -7 to 80, while the line below the box, 7 long, already ends at 47.
  const StepGeometry expected[] = {
      {"s0", QRectF(0, 0, 80, 40), 0, 0},
      {"s1", QRectF(0, 0, 80, 40), 0, 0},
      {"sa", QRectF(0, 0, 80, 40), 0, 0},
      // To the middle of the parallel close row in its own column.
      {"pa", QRectF(0, 0, 80, 80), 20, 0},
      // In another column: 7 below the close row's top, and 7 up to the opening bar.
      {"pb", QRectF(0, -7, 80, 87), 7, 7},
  };
  for (const StepGeometry& g : expected) {
    auto* step = itemAs<StepItem>(g.step);
    ASSERT_TRUE(step) << g.step;
    EXPECT_EQ(step->rect(), g.rect) << g.step;
    EXPECT_EQ(step->lineBelow(), g.below) << g.step;
    EXPECT_EQ(step->lineAbove(), g.above) << g.step;
    // Half a unit on each side makes room for the one-unit pen, which is centred on the
    // rectangle's edge.
    EXPECT_EQ(step->boundingRect(), g.rect.adjusted(-0.5, -0.5, 0.5, 0.5)) << g.step;
    // The shape is the box with a margin of 2 on each side, 84 by 44, even for pa and pb: their
    // connecting lines widen the rectangle but not the area that takes clicks.
    EXPECT_EQ(step->shape().boundingRect(), QRectF(-2, -2, 84, 44)) << g.step;
  }
}

TEST_F(ItemsTest, TheInitialStepIsNeverLaidOut) {
  // An initial step whose first child is a parallel close: it keeps its plain box.
  chart = morlin::sfc::Model::create(project.morlinProject().get());
  // The names have to go along with the replaced chart, or they would still lead to elements that
  // the new scene does not show.
  e.clear();
  e["s0"] = step("S0");
  e["t0"] = transition();
  e["P"] = parallel();
  e["a"] = step("A");
  e["ta"] = transition();
  e["b"] = step("B");
  e["tb"] = transition();
  sequence({e["s0"], e["t0"], e["P"]}, true);
  branch(e["P"], {e["a"], e["ta"]});
  branch(e["P"], {e["b"], e["tb"]});
  makeScene();
  auto* initial = itemAs<StepItem>("s0");
  EXPECT_TRUE(initial->isInitial());
  // Compare pa in the test above, whose rectangle grows to 80 high with a line of 20 below the
  // box.
  EXPECT_EQ(initial->rect(), QRectF(0, 0, 80, 40));
  EXPECT_EQ(initial->lineBelow(), 0);
  EXPECT_EQ(initial->lineAbove(), 0);
}

TEST_F(ItemsTest, TransitionLinesStartOnTheBarsAndEndAtAlternativeCloses) {
  chart = morlin::sfc::Model::create(project.morlinProject().get());
  e.clear();
  // S0 - t0 - S1 - alternative(ta | tb) - S2 - t2 - parallel(PA | PB) - t3 - S3
  e["s0"] = step("S0");
  e["t0"] = transition();
  e["s1"] = step("S1");
  e["A"] = alternative();
  e["ta"] = transition();
  e["tb"] = transition();
  e["s2"] = step("S2");
  e["t2"] = transition();
  e["P"] = parallel();
  e["pa"] = step("PA");
  e["pb"] = step("PB");
  e["t3"] = transition();
  e["s3"] = step("S3");
  // The main sequence names each branch element once, between its neighbours; what lies inside the
  // branches is attached by the calls below.
  sequence({e["s0"], e["t0"], e["s1"], e["A"], e["s2"], e["t2"], e["P"], e["t3"], e["s3"]}, true);
  branch(e["A"], {e["ta"]});
  branch(e["A"], {e["tb"]});
  branch(e["P"], {e["pa"]});
  branch(e["P"], {e["pb"]});
  makeScene();
  auto* ta = itemAs<TransitionItem>("ta");
  auto* tb = itemAs<TransitionItem>("tb");
  auto* close = firstOf<AlternativeBranchCloseItem>(scene->modelItems());
  ASSERT_TRUE(ta && tb && close);
  const int closeRow = close->row();
  // The line covers every row from the transition's own to the close's, both included: with the
  // close one row further down it would run from 0 to 80.
  EXPECT_EQ(ta->line(), QLineF(40, 0, 40, 40 * (closeRow - ta->row() + 1)))
      << "same column: to the row's end";
  // It starts at 12, the y of the opening bar, and stops at 28 within the close row, the y of the
  // closing bar. With the close one row further down it would run from 12 to 68.
  EXPECT_EQ(tb->line(), QLineF(40, 12, 40, 40 * (closeRow - tb->row()) + 28)) << "other column: to the bar";
  EXPECT_EQ(ta->rect().height(), ta->line().y2());
  EXPECT_EQ(itemAs<TransitionItem>("t0")->line(), QLineF(40, 0, 40, 40));
  // 5 is the upper of the two closing bars, so the line hangs from the bar instead of crossing it.
  EXPECT_EQ(itemAs<TransitionItem>("t3")->line(), QLineF(40, 5, 40, 40)) << "below a parallel close";
  // Only the surroundings of the short bar at y 20 take clicks; the line, which may run over
  // several rows, is left out.
  EXPECT_EQ(ta->shape().boundingRect(), QRectF(33, 18, 15, 5));
  EXPECT_EQ(ta->boundingRect(), ta->rect().adjusted(-0.5, -0.5, 0.5, 0.5));
}

TEST_F(ItemsTest, BranchBarsSpanTheirDrawWidth) {
  makeScene();
  const QList<ModelItem*> all = scene->modelItems();
  struct Bar {
    ModelItem* item;
    double y;
    double height;
  };
  const Bar bars[] = {{firstOf<AlternativeBranchOpenItem>(all), 12, 0},
                      {firstOf<AlternativeBranchCloseItem>(all), 28, 0},
                      {firstOf<ParallelBranchOpenItem>(all), 33, 2},
                      {firstOf<ParallelBranchCloseItem>(all), 5, 2}};
  for (const Bar& bar : bars) {
    ASSERT_TRUE(bar.item);
    // The width is counted in columns of 100 units. Here it is 1, so a bar runs from x 40, the
    // middle of its first column, to x 140, the middle of the next.
    const int width = model->data(bar.item->index(), cm::DrawWidthRole).toInt();
    EXPECT_EQ(width, 1);
    EXPECT_EQ(bar.item->rect(), QRectF(40, bar.y, 100 * width, bar.height));
    // The margin of 2 matters most for the alternative bars: their rectangle has no height, and
    // the margin gives them a strip 4 high to click on.
    EXPECT_EQ(bar.item->shape().boundingRect(), bar.item->rect().adjusted(-2, -2, 2, 2));
  }
  // The line lengths in the other tests follow from these numbers. The line of pb going up is 40 -
  // 33 = 7 long, and the one going down reaches the lower closing bar at 5 + 2 = 7.
  EXPECT_EQ(AlternativeBranchOpenItem::py, 12);
  EXPECT_EQ(AlternativeBranchCloseItem::py, 28);
  EXPECT_EQ(ParallelBranchOpenItem::py, 33);
  EXPECT_EQ(ParallelBranchCloseItem::py, 5);
  EXPECT_EQ(ParallelBranchCloseItem::lineDelta, 2);
  EXPECT_EQ(StepItem::width, 80);
  EXPECT_EQ(StepItem::height, 40);
}

TEST_F(ItemsTest, DrawsFramesBarsAndArrowsWhereTheGeometryPutsThem) {
  makeScene();
  const QImage image = grab();
  // Leaves a picture for looking at by eye. The result of saving is not checked, so a temp
  // directory that can't be written to does not fail the test.
  image.save(QDir::temp().filePath("chartscene_items.png"));
  // Step boxes: black frame, white inside.
  EXPECT_TRUE(isDark(image, pixel("s1", QPointF(0, 30))));
  EXPECT_TRUE(isDark(image, pixel("s1", QPointF(80, 30))));
  // The bottom edge is probed at x 60, because at x 40 the connecting line would be dark whether
  // or not the frame is drawn.
  EXPECT_TRUE(isDark(image, pixel("s1", QPointF(60, 40))));
  EXPECT_FALSE(isDark(image, pixel("s1", QPointF(70, 34))));
  // The initial step's inner frame.
  EXPECT_TRUE(isDark(image, pixel("s0", QPointF(2, 30))));
  // The same spot on an ordinary step is white, which shows that the second frame belongs to
  // initial steps alone.
  EXPECT_FALSE(isDark(image, pixel("s1", QPointF(2, 30))));
  // Transition bar and line.
  for (double x : {35.0, 40.0, 45.0}) {
    EXPECT_TRUE(isDark(image, pixel("t1", QPointF(x, 20)))) << x;
  }
  EXPECT_TRUE(isDark(image, pixel("t1", QPointF(40, 5))));
  // 47 still lies inside the area that takes clicks, which ends at 48, but beyond the bar as it is
  // drawn.
  EXPECT_FALSE(isDark(image, pixel("t1", QPointF(47, 20))));
  // Jump: polyline down and right, triangle to the right.
  EXPECT_TRUE(isDark(image, pixel("j", QPointF(40, 10))));
  EXPECT_TRUE(isDark(image, pixel("j", QPointF(50, 20))));
  EXPECT_TRUE(isDark(image, pixel("j", QPointF(60, 15))));
  EXPECT_TRUE(isDark(image, pixel("j", QPointF(70, 15))));
  // Bars: the alternative ones single, the parallel ones double.
  const QList<ModelItem*> all = scene->modelItems();
  ModelItem* const parallelOpen = firstOf<ParallelBranchOpenItem>(all);
  // x 90 lies in the gap between the boxes, which end at 80 and start again at 100, so nothing but
  // the bars can be dark here. The white pixel between 33 and 35 proves that there are two.
  EXPECT_TRUE(isDark(image, pixel(parallelOpen, QPointF(90, 33))));
  EXPECT_FALSE(isDark(image, pixel(parallelOpen, QPointF(90, 34))));
  EXPECT_TRUE(isDark(image, pixel(parallelOpen, QPointF(90, 35))));
  ModelItem* const alternativeOpen = firstOf<AlternativeBranchOpenItem>(all);
  EXPECT_TRUE(isDark(image, pixel(alternativeOpen, QPointF(90, 12))));
  ModelItem* const alternativeClose = firstOf<AlternativeBranchCloseItem>(all);
  EXPECT_TRUE(isDark(image, pixel(alternativeClose, QPointF(90, 28))));
  // Below the bar at 28 a line goes on down the first column's middle towards the next item.
  EXPECT_TRUE(isDark(image, pixel(alternativeClose, QPointF(40, 35))));
  // The lines of a step in the second parallel branch.
  EXPECT_TRUE(isDark(image, pixel("pb", QPointF(40, -4))));
  // The line below pa is 20 long, from 40 to 60, so 55 lies on it.
  EXPECT_TRUE(isDark(image, pixel("pa", QPointF(40, 55))));
}

TEST_F(ItemsTest, AnActiveStepHasAThreeUnitFrameGrowingOutward) {
  makeScene();
  EXPECT_EQ(darkRunAcrossLeftEdge(grab(), "s1", 30), 1);
  model->setData(indexOf(e["s1"]), true, cm::ActiveRole);
  EXPECT_EQ(item("s1")->penWidth(), 3.0);
  const QImage active = grab();
  // A three-unit pen centred on the edge would cover -1 to 1. Together the next checks rule that
  // out: dark at -2 and light at 1 mean that the frame grows only away from the text.
  EXPECT_EQ(darkRunAcrossLeftEdge(active, "s1", 30), 3);
  EXPECT_TRUE(isDark(active, pixel("s1", QPointF(-2, 30))));
  EXPECT_FALSE(isDark(active, pixel("s1", QPointF(1, 30))));
  EXPECT_EQ(darkRunAcrossLeftEdge(active, "sa", 30), 1) << "transitions and other steps unchanged";
  model->setData(indexOf(e["s1"]), false, cm::ActiveRole);
  EXPECT_EQ(darkRunAcrossLeftEdge(grab(), "s1", 30), 1);
}

TEST_F(ItemsTest, SelectedItemsShowADottedOutlineOfTheirShape) {
  makeScene();
  // Runs down x -2, the left edge of the step's shape, where an unselected step draws nothing.
  auto darkOnOutline = [&](const QImage& image) {
    int count = 0;
    for (int y = 0; y < 40; ++y) {
      count += isDark(image, pixel("s1", QPointF(-2, y))) ? 1 : 0;
    }
    return count;
  };
  EXPECT_EQ(darkOnOutline(grab()), 0);
  clickItem("s1");
  const int dots = darkOnOutline(grab());
  // A solid line would make all 40 samples dark and a missing one none; the wide limits leave the
  // exact dot pattern open.
  EXPECT_GT(dots, 5);
  EXPECT_LT(dots, 35) << "dotted, not solid";
}

TEST_F(ItemsTest, ItemsFollowTheChartsValues) {
  makeScene();
  auto* s1 = itemAs<StepItem>("s1");
  EXPECT_EQ(s1->subprogramEditor()->toPlainText(), "---");
  // A time slice belongs to a subprogram, so the action stays off until one is set further down.
  EXPECT_FALSE(s1->timeSliceAction()->isEnabled());
  EXPECT_EQ(s1->toolTip(), "S1\n---");
  model->setData(indexOf(e["s1"]), "Drive", cm::NameRole);
  EXPECT_EQ(s1->nameEditor()->toPlainText(), "Drive");
  EXPECT_EQ(s1->toolTip(), "Drive\n---");
  model->setData(indexOf(e["s1"]), "Step1", cm::SubprogramRole);
  EXPECT_EQ(s1->subprogramEditor()->toPlainText(), "Step1");
  EXPECT_TRUE(s1->timeSliceAction()->isEnabled());
  EXPECT_EQ(s1->toolTip(), "Drive\nStep1");

  auto* t0 = itemAs<TransitionItem>("t0");
  EXPECT_EQ(t0->editor()->toPlainText(), "true");
  EXPECT_EQ(t0->toolTip(), "true");
  EXPECT_EQ(t0->editor()->defaultTextColor(), QColor(Qt::black));
  model->setData(indexOf(e["t0"]), "((", cm::ConditionRole);
  EXPECT_EQ(t0->editor()->toPlainText(), "((");
  EXPECT_EQ(t0->editor()->defaultTextColor(), QColor(Qt::red));
  EXPECT_EQ(t0->editor()->toolTip(), "((");
  // The colour has to be worked out anew on each change: a condition that parses again must lose
  // the red.
  model->setData(indexOf(e["t0"]), "false", cm::ConditionRole);
  EXPECT_EQ(t0->editor()->defaultTextColor(), QColor(Qt::black));

  auto* jump = itemAs<JumpItem>("j");
  EXPECT_EQ(jump->editor()->toPlainText(), "S0");
  // "Drive" is the name that s1 was given above.
  model->setData(indexOf(e["j"]), "Drive", cm::JumpDestinationRole);
  EXPECT_EQ(jump->editor()->toPlainText(), "Drive");
  EXPECT_EQ(jump->toolTip(), "Drive");
  // The values were written straight to the chart model. If an editor took the new text for the
  // user's typing, it would push a command here.
  EXPECT_EQ(project.undoStack()->count(), 0) << "showing values pushes nothing";
}

// A condition takes the room up to the next item of its row, a step's texts the whole box; what
// does not fit is shortened, and the tool tip shows it whole.
TEST_F(ItemsTest, LabelsShowTheirWholeTextWhereTheLayoutHasRoom) {
  makeScene();
  // Both transitions get the same text, so only the room beside them can make the difference.
  const QString longCondition = QStringLiteral("distance_to_the_wall >= 12345");
  model->setData(indexOf(e["t0"]), "counter >= 100", cm::ConditionRole);
  model->setData(indexOf(e["ta"]), longCondition, cm::ConditionRole);
  model->setData(indexOf(e["tb"]), longCondition, cm::ConditionRole);
  model->setData(indexOf(e["s0"]), "Accumulate the sums of all the readings", cm::NameRole);
  EXPECT_EQ(itemAs<TransitionItem>("t0")->editor()->displayedText(), "counter >= 100");
  // ta has tb beside it in its row; tb has the free row to its right.
  auto* ta = itemAs<TransitionItem>("ta");
  // The shortening depends on this: without a neighbour in its row, ta would have room for the
  // whole text.
  ASSERT_EQ(ta->row(), itemAs<TransitionItem>("tb")->row());
  EXPECT_TRUE(ta->editor()->displayedText().endsWith("...")) << ta->editor()->displayedText().toStdString();
  // The limit is tb's vertical line, at half a step's width: 100 + 40 = 140 with tb in the second
  // column.
  EXPECT_LE(ta->editor()->sceneBoundingRect().right(), item("tb")->scenePos().x() + StepItem::width / 2);
  EXPECT_EQ(ta->toolTip(), longCondition);
  EXPECT_EQ(itemAs<TransitionItem>("tb")->editor()->displayedText(), longCondition);
  // A name that just fits the box (up to its selection frame, 2 inside its right edge), whatever
  // the font: it shows whole.
  StepItemEditor* const name = itemAs<StepItem>("s1")->nameEditor();
  // Measures with the editor's own font, so the test holds on machines with other fonts.
  QTextDocument measure;
  measure.setDefaultFont(name->font());
  // Comes to 75 plus one document margin; with Qt's default margin of 4 that is 79.
  const double room = StepItem::width - 3 - 2 + 2 * measure.documentMargin() - measure.documentMargin();
  const auto width = [&](const QString& text) {
    measure.setPlainText(text);
    return measure.idealWidth();
  };
  QString fitting = QStringLiteral("A");
  // Grows by a narrow letter, so the text ends less than one "i" short of the limit.
  while (width(fitting + "i") <= room) {
    fitting += "i";
  }
  model->setData(indexOf(e["s1"]), fitting, cm::NameRole);
  EXPECT_EQ(name->displayedText(), fitting) << "in a box of " << StepItem::width;
  auto* s0 = itemAs<StepItem>("s0");
  EXPECT_TRUE(s0->nameEditor()->displayedText().endsWith("..."));
  // The document's right margin is blank and may stick out; only the text itself has to stay
  // inside the box.
  EXPECT_LE(s0->nameEditor()->sceneBoundingRect().right() - s0->nameEditor()->document()->documentMargin(),
            s0->scenePos().x() + StepItem::width);
  EXPECT_TRUE(s0->toolTip().startsWith("Accumulate the sums of all the readings\n"));
}

TEST_F(ItemsTest, AConditionThatDoesNotParseIsDrawnRed) {
  // The condition is changed on the chart itself with no model in place, so the red must come from
  // building the scene and not from a change notice.
  model.reset();
  boost::dynamic_pointer_cast<morlin::sfc::SFCTransition>(e["t0"])->setExprStr(util::XmlString("(("));
  makeScene();
  auto* t0 = itemAs<TransitionItem>("t0");
  EXPECT_EQ(t0->editor()->defaultTextColor(), QColor(Qt::red));
  const QImage image = grab();
  const QRect box = view->mapFromScene(t0->editor()->sceneBoundingRect()).boundingRect();
  int red = 0;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Tests the channels one by one, since isDark could not tell red from black.
      red += (c.red() > 150 && c.green() < 100 && c.blue() < 100) ? 1 : 0;
    }
  }
  EXPECT_GT(red, 5);
}

TEST_F(ItemsTest, MarkupInNamesAndConditionsShowsAsPlainText) {
  makeScene();
  model->setData(indexOf(e["s1"]), "<b>bold</b>", cm::NameRole);
  model->setData(indexOf(e["t0"]), "<img src=x>", cm::ConditionRole);
  auto* s1 = itemAs<StepItem>("s1");
  auto* t0 = itemAs<TransitionItem>("t0");
  EXPECT_EQ(s1->nameEditor()->toPlainText(), "<b>bold</b>");
  EXPECT_TRUE(s1->nameEditor()->document()->toPlainText().startsWith("<b>"));
  // Reads each tip as HTML, the way a rich text tool tip is shown. Without escaping, "<b>bold</b>"
  // would come back as just "bold"; the tags survive only if they were escaped.
  for (const QString& tip : {s1->toolTip(), t0->toolTip(), t0->editor()->toolTip()}) {
    QTextDocument shown;
    shown.setHtml(tip);
    EXPECT_TRUE(shown.toPlainText().contains("<b>bold</b>") || shown.toPlainText().contains("<img src=x>"))
        << tip.toStdString();
  }
}

} // namespace
