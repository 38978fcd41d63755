// One project's diagram view beside the real component library in a window on the X server of the
// Xvfb fixture, driven with xdotool as a user would: a block dragged in from the library, a net
// drawn between two ports, a block dragged, a line deleted, Ctrl+Z and Ctrl+Y, a comment typed on
// empty ground, the wheel. After each step the window's picture (grabbed from the X server) and a
// JSON dump of the editing model are written as artefacts and read back for the checks. A drag
// offered by another program (a PyQt5 process) with a payload naming this very model adds nothing.
#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QShortcut>
#include <QTest>
#include <QUndoStack>

#include "../../../project/EditorTestSupport.h"
#include "../SceneFixture.h"
#include "Xdotool.h"
#include "canvo/componentlibrary/ActorVariantItem.h"
#include "canvo/componentlibrary/Filter.h"
#include "canvo/componentlibrary/ItemProxy.h"
#include "canvo/componentlibrary/Library.h"
#include "canvo/componentlibrary/LibraryWidget.h"
#include "canvo/componentlibrary/TreeView.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "canvo/sdf/model/DragActorDescriptor.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "tyk/qt/tests/WaitFor.h"

namespace scenetest {
namespace {

using namespace canvo::sdf::model;

QString xy(const QPoint& p) { return QString::number(p.x()) + " " + QString::number(p.y()); }

/// Counts the drags that reach the view and whether it accepted one.
class DragWatch : public QObject {
public:
  int entered = 0;
  bool accepted = false;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::DragEnter) {
      ++entered;
    }
    return false;
  }
};

bool near(const QColor& a, const QColor& b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

class DiagramWindowTest : public SceneTest {
public:
  void SetUp() override {
    SceneTest::SetUp();
    a = block(QPointF(0, 0));
    b = block(QPointF(204, 0));
    ASSERT_TRUE(a && b);
    scene = schematic::Model::create(model);
    palette = new canvo::componentlibrary::LibraryWidget(&window, model->componentLibrary(), &project);
    view.reset(new schematic::View(scene.get(), &window));
    auto* const layout = new QHBoxLayout(&window);
    layout->addWidget(palette);
    layout->addWidget(view.get(), 1);
    // The program tab's commands, as the editor binds them.
    auto* const remove = new QShortcut(QKeySequence(Qt::Key_Delete), &window);
    QObject::connect(remove, &QShortcut::activated, [this] { scene->removeSelection(); });
    auto* const undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), &window);
    QObject::connect(undo, &QShortcut::activated, [this] { project.undoAction()->trigger(); });
    auto* const redo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), &window);
    QObject::connect(redo, &QShortcut::activated, [this] { project.redoAction()->trigger(); });
    window.resize(1000, 620);
    window.move(0, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 10000));
    view->resetTransform();
    view->centerOn(QPointF(150, 100));
    QDir().mkpath(artefacts());
  }
  void TearDown() override {
    view.reset();
    scene.reset();
    SceneTest::TearDown();
  }

  static QString artefacts() { return QStringLiteral(CANVO_TEST_ARTEFACTS "/diagram_window"); }
  /// The screen point of a scene point.
  QPoint screen(const QPointF& scenePoint) const { return viewport()->mapToGlobal(at(scenePoint)); }
  /// The window point of a scene point (the pictures are of the window).
  QPoint inWindow(const QPointF& scenePoint) const { return viewport()->mapTo(&window, at(scenePoint)); }

  void xdo(const QString& command) {
    xvfbtest::xdotool(command.split(' ', Qt::SkipEmptyParts));
    QApplication::processEvents();
  }
  /// A press, moves in steps and a release with the real pointer.
  void pointerDrag(const QPoint& from, const QPoint& to) {
    QString command = "mousemove --sync " + xy(from) + " sleep 0.2 mousedown 1 sleep 0.2";
    for (int i = 1; i <= 4; ++i) {
      command += " mousemove --sync " + xy(from + (to - from) * i / 4) + " sleep 0.1";
    }
    QProcess::startDetached("sh", {"-c", "xdotool " + command + " sleep 0.3 mouseup 1"});
  }

  /// Writes the step's picture and model dump and reads both back.
  void record(const QString& step) {
    window.repaint();
    QApplication::processEvents();
    const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    const QString base = artefacts() + "/" + step;
    ASSERT_TRUE(shot.save(base + ".png")) << base.toStdString();
    QJsonArray blocks;
    for (const ModelIndex& index : allItems()) {
      if (model->data(index, ItemTypeRole).toInt() == ActorType) {
        const QPointF p = model->data(index, PositionRole).toPointF();
        blocks.append(
            QJsonObject{{"name", model->data(index, NameRole).toString()}, {"x", p.x()}, {"y", p.y()}});
      }
    }
    QJsonArray comments;
    for (const ModelIndex& index : allItems()) {
      if (model->data(index, ItemTypeRole).toInt() == TextType) {
        comments.append(model->data(index, TextRole).toString());
      }
    }
    const QJsonObject dumped{{"step", step},
                             {"units", int(unitCount())},
                             {"edges", int(edgeCount())},
                             {"blocks", blocks},
                             {"comments", comments},
                             {"undo", lastCommandText()},
                             {"routing", scene->isRoutingEnabled()},
                             {"scale", view->transform().m11()},
                             {"model", QString::fromStdString(modeltest::dump(*model))}};
    QFile file(base + ".json");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(dumped).toJson());
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    json = QJsonDocument::fromJson(file.readAll()).object();
    picture = QImage(base + ".png");
    ASSERT_FALSE(picture.isNull());
  }
  QColor pixel(const QPointF& scenePoint) const { return picture.pixelColor(inWindow(scenePoint)); }

  QWidget window;
  canvo::componentlibrary::LibraryWidget* palette = nullptr;
  ActorItemPtr a;
  ActorItemPtr b;
  QJsonObject json;
  QImage picture;
};

