// The block, port, value-label and line items: layout on the grid, routing obstacles, label boxes
// and the hit tests of lines.
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "SceneFixture.h"
#include "canvo/sdf/schematic/GraphicsLineItem.h"
#include "canvo/sdf/schematic/NameItem.h"
#include "canvo/sdf/schematic/ValueItem.h"
#include "tyk/qt/tests/WaitFor.h"

namespace scenetest {
namespace {

using namespace canvo::sdf::model;

// The tests build a small diagram in the editing model, let makeScene put a scene over it, and
// then compare what the graphics items report with numbers worked out by hand. Changes go in
// through the model's roles or through the scene's switches, and the items are expected to follow.
// Positions are mostly multiples of 6, and an item's own rectangles are centred on its origin, so
// scene values are the block's position plus an item offset. Two parameterised fixtures cover port
// layout and label width. The label tests further down check by pairs that boxes do not overlap.
class ItemsTest : public SceneTest {
public:
  /// Shows the first `n` inputs of the block and hides the others.
  void showInputs(const ActorItemPtr& b, int n) {
    const ModelIndexList inputs = b->data(InputConnectorsRole).value<ModelIndexList>();
    // The flag is written for shown and hidden inputs alike, so a later call with a larger n
    // brings back inputs that an earlier call hid.
    for (int i = 0; i < inputs.size(); ++i) {
      model->setData(inputs[i], i < n, ConnectorVisibleRole);
    }
  }
};

// One layout case: the number of inputs shown and the y offsets expected for them, top to bottom
// and relative to the block's centre. Neighbours are 12 apart and centred on 0, so port i of n
// sits at 12 * (i - (n - 1) / 2); four ports give -18, -6, 6 and 18.
struct LayoutCase {
  int shown;
  std::vector<double> ys;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of LayoutCase; without it a failing case would be printed as raw bytes.
void PrintTo(const LayoutCase& entry, std::ostream* out) { *out << entry.shown << " shown"; }

class PortLayoutTest : public ItemsTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PortLayoutTest, ShownPortsSitSymmetricallyOnTheGrid) {
  const ActorItemPtr b = block(QPointF(60, 60));
  makeScene(false);
  showInputs(b, GetParam().shown);
  schematic::ActorItem* item = actor(b);
  const QRectF client = item->clientRect();
  // The expected port offsets are symmetric about 0, which holds only while the body is centred on
  // the item's origin.
  EXPECT_EQ(QPointF(0, 0), client.center());
  std::vector<double> ys;
  // The list also holds the hidden inputs, so the visible ones are filtered out here and their
  // order is kept for the comparison below.
  for (schematic::ConnectorItem* p : item->ports(1)) {
    if (p->isVisible()) {
      ys.push_back(p->y());
      EXPECT_EQ(client.left() - 6, p->x());
    }
  }
  EXPECT_EQ(GetParam().ys, ys);
  const schematic::ConnectorItem* out = item->ports(2).first();
  // Outputs stand 5 outside the right edge while inputs stand 6 outside the left one. A port
  // reaches from 5 before its point to 6 after it, so on both sides the outer edge ends up 11 from
  // the body: 6 + 5 on the left, 5 + 6 on the right.
  EXPECT_EQ(client.right() + 5, out->x());
  EXPECT_EQ(0.0, out->y());

