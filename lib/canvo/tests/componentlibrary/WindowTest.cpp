// The library widget in a real window on the X server of the Xvfb fixture, beside a drop target of
// the test: xdotool drags a variant row onto the target with real pointer events (a drag needs
// them), and the target decodes the payload; the grey caption of a variant with nothing left is
// read from the window's picture, which is kept as a test artefact.
#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <boost/optional.hpp>

#include "LibraryFixture.h"
#include "canvo/componentlibrary/ItemProxy.h"
#include "canvo/componentlibrary/LibraryWidget.h"
#include "canvo/componentlibrary/TreeView.h"
#include "canvo/sdf/model/DragActorDescriptor.h"
#include "tyk/qt/tests/WaitFor.h"

namespace librarytest {
namespace {

using canvo::componentlibrary::LibraryWidget;
using canvo::sdf::model::DragActorDescriptor;

/// Accepts the library's drags and keeps what the diagram would accept of them.
class DropTarget : public QLabel {
public:
  explicit DropTarget(canvo::sdf::model::Model* model) : QLabel("drop here"), _model(model) {
    setAcceptDrops(true);
    setMinimumSize(200, 200);
  }
  boost::optional<DragActorDescriptor> received;
  int drops = 0;

protected:
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (event->mimeData()->hasFormat(DragActorDescriptor::MIME_TYPE)) {
      event->acceptProposedAction();
    }
  }
  void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
  void dropEvent(QDropEvent* event) override {
    ++drops;
    received = DragActorDescriptor::decode(event->mimeData(), *_model);
    event->acceptProposedAction();
  }

private:
  canvo::sdf::model::Model* _model;
};

QString xy(const QPoint& p) { return QString::number(p.x()) + " " + QString::number(p.y()); }

typedef LibraryFixture WindowTest;

TEST_F(WindowTest, AVariantRowDraggedOntoTheTargetCarriesItsPayload) {
  const auto scarce = addVariant(generic(), "Scarce", 1);
  const auto gone = addVariant(generic(), "Gone", 1);
  ASSERT_TRUE(scarce && gone);
  ASSERT_TRUE(addBlock(gone));

  QWidget window;
  QHBoxLayout* const layout = new QHBoxLayout(&window);
  LibraryWidget* const palette = new LibraryWidget(&window, library, &project);
  DropTarget* const target = new DropTarget(model.get());
  layout->addWidget(palette);
  layout->addWidget(target);
  window.resize(700, 500);
  window.move(0, 0);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  auto* const tree = palette->treeView();
  // The rows as the tree shows them, through the palette's filter.
  const QModelIndex scarceIndex =
      palette->proxy()->mapFromSource(library->findActorVariantItem(scarce->id())->index());
  const QModelIndex goneIndex =
      palette->proxy()->mapFromSource(library->findActorVariantItem(gone->id())->index());
  tree->scrollTo(goneIndex);
  tree->scrollTo(scarceIndex);
  QApplication::processEvents();

  // The picture: the caption of the used-up variant is grey.
  const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
  const QString artefacts = QStringLiteral(CANVO_TEST_ARTEFACTS);
  QDir().mkpath(artefacts);
  EXPECT_TRUE(shot.save(artefacts + "/component_library.png"));
  const QRect goneRect = tree->visualRect(goneIndex).translated(tree->viewport()->mapTo(&window, QPoint(0, 0)));
  int grey = 0;
  for (int y = goneRect.top(); y <= goneRect.bottom(); ++y) {
    for (int x = goneRect.left() + 20; x <= goneRect.right(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      // Anti-aliased grey text: near-equal channels between the text grey and the white ground.
      grey += (std::abs(c.red() - c.green()) < 12 && std::abs(c.green() - c.blue()) < 12 && c.red() > 90 &&
               c.red() < 215)
                  ? 1
                  : 0;
    }
  }
  EXPECT_GT(grey, 5) << "grey text on the used-up variant's row";

  // The drag, with real pointer events, run in the background: the drag's own loop runs here.
  const QPoint from = tree->viewport()->mapToGlobal(tree->visualRect(scarceIndex).center());
  const QPoint to = target->mapToGlobal(target->rect().center());
  const QPoint step = from + QPoint(30, 0);
  QProcess::startDetached("sh", {"-c", "xdotool mousemove --sync " + xy(from) + " sleep 0.3 mousedown 1 sleep 0.3" +
                                           " mousemove --sync " + xy(step) + " sleep 0.3 mousemove --sync " +
                                           xy((step + to) / 2) + " sleep 0.3 mousemove --sync " + xy(to) +
                                           " sleep 0.5 mouseup 1"});
  ASSERT_WAIT_EQ_FOR(target->drops, 1, 15000);
  ASSERT_TRUE(target->received) << "the diagram's own payload is accepted";
  EXPECT_EQ(scarce->id(), target->received->variantId());
  EXPECT_EQ(scarce->actorTypeId(), target->received->actorId());
}

} // namespace
} // namespace librarytest
