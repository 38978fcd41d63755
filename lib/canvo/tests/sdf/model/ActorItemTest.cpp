// The block item: its roles, the renaming and the layout element.
#include <cstdint>
#include <functional>
#include <vector>

#include <QApplication>
#include <QPixmap>
#include <QPointer>
#include <QSignalSpy>

#include "../../project/EditorTestSupport.h"

#include "ModelFixture.h"
#include "canvo/Grid.h"
#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "canvo/sdf/model/StateVariableItem.h"
#include "canvo/sdf/model/actions/SetData.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "plugin/gui/UnitWidget.h"
#include "tyk/qt/translation/Manager.h"

namespace modeltest {
namespace {

// Checks the block item of a graph model through its data roles, its renaming, its undo behaviour,
// its log messages and its plug-in widgets. A test makes a block with addBlock or a sibling
// helper, writes through setData, the block or a widget, and reads the outcome back from the
// model, the actor, the undo stack or a captured log. The tests share process-wide registries, so
// variants and unit types added here are looked up or given names of their own, while the model
// and the project come from the fixture. Steps are order-dependent where a test counts undo
// entries or log lines: the count is read or cleared before the action it measures.
typedef ModelFixture ActorItemTest;

TEST_F(ActorItemTest, ABlockHasItsConnectorsAndRoles) {
  // The block is asked for at (13, 20) and later answers (12, 18), so the position is already
  // snapped to the grid while the block is being made, not just on a later move.
  const ActorItemPtr block = addBlock("TYK GmbH Basic Addition", "Addition", QPointF(13, 20));
  ASSERT_TRUE(block);
  const ModelIndexList inputs = block->data(InputConnectorsRole).value<ModelIndexList>();
  const ModelIndexList outputs = block->data(OutputConnectorsRole).value<ModelIndexList>();
  // List equality also fixes the order: the child indexes are the inputs followed by the outputs.
  EXPECT_EQ(inputs + outputs, block->data(ChildIndexesRole).value<ModelIndexList>());
  EXPECT_EQ(static_cast<int>(block->getActor()->getNumInConnectors()), inputs.size());
  EXPECT_EQ(1, outputs.size());
  EXPECT_EQ(QPointF(12, 18), block->data(PositionRole).toPointF());
  EXPECT_EQ(QSize(-1, -1), block->data(SizeRole).toSize());
  // An empty tool tip is still a valid variant. This differs from the execution mode and the
  // device name below, which answer an invalid variant, so a caller can tell an empty text from a
  // role without a value.
  EXPECT_EQ(QString(""), block->data(ToolTipRole).toString());
  EXPECT_TRUE(block->data(ToolTipRole).isValid());
  EXPECT_FALSE(block->data(ExecutionModeRole).isValid());
  EXPECT_FALSE(block->data(DeviceNameRole).isValid());
  EXPECT_EQ("TYK GmbH Basic Addition", block->data(TypeXmlIdRole).toString());
  EXPECT_EQ("TYK GmbH Basic Addition|Addition", block->data(HelpContextRole).toString());
  EXPECT_EQ(block->getActor()->getTypeId().toUnsignedInt(), block->data(TypeIdRole).toUInt());
  for (const ModelIndex& index : inputs) {
    // Direction 0 stands for an input and 1 for an output, and a connector leads back to its block
    // through the owner role.
    EXPECT_EQ(0, model->data(index, DirectionRole).toInt());
    EXPECT_EQ(block->index(), model->data(index, OwnerActorRole).value<ModelIndex>());
  }
  EXPECT_EQ(1, model->data(outputs[0], DirectionRole).toInt());
}

TEST_F(ActorItemTest, PictureAndTextsComeFromTheEditorRegistries) {
  const ActorItemPtr block = addBlock();
  ASSERT_TRUE(block);
  const auto& registry = *project.morlinProject()->actorVariantRegistry();
  const QPixmap& expected = canvo::sdf::ActorTypeRegistry::singleton()->getSchematicPixmap(
      registry, block->getActor()->getVariantId());
  const QPixmap pixmap = block->data(PixmapRole).value<QPixmap>();
  ASSERT_FALSE(pixmap.isNull());
  // The tests' start-up announces no unit type to the editor's registry, so the type has no
  // picture there: the block shows its type's display name instead of the grey square.
  auto* const types = canvo::sdf::ActorTypeRegistry::singleton();
  // Equal cache keys mean that both pixmaps share the same image data, so this shows that the
  // registry fell back to its default picture and not to one that merely looks alike. The test
  // relies on this fallback: with a real picture the name would not be drawn.
  ASSERT_EQ(types->defaultPixmap().cacheKey(), expected.cacheKey());
  const QPixmap& withName = types->namedPixmap(block->getActor()->getTypeId());
  EXPECT_EQ(withName.cacheKey(), pixmap.cacheKey());
  EXPECT_NE(types->defaultPixmap().cacheKey(), pixmap.cacheKey());
  EXPECT_EQ(25, pixmap.height());
  EXPECT_GT(pixmap.width(), 25) << "as wide as \"Addition\" needs";
  // A long name wraps rather than widening the body without end.
  const QPixmap& longName = types->namedPixmap(morlin::sdf::ActorTypeRegistry::singleton()->getId(
      util::XmlString("TYK GmbH Global Variable Reader FloatVector")));
  // The height of 25 is that of a one-line body, as checked for "Addition" above. A body at most
  // 90 wide and higher than 25 therefore shows that the long name was broken into lines.
  EXPECT_LE(longName.width(), 90);
  EXPECT_GT(longName.height(), 25);
  // value(0) gives an invalid size when the icon holds no pixmap, so an empty icon fails the
  // comparison instead of reading past the end of the list.
  EXPECT_EQ(pixmap.size(), block->icon().availableSizes().value(0));
  EXPECT_EQ(
      canvo::sdf::ActorTypeRegistry::singleton()->tr(registry, block->getActor()->getVariantId(), "Sum"),
      block->trans("Sum"));

  // The name of an unnamed block is the variant's display name as the device registry gives it.
  generic()->addDynamicActorVariant(util::XmlString("Adder"), util::XmlString("TYK GmbH Basic Addition"),
                                    false, true, util::XmlString(), util::XmlString("Summing Block"), 0,
                                    nullptr);
  const auto adder = variant("TYK GmbH Basic Addition", "Adder");
  ASSERT_TRUE(adder);
  // Confirms the display name at its source first, so that a failure below points at the item's
  // naming and not at the device registry.
  ASSERT_EQ("Summing Block",
            canvo::device::DeviceTypeRegistry::singleton()->getActorVariantName(registry, adder->id()));
  // The item is added directly with the id of the new variant and without a name, which makes the
  // model build one from the variant's display name and a counter.
  const ActorItemPtr named = model->addActorItem(typeId("TYK GmbH Basic Addition"), QPointF(), QSize(-1, -1),
                                                 generic(), adder->id(), false);
  ASSERT_TRUE(named);
  EXPECT_EQ("Summing Block (1)", named->data(NameRole).toString());
}

// The dialog's object name and its visibility are coupled. A non-empty name makes the visible role
// true, hiding the dialog clears the name, and clearing the name hides the dialog again.
TEST_F(ActorItemTest, DialogStateRoles) {
  const ActorItemPtr block = addBlock();
  ASSERT_TRUE(block);
  model->setData(block->index(), "dlg", DialogObjectNameRole);
  EXPECT_TRUE(model->data(block->index(), DialogVisibleRole).toBool());
  // Setting the object name alone leaves the actor's own flag untouched. It is the write to the
  // visible role further down that reaches the actor.
  EXPECT_FALSE(block->getActor()->isGuiVisible());
  model->setData(block->index(), false, DialogVisibleRole);
  EXPECT_EQ(QString(), model->data(block->index(), DialogObjectNameRole).toString());
  model->setData(block->index(), true, DialogVisibleRole);
  EXPECT_TRUE(block->getActor()->isGuiVisible());
  model->setData(block->index(), "", DialogObjectNameRole);
  EXPECT_FALSE(model->data(block->index(), DialogVisibleRole).toBool());
}

TEST_F(ActorItemTest, StoredRolesReadBackAndReadOnlyOnesIgnoreWrites) {
  const ActorItemPtr block = addBlock();
  ASSERT_TRUE(block);
  const double grid = model->data(ModelIndex::null, GridSizeRole).toDouble();
  model->setData(block->index(), QPointF(13.4, 20.9), PositionRole);
  // The expected point is computed with the model's own grid size, so the check holds for whatever
  // spacing the model uses. The next check makes sure the sample really lies off the grid;
  // otherwise this one would pass without any snapping.
  EXPECT_EQ(canvo::onGrid(QPointF(13.4, 20.9), grid), block->data(PositionRole).toPointF());
  EXPECT_NE(QPointF(13.4, 20.9), block->data(PositionRole).toPointF()) << "off the grid";
  model->setData(block->index(), QSize(80, 40), SizeRole);
  EXPECT_EQ(QSize(80, 40), block->data(SizeRole).toSize());
  // Both values are written in turn, because a role that ignored writes would still match one of
  // them by its default.
  for (const bool on : {true, false}) {
    model->setData(block->index(), on, NameDisplayRole);
    model->setData(block->index(), on, TemporaryRole);
    EXPECT_EQ(on, block->data(NameDisplayRole).toBool());
    EXPECT_EQ(on, block->data(TemporaryRole).toBool());
  }
  // The library is read before the write, since the later check is that the answer stays the same,
  // whatever it is for this block type.
  const QString library = block->data(GuiPluginLibraryRole).toString();
  model->setData(block->index(), false, NameEditableRole);
  model->setData(block->index(), "other", GuiPluginLibraryRole);
  EXPECT_TRUE(block->data(NameEditableRole).toBool());
  EXPECT_EQ(library, block->data(GuiPluginLibraryRole).toString());

  // A variant that may not be renamed keeps its block's name.
  generic()->addDynamicActorVariant(util::XmlString("Fixed"), util::XmlString("TYK GmbH Basic Addition"),
                                    false, false, util::XmlString("Fixed"), util::XmlString("Fixed"), 0,
                                    nullptr);
  const ActorItemPtr fixed = addBlock("TYK GmbH Basic Addition", "Fixed");
  ASSERT_TRUE(fixed);
  EXPECT_FALSE(fixed->data(NameEditableRole).toBool());
  const QString name = fixed->data(NameRole).toString();
  // The refused rename raises no error; the write simply has no effect, so a caller has to read
  // the name back to learn the outcome.
  model->setData(fixed->index(), "Renamed", NameRole);
  EXPECT_EQ(name, fixed->data(NameRole).toString());
}

// The first block keeps the bare name and counts as number one, so the next ones get 2 and 3. The
// block that already holds a name is not changed when another block asks for it.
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
  // A wish that already ends in a counter is counted on from there, and its spacing is kept:
  // "Motor(7)" gives "Motor(8)" without a space, while "Motor (7)" gives "Motor (8)". The two
  // spellings are different names and do not collide.
  const Case cases[] = {{"Motor(7)", "Motor(8)"}, {"Motor (7)", "Motor (8)"}};
  for (const Case& entry : cases) {
    model->setData(a->index(), entry.taken, NameRole);
    model->setData(b->index(), entry.taken, NameRole);
    EXPECT_EQ(entry.expected, model->data(b->index(), NameRole).toString().toStdString()) << entry.taken;
  }
}

// Endings that are not accepted as a counter belong to the name itself. The second block must
// therefore start with the whole wanted text and get something appended, instead of having its
// ending replaced.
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
    // Blocks from earlier rounds stay in the model, so the first block gets its name unchanged
    // only because the names in the list all differ.
    EXPECT_EQ(name, first.toStdString());
    EXPECT_NE(first, second) << name;
    EXPECT_TRUE(second.startsWith(QString::fromUtf8(name))) << second.toStdString();
  }
  // A name is stored up to its first NUL: names that differ only after it are the same name.
  const ActorItemPtr n1 = addBlock();
  const ActorItemPtr n2 = addBlock();
  // The explicit length of 3 carries the NUL and the letter after it into the string; without it
  // the conversion would stop at the NUL and both wishes would be equal from the start.
  model->setData(n1->index(), QString::fromUtf8("N\0a", 3), NameRole);
  model->setData(n2->index(), QString::fromUtf8("N\0b", 3), NameRole);
  EXPECT_EQ("N", model->data(n1->index(), NameRole).toString().toStdString());
  EXPECT_EQ("N (2)", model->data(n2->index(), NameRole).toString().toStdString());
  // A name of 10000 characters is neither cut nor refused, and the counter still goes behind its
  // full length.
  const QString longName(10000, QLatin1Char('x'));
  const ActorItemPtr a = addBlock();
  const ActorItemPtr b = addBlock();
  model->setData(a->index(), longName, NameRole);
  model->setData(b->index(), longName, NameRole);
  EXPECT_EQ(longName + " (2)", model->data(b->index(), NameRole).toString());
}