TEST_F(DiagramWindowTest, AUserEditsTheDiagramWithThePointerAndKeys) {
  const auto avd = variant("TYK GmbH Basic Addition", "Addition");
  ASSERT_TRUE(avd);
  record("00_start");
  EXPECT_EQ(2, json["units"].toInt());

  // 1. A block from the library into the view: one command, routed once, selected.
  auto* const tree = palette->treeView();
  const QModelIndex row =
      palette->proxy()->mapFromSource(model->componentLibrary()->findActorVariantItem(avd->id())->index());
  tree->scrollTo(row);
  QApplication::processEvents();
  const int transactions = scene->transactionCount();
  const int commands = project.undoStack()->count();
  pointerDrag(tree->viewport()->mapToGlobal(tree->visualRect(row).center()), screen(QPointF(96, 180)));
  ASSERT_WAIT_EQ_FOR(unitCount(), 3u, 15000);
  ASSERT_WAIT_TRUE(scene->isRoutingEnabled());
  record("01_dropped");
  EXPECT_EQ(3, json["units"].toInt());
  EXPECT_TRUE(json["routing"].toBool());
  EXPECT_EQ(commands + 1, project.undoStack()->count());
  EXPECT_EQ(transactions + 1, scene->transactionCount()) << "the preview routed nothing, the drop once";
  EXPECT_FALSE(model->temporaryActor());
  ASSERT_EQ(1, scene->numItemsSelected());
  auto* const dropped = dynamic_cast<schematic::ActorItem*>(scene->selectedItems().first());
  ASSERT_TRUE(dropped);
  EXPECT_EQ(QColor(253, 216, 137), pixel(dropped->mapToScene(dropped->gripRect().center() + QPointF(0, 1))))
      << "the selected block's grip bar";

  // 2. A net from a's output to b's first input, click and click.
  const QPointF from = port(output(a))->scenePos();
  const QPointF to = port(input(b))->scenePos();
  xdo("mousemove --sync " + xy(screen(from)) + " sleep 0.2 click 1 sleep 0.2");
  ASSERT_WAIT_TRUE(scene->netItem()->started());
  xdo("mousemove --sync " + xy(screen(to + QPointF(0, 3))) + " sleep 0.2 mousemove --sync " + xy(screen(to)) +
      " sleep 0.2 click 1");
  ASSERT_WAIT_EQ(edgeCount(), 1u);
  ASSERT_WAIT_TRUE(!scene->netItem()->started());
  ASSERT_EQ(1, lines().size());
  const QPolygonF path = lines().first()->polygon();
  ASSERT_GE(path.size(), 2);
  // 3. The pointer leaves the connected input and comes back to rest on it: it shows red.
  xdo("mousemove --sync " + xy(screen(to + QPointF(-20, 30))) + " sleep 0.2");
  ASSERT_WAIT_TRUE(!port(input(b))->isHovered());
  xdo("mousemove --sync " + xy(screen(to + QPointF(0, 2))) + " sleep 0.2 mousemove --sync " + xy(screen(to)));
  ASSERT_WAIT_TRUE(port(input(b))->isHovered());
  record("02_net");
  EXPECT_EQ(1, json["edges"].toInt());
  EXPECT_EQ("Add net", json["undo"].toString());
  // The line runs into the square's centre from the left; the square's corners show its fill.
  for (const QPointF& corner : {QPointF(-3, -3), QPointF(3, -3), QPointF(-3, 3), QPointF(3, 3)}) {
    EXPECT_EQ(QColor(Qt::red), pixel(to + corner)) << "a connected input under the pointer";
  }
  // The line's colour along its route: RGBA (2, 15, 128, 127) over white.
  const QColor line(128, 135, 191);
  int onLine = 0;
  int samples = 0;
  for (int i = 0; i + 1 < path.size(); ++i) {
    const QLineF segment(path[i], path[i + 1]);
    if (segment.length() < 12) {
      continue;
    }
    for (double t : {0.3, 0.5, 0.7}) {
      ++samples;
      onLine += near(pixel(segment.pointAt(t)), line, 30) ? 1 : 0;
    }
  }
  ASSERT_GT(samples, 0);
  EXPECT_GE(onLine, samples * 2 / 3) << onLine << " of " << samples << " points on the route show the line";

  // 4. b dragged by its grip bar: one move, the line follows to the input's new place.
  const QPointF bar = grip(b);
  pointerDrag(screen(bar), screen(bar + QPointF(36, 60)));
  ASSERT_WAIT_EQ_FOR(model->data(b->index(), PositionRole).toPointF(), QPointF(240, 60), 10000);
  ASSERT_WAIT_EQ(lines().first()->polygon().last(), port(input(b))->scenePos());
  record("03_moved");
  EXPECT_EQ("Move selection", json["undo"].toString());
  bool found = false;
  for (const QJsonValue& entry : json["blocks"].toArray()) {
    found |= entry.toObject()["x"].toDouble() == 240 && entry.toObject()["y"].toDouble() == 60;
  }
  EXPECT_TRUE(found) << "the dump holds the moved block";

  // 5. The line clicked and deleted; 6. Ctrl+Z brings it back; 7. Ctrl+Y removes it again.
  const QPointF middle = longestSegmentMiddle(lines().first()->polygon());
  xdo("mousemove --sync " + xy(screen(middle)) + " sleep 0.2 click 1");
  ASSERT_WAIT_TRUE(lines().first()->isSelected());
  xdo("key Delete");
  ASSERT_WAIT_EQ(edgeCount(), 0u);
  record("04_line_deleted");
  EXPECT_EQ(0, json["edges"].toInt());
  EXPECT_EQ("Remove selection", json["undo"].toString());
  EXPECT_TRUE(lines().isEmpty());
  xdo("key ctrl+z");
  ASSERT_WAIT_EQ(edgeCount(), 1u);
  record("05_undone");
  EXPECT_EQ(1, json["edges"].toInt());
  EXPECT_EQ(1, lines().size());
  xdo("key ctrl+y");
  ASSERT_WAIT_EQ(edgeCount(), 0u);
  record("06_redone");
  EXPECT_EQ(0, json["edges"].toInt());

  // 8. A double click on empty ground, a comment typed, committed by a click elsewhere.
  const QPointF ground(60, 300);
  xdo("mousemove --sync " + xy(screen(ground)) + " sleep 0.2 click --repeat 2 --delay 80 1");
  ASSERT_WAIT_EQ(texts().size(), 1);
  ASSERT_WAIT_TRUE(texts().first()->hasFocus());
  xvfbtest::xdotool({"type", "--delay", "40", "Hello <b>"});
  xdo("mousemove --sync " + xy(screen(QPointF(400, 330))) + " sleep 0.2 click 1");
  ASSERT_WAIT_EQ(model->data(texts().first()->index(), TextRole).toString(), QString("Hello <b>"));
  record("07_comment");
  ASSERT_EQ(1, json["comments"].toArray().size());
  EXPECT_EQ("Hello <b>", json["comments"].toArray().first().toString());
  EXPECT_EQ("Change text from \"New Text\" to \"Hello <b>\".", json["undo"].toString());

  // 9. The wheel zooms by 1.25 at the pointer.
  const QPoint cursor = at(QPointF(150, 150));
  const QPointF under = view->mapToScene(cursor);
  xdo("mousemove --sync " + xy(viewport()->mapToGlobal(cursor)) + " sleep 0.2 click 4");
  ASSERT_WAIT_TRUE(qAbs(view->transform().m11() - 1.25) < 1e-9);
  record("08_wheel");
  EXPECT_DOUBLE_EQ(1.25, json["scale"].toDouble());
  EXPECT_LE(QLineF(under, view->mapToScene(cursor)).length(), 1.0);

  // 10. A locked diagram shows its grey background.
  subprogram()->setProtection(1);
  view->updateBackground();
  record("09_locked");
  const QPoint corner(viewport()->width() - 20, viewport()->height() - 20);
  ASSERT_TRUE(scene->items(view->mapToScene(corner)).isEmpty()) << "empty ground";
  EXPECT_EQ(QColor(240, 240, 240), picture.pixelColor(viewport()->mapTo(&window, corner)));
}

