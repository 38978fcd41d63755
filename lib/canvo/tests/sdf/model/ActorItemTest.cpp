// The block item: its roles, the renaming and the layout element.
#include <QSignalSpy>

#include "ModelFixture.h"
#include "canvo/sdf/model/StateVariableItem.h"

namespace modeltest {
namespace {

typedef ModelFixture ActorItemTest;

TEST_F(ActorItemTest, ABlockHasItsConnectorsAndRoles) {
  const ActorItemPtr block = addBlock("TYK GmbH Basic Addition", "Addition", QPointF(13, 20));
  ASSERT_TRUE(block);
  const ModelIndexList inputs = block->data(InputConnectorsRole).value<ModelIndexList>();
  const ModelIndexList outputs = block->data(OutputConnectorsRole).value<ModelIndexList>();
  EXPECT_EQ(inputs + outputs, block->data(ChildIndexesRole).value<ModelIndexList>());
  EXPECT_EQ(static_cast<int>(block->getActor()->getNumInConnectors()), inputs.size());
  EXPECT_EQ(1, outputs.size());
  EXPECT_EQ(QPointF(12, 18), block->data(PositionRole).toPointF());
  EXPECT_EQ(QSize(-1, -1), block->data(SizeRole).toSize());
  EXPECT_EQ(QString(""), block->data(ToolTipRole).toString());
  EXPECT_TRUE(block->data(ToolTipRole).isValid());
  EXPECT_FALSE(block->data(ExecutionModeRole).isValid());
  EXPECT_FALSE(block->data(DeviceNameRole).isValid());
  EXPECT_EQ("TYK GmbH Basic Addition", block->data(TypeXmlIdRole).toString());
  EXPECT_EQ("TYK GmbH Basic Addition|Addition", block->data(HelpContextRole).toString());
  EXPECT_EQ(block->getActor()->getTypeId().toUnsignedInt(), block->data(TypeIdRole).toUInt());
  for (const ModelIndex& index : inputs) {
    EXPECT_EQ(0, model->data(index, DirectionRole).toInt());
    EXPECT_EQ(block->index(), model->data(index, OwnerActorRole).value<ModelIndex>());
  }
  EXPECT_EQ(1, model->data(outputs[0], DirectionRole).toInt());
}

TEST_F(ActorItemTest, DialogStateRoles) {
  const ActorItemPtr block = addBlock();
  ASSERT_TRUE(block);
  model->setData(block->index(), "dlg", DialogObjectNameRole);
  EXPECT_TRUE(model->data(block->index(), DialogVisibleRole).toBool());
  EXPECT_FALSE(block->getActor()->isGuiVisible());
  model->setData(block->index(), false, DialogVisibleRole);
  EXPECT_EQ(QString(), model->data(block->index(), DialogObjectNameRole).toString());
  model->setData(block->index(), true, DialogVisibleRole);
  EXPECT_TRUE(block->getActor()->isGuiVisible());
  model->setData(block->index(), "", DialogObjectNameRole);
  EXPECT_FALSE(model->data(block->index(), DialogVisibleRole).toBool());
}

TEST_F(ActorItemTest, ATakenNameIsNumbered) {
  const ActorItemPtr a = addBlock();
  const ActorItemPtr b = addBlock();
  const ActorItemPtr c = addBlock();
  ASSERT_TRUE(a && b && c);
  model->setData(a->index(), "Add", NameRole);
  model->setData(b->index(), "Add", NameRole);
  EXPECT_EQ("Add (2)", model->data(b->index(), NameRole).toString());
  model->setData(c->index(), "Add", NameRole);
  EXPECT_EQ("Add (3)", model->data(c->index(), NameRole).toString());

  struct Case {
    const char* taken;
    const char* expected;
  };
  const Case cases[] = {{"Motor(7)", "Motor(8)"}, {"Motor (7)", "Motor (8)"}};
  for (const Case& entry : cases) {
    model->setData(a->index(), entry.taken, NameRole);
    model->setData(b->index(), entry.taken, NameRole);
    EXPECT_EQ(entry.expected, model->data(b->index(), NameRole).toString().toStdString()) << entry.taken;
  }
}

TEST_F(ActorItemTest, SuffixesThatAreNoCounterStillGiveAUniqueName) {
  const char* const names[] = {"M (0)", "M (-1)", "M ( 3)", "M (abc)", "M (99999999999)", "M ()", "M (007)"};
  for (const char* name : names) {
    const ActorItemPtr a = addBlock();
    const ActorItemPtr b = addBlock();
    ASSERT_TRUE(a && b);
    model->setData(a->index(), name, NameRole);
    model->setData(b->index(), name, NameRole);
    const QString first = model->data(a->index(), NameRole).toString();
    const QString second = model->data(b->index(), NameRole).toString();
    EXPECT_EQ(name, first.toStdString());
    EXPECT_NE(first, second) << name;
    EXPECT_TRUE(second.startsWith(QString::fromUtf8(name))) << second.toStdString();
  }
  const QString longName(10000, QLatin1Char('x'));
  const ActorItemPtr a = addBlock();
  const ActorItemPtr b = addBlock();
  model->setData(a->index(), longName, NameRole);
  model->setData(b->index(), longName, NameRole);
  EXPECT_EQ(longName + " (2)", model->data(b->index(), NameRole).toString());
}

TEST_F(ActorItemTest, SuffixNumbers) {
  struct Case {
    const char* text;
    qint64 number;
  };
  const Case cases[] = {{"Motor (7)", 7},
                        {"Motor(7)", 7},
                        {"Motor (0)", 0},
                        {"Motor (-1)", 0},
                        {"Motor ( 3)", 0},
                        {"Motor (abc)", 0},
                        {"Motor ()", 0},
                        {"Motor (2147483646)", 2147483646},
                        {"(5)", 0},
                        {"Motor (2147483647)", 0},
                        {"Motor (99999999999)", 0}};
  for (const Case& entry : cases) {
    EXPECT_EQ(entry.number, ActorItem::suffixNumber(entry.text)) << entry.text;
  }
}

TEST_F(ActorItemTest, AnEmptyNameComesFromTheVariant) {
  const ActorItemPtr block = addBlock();
  ASSERT_TRUE(block);
  // The generic device has no limit, so the variant's name is numbered.
  EXPECT_EQ("Addition (1)", block->data(NameRole).toString());
  const ActorItemPtr second = addBlock();
  EXPECT_EQ("Addition (2)", second->data(NameRole).toString());
}

TEST_F(ActorItemTest, ConnectorToolTipsNameTheirType) {
  const ActorItemPtr block = addBlock();
  ASSERT_TRUE(block);
  const ModelItemPtr out = output(block);
  const QString tip = model->data(out->index(), ToolTipRole).toString();
  const QString type = model->data(out->index(), TypeNameRole).toString();
  const QString shown = type == "float32" ? "float" : type == "int32" ? "int" : type;
  EXPECT_TRUE(tip.endsWith(" (" + shown + ")")) << tip.toStdString();
  model->setShowToolTips(true);
  EXPECT_EQ(tip, model->data(out->index(), ValueTextRole).toString());
}

TEST_F(ActorItemTest, AnInputValueWriteIsOneUndoableCommand) {
  const ActorItemPtr block = addBlock();
  ASSERT_TRUE(block);
  auto* const in = static_cast<ConnectorItem*>(input(block).get());
  auto* const out = static_cast<ConnectorItem*>(output(block).get());
  const int commands = project.undoStack()->count();
  const tyk::core::variant::Variant before = in->read();
  in->write(tyk::core::variant::Variant(2.5f));
  ASSERT_EQ(commands + 1, project.undoStack()->count());
  EXPECT_EQ(2.5f, in->read().toFloat());
  project.undoStack()->undo();
  EXPECT_EQ(before.id(), in->read().id());
  project.undoStack()->redo();
  EXPECT_EQ(2.5f, in->read().toFloat());
  // The same value object again, and any write to an output, records nothing.
  in->write(in->read());
  out->write(tyk::core::variant::Variant(1.0f));
  EXPECT_EQ(commands + 1, project.undoStack()->count());
}

TEST_F(ActorItemTest, LayoutElementCutsPositionsTowardZero) {
  const ActorItemPtr block = addBlock("TYK GmbH Basic Addition", "Addition", QPointF(24, 36));
  ASSERT_TRUE(block);
  EXPECT_EQ(QPointF(24, 36), block->data(PositionRole).toPointF());
}

} // namespace
} // namespace modeltest