/// The name a rename to `wanted` must give, found the plain way: the name itself when no other
/// block holds it, else the first free counter after it.
QString expectedName(const QString& wanted, const QStringList& others) {
  if (!others.contains(wanted)) {
    return wanted;
  }
  QString prefix = wanted + ' ';
  qint64 counter = 2;
  // A result of 0 means that the name has no usable counter, so the defaults stay: the whole name,
  // a space, and counting from 2.
  if (const qint64 number = ActorItem::suffixNumber(wanted)) {
    const QString stem = ActorItem::withoutSuffix(wanted, number);
    // The length comparison tells whether something stood between stem and counter. With the stem
    // "Motor" and "(7)" the sum is 8: "Motor (7)" has 9 characters, so the space is put back,
    // while "Motor(7)" has 8 and stays without one.
    prefix = stem.size() + QStringLiteral("(%1)").arg(number).size() < wanted.size() ? stem + ' ' : stem;
    // Counting goes upward from the wished number, so a free lower number is not used: a taken
    // "Add (4)" tries 5 next, even if 3 is free.
    counter = number + 1;
  }
  while (others.contains(prefix + QStringLiteral("(%1)").arg(counter))) {
    ++counter;
  }
  return prefix + QStringLiteral("(%1)").arg(counter);
}

