// The editing model: item tree and lookup, generic data access and signals, undo macros, display
// modes, nets and the drag preview.
#include <QSignalSpy>
#include <QTest>

#include "ModelFixture.h"
#include "canvo/sdf/model/LineItem.h"
#include "canvo/sdf/model/NetItem.h"
#include "canvo/sdf/model/TextItem.h"
#include "canvo/sdf/model/actions/RemoveNet.h"

namespace modeltest {
namespace {

// TEST_F takes the suite name from the fixture class, so this alias gives the tests their own
// suite name without a new class.
typedef ModelFixture ModelTest;

// The order checked here is the one other tests rely on when they count four items for an empty
// diagram: the root, then the actor, net and text containers.
TEST_F(ModelTest, ANewModelHasTheRootAndThreeContainersInOrder) {
  const ModelIndexList items = allItems();
  ASSERT_EQ(4, items.size());
  EXPECT_EQ(model->rootItem()->index(), items[0]);
  EXPECT_EQ(model->actorContainer()->index(), items[1]);
  EXPECT_EQ(model->netContainer()->index(), items[2]);
  EXPECT_EQ(model->textContainer()->index(), items[3]);
  const std::vector<std::pair<ModelItemPtr, ItemType>> expected = {
      {model->rootItem(), RootType},
      {model->actorContainer(), ActorContainerType},
      {model->netContainer(), NetContainerType},
      {model->textContainer(), TextContainerType}};
  for (const auto& entry : expected) {
    EXPECT_EQ(entry.second, model->data(entry.first->index(), ItemTypeRole).toInt());
    EXPECT_FALSE(model->data(entry.first->index(), NameRole).isValid());
  }
  EXPECT_EQ(0, model->rootItem()->row());
  // Rows count from 0 among the root's children, so the third container has row 2.
  EXPECT_EQ(2, model->textContainer()->row());
}

// The grid size does not depend on an item, so a null and an unknown index get it too. With the
// null index, the name role returns the subprogram's name; an unknown index gets an invalid value
// for it.
TEST_F(ModelTest, GridSizeAndModelRolesAnswerForEveryIndex) {
  for (const ModelIndex& index : {ModelIndex::null, model->rootItem()->index(), ModelIndex(999999u)}) {
    EXPECT_EQ(6.0, model->data(index, GridSizeRole).toDouble());
  }
  EXPECT_EQ(QString::fromStdString(subprogram()->getName().toStdString()),
            model->data(ModelIndex::null, NameRole).toString());
  EXPECT_EQ(0, model->data(ModelIndex::null, ProtectionRole).toInt());
  EXPECT_FALSE(model->data(ModelIndex(999999u), NameRole).isValid());
}

// Both signals fire once even though no item takes the value, so a listener must not assume that a
// signalled index can be looked up.
TEST_F(ModelTest, SetDataOnAnUnknownIndexStillSignalsBothWays) {
  QSignalSpy data(model.get(), &Model::dataChanged);
  QSignalSpy changed(model.get(), &Model::modelChanged);
  const ModelIndex unknown(999999u);
  model->setData(unknown, 5, NameRole);
  ASSERT_EQ(1, data.size());
  ASSERT_EQ(1, changed.size());
  EXPECT_EQ(unknown, data[0][0].value<ModelIndex>());
  EXPECT_EQ(NameRole, data[0][1].value<DataRole>());
  // modelChanged carries the model as an extra first argument, which moves the index to position 1
  // and the role to position 2.
  EXPECT_EQ(model.get(), changed[0][0].value<Model*>());
  EXPECT_EQ(unknown, changed[0][1].value<ModelIndex>());
}

TEST_F(ModelTest, BothSignalsCarryEveryChangeInTheSameOrder) {
  QSignalSpy data(model.get(), &Model::dataChanged);
  QSignalSpy changed(model.get(), &Model::modelChanged);
  const ActorItemPtr block = addBlock();
  ASSERT_TRUE(block);
  model->setData(block->index(), QPointF(13, 13), PositionRole);
  // Adding a block and moving it must give more than three signals; otherwise the pairwise
  // comparison below would prove little.
  ASSERT_GT(data.size(), 3);
  ASSERT_EQ(data.size(), changed.size());
  for (int i = 0; i < data.size(); ++i) {
    EXPECT_EQ(data[i][0].value<ModelIndex>(), changed[i][1].value<ModelIndex>());
    EXPECT_EQ(data[i][1].value<DataRole>(), changed[i][2].value<DataRole>());
  }
}

TEST_F(ModelTest, IndexesTravelThroughQueuedConnections) {
  // What the editor library's start-up registers.
  registerMetaTypes();
  EXPECT_NE(0, QMetaType::type("canvo::sdf::model::ModelIndex"));
  EXPECT_NE(0, QMetaType::type("QList<canvo::sdf::model::ModelIndex>"));
  QObject receiver;
  ModelIndex received;
  QObject::connect(
      model.get(), &Model::dataChanged, &receiver,
      [&received](const ModelIndex& index, DataRole) { received = index; }, Qt::QueuedConnection);
  // The connection is queued, so Qt copies the arguments into an event, which needs their types
  // registered. The lambda runs once qWaitFor processes events, not during this call.
  model->setData(ModelIndex(4242u), 0, NameRole);
  EXPECT_TRUE(QTest::qWaitFor([&received] { return received.toUnsignedInt() == 4242u; }));
}

// Ending the inner macro stays silent; the end of the outer one sends a single ChangesDoneRole
// with the null index, since it concerns the whole model.
TEST_F(ModelTest, NestedMacrosEndWithOneChangesDone) {
  QSignalSpy data(model.get(), &Model::dataChanged);
  model->beginUndoMacro("outer");
  model->beginUndoMacro("inner");
  EXPECT_TRUE(model->isUndoMacroInProgress());
  model->endUndoMacro(false);
  EXPECT_EQ(0, data.size());
  model->endUndoMacro(false);
  ASSERT_EQ(1, data.size());
  EXPECT_EQ(ChangesDoneRole, data[0][1].value<DataRole>());
  EXPECT_EQ(ModelIndex::null, data[0][0].value<ModelIndex>());
  EXPECT_FALSE(model->isUndoMacroInProgress());
}

TEST_F(ModelTest, DisplayModes) {
  model->setShowData(true);
  model->setShowToolTips(true);
  // The mode is one value, not a set of flags: asking for tool tips replaces the data display.
  // Switching data off afterwards therefore leaves the tool tips on.
  EXPECT_EQ(Model::ShowToolTips, model->displayMode());
  model->setShowData(false);
  EXPECT_EQ(Model::ShowToolTips, model->displayMode());
  model->setShowToolTips(false);
  EXPECT_EQ(Model::ShowNothing, model->displayMode());
  EXPECT_FALSE(model->showValues());
}

// Both models edit the same subprogram, yet the second one's root index lies above the last index
// of the first, so numbering goes on across models instead of starting over.
TEST_F(ModelTest, IndexesOfTwoModelsNeverCollide) {
  const ModelIndexList first = allItems();
  const auto other = Model::create(subprogram(), &project);
  EXPECT_GT(other->rootItem()->index(), first.last());
}

// Pins the order of a removal: the item leaves its parent first, then the signal goes out while
// the index still resolves. A listener can thus still read the item, but must not expect it among
// the container's children.
TEST_F(ModelTest, ARemovedItemIsStillFoundWhileItsRemovalIsSignalled) {
  const TextItemPtr text = model->addTextItem(QPointF(7, 7), "note");
  bool found = false;
  bool inParent = true;
  QObject::connect(model.get(), &Model::dataChanged, [&](const ModelIndex& index, DataRole role) {
    if (role == ItemRemovedRole && index == text->index()) {
      found = static_cast<bool>(model->item(index));
      inParent = model->textContainer()->numChildren() != 0;
    }
  });
  model->removeTextItem(text);
  EXPECT_TRUE(found);
  EXPECT_FALSE(inParent);
  // After the removal the item no longer yields a pointer to itself, although `text` keeps the
  // object alive; adding the same object again restores that.
  EXPECT_FALSE(text->getPtr());
  model->addTextItem(text);
  EXPECT_EQ(text, text->getPtr());
  // Positions snap to the grid of 6, so the 7 given at creation reads back as 6.
  EXPECT_EQ(QPointF(6, 6), model->data(text->index(), PositionRole).toPointF());
}

// A window test keeps its blocks after File, Open has closed their project: releasing them then
// read the freed model, which crashed whenever its memory had been reused.
TEST_F(ModelTest, ABlockHeldBeyondItsModelNoLongerReachesIt) {
  auto other = Model::create(subprogram(), &project);
  const auto found = variant("TYK GmbH Basic Addition", "Addition");
  ASSERT_TRUE(found);
  ActorItemPtr block = other->addActorItem(typeId("TYK GmbH Basic Addition"), QPointF(60, 60), QSize(-1, -1),
                                           generic(), found->id(), false);
  ASSERT_TRUE(block && block->hasChildren()) << "a block with its ports";
  EXPECT_EQ(other.get(), block->model());
  // Drops the model while the block is still held. From here on the block must report no model,
  // rather than keep the old address.
  other.reset();
  EXPECT_EQ(nullptr, block->model());
  EXPECT_FALSE(block->getPtr());
  // There is nothing to compare for this call and the release after it: they pass by running
  // without reaching the destroyed model.
  block->dataChanged(NameRole);
  block.reset();
}

// The predecessor has no parent and so is not among the root's children. The new item then goes to
// row 0, ahead of the three containers, instead of being refused.
TEST_F(ModelTest, RegistrationBehindAMissingPredecessorPutsTheItemFirst) {
  const ModelItemPtr stranger = ModelItem::create(model.get(), nullptr, TextContainerType);
  const ModelItemPtr first =
      ModelItem::create(model.get(), model->rootItem().get(), TextType, stranger.get());
  EXPECT_EQ(0, first->row());
  EXPECT_FALSE(model->data(first->index(), PositionRole).isValid());
  // The item is a plain ModelItem that merely carries the text type, so a position set on it is
  // not stored and still reads back as invalid.
  model->setData(first->index(), QPointF(1, 1), PositionRole);
  EXPECT_FALSE(model->data(first->index(), PositionRole).isValid());
}

// Follows one connection through the net, its single line, the input's line count and the graph's
// edge count, which all have to agree.
TEST_F(ModelTest, ANetBetweenTwoBlocksWithItsLine) {
  const ActorItemPtr a = addBlock();
  const ActorItemPtr b = addBlock();
  ASSERT_TRUE(a && b);
  const ModelItemPtr out = output(a);
  const ModelItemPtr in = input(b);
  const NetItemPtr net = model->addNet(out, in);
  ASSERT_TRUE(net);
  EXPECT_EQ(out->index(), model->data(net->index(), NetSourceRole).value<ModelIndex>());
  const ModelIndexList lines = model->data(net->index(), NetLinesRole).value<ModelIndexList>();
  ASSERT_EQ(1, lines.size());
  EXPECT_EQ(in->index(), model->data(lines[0], LineEndRole).value<ModelIndex>());
  EXPECT_EQ(out->index(), model->data(lines[0], LineStartRole).value<ModelIndex>());
  // A line is named after the number of its edge, here the net's first and only one.
  EXPECT_EQ(QString::number(net->getEdgeIds().first().toUnsignedInt()),
            model->data(lines[0], NameRole).toString());
  EXPECT_TRUE(model->data(lines[0], LineReachesAllTargetsRole).toBool());
  EXPECT_EQ(1, model->data(in->index(), LineCountRole).toInt());
  EXPECT_EQ(1u, edgeCount());

  // A second edge into the connected input is refused without any change.
  const ModelIndexList before = allItems();
  EXPECT_FALSE(model->addNet(output(a), in));
  // Comparing the whole index list also catches a half-built net or line left behind by the
  // refused call.
  EXPECT_EQ(before, allItems());
  EXPECT_EQ(1u, edgeCount());
}

// Either end may come first, and a block's output may feed its own input. Two inputs, a block in
// place of a connector, or an unknown index are turned down.
TEST_F(ModelTest, ConnectionTest) {
  const ActorItemPtr a = addBlock();
  ASSERT_TRUE(a);
  EXPECT_TRUE(model->isConnectable(output(a)->index(), input(a)->index()));
  EXPECT_TRUE(model->isConnectable(input(a)->index(), output(a)->index()));
  EXPECT_FALSE(model->isConnectable(input(a)->index(), input(a, 1)->index()));
  EXPECT_FALSE(model->isConnectable(a->index(), input(a)->index()));
  EXPECT_FALSE(model->isConnectable(ModelIndex(999999u), input(a)->index()));
}

TEST_F(ModelTest, RemovingANetKeepsItsLinesForUndo) {
  const ActorItemPtr a = addBlock();
  const ActorItemPtr b = addBlock();
  const NetItemPtr net = model->addNet(output(a), input(b));
  ASSERT_TRUE(net);
  const ModelIndex line = model->data(net->index(), NetLinesRole).value<ModelIndexList>().first();
  // Pushing the command also carries out the removal, as the edge count right after it shows.
  model->pushUndoAction(new canvo::sdf::model::actions::RemoveNet(model.get(), net));
  EXPECT_EQ(0u, edgeCount());
  EXPECT_FALSE(model->item(net->index()));
  // The net's own index no longer resolves, but the line still answers with its end, because undo
  // has to bring back the same line.
  EXPECT_TRUE(model->data(line, LineEndRole).isValid());
  EXPECT_EQ(0, model->data(input(b)->index(), LineCountRole).toInt());
  project.undoStack()->undo();
  EXPECT_EQ(1u, edgeCount());
  // Undo restores the same net object and the same line index, so indexes held by a view or by
  // other commands stay usable.
  EXPECT_EQ(net, model->item(net->index()));
  EXPECT_EQ(line, model->data(net->index(), NetLinesRole).value<ModelIndexList>().first());
  EXPECT_EQ(1, model->data(input(b)->index(), LineCountRole).toInt());
  project.undoStack()->redo();
  EXPECT_EQ(0u, edgeCount());
}

TEST_F(ModelTest, ADragPreviewInAndOutLeavesEverythingAsBefore) {
  const auto found = variant("TYK GmbH Basic Addition", "Addition");
  ASSERT_TRUE(found);
  const ModelIndexList before = allItems();
  const std::size_t units = unitCount();
  QSignalSpy done(model.get(), &Model::temporaryActorDone);
  ASSERT_TRUE(model->temporaryActorCreate(found->actorTypeId(), found->id(), QPointF(10, 10)));
  EXPECT_TRUE(model->data(model->temporaryActor()->index(), TemporaryRole).toBool());
  model->temporaryActorMove(QPointF(31, 31));
  // The preview snaps like any other item: 31 falls on 30, which is five grid steps of 6.
  EXPECT_EQ(QPointF(30, 30), model->data(model->temporaryActor()->index(), PositionRole).toPointF());
  model->temporaryActorRemove();
  EXPECT_EQ(before, allItems());
  EXPECT_EQ(units, unitCount());
  ASSERT_EQ(1, done.size());
  // The flag in the signal tells how the drag ended: false when the preview was taken away, true
  // when it was dropped.
  EXPECT_FALSE(done[0][0].toBool());
}

TEST_F(ModelTest, ADropLeavesOneBlockAndOneCommand) {
  const auto found = variant("TYK GmbH Basic Addition", "Addition");
  ASSERT_TRUE(found);
  const int commands = project.undoStack()->count();
  QSignalSpy done(model.get(), &Model::temporaryActorDone);
  ASSERT_TRUE(model->temporaryActorCreate(found->actorTypeId(), found->id(), QPointF(10, 10)));
  model->temporaryActorAdd(QPointF(40, 40));
  EXPECT_FALSE(model->temporaryActor());
  ASSERT_EQ(1, model->actorContainer()->numChildren());
  // Create and drop together must cost the user one undo step, so the preview may not leave a
  // command of its own.
  EXPECT_EQ(commands + 1, project.undoStack()->count());
  ASSERT_EQ(1, done.size());
  EXPECT_TRUE(done[0][0].toBool());
  const ModelItemPtr block = model->actorContainer()->child(0);
  EXPECT_FALSE(model->data(block->index(), TemporaryRole).toBool());
  // Counted after the drop, so the undo below must give one unit less and the redo exactly this
  // number again.
  const std::size_t units = unitCount();
  project.undoStack()->undo();
  EXPECT_EQ(units - 1, unitCount());
  EXPECT_FALSE(model->item(block->index()));
  project.undoStack()->redo();
  // Redo brings back the same item object, not a copy, so the index taken before the undo is valid
  // again.
  EXPECT_EQ(block, model->item(block->index()));
  EXPECT_EQ(units, unitCount());
}

// Covers a default type id, an unknown type id and an unknown variant id; each must fail before an
// item is created.
TEST_F(ModelTest, UnknownDragPayloadsAddNothing) {
  const auto found = variant("TYK GmbH Basic Addition", "Addition");
  ASSERT_TRUE(found);
  const ModelIndexList before = allItems();
  EXPECT_FALSE(model->temporaryActorCreate(morlin::sdf::ActorTypeId(), found->id(), QPointF()));
  EXPECT_FALSE(model->temporaryActorCreate(morlin::sdf::ActorTypeId(987654u), found->id(), QPointF()));
  EXPECT_FALSE(model->temporaryActorCreate(
      found->actorTypeId(), util::UniqueId<morlin::sdf::ActorVariantDescriptor>(987654u), QPointF()));
  // Here the variant id is known but belongs to the addition, not to the type asked for, so the
  // pair as a whole is refused.
  EXPECT_FALSE(model->temporaryActorCreate(typeId("TYK GmbH Basic Multiplication"), found->id(), QPointF()));
  EXPECT_EQ(before, allItems());
  EXPECT_FALSE(model->temporaryActor());
}

// Checks that dropped and undone blocks do not pile up over 50 rounds. A new command on the undo
// stack discards the undone one before it, which releases what that command held.
TEST_F(ModelTest, DropAndUndoCyclesLeaveOnlyTheContainersOnceTheStackIsCleared) {
  const auto found = variant("TYK GmbH Basic Addition", "Addition");
  ASSERT_TRUE(found);
  const std::size_t units = unitCount();
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(model->temporaryActorCreate(found->actorTypeId(), found->id(), QPointF(0, 0)));
    model->temporaryActorMove(QPointF(60, 60));
    model->temporaryActorAdd(QPointF(120, 120));
    project.undoStack()->undo();
  }
  EXPECT_EQ(units, unitCount());
  EXPECT_GT(allItems().size(), 4) << "the last undone drop can still be redone";
  // Clearing the stack deletes the last undone command and with it the final hold on its block, so
  // the root and three containers remain.
  project.undoStack()->clear();
  EXPECT_EQ(4, allItems().size());
}

TEST_F(ModelTest, ItemsOfAForgottenBlockLeaveTheLookup) {
  {
    const ActorItemPtr block = addBlock();
    ASSERT_TRUE(block);
    // Taken out directly, without an undo command, so `block` is what keeps the removed items
    // alive. They still count in the list until the scope ends and releases them.
    model->removeActorItem(block);
    EXPECT_GT(allItems().size(), 4);
  }
  EXPECT_EQ(4, allItems().size());
}

} // namespace
} // namespace modeltest
