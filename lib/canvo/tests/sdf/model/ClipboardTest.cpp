// Copy and paste of blocks, nets and comments within a subprogram and between subprograms.
#include <QUndoStack>

#include "ModelDump.h"
#include "ModelFixture.h"
#include "canvo/sdf/model/NetItem.h"
#include "canvo/sdf/model/TextItem.h"
#include "morlin/model/Variable.h"

namespace modeltest {
namespace {

// Every test starts with a clipboard that SetUp has already filled and with an empty undo stack,
// so the command counts belong to the test's own pastes. The source diagram holds more than the
// clipboard should give back: a third block and a net that leads to it. A paste returns texts,
// blocks and net lines in one list of indexes, so the tests filter it by item type before they
// compare positions, names or values.
class ClipboardTest : public ModelFixture {
public:
  /// Blocks A at (96, 48) and B at (96, 18) joined by a net with rates 2, 3, 1, a block C that
  /// A also feeds, and a comment at (300, 12); A, B, both nets and the comment are copied.
  void SetUp() override {
    ModelFixture::SetUp();
    a = addBlock("TYK GmbH Basic Addition", "Addition", QPointF(96, 48));
    b = addBlock("TYK GmbH Basic Addition", "Addition", QPointF(96, 18));
    c = addBlock("TYK GmbH Basic Addition", "Addition", QPointF(300, 300));
    ab = model->addNet(output(a), input(b, 1));
    ac = model->addNet(output(a), input(c));
    const auto& graph = subprogram()->getSDFGraph();
    const auto edge = graph->getEdge(ab->getEdgeIds().first());
    // Three different rates, so that a mix-up of production, consumption and delay on the way
    // through the clipboard shows up in the tests.
    graph->setProduction(edge, 2);
    graph->setConsumption(edge, 3);
    graph->setDelay(edge, 1);
    text = model->addTextItem(QPointF(300, 12), "note");
    // The value and the debug flag are set before the copy, because the tests look for them in the
    // pasted block. 7.25 has an exact float form, so it can be compared with EXPECT_EQ.
    static_cast<ConnectorItem*>(input(a, 3).get())
        ->modelVariable()
        ->write(tyk::core::variant::Variant(7.25f));
    static_cast<ConnectorItem*>(input(a, 3).get())
        ->modelVariable()
        ->setProperty(morlin::model::Variable::debugProperty, tyk::core::variant::Variant(false));
    // The index 999999 belongs to no item and has to be ignored. The net to C is copied although C
    // is not, which gives the paste tests a net with only one end among the pasted blocks.
    model->copy({a->index(), b->index(), ModelIndex(999999u)}, {ab->index(), ac->index()}, {text->index()});
    // Drops the commands left from building the diagram, so that a single paste gives a count of
    // 1.
    project.undoStack()->clear();
  }
  // Gives null when the item is not a block, so callers check the result before they use it.
  ActorItemPtr block(const ModelIndex& index) const {
    return boost::dynamic_pointer_cast<ActorItem>(model->item(index));
  }
  QPointF at(const ModelIndex& index) const { return model->data(index, PositionRole).toPointF(); }
  /// The pasted items of one type, in result order.
  static ModelIndexList ofType(const Model& target, const ModelIndexList& pasted, ItemType type) {
    ModelIndexList found;
    for (const ModelIndex& index : pasted) {
      if (target.data(index, ItemTypeRole).toInt() == type) {
        found.append(index);
      }
    }
    return found;
  }