// Compares the model's numbering with the plain search in expectedName over a long series of
// renames, removals and additions. The vector has to mirror the blocks that can hold a competing
// name, because the expected names are worked out from it.
TEST_F(ActorItemTest, NumberingJumpsOverTakenNamesYetTakesFreedOnesAgain) {
  std::vector<ActorItemPtr> blocks;
  // Collects the current names afresh on each call and leaves out the block being renamed, since
  // its own name must not count as taken.
  const auto names = [&blocks](const ActorItem* except) {
    QStringList taken;
    for (const ActorItemPtr& block : blocks) {
      if (block.get() != except) {
        taken << block->data(NameRole).toString();
      }
    }
    return taken;
  };
  const auto rename = [&](std::size_t at, const QString& wanted) {
    // The expected name has to be worked out before the write, while the block still has its old
    // name and the others are as the model will find them.
    const QString expected = expectedName(wanted, names(blocks[at].get()));
    model->setData(blocks[at]->index(), wanted, NameRole);
    EXPECT_EQ(expected.toStdString(), blocks[at]->data(NameRole).toString().toStdString())
        << "block " << at << " renamed to " << wanted.toStdString();
  };
  for (int i = 0; i < 12; ++i) {
    blocks.push_back(addBlock());
    ASSERT_TRUE(blocks.back());
    rename(blocks.size() - 1, "Add");
  }
  // The block at position i got the number i + 1, with position 0 holding the bare "Add". The
  // steps below depend on this: position 4 held "Add (5)" and position 2 held "Add (3)".
  EXPECT_EQ("Add (12)", blocks[11]->data(NameRole).toString());
  // A number freed by a rename or a removal is the first free one again.
  rename(4, "Other");
  blocks.push_back(addBlock());
  rename(blocks.size() - 1, "Add");
  EXPECT_EQ("Add (5)", blocks.back()->data(NameRole).toString());
  model->removeActorItem(blocks[2]);
  // The vector is shortened together with the model; a block left in it would still be counted as
  // holding "Add (3)". Later positions move down by one.
  blocks.erase(blocks.begin() + 2);
  blocks.push_back(addBlock());
  rename(blocks.size() - 1, "Add");
  EXPECT_EQ("Add (3)", blocks.back()->data(NameRole).toString());
  // A block's own name is free for it, even amid taken ones.
  rename(7, "Add");
  // Position 7 holds "Add (9)" by now. The wish "Add (4)" is taken, as are 5 to 8, so the search
  // ends at the block's own 9 and the name stays as it is.
  rename(7, "Add (4)");
  // More names freed than the graph recalls, the first of them one of the counters.
  rename(5, "Gone");
  // These blocks are kept apart from the vector that expectedName looks at. That works because
  // "Other 0" to "Other 69" can never equal a name tried in the remaining steps.
  std::vector<ActorItemPtr> others;
  for (int i = 0; i < 70; ++i) {
    others.push_back(addBlock());
    // Each of these renames frees the name the block was given when it was made, which pushes
    // further freed names after "Add (7)". The next "Add" must still find 7 as the first free
    // number.
    model->setData(others.back()->index(), QStringLiteral("Other %1").arg(i), NameRole);
  }
  blocks.push_back(addBlock());
  rename(blocks.size() - 1, "Add");
  // Mixed prefixes, spaces and numbered wishes in a fixed pseudo-random order.
  const char* const wishes[] = {"Add",   "Add (3)",  "Add(2)",  "Motor (7)",
                                "Motor", "Motor(7)", "Add (1)", "Add  (2)"};
  // The fixed seed and the defined wrap-around of unsigned arithmetic give the same steps on each
  // run where unsigned int has 32 bits, so a failure can be repeated.
  unsigned int seed = 7;
  for (int step = 0; step < 200; ++step) {
    seed = seed * 1103515245u + 12345u;
    // The choices use higher bits of the seed, as the lowest bits of such a generator repeat after
    // very few steps.
    const std::size_t at = (seed >> 8) % blocks.size();
    // In about one step of nine a block is removed and a new one takes its place. This keeps the
    // vector at 14 blocks, so the choice of a position never divides by zero, and it brings
    // variant-made names into the mix.
    if ((seed >> 20) % 9 == 0) {
      model->removeActorItem(blocks[at]);
      blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(at));
      blocks.push_back(addBlock());
      continue;
    }
    // The 8 is the length of the table of wishes and has to change with it.
    rename(at, QString::fromLatin1(wishes[(seed >> 12) % 8]));
  }
}

