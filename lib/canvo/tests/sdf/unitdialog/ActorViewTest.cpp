// The block preview of the unit dialog: what it paints, its size, and the dock following it.
#include <QGraphicsTextItem>
#include <QImage>

#include "Pixels.h"
#include "UnitDialogFixture.h"
#include "canvo/sdf/schematic/NameItem.h"
#include "canvo/sdf/schematic/ValueItem.h"
#include "canvo/sdf/schematic/WidgetProxy.h"
#include "canvo/sdf/unitdialog/ActorView.h"
#include "tyk/qt/tests/WaitFor.h"

namespace unitdialogtest {
namespace {

using namespace canvo::sdf::model;
using canvo::sdf::unitdialog::ActorView;
namespace schematic = canvo::sdf::schematic;

// The match is exact, alpha included, so a shade blended by antialiasing does not count as the
// colour. The search stops at the first hit, and an empty image gives false.
bool hasColour(const QImage& image, const QColor& colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == colour) {
        return true;
      }
    }
  }
  return false;
}

TEST_F(UnitDialogTest, ThePreviewPaintsTheBlockItsPortsAndValueLabelsOnly) {
  scene->setShowData(true);
  const ActorItemPtr b = block(QPointF(60, 60), "TYK GmbH Basic Greater", "Greater");
  const ActorItemPtr other = block(QPointF(300, 60), "TYK GmbH Basic Greater", "Greater");
  // Gives the block a name label, so that there is one for the preview to leave out further down.
  b->setData(true, NameDisplayRole);
  UnitDialog* const d = open(b);
  ActorView* const view = d->actorView();
  schematic::ActorItem* const item = actor(b);
  EXPECT_TRUE(view->toDraw(item));
  for (QGraphicsItem* port : item->childItems()) {
    // Name labels and plain text items are not expected to be painted, so they are skipped. typeid
    // matches the exact class, so a child of a class derived from QGraphicsTextItem is still
    // checked.
    if (!dynamic_cast<schematic::NameItem*>(port) && typeid(*port) != typeid(QGraphicsTextItem)) {
      EXPECT_TRUE(view->toDraw(port));
    }
  }
  // Without a label the loop below would pass without checking anything.
  ASSERT_FALSE(item->valueItems().isEmpty());
  for (schematic::ValueItem* label : item->valueItems()) {
    EXPECT_TRUE(view->toDraw(label));
  }
  ASSERT_TRUE(item->nameItem());
  EXPECT_FALSE(view->toDraw(item->nameItem()));
  EXPECT_FALSE(view->toDraw(actor(other)));
  for (schematic::ValueItem* label : actor(other)->valueItems()) {
    EXPECT_FALSE(view->toDraw(label));
  }

  // toDraw gives only the view's answer for an item; the grabbed picture shows that the port and
  // the label really reach the screen, which needs a visible view.
  ASSERT_WAIT_TRUE(view->isVisible());
  const QImage picture = view->grab().toImage();
  EXPECT_TRUE(hasColour(picture, QColor(0, 147, 221))) << "the idle port colour";
  EXPECT_TRUE(hasColour(picture, QColor(255, 255, 222))) << "the value label's box";
}

TEST_F(UnitDialogTest, ThePicturesNameLabelAreaStaysEmpty) {
  const ActorItemPtr b = block(QPointF(60, 60), "TYK GmbH Basic Greater", "Greater");
  model->setData(b->index(), true, NameDisplayRole);
  UnitDialog* const d = open(b);
  ActorView* const view = d->actorView();
  schematic::ActorItem* const item = actor(b);
  ASSERT_TRUE(item->nameItem());
  ASSERT_TRUE(item->nameItem()->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 5000));
  // The label's place in the preview, which shows the part of the scene around the block.
  const QRect label = view->mapFromScene(item->nameItem()->sceneBoundingRect()).boundingRect() & view->rect();
  // An empty rectangle would hold no dark pixels either, and the last check would pass for the
  // wrong reason.
  ASSERT_FALSE(label.isEmpty()) << "the label's place lies in the preview";
  // The fixture's diagram view, reached through this-> because the local view hides it, is the
  // counter-check: the same label must leave dark pixels there before their absence in the preview
  // means something.
  ASSERT_GT(darkPixels(this->view->grab(this->view->mapFromScene(item->nameItem()->sceneBoundingRect()).boundingRect())
                           .toImage()),
            0)
      << "the diagram shows the label";
  EXPECT_EQ(0, darkPixels(view->grab(label).toImage())) << "the preview does not";
}