TEST_F(DiagramWindowTest, ADragOfferedByAnotherProgramAddsNothing) {
  const auto avd = variant("TYK GmbH Basic Addition", "Addition");
  ASSERT_TRUE(avd);
  if (!QFile::exists("/usr/bin/python3") ||
      QProcess::execute("/usr/bin/python3", {"-c", "import PyQt5.QtWidgets"}) != 0) {
    GTEST_SKIP() << "python3-pyqt5 is not installed";
  }
  DragWatch watch;
  viewport()->installEventFilter(&watch);
  // A payload naming this very model and a variant it knows: only its origin gives it away.
  const QByteArray payload =
      DragActorDescriptor(model.get(), typeId("TYK GmbH Basic Addition"), avd->id()).data();
  QProcess other;
  other.start("/usr/bin/python3", {QStringLiteral(FORGED_DRAG_SCRIPT), DragActorDescriptor::MIME_TYPE,
                                   QString::fromLatin1(payload.toHex()), "20", "640"});
  ASSERT_TRUE(other.waitForStarted(5000));
  QByteArray said;
  ASSERT_WAIT_TRUE_FOR((said += other.readAllStandardOutput()).contains("ready"), 15000)
      << other.readAllStandardError().toStdString();
  const std::string before = modeltest::dump(*model);
  const int transactions = scene->transactionCount();
  pointerDrag(QPoint(100, 690), screen(QPointF(120, 160)));
  ASSERT_WAIT_TRUE_FOR((said += other.readAllStandardOutput()).contains("ended"), 20000)
      << other.readAllStandardError().toStdString();
  // The line may come in pieces (an unbuffered interpreter writes each printed item on its own).
  other.waitForFinished(5000);
  said += other.readAllStandardOutput();
  record("10_forged_drag");
  EXPECT_GE(watch.entered, 1) << "the other program's drag reached the view";
  EXPECT_TRUE(said.contains("ended 0")) << "refused: " << said.toStdString();
  EXPECT_EQ(before, modeltest::dump(*model));
  EXPECT_EQ(2, json["units"].toInt());
  EXPECT_TRUE(json["routing"].toBool()) << "routing stays on";
  EXPECT_FALSE(model->temporaryActor());
  EXPECT_EQ(transactions, scene->transactionCount());
  viewport()->removeEventFilter(&watch);
}