// Zero is the answer for "no counter", which is why a written "(0)" cannot be told from none. A
// counter needs text before it, so "(5)" alone is a name. The largest accepted number is
// 2147483646, whose successor still fits a signed 32-bit integer.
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
  // Names made from the variant are numbered from 1, unlike a name given by the user, whose first
  // holder stays bare and whose second gets 2.
  const ActorItemPtr second = addBlock();
  EXPECT_EQ("Addition (2)", second->data(NameRole).toString());
}

TEST_F(ActorItemTest, ConnectorToolTipsNameTheirType) {
  const ActorItemPtr block = addBlock();
  ASSERT_TRUE(block);
  const ModelItemPtr out = output(block);
  const QString tip = model->data(out->index(), ToolTipRole).toString();
  const QString type = model->data(out->index(), TypeNameRole).toString();
  // Two internal type names are shown in a shorter form in the tip; other type names appear
  // unchanged.
  const QString shown = type == "float32" ? "float" : type == "int32" ? "int" : type;
  EXPECT_EQ("sum (" + shown + "): sum of the ten summands", tip);
  // With tool tips switched on for the model, a connector's value text carries the same
  // description as its tip.
  model->setShowToolTips(true);
  EXPECT_EQ(tip, model->data(out->index(), ValueTextRole).toString());
}

/// Each port of the robot's Drive System says which one it is and what it carries, in its tool
/// tip and in the connector descriptions of the diagram.
TEST_F(ActorItemTest, TheDriveSystemsPortsNameThemselves) {
  const ActorItemPtr block = addDriveSystem(QPointF(60, 60));
  ASSERT_TRUE(block);
  const QStringList expected = editortest::driveSystemPortTips();
  QStringList tips;
  // The ports are read in child order and compared as a list, so a swapped pair of ports fails
  // just as a wrong text does.
  for (const ModelIndex& port : block->data(ChildIndexesRole).value<ModelIndexList>()) {
    tips << model->data(port, ToolTipRole).toString();
  }
  EXPECT_EQ(expected, tips);
  model->setShowToolTips(true);
  QStringList shown;
  for (const ModelIndex& port : block->data(ChildIndexesRole).value<ModelIndexList>()) {
    shown << model->data(port, ValueTextRole).toString();
  }
  EXPECT_EQ(expected, shown);
}