// A block 100 wide and 60 high gives a scene rect of 180 by 60, as only the left and right sides
// are widened. The widget is then 180 wide and 80 high, because its height adds 20 pixels.
TEST_F(UnitDialogTest, ThePreviewSceneRectIsTheBlockWidenedBy40OnEachSide) {
  const ActorItemPtr b = block(QPointF(60, 60));
  UnitDialog* const d = open(b);
  schematic::ActorItem* const item = actor(b);
  const QRectF bounds = item->boundingRect().translated(item->pos());
  const QRectF rect = d->actorView()->sceneRect();
  EXPECT_DOUBLE_EQ(bounds.left() - 40, rect.left());
  EXPECT_DOUBLE_EQ(bounds.right() + 40, rect.right());
  EXPECT_DOUBLE_EQ(bounds.top(), rect.top());
  EXPECT_DOUBLE_EQ(bounds.height(), rect.height());
  EXPECT_EQ(int(rect.height()) + 20, d->actorView()->height());
  EXPECT_EQ(int(rect.width()), d->actorView()->width());
}

TEST_F(UnitDialogTest, ResizingTheBlockGrowsTheDockUpwardsWithItsBottomEdgeKept) {
  // Only a block with a body widget from its plug-in takes a new size: the counter's display.
  const ActorItemPtr b = block(QPointF(60, 60), "TYK GmbH Counter Up", "Counter Up");
  UnitDialog* const d = open(b);
  ASSERT_WAIT_TRUE(d->isVisible());
  ASSERT_TRUE(actor(b)->proxy());
  // The bottom edge and height are noted before the resize, as later checks compare against both.
  // With the bottom fixed, a greater height can only move the top edge up.
  const int bottom = d->geometry().bottom();
  const int height = d->actorView()->height();
  const double before = actor(b)->boundingRect().height();
  // Taller than the column of its five inputs, so that the block itself grows.
  const QSize shown = actor(b)->proxy()->size().toSize();
  scene->resize(b->index(), QSize(shown.width() + 12, shown.height() + 120), b->data(PositionRole).toPointF(),
                false);
  ASSERT_WAIT_TRUE(actor(b)->boundingRect().height() > before);
  // The expected height uses the rule of the scene rect test: the block's height cut to whole
  // pixels, plus 20.
  const int grown = int(actor(b)->boundingRect().height()) + 20;
  ASSERT_WAIT_EQ(d->actorView()->height(), grown);
  EXPECT_GT(grown, height);
  ASSERT_WAIT_EQ(d->geometry().bottom(), bottom);
  // Undo takes the way back: the dock must shrink to its first height and still keep its bottom
  // edge.
  project.undoStack()->undo();
  ASSERT_WAIT_EQ(d->actorView()->height(), height);
  ASSERT_WAIT_EQ(d->geometry().bottom(), bottom);
}

// Press and release are checked as a pair, since updates left disabled after the release would
// freeze the preview.
TEST_F(UnitDialogTest, ThePreviewStopsRepaintingWhileTheBlockIsHeldInTheDiagram) {
  const ActorItemPtr b = block(QPointF(60, 60));
  UnitDialog* const d = open(b);
  press(grip(b));
  EXPECT_FALSE(d->actorView()->updatesEnabled());
  release(grip(b));
  EXPECT_TRUE(d->actorView()->updatesEnabled());
}

} // namespace
} // namespace unitdialogtest
