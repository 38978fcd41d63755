// The diagram scene over a real editing model, project and undo stack: building, routing
// transactions, selection and the editing gestures, each pushed macro checked do, undo and redo
// against the model dump.
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>
#include <QSettings>
#include <QSignalSpy>
#include <QUrl>
#include <QTextCursor>
#include <QToolTip>
#include <QTextDocument>

#include "../../project/EditorTestSupport.h"
#include "SceneFixture.h"
#include "canvo/HelpSystem.h"
#include "canvo/sdf/model/DragActorDescriptor.h"
#include "canvo/sdf/model/actions/AddDelay.h"
#include "canvo/sdf/model/actions/AddNet.h"
#include "canvo/sdf/model/actions/Move.h"
#include "canvo/sdf/model/actions/RemoveActor.h"
#include "canvo/sdf/model/actions/RemoveDelay.h"
#include "canvo/sdf/model/actions/RemoveNet.h"
#include "canvo/sdf/model/actions/RemoveText.h"
#include "canvo/sdf/schematic/NameItem.h"
#include "canvo/sdf/schematic/ValueItem.h"

namespace scenetest {
namespace {

using namespace canvo::sdf::model;

// The tests drive a diagram scene as a user would, by mouse, keyboard, menu and scene call, over a
// real model, project and undo stack. Most build blocks and nets in the model, call makeScene,
// act, and then compare the command count, the last command's text and a text dump of the model;
// checkUndoRedo repeats the comparison through undo and redo. The transaction count shows when
// lines are routed. For protected diagrams, lock records the state and expectUnchangedSinceLock
// compares with it, so they are called in that order. Later tests add a help folder and the order
// of teardown.
class SceneModelTest : public SceneTest {
public:
  /// Protects the shown diagram without giving the password and remembers the model and the undo
  /// stack as they are then.
  void lock() {
    subprogram()->setProtection(1);
    // A failing ASSERT leaves only this method, so the test that called it would go on with the
    // recorded state still empty.
    ASSERT_TRUE(scene->isLocked());
    // The dump is taken after the protection has been set, so the protection itself does not show
    // up as a change.
    lockedDump = modeltest::dump(*model);
    lockedCount = project.undoStack()->count();
  }
  /// Nothing was changed or pushed since `lock`.
  void expectUnchangedSinceLock() {
    EXPECT_EQ(lockedCount, project.undoStack()->count());
    EXPECT_EQ(lockedDump, modeltest::dump(*model));
  }
  // Both values are set by lock and mean nothing before it has run.
  std::string lockedDump;
  int lockedCount = 0;
};

TEST_F(SceneModelTest, BuildingMakesOneItemPerBlockLineAndCommentAndRoutesOnce) {
  const ActorItemPtr a = block(QPointF(0, 0));
  const ActorItemPtr b = block(QPointF(150, 60));
  join(a, b, 0);
  join(a, b, 1);
  model->addTextItem(QPointF(30, 150), "note");
  makeScene();

  EXPECT_TRUE(actor(a));
  EXPECT_TRUE(actor(b));
  EXPECT_EQ(2, lines().size());
  ASSERT_EQ(1, texts().size());
  EXPECT_EQ("note", texts().first()->toPlainText());
  // Four model objects of three kinds were loaded, yet the lines are routed once at the end and
  // not once per object.
  EXPECT_EQ(1, scene->transactionCount());
  EXPECT_TRUE(scene->isRoutingEnabled());
  EXPECT_TRUE(scene->isSelectionEmpty());
  for (schematic::LineItem* line : lines()) {
    const QPolygonF path = line->polygon();
    ASSERT_GE(path.size(), 2);
    // Routed from the output's point to the input's point, leaving right and arriving from the left.
    const QLineF ends = model->data(line->index(), LineGeometryRole).toLineF();
    EXPECT_EQ(ends.p1(), path.first());
    EXPECT_EQ(ends.p2(), path.last());
    // The first segment goes right out of the output and the last one comes from the left into the
    // input, whatever the path does in between.
    EXPECT_GT(path[1].x(), path[0].x());
    EXPECT_LT(path[path.size() - 2].x(), path.last().x());
    EXPECT_EQ(schematic::ModelItem::lineItemZValue, line->zValue());
    EXPECT_EQ(QColor(2, 15, 128, 127), line->pen().color());
    EXPECT_EQ(3.0, line->pen().widthF());
  }
  EXPECT_EQ(schematic::ModelItem::actorItemZValue, actor(a)->zValue());
}

TEST_F(SceneModelTest, SelectingALineRaisesAndColoursIt) {
  const ActorItemPtr a = block(QPointF(0, 0));
  const ActorItemPtr b = block(QPointF(150, 0));
  join(a, b);
  makeScene();
  schematic::LineItem* line = lines().first();
  line->setSelected(true);
  // A selected line is drawn at its own height and in the selection colour; deselecting has to
  // restore the height, or the line would stay above its neighbours.
  EXPECT_EQ(schematic::ModelItem::lineItemSelectedZValue, line->zValue());
  EXPECT_EQ(schematic::ModelItem::selectedColor, line->pen().color());
  line->setSelected(false);
  EXPECT_EQ(schematic::ModelItem::lineItemZValue, line->zValue());
  actor(a)->setSelected(true);
  EXPECT_EQ(schematic::ModelItem::actorItemSelectedZValue, actor(a)->zValue());
}

TEST_F(SceneModelTest, RoutingTransactionsRunAtTheirMomentsOnly) {
  const ActorItemPtr a = block(QPointF(0, 0));
  const ActorItemPtr b = block(QPointF(150, 0));
  makeScene();
  ASSERT_EQ(1, scene->transactionCount());

  // A net added inside the macro "Add net": one transaction at the end of the macro.
  scene->addNet(output(a)->index(), input(b)->index());
  EXPECT_EQ("Add net", lastCommandText());
  EXPECT_EQ(2, scene->transactionCount());
  ASSERT_EQ(1, lines().size());

  // An item added outside any macro routes at once.
  model->addTextItem(QPointF(0, 200), "x");
  EXPECT_EQ(3, scene->transactionCount());

  // A position set without a command waits for the next transaction.
  schematic::LineItem* line = lines().first();
  const QPolygonF before = line->polygon();
  // The block's item moves but its line keeps the old path, because a plain setData opens no macro
  // whose end would start the routing.
  model->setData(b->index(), QPointF(150, 60), PositionRole);
  EXPECT_EQ(3, scene->transactionCount());
  EXPECT_EQ(before, line->polygon());

  // A move pushed by the scene routes once at its end; undo and redo of it route too, so that the
  // lines stay on their ports.
  scene->clearSelection();
  actor(b)->setSelected(true);
  // The block is selected first, since a move acts on the selection and takes the given index as
  // the block whose target position is known.
  scene->move(b->index(), QPointF(210, 120), false);
  const int afterMove = scene->transactionCount();
  EXPECT_EQ(4, afterMove);
  const QPointF inputPoint = port(input(b))->scenePos();
  EXPECT_EQ(inputPoint, line->polygon().last());
  project.undoStack()->undo();
  EXPECT_EQ(afterMove + 1, scene->transactionCount());
  EXPECT_EQ(port(input(b))->scenePos(), line->polygon().last());
  // The old end point is ruled out as well; otherwise a port and a line that had both ignored the
  // undo would pass the comparison above.
  EXPECT_NE(inputPoint, line->polygon().last());
  project.undoStack()->redo();
  EXPECT_EQ(afterMove + 2, scene->transactionCount());
  EXPECT_EQ(inputPoint, line->polygon().last());
}

TEST_F(SceneModelTest, ADraggedBlockPreviewsWithoutRoutingAndItsDropRoutesOnce) {
  const ActorItemPtr a = block(QPointF(0, 0));
  makeScene();
  const auto avd = variant("TYK GmbH Basic Addition", "Addition");
  ASSERT_TRUE(avd);
  const int start = scene->transactionCount();

  // Another diagram's drag is refused and leaves routing on.
  const ModelPtr other = Model::create(subprogram(), &project);
  const auto type = typeId("TYK GmbH Basic Addition");
  EXPECT_FALSE(scene->actorDragEnter(DragActorDescriptor(other.get(), type, avd->id()), QPointF(60, 60)));
  EXPECT_TRUE(scene->isRoutingEnabled());
  // So is one the model refuses (an unknown variant): routing stays on.
  EXPECT_FALSE(scene->actorDragEnter(DragActorDescriptor(model.get(), type, DragActorDescriptor::VariantId()),
                                     QPointF(60, 60)));
  EXPECT_TRUE(scene->isRoutingEnabled());

  ASSERT_TRUE(scene->actorDragEnter(DragActorDescriptor(model.get(), type, avd->id()), QPointF(60, 60)));
  // Routing is switched off for the length of the drag, so it must be switched on again on both
  // ways out, the drop and the leave.
  EXPECT_FALSE(scene->isRoutingEnabled());
  // The preview itself was added while routing was still on.
  const int entered = scene->transactionCount();
  // Adding the preview may cost one routing or none; the count is stored afterwards, so the checks
  // on moving and dropping do not depend on which.
  EXPECT_LE(entered, start + 1);
  ASSERT_TRUE(model->temporaryActor());
  schematic::ActorItem* preview = sceneItem<schematic::ActorItem>(model->temporaryActor()->index());
  ASSERT_TRUE(preview);
  // As an obstacle, the preview would push the lines aside wherever the pointer took it.
  EXPECT_EQ(nullptr, preview->obstacle()) << "a temporary block is no obstacle";
  scene->actorDragMove(QPointF(120, 120));
  EXPECT_EQ(entered, scene->transactionCount());
  const int commands = project.undoStack()->count();
  scene->actorDropped(QPointF(126, 126));
  EXPECT_TRUE(scene->isRoutingEnabled());
  // The whole drag costs one routing and one undo step, both at the drop; the moves before it cost
  // neither.
  EXPECT_EQ(entered + 1, scene->transactionCount());
  EXPECT_EQ(commands + 1, project.undoStack()->count());
  EXPECT_EQ(2u, unitCount());

  // A drag that leaves again adds nothing.
  ASSERT_TRUE(scene->actorDragEnter(DragActorDescriptor(model.get(), type, avd->id()), QPointF(60, 200)));
  scene->actorDragLeave();
  EXPECT_TRUE(scene->isRoutingEnabled());
  // Two units are the block placed at the start and the one dropped above; the preview of the
  // second drag has gone without a trace.
  EXPECT_EQ(2u, unitCount());
  EXPECT_FALSE(model->temporaryActor());
  (void)a;
}

TEST_F(SceneModelTest, RemovingALineRemovesItsNetInOneStep) {
  const ActorItemPtr a = block(QPointF(0, 0));
  const ActorItemPtr b = block(QPointF(150, 0));
  join(a, b, 0);
  join(a, b, 1);
  makeScene();
  const std::string before = modeltest::dump(*model);
  schematic::LineItem* line = lines().first();
  // Two lines join the same pair of blocks, so one being left shows that the removal follows the
  // line's own net and not the blocks at its ends.
  line->setSelected(true);
  scene->removeSelection();
  EXPECT_EQ("Remove selection", lastCommandText());
  EXPECT_EQ(1, lines().size());
  EXPECT_EQ(1u, edgeCount());
  checkUndoRedo(before);
}

TEST_F(SceneModelTest, RemovingABlockRemovesEveryNetTouchingIt) {
  const ActorItemPtr a = block(QPointF(0, 0)), b = block(QPointF(150, 0)), c = block(QPointF(300, 0));
  join(a, b, 0);
  join(b, c, 0);
  join(a, c, 1);
  model->addTextItem(QPointF(0, 150), "note");
  makeScene();
  const std::string before = modeltest::dump(*model);
  scene->clearSelection();
  actor(b)->setSelected(true);
  // The comment is selected together with the block to show that both go in the same undo step.
  texts().first()->setSelected(true);
  const int count = project.undoStack()->count();
  scene->removeSelection();
  EXPECT_EQ(count + 1, project.undoStack()->count());
  EXPECT_EQ("Remove selection", lastCommandText());
  EXPECT_FALSE(actor(b));
  // The nets are a to b, b to c and a to c. The first two touch b and go with it, which leaves the
  // third.
  EXPECT_EQ(1, lines().size());
  EXPECT_TRUE(texts().isEmpty());
  // checkUndoRedo ends with the step redone, so the block is gone again and the undo below has
  // something to bring back.
  checkUndoRedo(before);
  // Undo brings the scene items back.
  project.undoStack()->undo();
  EXPECT_TRUE(actor(b));
  EXPECT_EQ(3, lines().size());
  EXPECT_EQ(1, texts().size());
}

/// The diagram's edge from the block's output into the other block's n-th input.
morlin::sdf::SDFedgeDescriptor edgeBetween(SceneTest& test, const ActorItemPtr& from, const ActorItemPtr& to,
                                           int n) {
  const auto& graph = test.subprogram()->getSDFGraph();
  // The graph knows its own connectors and not the model's items, so both ends are translated
  // first and the edge is then found by comparing them.
  const auto out = static_cast<ConnectorItem*>(test.output(from).get())->getConnector();
  const auto in = static_cast<ConnectorItem*>(test.input(to, n).get())->getConnector();
  // Boost returns a pair of iterators, walked here from first to second. Both ends have to match,
  // because one output can feed several inputs.
  for (auto range = boost::edges(graph->getGraph()); range.first != range.second; ++range.first) {
    if (graph->getEdgeOutConnector(*range.first) == out && graph->getEdgeInConnector(*range.first) == in) {
      return *range.first;
    }
  }
  // The failure is recorded without stopping the test; the descriptor returned then names no edge
  // of the graph.
  ADD_FAILURE() << "no such edge";
  return morlin::sdf::SDFedgeDescriptor();
}

/// A block B in a feedback loop of its own with two initial tokens and in a loop through block C
/// whose connection into C holds one, fed by A at twice its rate: removing B removes the loops'
/// connections with their rates and delays, and undo brings them back, schedule included, as often
/// as it is undone; the file saved after the undo reads back as the one saved before the removal.
TEST_F(SceneModelTest, RemovingABlockWithDelayedConnectionsUndoesToTheSameDiagram) {
  const ActorItemPtr a = block(QPointF(0, 0)), b = block(QPointF(150, 0)), c = block(QPointF(300, 0));
  join(a, b, 0);
  // This edge leads from b back into b, so it touches the removed block at both ends. It must be
  // removed once and restored once, with its two tokens.
  join(b, b, 1);
  join(b, c, 0);
  join(c, b, 2);
  const auto& graph = subprogram()->getSDFGraph();
  // a now yields two tokens per run while b takes one, so b, and c in the loop with it, run twice
  // for each run of a.
  graph->setProduction(edgeBetween(*this, a, b, 0), 2);
  graph->setDelay(edgeBetween(*this, b, b, 1), 2);
  graph->setDelay(edgeBetween(*this, b, c, 0), 1);
  // Rates and delays were written to the graph directly, past the model's commands, so the
  // schedule has to be worked out again before it is dumped.
  subprogram()->reschedule();
  // Connector positions come with the scene; a reopened project without one has none.
  const std::string originalRead = modeltest::dump(*model, false) + modeltest::schedule(*model);
  makeScene();
  const std::string original = modeltest::dump(*model) + modeltest::schedule(*model);
  // The three numbers end an edge's entry in the dump: the first is the production rate and the
  // last the delay. So 2/1/0 is the edge set to produce 2, and 1/1/2 is the loop holding two
  // tokens.
  ASSERT_NE(std::string::npos, originalRead.find("edge Addition (1).sum -> Addition (2).s1 2/1/0"))
      << originalRead;
  ASSERT_NE(std::string::npos, originalRead.find("edge Addition (2).sum -> Addition (2).s2 1/1/2"))
      << originalRead;
  ASSERT_NE(std::string::npos, originalRead.find("edge Addition (2).sum -> Addition (3).s1 1/1/1"))
      << originalRead;
  ASSERT_NE(
      std::string::npos,
      original.find("(1)[Addition (1)\u00d71, Addition (3)\u00d71, Addition (2)\u00d71, Addition (3)\u00d71, "
                    "Addition (2)\u00d71]"))
      << original;
  editortest::TempFolder folder;
  ASSERT_TRUE(project.saveAs(QFileInfo(folder.path("before.vtp2"))));

  scene->clearSelection();
  actor(b)->setSelected(true);
  scene->removeSelection();
  EXPECT_EQ("Remove selection", lastCommandText());
  EXPECT_FALSE(actor(b));
  // All four edges begin or end at b, so none survives its removal.
  EXPECT_EQ(0u, edgeCount());
  const std::string removed = modeltest::dump(*model) + modeltest::schedule(*model);
  // The second undo matters most: it works on what the redo removed, so it shows whether the
  // commands record the edges afresh and do not rely on descriptors from the first round.
  for (const char* step : {"undo", "redo", "undo again"}) {
    SCOPED_TRACE(step);
    if (std::string(step) == "redo") {
      project.undoStack()->redo();
      EXPECT_EQ(removed, modeltest::dump(*model) + modeltest::schedule(*model));
    } else {
      project.undoStack()->undo();
      EXPECT_EQ(original, modeltest::dump(*model) + modeltest::schedule(*model));
    }
  }
  EXPECT_TRUE(actor(b));
  EXPECT_EQ(4, lines().size());

  // The restored block and its connections come last in the file, as the diagram keeps its units
  // and connections in the order they were added; read back, both files give the same diagram.
  ASSERT_TRUE(project.saveAs(QFileInfo(folder.path("after.vtp2"))));
  for (const char* file : {"before.vtp2", "after.vtp2"}) {
    SCOPED_TRACE(file);
    // A fresh project for each file keeps anything from the first reading out of the second.
    canvo::project::Project reopened;
    ASSERT_TRUE(reopened.createExistingProject(QFileInfo(folder.path(file))));
    const auto read = reopened.getModelController(*reopened.morlinProject()->getSDFModelsBegin());
    ASSERT_TRUE(read);
    // The dump without connector positions is used, because no scene has been put over the
    // reopened diagram.
    EXPECT_EQ(originalRead, modeltest::dump(*read, false) + modeltest::schedule(*read));
  }
}

// dynamic_cast also accepts classes derived from Command. Having the test as a template gives each
// command class a function with the same signature, which the table in outline stores as a
// pointer.
template <class Command> bool is(const QUndoCommand* command) {
  return dynamic_cast<const Command*>(command) != nullptr;
}

/// The commands inside a pushed step, as one line: a command's class or a nested macro's text
/// with its own commands in brackets; the macro's begin and end markers are left out.
std::string outline(const QUndoCommand* command) {
  const std::vector<std::pair<const char*, bool (*)(const QUndoCommand*)>> kinds = {
      {"AddNet", &is<actions::AddNet>},           {"AddDelay", &is<actions::AddDelay>},
      {"RemoveNet", &is<actions::RemoveNet>},     {"RemoveDelay", &is<actions::RemoveDelay>},
      {"RemoveActor", &is<actions::RemoveActor>}, {"RemoveText", &is<actions::RemoveText>},
      {"Move", &is<actions::Move>}};
  std::string text;
  // A macro's commands are its children in the order they were pushed, so the text shows the order
  // in which redo runs them.
  for (int i = 0; i < command->childCount(); ++i) {
    const QUndoCommand* child = command->child(i);
    std::string part;
    for (const auto& kind : kinds) {
      if (kind.second(child)) {
        part = kind.first;
      }
    }
    // A child of no known class is taken for a nested macro if it has children, and is described
    // by calling outline again, as in "Remove net[RemoveNet RemoveDelay]". One without children,
    // such as a marker, leaves its part empty and is dropped.
    if (part.empty() && child->childCount() > 0) {
      part = child->text().toStdString() + "[" + outline(child) + "]";
    }
    if (!part.empty()) {
      text += (text.empty() ? "" : " ") + part;
    }
  }
  return text;
}

TEST_F(SceneModelTest, MacrosHoldTheirCommandsInOrder) {
  const ActorItemPtr a = block(QPointF(0, 0));
  const ActorItemPtr b = block(QPointF(150, 0));
  const ActorItemPtr c = block(QPointF(300, 0));
  join(a, c, 1);
  model->addTextItem(QPointF(0, 150), "note");
  makeScene();
  QUndoStack* stack = project.undoStack();
  // The stack's index points behind the last command done, so the one before it is the step just
  // pushed. After an undo this gives the step before the undone one, not the undone one.
  auto last = [stack] { return stack->command(stack->index() - 1); };

  scene->addNet(output(a)->index(), input(b)->index());
  EXPECT_EQ("Add net", last()->text());
  // The delay is a command of its own that follows the net, since it belongs to an edge that has
  // to exist first. Removal also lists it separately.
  EXPECT_EQ("AddNet AddDelay", outline(last()));

  scene->clearSelection();
  actor(b)->setSelected(true);
  actor(c)->setSelected(true);
  scene->move(b->index(), QPointF(150, 60), false);
  EXPECT_EQ("Move selection", last()->text());
  // Two selected blocks give one Move each inside a single step, so one undo moves both back.
  EXPECT_EQ("Move Move", outline(last()));

  // A block with a net on each side and a comment: the block's macro holds one net macro per net.
  scene->clearSelection();
  actor(b)->setSelected(true);
  texts().first()->setSelected(true);
  scene->removeSelection();
  EXPECT_EQ("Remove selection", last()->text());
  EXPECT_EQ("Remove function block[Remove net[RemoveNet RemoveDelay] RemoveActor] RemoveText",
            outline(last()));

  // A selected line whose net has been taken by its block's removal is not removed twice.
  project.undoStack()->undo();
  scene->clearSelection();
  actor(a)->setSelected(true);
  // Both nets start at a and both lines are selected too, so each net could be reached twice:
  // through the block and through its line. Two removals, not four, are expected.
  for (schematic::LineItem* line : lines()) {
    line->setSelected(true);
  }
  scene->removeSelection();
  const std::string removed = outline(last());
  int netsRemoved = 0;
  // Searching on from at + 1 finds the next command. The nested macro's title "Remove net" is not
  // counted, as it is written with a space.
  for (std::size_t at = removed.find("RemoveNet"); at != std::string::npos;
       at = removed.find("RemoveNet", at + 1)) {
    ++netsRemoved;
  }
  EXPECT_EQ(2, netsRemoved) << removed;
  EXPECT_EQ(0u, edgeCount());
}

TEST_F(SceneModelTest, CopyTakesBlocksCommentsAndTheNetsStartingAtCopiedBlocks) {
  const ActorItemPtr a = block(QPointF(0, 0));
  const ActorItemPtr b = block(QPointF(150, 0));
  join(a, b);
  makeScene();
  schematic::LineItem* line = lines().first();

  // Lines alone copy nothing, so cutting them removes nothing.
  line->setSelected(true);
  // The result says whether anything was copied, and cutting depends on it: with no block or
  // comment to copy, the net must stay.
  EXPECT_FALSE(scene->copySelection());
  EXPECT_FALSE(scene->cutSelection());
  EXPECT_EQ(1u, edgeCount());

  // A line whose net starts at an unselected block is left out.
  scene->clearSelection();
  line->setSelected(true);
  actor(b)->setSelected(true);
  EXPECT_TRUE(scene->copySelection());
  std::size_t units = unitCount();
  std::size_t edges = edgeCount();
  // Pasting shows what the copy held, by how much the number of units and edges grows; the numbers
  // are read again before each paste, as earlier pastes have raised them.
  model->pasteHere(QPointF(300, 300));
  EXPECT_EQ(units + 1, unitCount());
  EXPECT_EQ(edges, edgeCount()) << "the net starts at a block not copied";

  // Both blocks and the line: the net comes along.
  scene->clearSelection();
  line->setSelected(true);
  actor(a)->setSelected(true);
  actor(b)->setSelected(true);
  EXPECT_TRUE(scene->copySelection());
  units = unitCount();
  edges = edgeCount();
  model->pasteHere(QPointF(300, 150));
  EXPECT_EQ(units + 2, unitCount());
  EXPECT_EQ(edges + 1, edgeCount());

  // Without the line only the blocks are copied.
  scene->clearSelection();
  actor(a)->setSelected(true);
  actor(b)->setSelected(true);
  EXPECT_TRUE(scene->copySelection());
  units = unitCount();
  edges = edgeCount();
  model->pasteHere(QPointF(300, 450));
  EXPECT_EQ(units + 2, unitCount());
  EXPECT_EQ(edges, edgeCount());
}

TEST_F(SceneModelTest, DraggingTheGripMovesTheSelectionInOneStep) {
  const ActorItemPtr a = block(QPointF(0, 0));
  const ActorItemPtr b = block(QPointF(150, 0));
  join(a, b);
  model->addTextItem(QPointF(0, 120), "note");
  makeScene();
  const std::string before = modeltest::dump(*model);
  click(grip(a));
  // Ctrl adds the second block to the selection, and the plain press on its grip that starts the
  // drag must not reduce the selection to that one block.
  click(grip(b), Qt::ControlModifier);
  ASSERT_EQ(2, scene->numItemsSelected());
  drag(grip(b), grip(b) + QPointF(31, 17));
  EXPECT_EQ("Move selection", lastCommandText());
  // The drag of (31, 17) ends on the grid of 6 at (30, 18). Both blocks shift by this same amount,
  // so their distance stays 150.
  EXPECT_EQ(QPointF(30, 18), model->data(a->index(), PositionRole).toPointF());
  EXPECT_EQ(QPointF(180, 18), model->data(b->index(), PositionRole).toPointF());
  // The comment was not selected and stays where it was.
  EXPECT_EQ(QPointF(0, 120), model->data(texts().first()->index(), PositionRole).toPointF());
  EXPECT_EQ(actor(b)->pos(), QPointF(180, 18));
  checkUndoRedo(before);
}

TEST_F(SceneModelTest, AMoveBelowTheGridMovesNothing) {
  const ActorItemPtr a = block(QPointF(0, 0));
  makeScene();
  click(grip(a));
  // A temporary move is started, given offsets and then finished. Offsets count in whole steps of
  // 6 with the rest cut off: (5, -5) gives no movement, and (8, -13) gives (6, -12).
  scene->startTemporaryMove();
  scene->performTemporaryMove(QPointF(5, -5));
  EXPECT_EQ(QPointF(0, 0), actor(a)->pos());
  scene->performTemporaryMove(QPointF(8, -13));
  EXPECT_EQ(QPointF(6, -12), actor(a)->pos());
  scene->finishTemporaryMove();
  // A click without movement pushes nothing.
  const int count = project.undoStack()->count();
  click(grip(a));
  // A press and release on the grip also runs through the start of a move, but without a change of
  // position it must not leave an empty step on the undo stack.
  EXPECT_EQ(count, project.undoStack()->count());
}

TEST_F(SceneModelTest, CtrlPressTogglesTheBlockAndStartsABandWithoutMoving) {
  const ActorItemPtr a = block(QPointF(0, 0));
  const ActorItemPtr b = block(QPointF(150, 0));
  makeScene();
  click(grip(a));
  EXPECT_TRUE(actor(a)->isSelected());
  click(grip(a), Qt::ControlModifier);
  EXPECT_FALSE(actor(a)->isSelected());
  const int count = project.undoStack()->count();
  // With Ctrl held, a drag from the grip draws a selection band in place of moving the block. It
  // is 200 wide and so reaches over b at 150.
  drag(grip(a), grip(a) + QPointF(200, 40), Qt::ControlModifier);
  EXPECT_EQ(count, project.undoStack()->count());
  EXPECT_EQ(QPointF(0, 0), actor(a)->pos());
  // The band swept over both blocks.
  EXPECT_TRUE(actor(a)->isSelected());
  EXPECT_TRUE(actor(b)->isSelected());
}

TEST_F(SceneModelTest, APressOnALineOverABlockSelectsTheBlock) {
  const ActorItemPtr a = block(QPointF(0, 0));
  const ActorItemPtr b = block(QPointF(150, 0));
  // c stands between the other two at the height of their ports, where a straight line from a to b
  // crosses it.
  const ActorItemPtr c = block(QPointF(66, 0));
  join(a, b);
  makeScene();
  schematic::LineItem* line = lines().first();
  // Draw the line straight over the block: the press goes to the block.
  line->setLine(QLineF(QPointF(-100, 0), QPointF(300, 0)), false);
  scene->clearSelection();
  click(body(c));
  EXPECT_TRUE(actor(c)->isSelected());
  EXPECT_FALSE(line->isSelected());
}

TEST_F(SceneModelTest, ClickingTwoPortsAddsANet) {
  const ActorItemPtr a = block(QPointF(0, 0));
  const ActorItemPtr b = block(QPointF(150, 0));
  makeScene();
  const std::string before = modeltest::dump(*model);
  click(port(output(a))->scenePos());
  // The release on the same port does not end the net: it stays open, following the pointer, until
  // a second port is clicked.
  EXPECT_TRUE(scene->netItem()->started());
  EXPECT_TRUE(scene->isSelectionEmpty()) << "a press on a port starts a net and selects nothing";
  click(port(input(b))->scenePos());
  EXPECT_FALSE(scene->netItem()->started());
  EXPECT_EQ("Add net", lastCommandText());
  EXPECT_EQ(1u, edgeCount());
  EXPECT_EQ(1, lines().size());
  checkUndoRedo(before);
}

TEST_F(SceneModelTest, PressDragReleaseBetweenPortsAddsANet) {
  const ActorItemPtr a = block(QPointF(0, 0));
  const ActorItemPtr b = block(QPointF(150, 0));
  makeScene();
  drag(port(output(a))->scenePos(), port(input(b, 2))->scenePos());
  EXPECT_FALSE(scene->netItem()->started());
  EXPECT_EQ(1u, edgeCount());
  // The number of lines at the third input shows that the net ended at the port under the release
  // and not at another input of the block.
  EXPECT_EQ(1, model->data(input(b, 2)->index(), LineCountRole).toInt());
}

TEST_F(SceneModelTest, ADoubleClickOnEmptyGroundAddsACommentReadyForTyping) {
  block(QPointF(0, 0));
  makeScene();
  const std::string before = modeltest::dump(*model);
  doubleClick(QPointF(60, 150));
  ASSERT_EQ(1, texts().size());
  schematic::TextItem* text = texts().first();
  EXPECT_EQ("New Text", text->toPlainText());
  EXPECT_EQ(QPointF(60, 150), text->pos());
  EXPECT_TRUE(text->hasFocus());
  // The preset text is selected as a whole, so the first key typed replaces it and does not add to
  // it.
  EXPECT_EQ("New Text", text->textCursor().selectedText());
  checkUndoRedo(before);
  // Typing replaces the text and the focus leaving commits it as one step.
  text = texts().first();
  typeInto(text, "Hi <b>there</b>");
  EXPECT_EQ("Change text from \"New Text\" to \"Hi <b>there</b>\".", lastCommandText());
  EXPECT_EQ("Hi <b>there</b>", model->data(text->index(), TextRole).toString());
  // The tags have to be kept as characters in the model and on screen; read as rich text they
  // would vanish from the shown comment.
  EXPECT_EQ("Hi <b>there</b>", text->document()->toPlainText()) << "markup shows as plain text";
}

TEST_F(SceneModelTest, AnEmptyCommentIsRefusedAndLogged) {
  model->addTextItem(QPointF(0, 0), "note");
  makeScene();
  schematic::TextItem* text = texts().first();
  // The capture is set up before the edit, so that it is listening when the refusal is logged.
  editortest::LogCapture log;
  const int count = project.undoStack()->count();
  text->setFocus(Qt::OtherFocusReason);
  QTextCursor cursor(text->document());
  cursor.select(QTextCursor::Document);
  text->setTextCursor(cursor);
  QTest::keyClick(viewport(), Qt::Key_Delete);
  // Losing the focus is what commits an edit. An empty text is turned down at that point: no step
  // is pushed, the log gets a line, and the item shows the model's text again.
  text->clearFocus();
  EXPECT_EQ(count, project.undoStack()->count());
  EXPECT_EQ("note", text->toPlainText());
  EXPECT_TRUE(log.contains("String is empty."));
}

TEST_F(SceneModelTest, RenamingABlockIsOneStepAndADuplicateNameIsRefused) {
  const ActorItemPtr a = block(QPointF(0, 0));
  const ActorItemPtr b = block(QPointF(150, 0));
  // The name has to be shown for its label to be edited on the diagram, so it is switched on
  // before the scene is built.
  model->setData(a->index(), true, NameDisplayRole);
  makeScene();
  const QString nameA = model->data(a->index(), NameRole).toString();
  const QString nameB = model->data(b->index(), NameRole).toString();
  ASSERT_NE(nameA, nameB);
  schematic::NameItem* label = actor(a)->nameItem();
  auto typeName = [&](const QString& name) { typeInto(label, name); };
  editortest::LogCapture log;
  const int count = project.undoStack()->count();
  // A refused name must leave three traces: no new step, a message naming the duplicate, and the
  // label back at the old name even though the new one had been typed into it.
  typeName(nameB);
  EXPECT_EQ(count, project.undoStack()->count());
  EXPECT_TRUE(log.contains(("Function block name \"" + nameB + "\" is not unique.").toStdString()));
  EXPECT_EQ(nameA, label->toPlainText());

  const std::string before = modeltest::dump(*model);
  typeName("Sum");
  EXPECT_EQ(QString("Rename function block \"%1\" to \"Sum\"").arg(nameA), lastCommandText());
  EXPECT_EQ("Sum", model->data(a->index(), NameRole).toString());
  checkUndoRedo(before);
}

TEST_F(SceneModelTest, ANameHoldingMarkupShowsAsPlainText) {
  const ActorItemPtr a = block(QPointF(0, 0));
  model->setData(a->index(), true, NameDisplayRole);
  makeScene();
  schematic::NameItem* label = actor(a)->nameItem();
  typeInto(label, "<b>Sum</b>");
  EXPECT_EQ("<b>Sum</b>", model->data(a->index(), NameRole).toString());
  EXPECT_EQ("<b>Sum</b>", label->document()->toPlainText());
  // After the typing, the label holds the characters from the keyboard. Undo and redo make it take
  // the name from the model, a second way in that must not read the tags as markup either.
  project.undoStack()->undo();
  project.undoStack()->redo();
  EXPECT_EQ("<b>Sum</b>", label->document()->toPlainText()) << "the name from the model, as plain text";
}

/// The tool tip that a help event over the scene point shows; empty when none shows.
QString toolTipAt(SceneTest& test, const QPointF& point) {
  // A tip goes after a short delay.
  QToolTip::hideText();
  // The wait, of up to 3 seconds, keeps a tip left from an earlier call from being taken for the
  // answer to this one.
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
  const QPoint at = test.at(point);
  QHelpEvent event(QEvent::ToolTip, at, test.viewport()->mapToGlobal(at));
  // The event is sent and not posted, so the view has handled it by the time the next line looks
  // for a tip.
  QApplication::sendEvent(test.viewport(), &event);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(SceneModelTest, AHiddenDiagramShowsNoToolTips) {
  const ActorItemPtr a = block(QPointF(0, 0));
  makeScene();
  // A port explains its variable.
  const QPointF point = port(output(a))->scenePos();
  const QString tip = model->data(output(a)->index(), ToolTipRole).toString();
  ASSERT_FALSE(tip.isEmpty());
  EXPECT_EQ(tip, toolTipAt(*this, point));
  // Protection 1 makes the diagram read-only and leaves its tips; protection 2 hides it, and the
  // same event must then show nothing. Validating the password lifts that without changing the
  // protection.
  subprogram()->setProtection(1);
  EXPECT_EQ(tip, toolTipAt(*this, point)) << "a read-only diagram still explains its blocks";
  subprogram()->setProtection(2);
  EXPECT_EQ(QString(), toolTipAt(*this, point));
  project.setPassword("secret");
  ASSERT_TRUE(project.validatePassword("secret"));
  EXPECT_EQ(tip, toolTipAt(*this, point)) << "unlocked by the password";
  // The tip is global to the application, so it is taken down here and does not stay over into the
  // next test.
  QToolTip::hideText();
}

TEST_F(SceneModelTest, MenusOfferTheirEntriesInOrder) {
  const ActorItemPtr a = block(QPointF(0, 0));
  const ActorItemPtr b = block(QPointF(150, 0));
  join(a, b);
  makeScene();
  // The bars stand for separators, so both the entries and their grouping are compared.
  EXPECT_EQ(QStringList({"New &text item", "|", "&Paste", "|", "Original size", "Fit"}),
            menuAt(QPointF(60, 200)));
  const QStringList blockMenu = menuAt(body(a));
  ASSERT_GE(blockMenu.size(), 5);
  canvo::Actions* actions = canvo::Actions::singleton();
  // Only the first five entries are fixed here; what follows them depends on the help system and
  // on the block's properties entry, which other tests cover.
  EXPECT_EQ(QStringList({actions->cutAction.text(), actions->copyAction.text(), "&Delete", "|", "Display &name"}),
            blockMenu.mid(0, 5));
  // The middle of the longest segment is the point on the line farthest from its corners and ends,
  // so the menu opened is the line's and not a block's.
  EXPECT_EQ(QStringList({"&Delete"}), menuAt(longestSegmentMiddle(lines().first()->polygon())));

  // "Display &name" is one undoable step reading "Show name" or "Hide name".
  const std::string before = modeltest::dump(*model);
  menuAt(body(a), "Display &name");
  EXPECT_EQ("Show name", lastCommandText());
  EXPECT_TRUE(model->data(a->index(), NameDisplayRole).toBool());
  EXPECT_TRUE(actor(a)->nameItem()->isVisible());
  checkUndoRedo(before);
  // checkUndoRedo has left the name shown, so the same entry now hides it and the step's text
  // changes accordingly.
  menuAt(body(a), "Display &name");
  EXPECT_EQ("Hide name", lastCommandText());

  // "New &text item" adds a comment at the menu's point.
  menuAt(QPointF(60, 200), "New &text item");
  ASSERT_EQ(1, texts().size());
  // The menu was opened at y = 200, which is not on the grid of 6; the comment goes to 198 = 33 *
  // 6, while 60 is already on it.
  EXPECT_EQ(QPointF(60, 198), texts().first()->pos()) << "on the grid";
}

// "&Properties..." ends the menu of every block, with or without a dialog of its GUI library (a
// block without one gets the table of its inputs, outputs and state), and it opens the block's
// dialog: the block's dialog state turns on, which the diagram's tab follows.
TEST_F(SceneModelTest, PropertiesAreOfferedForEveryBlockAndOpenItsDialog) {
  const ActorItemPtr adder = block(QPointF(0, 0));
  const ActorItemPtr divider = block(QPointF(150, 0), "TYK GmbH Basic Division", "Division");
  ASSERT_TRUE(adder && divider);
  // These two checks fix what the test relies on: one block names a GUI library and the other has
  // none.
  ASSERT_EQ("blk_math_addition_gui", adder->data(GuiPluginLibraryRole).toString());
  ASSERT_EQ("", divider->data(GuiPluginLibraryRole).toString());
  makeScene();

  for (const ActorItemPtr& each : {adder, divider}) {
    SCOPED_TRACE(each->data(NameRole).toString().toStdString());
    // The spy is made anew for each block, so a signal from the first one cannot stand in for a
    // missing one from the second.
    QSignalSpy changes(model.get(), &Model::modelChanged);
    EXPECT_FALSE(each->data(DialogVisibleRole).toBool());
    const QStringList entries = menuAt(body(each), "&Properties...");
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(QStringList({"|", "&Properties..."}), entries.mid(entries.size() - 2));
    EXPECT_TRUE(each->data(DialogVisibleRole).toBool());
    EXPECT_TRUE(each->getActor()->isGuiVisible());
    bool signalled = false;
    // A signal's arguments come as variants, with the index second and the role third. Opening the
    // dialog may announce other changes too, so one matching signal among them is enough.
    for (const QList<QVariant>& change : changes) {
      signalled |= change.at(1).value<ModelIndex>() == each->index() &&
                   change.at(2).value<DataRole>() == DialogVisibleRole;
    }
    EXPECT_TRUE(signalled) << "the tab opens the dialog when it hears of the role";
  }
}

TEST_F(SceneModelTest, ALockedDiagramRefusesEveryEdit) {
  const ActorItemPtr a = block(QPointF(0, 0));
  const ActorItemPtr b = block(QPointF(150, 0));
  join(a, b);
  model->addTextItem(QPointF(0, 150), "note");
  makeScene();
  // The calls that follow cover every kind of edit offered by the scene, menu and mouse in turn; a
  // single comparison at the end covers them together.
  lock();
  scene->selectAll();
  scene->removeSelection();
  EXPECT_FALSE(scene->cutSelection());
  scene->move(a->index(), QPointF(60, 60), false);
  scene->addNet(output(b)->index(), input(a)->index());
  scene->addNewTextItem();
  EXPECT_EQ(QStringList({"Original size", "Fit"}), menuAt(QPointF(60, 250)));
  // A locked block's menu still lists the name entry, but in brackets, unlike the plain text found
  // on an unlocked diagram.
  EXPECT_TRUE(menuAt(body(a)).contains("[Display &name]"));
  doubleClick(QPointF(60, 250));
  expectUnchangedSinceLock();

  // With the password given, the diagram may be changed again.
  project.setPassword("secret");
  ASSERT_TRUE(project.validatePassword("secret"));
  EXPECT_FALSE(scene->isLocked());
  scene->addNewTextItem();
  // The count is exactly one above that of the locked state: the refused edits left nothing
  // waiting to be pushed once the lock was lifted.
  EXPECT_EQ(lockedCount + 1, project.undoStack()->count());
}

TEST_F(SceneModelTest, ValuesAndDescriptionsSwitchTheLabels) {
  const ActorItemPtr a = block(QPointF(0, 0));
  makeScene();
  QList<schematic::ValueItem*> labels = actor(a)->valueItems();
  ASSERT_FALSE(labels.isEmpty());
  EXPECT_FALSE(labels.first()->isVisible());
  scene->setShowData(true);
  EXPECT_TRUE(model->showData());
  // A label is shown only if its port is, so the check also holds for a block whose first input is
  // hidden.
  EXPECT_TRUE(labels.first()->isVisible() || !port(input(a))->isVisible());
  scene->setShowToolTips(true);
  EXPECT_TRUE(model->showToolTips());
  // Values and descriptions use the same labels, so switching on the descriptions switches off the
  // values; switching them off again does not bring the values back.
  EXPECT_FALSE(model->showData());
  scene->setShowToolTips(false);
  EXPECT_FALSE(model->showValues());
  for (schematic::ValueItem* label : labels) {
    EXPECT_FALSE(label->isVisible());
  }
}

TEST_F(SceneModelTest, ActorRectTakesInEveryBlockAndComment) {
  makeScene(false);
  EXPECT_TRUE(scene->actorRect().isEmpty());
  const ActorItemPtr a = block(QPointF(0, 0));
  // The scene already exists when the blocks are added, so the rectangle must grow with each new
  // block; it starts empty and then equals the first block's bounding rectangle, margin included.
  EXPECT_EQ(actor(a)->mapRectToScene(actor(a)->boundingRect()), scene->actorRect());
  const ActorItemPtr b = block(QPointF(300, 240));
  const QRectF rb = actor(b)->mapRectToScene(actor(b)->boundingRect());
  EXPECT_EQ(actor(a)->mapRectToScene(actor(a)->boundingRect()).united(rb), scene->actorRect());
}

/// Records the pages the desktop would open.
class UrlRecorder : public QObject {
  Q_OBJECT
public:
  QList<QUrl> urls;
public slots:
  // QDesktopServices calls this by the name given to setUrlHandler, so it has to remain a slot
  // called open that takes a QUrl. That also needs the moc output included at the end.
  void open(const QUrl& url) { urls << url; }
};

/// The help system running over a help folder that knows the addition block's topic.
class DynamicHelpTest : public SceneTest {
public:
  void SetUp() override {
    SceneTest::SetUp();
    // The folder and its setting have to be in place before the help system is initialised, which
    // reads them.
    QSettings().setValue("helpdir", folder.path("help"));
    QDir().mkpath(folder.path("help/en"));
    editortest::writeFile(folder.path("help/en/index.html"), "<html></html>");
    editortest::writeFile(folder.path("help/en/diagram-editor.html"), "<html></html>");
    // The addition's topic has a number but no page, whereas the diagram editor's topic names one;
    // the tests use both kinds.
    editortest::writeFile(
        folder.path("help/helpcontext.xml"),
        "<help><topic id=\"TYK GmbH Basic Addition\"><main value=\"5\"/></topic>"
        "<topic id=\"diagram_editor\"><main value=\"9\" page=\"diagram-editor.html\"/></topic></help>");
    ASSERT_TRUE(canvo::HelpSystem::init(4));
    // Pages are local files, so taking over the "file" scheme sends them to the recorder and no
    // browser is started.
    QDesktopServices::setUrlHandler("file", &recorder, "open");
  }
  void TearDown() override {
    // The handler is withdrawn while the recorder still exists, and the help system is shut down
    // before the setting that points to its folder is removed.
    QDesktopServices::unsetUrlHandler("file");
    canvo::HelpSystem::done();
    QSettings().remove("helpdir");
    SceneTest::TearDown();
  }
  editortest::TempFolder folder;
  UrlRecorder recorder;
};

TEST_F(DynamicHelpTest, NothingSelectedOpensTheDiagramsPageAndOneSelectedBlockItsTopic) {
  const ActorItemPtr a = block(QPointF(0, 0));
  const ActorItemPtr b = block(QPointF(150, 0));
  join(a, b);
  makeScene();
  canvo::HelpSystem* help = canvo::HelpSystem::singleton();
  scene->clearSelection();
  scene->showDynamicHelp();
  EXPECT_EQ(QList<QUrl>{QUrl::fromLocalFile(folder.path("help/en/diagram-editor.html"))}, recorder.urls)
      << "nothing selected: the diagram editor's page";
  EXPECT_EQ("diagram_editor", help->lastContext());
  recorder.urls.clear();
  lines().first()->setSelected(true);
  scene->showDynamicHelp();
  // The list was cleared just before, so being empty means that the selected line opened nothing,
  // not even the page shown when nothing is selected.
  EXPECT_TRUE(recorder.urls.isEmpty()) << "a line has no help";

  scene->clearSelection();
  actor(a)->setSelected(true);
  scene->showDynamicHelp();
  ASSERT_EQ(1, recorder.urls.size());
  EXPECT_EQ("TYK GmbH Basic Addition|Addition", help->lastContext());
  // The context is made of the type and the variant with a bar between them. The help file has no
  // topic for that pair, so the topic with the type's id is used, number 5.
  EXPECT_EQ(5, help->currentTopic()) << "the variant's context falls back to its type's topic";

  actor(b)->setSelected(true);
  scene->showDynamicHelp();
  // The count is still the one from the single block, so the second request added no page.
  EXPECT_EQ(1, recorder.urls.size()) << "two blocks: no help";
}

TEST_F(DynamicHelpTest, TheBlockMenuOffersTheBlocksHelpAfterItsNameEntry) {
  const ActorItemPtr a = block(QPointF(0, 0));
  makeScene();
  canvo::Actions* actions = canvo::Actions::singleton();
  const QString helpText = canvo::HelpSystem::singleton()->helpAction(QString())->text();
  // The block's GUI library has a dialog, so "&Properties..." follows; the order up to the help
  // entry is what this case is about.
  const QStringList expected({actions->cutAction.text(), actions->copyAction.text(), "&Delete", "|",
                              "Display &name", "|", helpText});
  // Passing the help text to menuAt also triggers that entry, which is why the context and the
  // recorded page can be checked afterwards.
  EXPECT_EQ(expected, menuAt(body(a), helpText).mid(0, expected.size()));
  EXPECT_EQ("TYK GmbH Basic Addition|Addition", canvo::HelpSystem::singleton()->lastContext());
  ASSERT_EQ(1, recorder.urls.size()) << "the menu's help opens the block's page";
}

TEST_F(SceneModelTest, ALockedDiagramRefusesResizesDropsAndTheInPlaceEditors) {
  const ActorItemPtr a = block(QPointF(0, 0));
  // The shown name and the comment are set up before the lock, so that they are part of the
  // recorded dump and there is something for the in-place editors to open.
  model->setData(a->index(), true, NameDisplayRole);
  model->addTextItem(QPointF(0, 150), "note");
  makeScene();
  lock();
  scene->resize(a->index(), QSize(60, 60), QPointF(0, 0), false);
  const auto avd = variant("TYK GmbH Basic Addition", "Addition");
  ASSERT_TRUE(avd);
  EXPECT_FALSE(scene->actorDragEnter(
      DragActorDescriptor(model.get(), typeId("TYK GmbH Basic Addition"), avd->id()), QPointF(60, 60)));
  // A refused drag must not leave routing switched off, since neither a drop nor a leave would
  // follow to switch it on again.
  EXPECT_TRUE(scene->isRoutingEnabled());
  EXPECT_FALSE(model->temporaryActor());

  // Neither the name nor the comment takes the keyboard.
  schematic::NameItem* label = actor(a)->nameItem();
  label->setFocus(Qt::OtherFocusReason);
  EXPECT_FALSE(label->hasFocus());
  schematic::TextItem* text = texts().first();
  text->setFocus(Qt::OtherFocusReason);
  EXPECT_FALSE(text->hasFocus());
  // The keys go to the view although no item has the focus, so they must end up in neither the
  // name nor the comment.
  QTest::keyClicks(viewport(), "changed");
  text->clearFocus();
  EXPECT_EQ("note", text->toPlainText());
  expectUnchangedSinceLock();
}

// The parameter is the order: true destroys the project before the scene, false the scene before
// the project.
class TeardownOrderTest : public ::testing::TestWithParam<bool> {};

TEST_P(TeardownOrderTest, SceneAndProjectGoInEitherOrder) {
  OwnProject own;
  std::unique_ptr<canvo::project::Project>& project = own.project;
  const ActorItemPtr a = own.addBlock("TYK GmbH Basic Addition", "Addition", QPointF(0, 0));
  const ActorItemPtr b = own.addBlock("TYK GmbH Basic Addition", "Addition", QPointF(150, 0));
  ASSERT_TRUE(a && b);
  // The case alone decides when the editing model's last holder lets go.
  ModelPtr editor;
  // The swap leaves the helper without a pointer to the editing model, so it cannot keep the model
  // alive longer than the case intends.
  editor.swap(own.editor);
  ASSERT_TRUE(editor->addNet(editor->item(a->data(OutputConnectorsRole).value<ModelIndexList>().first()),
                             editor->item(b->data(InputConnectorsRole).value<ModelIndexList>().first())));
  schematic::ModelPtr scene = schematic::Model::create(editor);
  schematic::View view(scene.get(), nullptr);
  // From here the test holds no pointer of its own to the editing model, so what the scene still
  // holds decides whether it outlives the project.
  editor.reset();
  // The view is still attached in both orders and goes last of the three, when the test returns.
  if (GetParam()) {
    project.reset();
    scene.reset();
  } else {
    scene.reset();
    project.reset();
  }
  // There is nothing to compare: the case passes if both objects are destroyed without a crash.
  SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(Orders, TeardownOrderTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "ProjectFirst" : "SceneFirst");
                         });

} // namespace
} // namespace scenetest

#include "ModelTest.moc"