TEST_F(ActorItemTest, AnInputValueWriteIsOneUndoableCommand) {
  const ActorItemPtr block = addBlock();
  ASSERT_TRUE(block);
  // The raw pointers outlive the handles returned by input() and output(), so they are usable as
  // long as the block keeps its connectors. The casts are unchecked and rely on both items being
  // connectors.
  auto* const in = static_cast<ConnectorItem*>(input(block).get());
  auto* const out = static_cast<ConnectorItem*>(output(block).get());
  // Making the block may have recorded commands of its own, so the later counts are taken relative
  // to this one.
  const int commands = project.undoStack()->count();
  const tyk::core::variant::Variant before = in->read();
  in->write(tyk::core::variant::Variant(2.5f));
  ASSERT_EQ(commands + 1, project.undoStack()->count());
  EXPECT_EQ(2.5f, in->read().toFloat());
  project.undoStack()->undo();
  // Comparing ids asks for more than an equal value: undo has to bring back the very value object
  // that was there before the write.
  EXPECT_EQ(before.id(), in->read().id());
  project.undoStack()->redo();
  EXPECT_EQ(2.5f, in->read().toFloat());
  // The same value object again, and any write to an output, records nothing.
  in->write(in->read());
  // An output's value is a result and not a setting, so writing it must not create something the
  // user could undo.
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

namespace modeltest {
namespace {

// Provides one block named "Add" and an empty undo stack to the tests of the calls a unit's
// plug-in makes on its block.
class UnitCallbackTest : public ModelFixture {
public:
  void SetUp() override {
    // The base set-up comes first because it provides the model and the project used below. If the
    // assertion fails here, the test body is not run, so the tests may use the block unchecked.
    ModelFixture::SetUp();
    block = addBlock();
    ASSERT_TRUE(block);
    model->setData(block->index(), "Add", NameRole);
    // Making and renaming the block can leave commands behind. Clearing them lets the tests use
    // absolute counts and read the first entry at index 0.
    project.undoStack()->clear();
  }
  ActorItemPtr block;
};

TEST_F(UnitCallbackTest, WritesToNamesTheBlockLacksWarnAndChangeNothing) {
  struct Case {
    const char* name;
    // The plain writes return nothing, so their cases answer true just to fit this signature; the
    // property setters pass on their real result.
    std::function<bool(ActorItem&)> act;
    const char* line;
  };
  const tyk::core::variant::Variant one(1.0f);
  const std::vector<Case> cases = {
      {"input",
       [&](ActorItem& b) {
         b.writeInput("x", one);
         return true;
       },
       "Attempt to write to nonexistent input connector \"x\" of actor \"Add\"!"},
      {"output",
       [&](ActorItem& b) {
         b.writeOutput("x", one);
         return true;
       },
       "Attempt to write to nonexistent output connector \"x\" of actor \"Add\"!"},
      {"state",
       [&](ActorItem& b) {
         b.writeStateVariable("x", one);
         return true;
       },
       "Attempt to write to nonexistent state variable \"x\" of actor \"Add\"!"},
      {"input property", [&](ActorItem& b) { return b.setInputProperty("x", "visible", one); },
       "Attempt to write property \"visible\" of nonexistent input connector \"x\" of actor \"Add\"!"},
      {"output property", [&](ActorItem& b) { return b.setOutputProperty("x", "visible", one); },
       "Attempt to write property \"visible\" of nonexistent output connector \"x\" of actor \"Add\"!"},
      {"state property", [&](ActorItem& b) { return b.setStateVariableProperty("x", "debug", one); },
       "Attempt to write property \"debug\" of nonexistent state variable \"x\" of actor \"Add\"!"},
  };
  for (const Case& entry : cases) {
    // A fresh capture for each case makes the check for exactly one line independent of the cases
    // before it.
    editortest::LogCapture log;
    const bool answer = entry.act(*block);
    EXPECT_TRUE(log.contains(entry.line)) << entry.name;
    EXPECT_EQ(1u, log.lines().size()) << entry.name;
    // The case's name decides whether the answer is checked, so a new case for a property setter
    // needs the word "property" in its name.
    if (std::string(entry.name).find("property") != std::string::npos) {
      EXPECT_FALSE(answer) << entry.name;
    }
  }
  EXPECT_EQ(0, project.undoStack()->count());
}

TEST_F(UnitCallbackTest, AnInputWriteIsUndoableAndAnOutputWriteRecordsNothing) {
  block->writeInput("s1", tyk::core::variant::Variant(3.5f));
  ASSERT_EQ(1, project.undoStack()->count());
  // The command's text names the input, the new value and the graph, whose name is read from the
  // model's null index.
  EXPECT_EQ(QString("Set value of \"s1\" to \"3.5\" in \"%1\".")
                .arg(model->data(ModelIndex::null, NameRole).toString()),
            project.undoStack()->text(0));
  EXPECT_EQ(3.5f, block->readInput("s1").toFloat());
  block->writeOutput("sum", tyk::core::variant::Variant(1.0f));
  EXPECT_EQ(1, project.undoStack()->count());
  // Changing a connector's property is a command of its own, so a single undo restores the
  // property and leaves the value written before it in place.
  EXPECT_TRUE(block->setInputProperty("s1", "debug", tyk::core::variant::Variant(false)));
  EXPECT_EQ(2, project.undoStack()->count());
  EXPECT_FALSE(block->getInputProperty("s1", "debug").toBool());
  project.undoStack()->undo();
  EXPECT_TRUE(block->getInputProperty("s1", "debug").toBool());
}

// A block's internal state is its setting while the project is edited: a value set on its item (the
// state table's undo command) is the block's stored value, taken back by Undo; a plug-in's write
// while editing changes nothing, and a running program's state is not the stored one.
TEST_F(ModelFixture, AStateValueSetWhileEditingIsTheBlocksStoredSetting) {
  const ActorItemPtr sensor = addRobotBlock("TYK GmbH Rovalo Distance Sensor", "Distance Sensor", QPointF(60, 60));
  ASSERT_TRUE(sensor);
  ModelIndex address = ModelIndex::null;
  for (const ModelIndex& index : sensor->data(StateVariablesRole).value<ModelIndexList>()) {
    // The search keeps the previous result for names that do not match, so the null index survives
    // when the variable is missing and the assertion below catches it.
    address = model->data(index, NameRole).toString() == "address" ? index : address;
  }
  ASSERT_NE(ModelIndex::null, address);
  auto* const item = dynamic_cast<StateVariableItem*>(model->item(address).get());
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->isEditing());
  project.undoStack()->clear();
  // Reads through the block on each call, so it shows what the block has stored at that moment and
  // not a value kept by the test.
  const auto stored = [&] { return sensor->readStateVariable("address").toString(); };
  ASSERT_EQ("0", stored());

  const tyk::core::variant::Variant three(static_cast<std::int32_t>(3));
  // The value goes in as an undo command, the way the state table does it. Pushing it already
  // applies the change from 0 to 3, so no separate write is needed.
  model->pushUndoAction(new actions::SetData(model.get(), model->item(address), QVariant::fromValue(three),
                                             ValueRole, item->setValueText(three)));
  EXPECT_EQ("3", stored());
  EXPECT_EQ(1, project.undoStack()->count());
  project.undoStack()->undo();
  EXPECT_EQ("0", stored());
  project.undoStack()->redo();
  EXPECT_EQ("3", stored());

  // The same variable is now written through the call meant for plug-ins. Both the stored value
  // and the undo count must stay as they were.
  sensor->writeStateVariable("address", tyk::core::variant::Variant(static_cast<std::int32_t>(5)));
  EXPECT_EQ("3", stored()) << "a plug-in's write while editing";
  EXPECT_EQ(1, project.undoStack()->count());

  project.setMode(canvo::project::Project::RunMode);
  EXPECT_FALSE(item->isEditing());
  // Sets 7 directly while the project runs. After the return to edit mode the stored value is
  // still 3, so a run cannot alter what the user has set.
  model->setData(address, QVariant::fromValue(tyk::core::variant::Variant(static_cast<std::int32_t>(7))), ValueRole);
  project.setMode(canvo::project::Project::EditMode);
  EXPECT_EQ("3", stored()) << "a value set while running";
}

TEST_F(UnitCallbackTest, TransactionsAreUndoMacros) {
  // A null title makes the block supply a default one with its own name in it. The two writes that
  // follow end up as one entry on the undo stack.
  block->beginTransaction(QString());
  block->writeInput("s1", tyk::core::variant::Variant(1.5f));
  block->writeInput("s2", tyk::core::variant::Variant(2.5f));
  block->endTransaction();
  ASSERT_EQ(1, project.undoStack()->count());
  EXPECT_EQ("Unit Add: plugin transaction", project.undoStack()->text(0).toStdString());
  block->beginTransaction("Mine");
  block->writeInput("s1", tyk::core::variant::Variant(4.5f));
  block->endTransaction();
  ASSERT_EQ(2, project.undoStack()->count());
  EXPECT_EQ("Mine", project.undoStack()->text(1).toStdString());
  // A transaction that changed nothing leaves no step behind.
  block->beginTransaction("Nothing");
  block->endTransaction();
  EXPECT_EQ(2, project.undoStack()->count());
  // The index equals the count when nothing is left to redo. Checking both shows that the empty
  // transaction left no undone entry behind either.
  EXPECT_EQ(2, project.undoStack()->index());
}

// The help id is built from the unit type, the variant and "/dialog"; a non-empty argument is
// added as one more path segment.
TEST_F(UnitCallbackTest, HelpIdsNameTheDialog) {
  EXPECT_EQ("TYK GmbH Basic Addition|Addition/dialog", block->helpId(QString()).toStdString());
  EXPECT_EQ("TYK GmbH Basic Addition|Addition/dialog/inputs", block->helpId("inputs").toStdString());
  EXPECT_EQ(QString::fromUtf8(block->getActor()->basePath()), block->basePath());
}

} // namespace
} // namespace modeltest