  ActorItemPtr a;
  ActorItemPtr b;
  ActorItemPtr c;
  NetItemPtr ab;
  NetItemPtr ac;
  TextItemPtr text;
};

TEST_F(ClipboardTest, CopyKeepsOnlyItemsOfTheModel) {
  canvo::project::Project::ItemList blocks;
  canvo::project::Project::EdgeRateMap rates;
  // Null is passed for the two clipboard parts that this test does not look at.
  project.getClipboard(&blocks, nullptr, &rates, nullptr);
  EXPECT_EQ(2, blocks.size());
  // Both nets keep their rates in the clipboard, even the one to C. The map is keyed by the input
  // at which a net ends.
  EXPECT_EQ(2, rates.size());
  EXPECT_EQ((canvo::project::Project::EdgeRates{2, 3, 1}), rates.value(input(b, 1)));
  EXPECT_EQ(0, model->numUnpastable());
}

TEST_F(ClipboardTest, PastesWithAGrowingOffset) {
  for (int n = 1; n <= 3; ++n) {
    const ModelIndexList pasted = model->pasteWithOffset();
    const ModelIndexList blocks = ofType(*model, pasted, ActorType);
    ASSERT_EQ(2, blocks.size());
    // The comment is first in the result. From (300, 12) it goes to (372, 84), (444, 156) and
    // (516, 228), so the offset is counted from the copied position and grows by 72 with each
    // paste.
    EXPECT_EQ(QPointF(300, 12) + n * QPointF(72, 72), at(pasted[0])) << n;
    EXPECT_EQ(QPointF(96, 48) + n * QPointF(72, 72), at(blocks[0])) << n;
  }
  // A new copy starts the offset again: the fourth paste is shifted by 72 and not by 288.
  model->copy({a->index()}, {}, {});
  EXPECT_EQ(QPointF(96, 48) + QPointF(72, 72), at(model->pasteWithOffset()[0]));
}

TEST_F(ClipboardTest, PasteHereMovesTheTopLeftItemToThePoint) {
  const ModelIndexList pasted = model->pasteHere(QPointF(600, 600));
  const ModelIndexList blocks = ofType(*model, pasted, ActorType);
  ASSERT_EQ(2, blocks.size());
  // The anchor is B, the upper of the two leftmost items, and not the corner (96, 12) of the area
  // around all items. The shift is (504, 582), so B lands exactly on (600, 600) while the comment
  // ends up at (804, 594), a little above that point.
  const QPointF shift = QPointF(600, 600) - QPointF(96, 18);
  EXPECT_EQ(QPointF(300, 12) + shift, at(pasted[0]));
  EXPECT_EQ(QPointF(96, 48) + shift, at(blocks[0]));
  EXPECT_EQ(QPointF(96, 18) + shift, at(blocks[1]));
}

TEST_F(ClipboardTest, APasteIsOneUndoStepWithTheSameItemsOnRedo) {
  const std::string before = dump(*model);
  const ModelIndexList pasted = model->pasteWithOffset();
  ASSERT_EQ(1, project.undoStack()->count());
  EXPECT_EQ("Paste", project.undoStack()->text(0).toStdString());
  const std::string after = dump(*model);
  // The items themselves are compared as well as the dump: redo has to bring back the same
  // objects, not equal new ones.
  const auto objects = items(*model);
  project.undoStack()->undo();
  EXPECT_EQ(before, dump(*model));
  project.undoStack()->redo();
  EXPECT_EQ(after, dump(*model));
  EXPECT_EQ(objects, items(*model));
  // Texts first, then each block followed by the lines of the nets that leave it.
  ASSERT_EQ(4, pasted.size());
  EXPECT_EQ(TextType, model->data(pasted[0], ItemTypeRole).toInt());
  EXPECT_EQ(ActorType, model->data(pasted[1], ItemTypeRole).toInt());
  EXPECT_EQ(LineType, model->data(pasted[2], ItemTypeRole).toInt());
  EXPECT_EQ(ActorType, model->data(pasted[3], ItemTypeRole).toInt());
}

TEST_F(ClipboardTest, PastedBlocksCarryNamesValuesAndTheNetBetweenThem) {
  const ModelIndexList blocks = ofType(*model, model->pasteWithOffset(), ActorType);
  ASSERT_EQ(2, blocks.size());
  const ActorItemPtr a2 = block(blocks[0]);
  const ActorItemPtr b2 = block(blocks[1]);
  ASSERT_TRUE(a2 && b2);
  // The original A is still in this diagram, so its copy needs another name.
  EXPECT_NE(a->data(NameRole), a2->data(NameRole));
  auto* const value = static_cast<ConnectorItem*>(input(a2, 3).get());
  EXPECT_EQ(7.25f, value->modelVariable()->read().toFloat());
  EXPECT_FALSE(value->modelVariable()->getProperty(morlin::model::Variable::debugProperty).toBool());
  // Only the net between two copied blocks comes along, with its rates.
  EXPECT_EQ(1, model->data(input(b2, 1)->index(), LineCountRole).toInt());
  EXPECT_EQ(1, model->data(output(a2)->index(), LineCountRole).toInt());
  const auto& graph = subprogram()->getSDFGraph();
  // The line count above is 1, so the first connected edge is the pasted net.
  const auto& connector = static_cast<ConnectorItem*>(input(b2, 1).get())->getConnector();
  const auto edge = graph->getEdge(*connector->getConnectedEdgesBegin());
  EXPECT_EQ(2u, graph->getProduction(edge));
  EXPECT_EQ(3u, graph->getConsumption(edge));
  EXPECT_EQ(1u, graph->getDelay(edge));
}

TEST_F(ClipboardTest, PasteWorksAfterTheCopiedItemsWereDeleted) {
  // Nets go before the blocks they join. Only C stays in the diagram, so the paste has to work
  // from what the clipboard itself holds.
  model->removeNet(ab);
  model->removeNet(ac);
  model->removeActorItem(a);
  model->removeActorItem(b);
  EXPECT_EQ(2, ofType(*model, model->pasteWithOffset(), ActorType).size());
}

TEST_F(ClipboardTest, AnotherSubprogramKeepsFreeNames) {
  const auto other = morlin::sdf::Model::create(project.morlinProject().get(), util::XmlString("Other"));
  project.addSDFModel(other);
  const auto target = project.getModelController(other);
  ASSERT_TRUE(target);
  // The question goes to the target diagram, since whether a block can be pasted depends on where
  // it goes.
  EXPECT_EQ(0, target->numUnpastable());
  const ModelIndexList blocks = ofType(*target, target->pasteWithOffset(), ActorType);
  ASSERT_EQ(2, blocks.size());
  // The new diagram has no blocks yet, so the names are free and stay as they were, unlike in a
  // paste beside the originals.
  EXPECT_EQ(a->data(NameRole), target->data(blocks[0], NameRole));
  EXPECT_EQ(b->data(NameRole), target->data(blocks[1], NameRole));
  const auto pastedBlock = boost::dynamic_pointer_cast<ActorItem>(target->item(blocks[0]));
  ASSERT_TRUE(pastedBlock);
  // Bound to the other diagram's own variant.
  const auto variant =
      project.morlinProject()->actorVariantRegistry()->getType(pastedBlock->getActor()->getVariantId());
  ASSERT_TRUE(variant);
  EXPECT_EQ(other.get(), variant->sdfModel());
}

TEST_F(ClipboardTest, ALimitedVariantPastesOnlyWhatItsDeviceHasLeft) {
  // A variant of the generic device with room for three units, two of them used.
  generic()->addDynamicActorVariant(util::XmlString("Scarce"), util::XmlString("TYK GmbH Basic Addition"),
                                    false, true, util::XmlString(), util::XmlString(), 3, nullptr);
  const auto scarce = variant("TYK GmbH Basic Addition", "Scarce");
  ASSERT_TRUE(scarce);
  const auto addScarce = [this, &scarce](double x) {
    return model->addActorItem(typeId("TYK GmbH Basic Addition"), QPointF(x, 400), QSize(-1, -1), generic(),
                               scarce->id(), false);
  };
  const ActorItemPtr first = addScarce(400);
  const ActorItemPtr second = addScarce(500);
  ASSERT_TRUE(first && second);
  ASSERT_EQ(1, generic()->getRemainingQuantity(scarce));
  project.undoStack()->clear();

  // The unlimited block stands between the two limited ones. The first limited block takes the
  // last unit, and the paste must pass over the other one without losing the unlimited block.
  model->copy({first->index(), a->index(), second->index()}, {}, {});
  EXPECT_EQ(1, model->numUnpastable()) << "room for one of the two limited blocks";
  const std::size_t units = unitCount();
  const ModelIndexList pasted = ofType(*model, model->pasteWithOffset(), ActorType);
  ASSERT_EQ(2, pasted.size());
  EXPECT_EQ(units + 2, unitCount());
  EXPECT_EQ(first->data(TypeIdRole), model->data(pasted[0], TypeIdRole));
  EXPECT_EQ(0, generic()->getRemainingQuantity(scarce));
  // The count follows the stock: two limited blocks with one unit left gave 1, and with none left
  // both are refused.
  EXPECT_EQ(2, model->numUnpastable()) << "no room left for either";
  EXPECT_EQ(1, project.undoStack()->count());

  // A second paste takes only the unlimited block.
  EXPECT_EQ(1, ofType(*model, model->pasteWithOffset(), ActorType).size());
  EXPECT_EQ(0, generic()->getRemainingQuantity(scarce));
  // The stack holds just the two pastes. The first undo takes back the unlimited block, the second
  // the paste that used the last limited unit.
  project.undoStack()->undo();
  project.undoStack()->undo();
  EXPECT_EQ(units, unitCount());
  EXPECT_EQ(1, generic()->getRemainingQuantity(scarce)) << "the undone paste gave its unit back";
}

TEST_F(ClipboardTest, AnEmptyClipboardPastesNothing) {
  // Replaces what SetUp copied with nothing. Neither kind of paste may then leave an empty step on
  // the undo stack.
  model->copy({}, {}, {});
  EXPECT_TRUE(model->pasteWithOffset().isEmpty());
  EXPECT_TRUE(model->pasteHere(QPointF()).isEmpty());
  EXPECT_EQ(0, project.undoStack()->count());
}

} // namespace
} // namespace modeltest