/// A student's first look: the library narrowed by typing "dist", the blocks drawn with their
/// icons, and the Drive System's ports named in their tool tips and connector descriptions.
TEST_F(DiagramWindowTest, TheLibraryAndTheBlocksSayWhatTheyAre) {
  // The test's start-up loads the unit folders before the editor's registry listens: announce
  // them to it as the editor's start-up does, so that blocks get their icons.
  const auto& types = *morlin::sdf::ActorTypeRegistry::singleton();
  for (auto it = types.getByXmlIdBegin(); it != types.getByXmlIdEnd(); ++it) {
    canvo::sdf::ActorTypeRegistry::singleton()->registerActor(it->second);
  }
  const ActorItemPtr block = addDriveSystem(QPointF(102, 120));
  ASSERT_TRUE(block);
  const QStringList expected = editortest::driveSystemPortTips();
  QStringList tips;
  for (const ModelIndex& index : block->data(ChildIndexesRole).value<ModelIndexList>()) {
    auto* const shown = dynamic_cast<schematic::ConnectorItem*>(scene->item(index));
    ASSERT_TRUE(shown);
    tips << shown->toolTip();
  }
  EXPECT_EQ(expected, tips);
  // The block shows its own icon, not the grey square.
  auto* const body = dynamic_cast<schematic::ActorItem*>(scene->item(block->index()));
  ASSERT_TRUE(body);
  EXPECT_EQ(QSizeF(32, 32), body->clientRect().size());

  scene->setShowToolTips(true);
  QLineEdit* const field = palette->filter()->lineEdit();
  field->setFocus();
  QTest::keyClicks(field, "dist");
  const QAbstractItemModel* const tree = palette->treeView()->model();
  ASSERT_WAIT_TRUE(
      !tree->match(tree->index(0, 0), Qt::DisplayRole, "Distance Sensor", 1,
                   Qt::MatchExactly | Qt::MatchRecursive)
           .isEmpty() &&
      tree->match(tree->index(0, 0), Qt::DisplayRole, "Addition", 1, Qt::MatchExactly | Qt::MatchRecursive)
          .isEmpty());
  view->centerOn(QPointF(150, 100));
  record("10_described");
  QTest::keyClick(field, Qt::Key_Escape);
  ASSERT_WAIT_TRUE(
      !tree->match(tree->index(0, 0), Qt::DisplayRole, "Addition", 1, Qt::MatchExactly | Qt::MatchRecursive)
           .isEmpty());
  record("11_library");
}

} // namespace
} // namespace scenetest