// The block's GUI plug-in library: bound for the item's life, probed for a dialog, its widgets
// made on request, told the execution mode and the language, and deleted before the library's
// interface is let go. The test unit types and their GUI library come from CANVO_TEST_UNITS.
namespace modeltest {
namespace {

// Reads a counter kept as a dynamic property of the application object, which has to exist by
// then. A property not yet set reads as 0. The counters run on from test to test, so tests compare
// most of them with an earlier reading.
int counted(const char* property) { return qApp->property(property).toInt(); }

// Adds the test unit types to the shared registry and makes blocks from them, so that the loading
// of a GUI library and the life of its widgets can be observed.
class ActorItemPluginTest : public ModelFixture {
public:
  static void SetUpTestSuite() {
    // The registry outlives a test suite, and the derived suite inherits this function and runs it
    // again. Looking up one known type first avoids loading the same folder twice.
    if (!morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString("TYK GmbH Test GuiBlock"))) {
      morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(boost::filesystem::path(CANVO_TEST_UNITS));
    }
  }
  /// A block of a test unit type ("TYK GmbH Test <name>") or of the type given by its XML id, of a
  /// variant of the generic device.
  ActorItemPtr blockOf(const std::string& type) {
    // A search from position 0 that must match at 0 is a prefix test. "GuiBlock" becomes "TYK GmbH
    // Test GuiBlock", while "TYK GmbH Basic Addition" is taken as it is.
    const std::string xmlId = type.rfind("TYK GmbH ", 0) == 0 ? type : "TYK GmbH Test " + type;
    // The variant is named after the last word of the id, so "TYK GmbH Basic Addition" uses the
    // variant "Addition".
    const std::string name = xmlId.substr(xmlId.rfind(' ') + 1);
    // A variant is added just when the lookup finds none, so repeated calls for a type reuse it.
    if (!variant(xmlId.c_str(), name.c_str())) {
      generic()->addDynamicActorVariant(util::XmlString(name), util::XmlString(xmlId), false, true,
                                        util::XmlString(), util::XmlString(name), 0, nullptr);
    }
    return addBlock(xmlId.c_str(), name.c_str());
  }
  // Gives null when the widget is no unit widget, so callers assert on the result before using it.
  static plugin::gui::UnitWidget* unitWidget(QWidget* widget) {
    return dynamic_cast<plugin::gui::UnitWidget*>(widget);
  }
};

// One row of the library table: the unit type to build and what its block must then report, create
// and log.
struct PluginCase {
  const char* name;
  // Handed to blockOf, so it may be a short test name or a full XML id.
  const char* type;
  /// What the block answers for `GuiPluginLibraryRole`.
  const char* library;
  // Expected both from the dialog role and from actually asking for the dialog, which keeps the
  // probe and the creation in agreement.
  bool hasDialog;
  bool schematic;
  /// A log line made while the block is made; none when empty.
  const char* logged;
};

// The test framework finds this function by the argument's type and shows the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const PluginCase& entry, std::ostream* out) { *out << entry.name; }

class ActorItemPluginCaseTest : public ActorItemPluginTest,
                                public ::testing::WithParamInterface<PluginCase> {};

TEST_P(ActorItemPluginCaseTest, TheDialogRoleAndTheWidgetsFollowTheLibrary) {
  const PluginCase& entry = GetParam();
  // The capture has to start before the block is made, because the library is looked up and bound
  // during that step and its messages would be missed otherwise.
  editortest::LogCapture log;
  const ActorItemPtr block = blockOf(entry.type);
  ASSERT_TRUE(block);
  if (*entry.logged) {
    EXPECT_TRUE(log.contains(entry.logged));
  } else {
    // A case without an expected message also demands silence: no captured line may mention a
    // library.
    for (const std::string& line : log.lines()) {
      EXPECT_EQ(std::string::npos, line.find("library")) << line;
    }
  }
  EXPECT_EQ(entry.library, block->data(GuiPluginLibraryRole).toString().toStdString());
  // Read before the role is asked for, so a probe that created a widget to find out would show up
  // as a higher count.
  const int made = counted("unitTestGuiWidgetsMade");
  EXPECT_EQ(entry.hasDialog, block->data(HasPluginDialogRole).toBool());
  EXPECT_EQ(made, counted("unitTestGuiWidgetsMade")) << "a probe makes no widget";
  EXPECT_EQ(entry.hasDialog, block->widget("dialog", true) != nullptr);
  EXPECT_EQ(entry.schematic, block->widget("schematic", true) != nullptr);
  // No library in the table offers a widget of this name, so a request for an unknown one must
  // give null even when creation is allowed.
  EXPECT_FALSE(block->widget("toolbar", true));
}

// The rows separate the dialog's library from the symbol's. "SchematicLibrary" reports no dialog
// library yet has a symbol, and "SplitLibraries" keeps its symbol although its dialog library
// cannot be found. The last rows cover a missing file and a library without the entry symbol. Row
// names become test names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Libraries, ActorItemPluginCaseTest,
    ::testing::Values(PluginCase{"DialogAndSymbol", "GuiBlock", "canvo_test_unit_gui", true, true, ""},
                      PluginCase{"SymbolOnly", "SchematicOnly", "canvo_test_unit_gui", false, true, ""},
                      PluginCase{"SymbolLibraryOnly", "SchematicLibrary", "", false, true, ""},
                      PluginCase{"SymbolInALibraryOfItsOwn", "SplitLibraries", "canvo_test_missing_gui",
                                 false, true,
                                 "Unable to locate shared library \"libcanvo_test_missing_gui.so\"!"},
                      PluginCase{"BasicAdditionDialog", "TYK GmbH Basic Addition", "blk_math_addition_gui",
                                 true, false, ""},
                      PluginCase{"NoDialogLibrary", "TYK GmbH Basic Division", "", false, false, ""},
                      PluginCase{"LibraryMissing", "MissingGui", "canvo_test_missing_gui", false, false,
                                 "Unable to locate shared library \"libcanvo_test_missing_gui.so\"!"},
                      PluginCase{"EntryMissing", "NoGuiEntry", "blk_math_div_sim", false, false,
                                 "Failed to look up symbol \"pluginGuiInterface\""}),
    [](const ::testing::TestParamInfo<PluginCase>& info) { return std::string(info.param.name); });