  // Bounding rectangle: body, bars and ports, 8 around; the obstacle is it without the margin.
  const QRectF grip(client.left(), client.top() - 7, client.width(), 7);
  EXPECT_EQ(grip, item->gripRect());
  EXPECT_EQ(QRectF(client.left(), client.bottom(), client.width(), 2), item->selRect());
  QRectF expected = client.united(grip).united(item->selRect());
  const double shown = GetParam().shown;
  // The left side grows only when an input is shown, whereas the output is there in every case and
  // widens the right side unconditionally.
  expected.setLeft(expected.left() - (shown > 0 ? 11 : 0));
  expected.setRight(expected.right() + 11);
  if (shown > 0) {
    // The outermost ports can stick out above and below the body. With four inputs they reach from
    // -18 - 5 = -23 to 18 + 6 = 24, and the larger of body and ports wins.
    expected.setTop(qMin(expected.top(), ys.front() - 5));
    expected.setBottom(qMax(expected.bottom(), ys.back() + 6));
  }
  // The output at y = 0 covers -5 to 6, which has to be taken in as well in case the body and the
  // inputs are lower than that.
  expected.setBottom(qMax(expected.bottom(), 6.0));
  expected.setTop(qMin(expected.top(), -5.0));
  expected.adjust(-8, -8, 8, 8);
  EXPECT_EQ(expected, item->boundingRect());
  ASSERT_TRUE(item->obstacle());
  const canvo::routing::Rectangle& obstacle = item->obstacle()->rectangle();
  // The obstacle is in scene coordinates, so the block's position of 60 is added; the 8 takes back
  // the margin that was put around the expected rectangle, leaving body, bars and ports for the
  // router.
  EXPECT_EQ(60 + expected.left() + 8, obstacle.left());
  EXPECT_EQ(60 + expected.top() + 8, obstacle.top());
  EXPECT_EQ(60 + expected.right() - 8, obstacle.right());
  EXPECT_EQ(60 + expected.bottom() - 8, obstacle.bottom());
}

// GoogleTest accepts only letters, digits and underscores in a case name, hence "3Shown" and not
// the text with a space that PrintTo writes.
std::string layoutName(const ::testing::TestParamInfo<LayoutCase>& info) {
  return std::to_string(info.param.shown) + "Shown";
}

INSTANTIATE_TEST_SUITE_P(Inputs, PortLayoutTest,
                         ::testing::Values(LayoutCase{1, {0}}, LayoutCase{2, {-6, 6}}, LayoutCase{3, {-12, 0, 12}},
                                           LayoutCase{4, {-18, -6, 6, 18}}),
                         layoutName);

TEST_F(ItemsTest, ABlockFollowsItsPositionAndCarriesItsObstacle) {
  const ActorItemPtr b = block(QPointF(60, 60));
  makeScene(false);
  schematic::ActorItem* item = actor(b);
  // The position is set on the model and not on the item, so the checks below show that the item,
  // its port's position in the model and its obstacle are all updated from that one change.
  model->setData(b->index(), QPointF(120, 90), PositionRole);
  EXPECT_EQ(QPointF(120, 90), item->pos());
  EXPECT_EQ(item->mapToScene(item->ports(2).first()->pos()),
            model->data(output(b)->index(), PositionRole).toPointF())
      << "the port's position in the model follows the block";
  // Had the obstacle stayed at the old place, its left edge would still be counted from 60 and
  // lines would be routed around an empty spot.
  EXPECT_EQ(120 + item->boundingRect().left() + 8, item->obstacle()->rectangle().left());
}

TEST_F(ItemsTest, PortsShowWhetherANetMayEndThere) {
  const ActorItemPtr a = block(QPointF(0, 0));
  const ActorItemPtr b = block(QPointF(150, 0));
  join(a, b);
  makeScene();
  schematic::ConnectorItem* connected = port(input(b));
  schematic::ConnectorItem* free = port(input(b, 1));
  // This is the colour at rest of a port that is neither hovered nor on a selected block; the test
  // comes back to it once the pointer has left.
  EXPECT_EQ(QColor(0, 147, 221), free->fillColor());
  // Hovering an input that has a line shows red even without a drawing.
  moveTo(connected->scenePos(), Qt::NoButton);
  // Hovering is polled for, because the item may not have handled the mouse move by the time
  // moveTo returns; the colour is read only after the state has changed.
  ASSERT_WAIT_TRUE(connected->isHovered());
  EXPECT_EQ(QColor(Qt::red), connected->fillColor());
  moveTo(free->scenePos(), Qt::NoButton);
  ASSERT_WAIT_TRUE(free->isHovered());
  EXPECT_EQ(QColor(Qt::green), free->fillColor());
  // The point lies well below both blocks, so leaving the free input does not enter another port.
  moveTo(QPointF(60, 200), Qt::NoButton);
  ASSERT_WAIT_TRUE(!free->isHovered());
  EXPECT_EQ(QColor(0, 147, 221), free->fillColor());
  // A selected block's ports take the selection colour.
  actor(b)->setSelected(true);
  EXPECT_EQ(schematic::ModelItem::selectedColor, free->fillColor());
}

// One text for a value label. A width above 0 is the exact box width expected; 0 means that the
// width depends on the font and only the general rules are checked.
struct LabelCase {
  const char* name;
  QString text;
  int width;
};

void PrintTo(const LabelCase& entry, std::ostream* out) { *out << entry.name; }

class ValueLabelTest : public ItemsTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(ValueLabelTest, BoxesGrowInGridStepsAndNeverBelowTwoSteps) {
  const ActorItemPtr b = block(QPointF(60, 60));
  makeScene(false);
  showInputs(b, 3);
  scene->setShowData(true);
  schematic::ValueItem* label = actor(b)->valueItems().first();
  ASSERT_TRUE(label->isVisible());
  // The text is given to the label directly, so no run of the diagram is needed to produce a
  // value.
  label->updateValue(GetParam().text);
  const int w = label->textWidth();
  // Widths are one less than a multiple of 6, such as 11, 17 or 23, and 11 is the smallest, used
  // even for an empty text.
  EXPECT_EQ(0, (w + 1) % 6);
  EXPECT_GE(w, 11);
  if (GetParam().width > 0) {
    EXPECT_EQ(GetParam().width, w);
  }
  // The box is built from whole numbers: for w = 11, -w / 2 is -5 and the box runs from -5 to 6,
  // with the label's origin in its middle pixel column.
  EXPECT_EQ(QRectF(QRect(-w / 2, -5, w, 11)), label->boundingRect());
  EXPECT_EQ(GetParam().text, label->text()) << "shown in full";
}

INSTANTIATE_TEST_SUITE_P(Texts, ValueLabelTest,
                         ::testing::Values(LabelCase{"Empty", "", 11}, LabelCase{"OneDigit", "1", 11},
                                           LabelCase{"Long", "123456789.123456", 0}),
                         [](const ::testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

TEST_F(ItemsTest, ValueLabelsSitLevelWithTheirPorts) {
  const ActorItemPtr b = block(QPointF(60, 60));
  makeScene(false);
  for (int shown : {2, 3}) {
    showInputs(b, shown);
    scene->setShowData(true);
    schematic::ActorItem* item = actor(b);
    QList<double> ys;
    for (schematic::ValueItem* label : item->valueItems()) {
      if (label->isVisible() && label->side() == 1) {
        // The label's position is compared in the scene's coordinates, so the block's y of 60 is
        // taken off to get an offset like those in the port layout cases.
        ys << label->pos().y() - 60;
        EXPECT_LT(label->pos().x(), 60 + item->clientRect().left());
      }
    }
    // Three labels share their ports' offsets exactly. With two, the ports are at -6 and 6 and the
    // labels are expected half a unit lower, at -5.5 and 6.5.
    EXPECT_EQ(shown == 3 ? QList<double>({-12, 0, 12}) : QList<double>({-5.5, 6.5}), ys);
  }
  // A hidden label has no box.
  scene->setShowData(false);
  schematic::ValueItem* label = actor(b)->valueItems().first();
  EXPECT_FALSE(label->isVisible());
  EXPECT_TRUE(label->boundingRect().isNull());
}

/// With connector descriptions shown, an Addition block (ten inputs, long texts) and the robot's
/// Drive System (inputs and outputs) show one box per port, beside the port on the side away from
/// the block: the boxes cover neither their block's body nor each other.
TEST_F(ItemsTest, ConnectorDescriptionsStandBesideTheirPortsWithoutOverlapping) {
  const ActorItemPtr drive = addDriveSystem(QPointF(60, 240));
  const ActorItemPtr sum = block(QPointF(60, 60));
  ASSERT_TRUE(drive && sum);
  makeScene(false);
  scene->setShowToolTips(true);
  for (const ActorItemPtr& b : {sum, drive}) {
    SCOPED_TRACE(b->data(NameRole).toString().toStdString());
    schematic::ActorItem* const item = actor(b);
    const QRectF body = item->mapRectToScene(item->clientRect());
    const ModelIndexList ports = b->data(ChildIndexesRole).value<ModelIndexList>();
    QList<schematic::ValueItem*> shown;
    for (QGraphicsItem* const graphic : scene->items()) {
      auto* const label = dynamic_cast<schematic::ValueItem*>(graphic);
      // The scene's list mixes blocks, ports, lines and labels; a label counts for this block when
      // the port it describes is among the block's children.
      if (label && label->isVisible() && ports.contains(label->port())) {
        shown << label;
      }
    }
    int connectors = 0;
    for (const ModelIndex& index : ports) {
      // A block's child indexes are not taken to be connectors without checking their type, and a
      // hidden connector has no description to count.
      if (scene->data(index, ItemTypeRole).toInt() == ConnectorType &&
          scene->data(index, ConnectorVisibleRole).toBool()) {
        ++connectors;
      }
    }
    ASSERT_EQ(connectors, shown.size()) << "one description per connector";
    for (int i = 0; i < shown.size(); ++i) {
      const QRectF box = shown[i]->sceneBoundingRect();
      const QPointF at = port(model->item(shown[i]->port()))->scenePos();
      EXPECT_EQ(scene->data(shown[i]->port(), ToolTipRole).toString(), shown[i]->text()) << "shown in full";
      EXPECT_EQ(shown[i]->text(), shown[i]->toolTip());
      // QRectF::intersects is false for rectangles that merely share an edge, so a box may touch
      // the body or its neighbour without failing.
      EXPECT_FALSE(box.intersects(body)) << shown[i]->text().toStdString();
      EXPECT_TRUE(box.top() <= at.y() && at.y() <= box.bottom()) << "level with its port";
      EXPECT_TRUE(shown[i]->side() == 2 ? box.left() > at.x() : box.right() < at.x())
          << "away from the block";
      // Comparing with the earlier boxes alone tests every pair once and never a box with itself.
      for (int j = 0; j < i; ++j) {
        EXPECT_FALSE(box.intersects(shown[j]->sceneBoundingRect()))
            << shown[i]->text().toStdString() << " over " << shown[j]->text().toStdString();
      }
    }
  }
}

/// The columns of the label's picture, inside its frame, that hold ink of its text.
std::pair<int, int> inkColumns(schematic::Model* scene, schematic::ValueItem* label) {
  // The label's box is widened to whole pixels, and the picture has the same size, so one scene
  // unit is one pixel and column 0 is the left edge of the box.
  const QRect box = label->sceneBoundingRect().toAlignedRect();
  QImage picture(box.size(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    // The inner block ends the painter before the pixels are read. The whole scene is rendered, so
    // anything else lying over the box would count as ink too.
    QPainter painter(&picture);
    scene->render(&painter, QRectF(picture.rect()), QRectF(box));
  }
  // The starting values mean "no ink": if no dark pixel is found, first stays at the width and
  // last at -1, so first is greater than last, which the caller tests for.
  int first = picture.width();
  int last = -1;
  // One column on the left and two on the right are skipped, and rows likewise, so that the frame
  // is not taken for text. For a picture 11 wide, columns 1 to 8 are searched.
  for (int x = 1; x < picture.width() - 2; ++x) {
    for (int y = 1; y < picture.height() - 2; ++y) {
      if (qGray(picture.pixel(x, y)) < 128) {
        first = qMin(first, x);
        last = qMax(last, x);
      }
    }
  }
  return {first, last};
}

/// A value's box is as wide as its text drawn in the label's font needs, rounded up to the grid:
/// the text lies inside the frame and the box is at most one grid step and the frame wider.
TEST_F(ItemsTest, AValueBoxIsMeasuredInTheFontItsTextIsDrawnIn) {
  const ActorItemPtr b = block(QPointF(60, 60));
  makeScene();
  scene->setShowData(true);
  schematic::ValueItem* const label = actor(b)->valueItems().first();
  ASSERT_TRUE(label->isVisible());
  const double g = scene->data(GridSizeRole).toDouble();
  for (const QString& text : {QStringLiteral("300"), QStringLiteral("-527.3457"),
                              QStringLiteral("0.412345679"), QStringLiteral("123456789.123456")}) {
    SCOPED_TRACE(text.toStdString());
    label->updateValue(text);
    const std::pair<int, int> ink = inkColumns(scene.get(), label);
    ASSERT_LE(ink.first, ink.second) << "the text is drawn";
    EXPECT_GT(ink.first, 1) << "clear of the left edge";
    EXPECT_LT(ink.second, label->textWidth() - 2) << "clear of the right edge";
    // The upper bound allows one grid step for rounding up and 4 for the frame. Ink 20 columns
    // wide on a grid of 6 permits a box of at most 20 + 6 + 4 = 30.
    EXPECT_LE(label->textWidth(), (ink.second - ink.first + 1) + g + 4) << "no wider than the text needs";
  }
}

/// Values on a running diagram as a user lays it out: blocks about 200 apart in rows 150 apart,
/// every output joined on; each port shows a value of up to ten characters, as the numbers of a
/// run read. No box covers another box or a block.
TEST_F(ItemsTest, ValuesOfBlocksPlacedAsAUserPlacesThemCoverNothing) {
  QList<ActorItemPtr> blocks;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) {
      blocks << block(QPointF(column * 204, row * 150));
      ASSERT_TRUE(blocks.last());
      if (column > 0) {
        // The last entry is the block just added, so the one before it is its left neighbour in
        // the same row. Row 0 joins into input 0 and row 1 into input 1.
        join(blocks[blocks.size() - 2], blocks.last(), row);
      }
    }
  }
  // At x = 612 = 3 * 204 the drive system takes the fourth column of the first row, and blocks[2],
  // the last adder of that row, feeds it.
  blocks << addDriveSystem(QPointF(612, 0));
  ASSERT_TRUE(blocks.last());
  join(blocks[2], blocks.last());
  makeScene(false);
  scene->setShowData(true);
  const QStringList values = {QStringLiteral("-527.3457"), QStringLiteral("0.41234567"),
                              QStringLiteral("300")};
  QList<schematic::ValueItem*> shown;
  QList<QRectF> bodies;
  for (const ActorItemPtr& b : blocks) {
    schematic::ActorItem* const item = actor(b);
    bodies << item->mapRectToScene(item->clientRect());
    for (schematic::ValueItem* const label : item->valueItems()) {
      if (label->isVisible()) {
        // The number of labels collected so far picks the text, so the three values take turns
        // across all blocks: labels 0, 3 and 6 get the first one.
        label->updateValue(values[shown.size() % values.size()]);
        shown << label;
      }
    }
  }
  // Without enough visible labels the overlap loops below would pass while checking hardly
  // anything.
  ASSERT_GT(shown.size(), 20);
  for (int i = 0; i < shown.size(); ++i) {
    const QRectF box = shown[i]->sceneBoundingRect();
    for (const QRectF& body : bodies) {
      EXPECT_FALSE(box.intersects(body)) << shown[i]->text().toStdString() << " over a block";
    }
    for (int j = 0; j < i; ++j) {
      EXPECT_FALSE(box.intersects(shown[j]->sceneBoundingRect()))
          << shown[i]->text().toStdString() << " over " << shown[j]->text().toStdString();
    }
  }
}

TEST_F(ItemsTest, TruncatedValuesKeepTenCharacters) {
  EXPECT_EQ("0123456789", schematic::ValueItem::truncatedValue("0123456789"));
  // Eleven characters are one too many: the first seven are kept and three dots follow, which
  // makes ten again.
  EXPECT_EQ("0123456...", schematic::ValueItem::truncatedValue("0123456789A"));
}

TEST_F(ItemsTest, ALineIsPickedBesideItsPathButBandedOnlyOnItsStroke) {
  // The argument is the distance from the path at which a point still hits the line; it is
  // independent of the pen's width set below.
  schematic::GraphicsLineItem line(10.0);
  QPen pen;
  pen.setWidthF(3.0);
  line.setPen(pen);
  line.setPolygon(QPolygonF() << QPointF(0, 0) << QPointF(100, 0) << QPointF(100, 50));
  // The first segment lies on y = 0, so a point 9 below it is within the 10 and one 11 below is
  // not. The second segment runs along x = 100 and is hit from 8 beside it.
  EXPECT_TRUE(line.contains(QPointF(50, 9)));
  EXPECT_FALSE(line.contains(QPointF(50, 11)));
  EXPECT_TRUE(line.contains(QPointF(108, 25)));
  QPainterPath near;
  // This rectangle starts at y = 5, inside the picking distance but clear of the stroke, which
  // reaches 1.5 to each side with a pen of 3. The second one starts at y = 1 and touches the
  // stroke.
  near.addRect(QRectF(40, 5, 10, 3));
  EXPECT_FALSE(line.collidesWithPath(near, Qt::IntersectsItemShape));
  QPainterPath touching;
  touching.addRect(QRectF(40, 1, 10, 3));
  EXPECT_TRUE(line.collidesWithPath(touching, Qt::IntersectsItemShape));
  // line() reduces the path to its two ends and ignores the corner at (100, 0).
  EXPECT_EQ(QLineF(QPointF(0, 0), QPointF(100, 50)), line.line());
  // The bounding rectangle has to include the picking distance, or the scene would not ask the
  // line about points beside its path.
  EXPECT_EQ(line.QGraphicsPolygonItem::boundingRect().adjusted(-10, -10, 10, 10), line.boundingRect());
  schematic::GraphicsLineItem single(10.0);
  EXPECT_FALSE(single.contains(QPointF(0, 0)));
}

TEST_F(ItemsTest, ADraggedBlockDrawsItsLinesStraightUntilTheDrop) {
  const ActorItemPtr a = block(QPointF(0, 0));
  const ActorItemPtr b = block(QPointF(150, 0));
  join(a, b);
  makeScene();
  schematic::LineItem* line = lines().first();
  const QPointF start = grip(b);
  press(start);
  moveTo(start + QPointF(30, 60));
  // Two points mean a straight line from port to port, with its end following the dragged block's
  // input while the button is down.
  EXPECT_EQ(2, line->polygon().size());
  EXPECT_EQ(port(input(b))->scenePos(), line->polygon().last());
  release(start + QPointF(30, 60));
  // The drag of (30, 60) is a whole number of grid steps, so the block lands exactly at (150 + 30,
  // 0 + 60).
  EXPECT_EQ(QPointF(180, 60), model->data(b->index(), PositionRole).toPointF());
  EXPECT_EQ(port(input(b))->scenePos(), line->polygon().last());
  EXPECT_GT(line->polygon().size(), 2) << "routed again after the drop";
}

} // namespace
} // namespace scenetest