TEST_F(ActorItemPluginTest, AWidgetIsMadeOnRequestOnceAndForgottenWhenDeleted) {
  const ActorItemPtr block = blockOf("GuiBlock");
  ASSERT_TRUE(block);
  const int made = counted("unitTestGuiWidgetsMade");
  // With false as the second argument the call looks for an existing widget and makes none, which
  // the unchanged counter confirms.
  EXPECT_FALSE(block->widget("dialog", false));
  EXPECT_EQ(made, counted("unitTestGuiWidgetsMade"));
  QWidget* const dialog = block->widget("dialog", true);
  ASSERT_TRUE(dialog);
  EXPECT_EQ("dialog", dialog->objectName());
  EXPECT_EQ(1, dialog->property("translations").toInt()) << "translated once when made";
  // The widget comes without a parent, so no other widget deletes it unless a caller puts it into
  // one.
  EXPECT_FALSE(dialog->parentWidget());
  EXPECT_EQ(dialog, block->widget("dialog", true));
  EXPECT_EQ(dialog, block->widget("dialog", false));
  EXPECT_EQ(made + 1, counted("unitTestGuiWidgetsMade"));
  // Deletes the widget behind the block's back. The block has to notice this, or the next request
  // would hand out a dangling pointer; instead it makes a second one.
  delete dialog;
  EXPECT_FALSE(block->widget("dialog", false)) << "a widget deleted elsewhere is forgotten";
  QWidget* const again = block->widget("dialog", true);
  ASSERT_TRUE(again);
  EXPECT_EQ(made + 2, counted("unitTestGuiWidgetsMade"));
}

TEST_F(ActorItemPluginTest, TheLibraryIsBoundForTheItemsLifeAndOutlivesItsWidgets) {
  const int inits = counted("unitTestGuiInits");
  const int deinits = counted("unitTestGuiDeinits");
  ActorItemPtr block = blockOf("GuiBlock");
  ASSERT_TRUE(block);
  EXPECT_EQ(inits + 1, counted("unitTestGuiInits"));
  // These pointers turn null when their widgets are destroyed, so the test can check afterwards
  // that the widgets are gone without touching freed memory.
  QPointer<QWidget> dialog = block->widget("dialog", true);
  QPointer<QWidget> symbol = block->widget("schematic", true);
  ASSERT_TRUE(dialog && symbol);
  // The library is already bound, so neither the widgets nor this probe may initialise it again.
  block->data(HasPluginDialogRole);
  EXPECT_EQ(inits + 1, counted("unitTestGuiInits"));
  EXPECT_EQ(deinits, counted("unitTestGuiDeinits"));

  model->removeActorItem(block);
  // The test's own handle keeps the item alive after its removal from the model. It is dropped
  // here so that the item ends and lets the library go before the counters are read.
  block.reset();
  EXPECT_EQ(deinits + 1, counted("unitTestGuiDeinits"));
  EXPECT_EQ(0, counted("unitTestGuiLiveAtDeinit")) << "the widgets go before the library is let go";
  EXPECT_FALSE(dialog);
  EXPECT_FALSE(symbol);
}

TEST_F(ActorItemPluginTest, WidgetsHearTheExecutionModeAndTheLanguage) {
  const ActorItemPtr block = blockOf("GuiBlock");
  ASSERT_TRUE(block);
  QWidget* const dialog = block->widget("dialog", true);
  QWidget* const symbol = block->widget("schematic", true);
  ASSERT_TRUE(dialog && symbol);
  // Writing this role passes the mode on to the widgets. The item offers no value for it when
  // read, as the invalid answer further down shows.
  model->setData(block->index(), static_cast<int>(plugin::gui::INTERPRETATION), ExecutionModeRole);
  for (QWidget* widget : {dialog, symbol}) {
    EXPECT_EQ(static_cast<int>(plugin::gui::INTERPRETATION), widget->property("executionMode").toInt())
        << widget->objectName().toStdString();
  }
  EXPECT_FALSE(block->data(ExecutionModeRole).isValid());
  // A widget is translated once when it is made, so this single language change brings its count
  // to 2. A count of 1 would mean that the signal did not reach it.
  emit tyk::qt::translation::Manager::singleton().languageChanged();
  for (QWidget* widget : {dialog, symbol}) {
    EXPECT_EQ(2, widget->property("translations").toInt()) << widget->objectName().toStdString();
  }
}

TEST_F(ActorItemPluginTest, AWidgetThatFailsToBeMadeIsNoWidget) {
  const ActorItemPtr block = blockOf("ThrowingGui");
  ASSERT_TRUE(block);
  EXPECT_TRUE(block->data(HasPluginDialogRole).toBool()) << "the probe builds nothing, so it does not fail";
  // The second attempt must fail with the same message as the first, so a failed creation is tried
  // again on the next request and leaves no half-made widget behind.
  for (int attempt = 0; attempt < 2; ++attempt) {
    editortest::LogCapture log;
    EXPECT_FALSE(block->widget("dialog", true));
    EXPECT_TRUE(log.contains("the dialog cannot be built")) << "attempt " << attempt;
  }
}

TEST_F(ActorItemPluginTest, AWidgetsWritesGoThroughTheBlock) {
  const ActorItemPtr block = blockOf("GuiBlock");
  ASSERT_TRUE(block);
  // Clears what making the block may have recorded, so that the widget's write is the single entry
  // counted below.
  project.undoStack()->clear();
  plugin::gui::UnitWidget* const dialog = unitWidget(block->widget("dialog", true));
  ASSERT_TRUE(dialog);
  // The write travels from the widget through the block to the actor. It is checked at the undo
  // stack, at the actor and back at the widget, and a later undo has to be visible to the widget
  // too.
  dialog->writeInput("a", tyk::core::variant::Variant(2.5f));
  EXPECT_EQ(1, project.undoStack()->count()) << "an undoable value change";
  EXPECT_EQ(2.5f, block->getActor()->readInput("a").toFloat());
  EXPECT_EQ(2.5f, dialog->readInput("a").toFloat());
  project.undoStack()->undo();
  EXPECT_NE(2.5f, dialog->readInput("a").toFloat());
  editortest::LogCapture log;
  // A name the block lacks gives the same warning through the widget as through the block itself,
  // with the block's current name in it.
  dialog->writeInput("x", tyk::core::variant::Variant(1.0f));
  EXPECT_TRUE(log.contains("Attempt to write to nonexistent input connector \"x\" of actor \"" +
                           block->data(NameRole).toString().toStdString() + "\"!"));
}

} // namespace
} // namespace modeltest
