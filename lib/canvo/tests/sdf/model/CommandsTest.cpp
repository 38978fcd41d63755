// The diagram's undo commands: every command, and the pushes of the items, goes do, undo and redo
// against a canonical dump of the item tree and the diagram.
#include <functional>

#include <QUndoStack>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>

#include "../../project/EditorTestSupport.h"
#include "ModelDump.h"
#include "ModelFixture.h"
#include "canvo/sdf/model/NetItem.h"
#include "canvo/sdf/model/TextItem.h"
#include "canvo/sdf/model/actions/AddActor.h"
#include "canvo/sdf/model/actions/AddDelay.h"
#include "canvo/sdf/model/actions/AddNet.h"
#include "canvo/sdf/model/actions/AddText.h"
#include "canvo/sdf/model/actions/Move.h"
#include "canvo/sdf/model/actions/RemoveActor.h"
#include "canvo/sdf/model/actions/RemoveDelay.h"
#include "canvo/sdf/model/actions/RemoveNet.h"
#include "canvo/sdf/model/actions/RemoveText.h"
#include "canvo/sdf/model/actions/Resize.h"
#include "canvo/sdf/model/actions/SetData.h"
#include "canvo/sdf/model/actions/SetProperty.h"
#include "canvo/Grid.h"
#include "morlin/model/Variable.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/Connector.h"

namespace modeltest {
namespace {

namespace act = canvo::sdf::model::actions;

/// Two blocks A and B, a net from A's output to B's first input, and a comment.
struct Diagram {
  // These pointers share ownership of the items, so an item outlives its removal from the diagram
  // for as long as the struct holds it. A test that counts the remaining items has to reset them
  // first.
  ActorItemPtr a;
  ActorItemPtr b;
  NetItemPtr net;
  TextItemPtr text;
};

// Shared tools for the command tests. A test builds the small diagram, clears the undo stack where
// it counts commands, pushes its own commands and compares text dumps of the model. The members
// are public because the callbacks in the case table are free lambdas that reach the fixture
// through a reference.
class CommandsTest : public ModelFixture {
public:
  Diagram build() {
    Diagram diagram;
    diagram.a = addBlock("TYK GmbH Basic Addition", "Addition", QPointF(0, 0));
    diagram.b = addBlock("TYK GmbH Basic Addition", "Addition", QPointF(120, 0));
    // Takes B's first input. Tests that want another net into B use a different input, and tests
    // that want a refusal use this one again.
    diagram.net = model->addNet(output(diagram.a), input(diagram.b));
    diagram.text = model->addTextItem(QPointF(30, 90), "note");
    return diagram;
  }
  /// A sample-and-hold block whose type is fixed to "string" by a loop from its output to its
  /// input: no number input takes its output directly.
  ActorItemPtr stringSource() {
    const ActorItemPtr block = addBlock("TYK GmbH Sample And Hold Element", "Sample And Hold");
    // EXPECT and not ASSERT, because the fatal checks of GoogleTest return without a value and
    // only compile in functions that return void.
    EXPECT_TRUE(block);
    const ModelItemPtr out = output(block);
    // The type is set before the loop is joined, so the net is made between connectors that are
    // already strings.
    model->setData(out->index(), QString("string"), TypeNameRole);
    EXPECT_EQ("string", model->data(out->index(), TypeNameRole).toString());
    EXPECT_TRUE(model->addNet(out, input(block, 1)));
    return block;
  }
  /// Pushes what `act` pushes, then checks undo and redo against the dumps, with the same items.
  void check(const std::function<void()>& act, int steps = 1) {
    const std::string before = dump(*model);
    const int count = project.undoStack()->count();
    act();
    const std::string after = dump(*model);
    const auto objects = items(*model);
    // An action without effect would pass all the later comparisons, so a visible change is
    // required first.
    EXPECT_NE(before, after);
    // Stops here on a wrong count, because the loops below undo and redo exactly this many
    // commands. With 2 steps on a cleared stack the count must be 2.
    ASSERT_EQ(count + steps, project.undoStack()->count());
    for (int i = 0; i < steps; ++i) {
      project.undoStack()->undo();
    }
    EXPECT_EQ(before, dump(*model));
    for (int i = 0; i < steps; ++i) {
      project.undoStack()->redo();
    }
    EXPECT_EQ(after, dump(*model));
    // Commands hold pointers to items, so redo has to restore the same objects or later commands
    // on the stack would refer to items outside the diagram.
    EXPECT_EQ(objects, items(*model));
  }
};

// One row of the parameterised test. A macro counts as one step, however many commands it holds.
struct Case {
  // Becomes the last part of the test name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  std::function<void(CommandsTest&, Model*, const Diagram&)> act;
  int steps;
  /// Builds on the diagram before the dump that undo must give back.
  std::function<void(CommandsTest&, Model*, const Diagram&)> prepare = nullptr;
};

// GoogleTest finds this overload by argument type and prints the name when a case fails. Otherwise
// it would fall back to the raw bytes of the struct.
void PrintTo(const Case& entry, std::ostream* out) { *out << entry.name; }

// The table is built when the tests are registered, before there is a fixture or a model. Rows
// therefore hold only names, counts and callbacks, and each callback gets its model and diagram
// when it runs.
std::vector<Case> cases() {
  return {
      {"AddActorByDrop",
       [](CommandsTest& t, Model* m, const Diagram&) {
         const auto variant = t.variant("TYK GmbH Basic Addition", "Addition");
         // A drop has two stages: a temporary block is created at one point, then added at the
         // point where it is let go. Only the second may leave a command, hence one step.
         ASSERT_TRUE(m->temporaryActorCreate(variant->actorTypeId(), variant->id(), QPointF(200, 200)));
         m->temporaryActorAdd(QPointF(210, 210));
       },
       1},
      {"SetDataOfAnInputValue",
       [](CommandsTest& t, Model*, const Diagram& d) {
         // Nothing is pushed here by hand: writing to the connector item has to create the undo
         // command itself.
         static_cast<ConnectorItem*>(t.input(d.a).get())->write(tyk::core::variant::Variant(4.5f));
       },
       1},
      {"SetDataOfAName",
       [](CommandsTest&, Model* m, const Diagram& d) {
         m->pushUndoAction(new act::SetData(m, d.a, QString("Renamed"), NameRole, "rename"));
       },
       1},
      {"SetProperty",
       [](CommandsTest& t, Model* m, const Diagram& d) {
         m->pushUndoAction(new act::SetProperty(m, t.input(d.a), morlin::model::Variable::visibleProperty,
                                                tyk::core::variant::Variant(false)));
       },
       1},
      {"SetPropertyDebug",
       [](CommandsTest& t, Model*, const Diagram& d) {
         // The same kind of change as in the case before, but through the item, which has to push
         // the command on its own.
         static_cast<ConnectorItem*>(t.input(d.a).get())
             ->setVariableProperty(morlin::model::Variable::debugProperty,
                                   tyk::core::variant::Variant(false));
       },
       1},
      {"RemoveNet",
       [](CommandsTest&, Model* m, const Diagram& d) { m->pushUndoAction(new act::RemoveNet(m, d.net)); }, 1},
      {"RemoveActorAfterItsNet",
       [](CommandsTest&, Model* m, const Diagram& d) {
         // The net goes first and the block last. Undo runs a macro backwards, so the block is
         // back in the diagram before its net is joined to it again.
         m->beginUndoMacro("Remove function block");
         m->pushUndoAction(new act::RemoveNet(m, d.net));
         m->pushUndoAction(new act::RemoveDelay(m));
         m->pushUndoAction(new act::RemoveActor(m, d.a));
         m->endUndoMacro(true);
       },
       1},
      {"RemoveText",
       [](CommandsTest&, Model* m, const Diagram& d) { m->pushUndoAction(new act::RemoveText(m, d.text)); },
       1},
      {"AddText",
       [](CommandsTest&, Model* m, const Diagram&) {
         m->pushUndoAction(new act::AddText(m, "second", QPointF(41, 41)));
       },
       1},
      {"Move",
       [](CommandsTest&, Model* m, const Diagram& d) {
         m->pushUndoAction(new act::Move(m, d.a, QPointF(100.5, 37.5), false));
       },
       1},
      {"Resize",
       [](CommandsTest&, Model* m, const Diagram& d) {
         // Size and position change in one command, so one undo restores both.
         m->pushUndoAction(new act::Resize(m, d.b, QSize(60, 90), QPointF(126, 6), false));
       },
       1},
      {"AddNetAndDelayOfASelfLoop",
       [](CommandsTest& t, Model* m, const Diagram& d) {
         m->beginUndoMacro("Add net");
         // The input is given first here and the output second, an order that the command also
         // accepts. Joining B to itself makes a cycle, which is why a delay follows in the same
         // macro.
         m->pushUndoAction(new act::AddNet(m, t.input(d.b, 1), t.output(d.b)));
         m->pushUndoAction(new act::AddDelay(m, t.output(d.b), t.input(d.b, 1)));
         m->endUndoMacro(true);
       },
       1},
      {"AddNetThroughATypeCast",
       [](CommandsTest& t, Model* m, const Diagram& d) {
         // Children 0 and 1 are A and B from the common diagram, so child 2 is the string block
         // that the prepare step added.
         const ModelItemPtr source = m->actorContainer()->child(2);
         // The number input cannot take a string directly. The cast block and both of its nets
         // belong to this single command, so one undo has to remove them all.
         m->pushUndoAction(
             new act::AddNet(m, t.output(boost::static_pointer_cast<ActorItem>(source)), t.input(d.b, 3)));
       },
       1, [](CommandsTest& t, Model*, const Diagram&) { t.stringSource(); }},
      {"RemoveDelayOfABrokenCycle",
       [](CommandsTest& t, Model* m, const Diagram& d) {
         // B back to A closes a cycle and needs a delay; removing A to B leaves it unneeded.
         m->beginUndoMacro("Add net");
         m->pushUndoAction(new act::AddNet(m, t.output(d.b), t.input(d.a, 1)));
         m->pushUndoAction(new act::AddDelay(m, t.output(d.b), t.input(d.a, 1)));
         m->endUndoMacro(true);
         // A second macro, which makes two steps for this case.
         m->beginUndoMacro("Remove net");
         m->pushUndoAction(new act::RemoveNet(m, d.net));
         // Runs after the net is gone, since only then is the cycle open. The command names no
         // net, so it has to find the unneeded delay from the state of the diagram.
         m->pushUndoAction(new act::RemoveDelay(m));
         m->endUndoMacro(true);
       },
       2},
      {"APlugInHidingAnOutputWithTwoLines",
       [](CommandsTest& t, Model*, const Diagram& d) {
         // What a plug-in does through the model unit.
         static_cast<ConnectorItem*>(t.output(d.a).get())
             ->modelVariable()
             ->setProperty(morlin::model::Variable::visibleProperty, tyk::core::variant::Variant(false));
         const QUndoStack* const stack = t.project.undoStack();
         // Two commands for one property change: the removal of the nets comes first on the stack,
         // followed by a command without a text.
         ASSERT_EQ(2, stack->count());
         EXPECT_EQ("remove incident edges", stack->text(0).toStdString());
         // Six children are two macro markers plus a net removal and a delay removal for each of
         // the two lines.
         EXPECT_EQ(6, stack->command(0)->childCount()) << "markers, two net and two delay removals";
         EXPECT_EQ("", stack->text(1).toStdString());
       },
       2,
       [](CommandsTest& t, Model* m, const Diagram& d) {
         // Gives A's output its second line, beside the one from the common diagram.
         ASSERT_TRUE(m->addNet(t.output(d.a), t.input(d.b, 1)));
       }},
  };
}

class CommandCase : public CommandsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CommandCase, DoUndoRedo) {
  const Diagram diagram = build();
  // The callbacks use these items without checks of their own, so the test ends here if one is
  // missing.
  ASSERT_TRUE(diagram.a && diagram.b && diagram.net && diagram.text);
  if (GetParam().prepare) {
    GetParam().prepare(*this, model.get(), diagram);
  }
  // Drops the commands from building and preparing. The plug-in case reads the stack by position,
  // so its first command has to be at index 0.
  project.undoStack()->clear();
  check([&] { GetParam().act(*this, model.get(), diagram); }, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandCase, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // Gives readable names such as Commands/CommandCase.DoUndoRedo/Move in
                           // place of numbers.
                           return std::string(info.param.name);
                         });

TEST_F(CommandsTest, ATypeCastJoinsTypesThatDoNotMeet) {
  const Diagram d = build();
  const ActorItemPtr composer = stringSource();
  ASSERT_TRUE(composer);
  EXPECT_FALSE(act::AddNet::isCompatible(model.get(), output(composer), input(d.b, 3)));
  const ModelItemPtr target = input(d.b, 3);
  // Fixes the input's position, from which the expected place of the cast block is worked out
  // below.
  model->setData(target->index(), QPointF(126, 30), PositionRole);
  project.undoStack()->clear();
  auto* const command = new act::AddNet(model.get(), output(composer), target, 2, 3, 1);
  model->pushUndoAction(command);
  // The stack owns the command once it is pushed and deletes one that turns out obsolete. This
  // check makes sure that the raw pointer is still valid for the lines that follow.
  ASSERT_EQ(1, project.undoStack()->count());
  const auto cast = boost::dynamic_pointer_cast<ActorItem>(command->typeCastItem());
  ASSERT_TRUE(cast);
  EXPECT_EQ("TYK GmbH Type Cast", cast->data(TypeXmlIdRole).toString());
  // The cast block sits 50 to the left of the input: 126 - 50 = 76, with y unchanged at 30. As 76
  // is not a multiple of 6, the point is then put on the grid.
  EXPECT_EQ(canvo::onGrid(QPointF(76, 30), 6.0), cast->data(PositionRole).toPointF());
  const ModelItemPtr source = model->item(cast->getInConnector("source"));
  const ModelItemPtr destination = model->item(cast->getOutConnector("destination"));
  ASSERT_TRUE(source && destination);
  // The three counts show the chain: one line into the cast block, one out of it, and that one
  // into the target.
  EXPECT_EQ(1, model->data(source->index(), LineCountRole).toInt());
  EXPECT_EQ(1, model->data(destination->index(), LineCountRole).toInt());
  EXPECT_EQ(1, model->data(target->index(), LineCountRole).toInt());
  const auto& graph = subprogram()->getSDFGraph();
  // Reads production, consumption and delay of the first edge at an input, which is the only one
  // here.
  const auto rates = [&](const ModelItemPtr& input) {
    const auto& connector = static_cast<ConnectorItem*>(input.get())->getConnector();
    const auto edge = graph->getEdge(*connector->getConnectedEdgesBegin());
    return std::vector<unsigned>{graph->getProduction(edge), graph->getConsumption(edge),
                                 graph->getDelay(edge)};
  };
  // The requested rates belong to the net that ends at the target. The helper net into the cast
  // block has plain rates of 1 and 1 and no delay, so the delay is not counted twice.
  EXPECT_EQ((std::vector<unsigned>{2, 3, 1}), rates(target));
  EXPECT_EQ((std::vector<unsigned>{1, 1, 0}), rates(source));
}

TEST_F(CommandsTest, TextsAndIds) {
  const Diagram d = build();
  // The null index stands for the diagram itself, so this is the diagram's name.
  const QString main = model->data(ModelIndex::null, NameRole).toString();
  const QString a = d.a->data(NameRole).toString();
  const QString out = output(d.a)->data(NameRole).toString();
  const QString in = input(d.b)->data(NameRole).toString();
  struct Expected {
    // Never pushed, so no undo stack owns it and the test deletes it after its checks.
    QUndoCommand* command;
    int id;
    QString text;
  };
  // The commands are only constructed and not run, so adding and removing the same block can stand
  // side by side. The net and delay commands get the input first, yet their texts name the output
  // first.
  const std::vector<Expected> expected = {
      {new act::AddActor(model.get(), d.a), 21, QString("Add unit \"%1\" to \"%2\".").arg(a, main)},
      {new act::AddNet(model.get(), input(d.b), output(d.a)), 22,
       QString("Add net between \"%1\" and \"%2\" in \"%3\".").arg(out, in, main)},
      {new act::AddText(model.get(), "hi", QPointF()), 23, QString("Add text \"hi\" to \"%1\".").arg(main)},
      {new act::Move(model.get(), d.a, QPointF(100.5, 37.5), false), 25,
       QString("Move \"%1\" to (100.5, 37.5) in \"%2\".").arg(a, main)},
      {new act::Resize(model.get(), d.a, QSize(30, 40), QPointF(), false), 26,
       QString("Resize \"%1\" to (30, 40) in \"%2\".").arg(a, main)},
      {new act::RemoveActor(model.get(), d.a), 27, QString("Remove \"%1\" from \"%2\".").arg(a, main)},
      {new act::RemoveNet(model.get(), d.net), 28, QString("Remove net from \"%1\".").arg(main)},
      {new act::RemoveText(model.get(), d.text), 29, QString("Remove text \"note\" from \"%1\".").arg(main)},
      {new act::SetData(model.get(), d.a, 1, NameRole, "given"), 31, "given"},
      {new act::SetProperty(model.get(), input(d.a), "debug", tyk::core::variant::Variant(true)), 32,
       QString("Set property \"debug\" of \"%1\" to \"true\" in \"%2\".")
           .arg(input(d.a)->data(NameRole).toString(), main)},
      {new act::AddDelay(model.get(), input(d.b), output(d.a)), 33,
       QString("Add delay between \"%1\" and \"%2\" in \"%3\".").arg(out, in, main)},
      {new act::RemoveDelay(model.get()), 34, QString("Remove delay from \"%1\".").arg(main)},
  };
  // Names are fixed at construction.
  model->setData(d.a->index(), "Later", NameRole);
  for (const Expected& entry : expected) {
    // Qt offers two commands for merging only if their ids are equal, so different kinds of
    // command must have different ids.
    EXPECT_EQ(entry.id, entry.command->id());
    EXPECT_EQ(entry.text, entry.command->text());
    delete entry.command;
  }
}

TEST_F(CommandsTest, TextsAreTranslatedInTheContextOfTheirClass) {
  const Diagram d = build();
  // The last checks read the stack by position and expect just the two commands made in this test.
  project.undoStack()->clear();
  const QString main = model->data(ModelIndex::null, NameRole).toString();
  const QString a = d.a->data(NameRole).toString();
  const QString out = output(d.a)->data(NameRole).toString();
  const QString in = input(d.b)->data(NameRole).toString();
  const QString firstIn = input(d.a)->data(NameRole).toString();
  QTranslator translator;
  ASSERT_TRUE(translator.load(QStringLiteral(EDITOR_TRANSLATIONS_DIR "/canvo_de.qm")));
  // Installed before the commands are made, because their texts are fixed at construction.
  QCoreApplication::installTranslator(&translator);
  const std::vector<std::pair<QUndoCommand*, QString>> expected = {
      {new act::AddActor(model.get(), d.a), QString("Block „%1“ zu „%2“ hinzufügen.").arg(a, main)},
      {new act::AddNet(model.get(), output(d.a), input(d.b)),
       QString("Verbindung zwischen „%1“ und „%2“ in „%3“ hinzufügen.").arg(out, in, main)},
      {new act::AddText(model.get(), "hi", QPointF()), QString("Text „hi“ zu „%1“ hinzufügen.").arg(main)},
      {new act::Move(model.get(), d.a, QPointF(100.5, 37.5), false),
       QString("„%1“ in „%2“ nach (100.5, 37.5) verschieben.").arg(a, main)},
      {new act::Resize(model.get(), d.a, QSize(30, 40), QPointF(), false),
       QString("Größe von „%1“ in „%2“ auf (30, 40) ändern.").arg(a, main)},
      {new act::RemoveActor(model.get(), d.a), QString("„%1“ aus „%2“ entfernen.").arg(a, main)},
      {new act::RemoveNet(model.get(), d.net), QString("Verbindung aus „%1“ entfernen.").arg(main)},
      {new act::RemoveText(model.get(), d.text), QString("Text „note“ aus „%1“ entfernen.").arg(main)},
      {new act::SetProperty(model.get(), input(d.a), "debug", tyk::core::variant::Variant(true)),
       QString("Eigenschaft „debug“ von „%1“ in „%2“ auf „true“ setzen.").arg(firstIn, main)},
      {new act::AddDelay(model.get(), output(d.a), input(d.b)),
       QString("Verzögerung zwischen „%1“ und „%2“ in „%3“ hinzufügen.").arg(out, in, main)},
      {new act::RemoveDelay(model.get()), QString("Verzögerung aus „%1“ entfernen.").arg(main)},
  };
  // A value typed into an input, and a paste.
  static_cast<ConnectorItem*>(input(d.a, 2).get())->write(tyk::core::variant::Variant(2.5f));
  // Copying adds no command, so the stack ends with the typed value and the paste.
  model->copy({d.b->index()}, {}, {});
  model->pasteWithOffset();
  // Removed before the comparisons, which also proves that the texts were stored in German and are
  // not translated again when read. No later check can end the test with the translator still
  // installed.
  QCoreApplication::removeTranslator(&translator);
  for (const auto& entry : expected) {
    EXPECT_EQ(entry.second, entry.first->text());
    delete entry.first;
  }
  ASSERT_EQ(2, project.undoStack()->count());
  EXPECT_EQ(
      QString("Wert von „%1“ in „%2“ auf „2.5“ setzen.").arg(input(d.a, 2)->data(NameRole).toString(), main),
      project.undoStack()->text(0));
  EXPECT_EQ("Einfügen", project.undoStack()->text(1));
}

TEST_F(CommandsTest, MovesMergeOnlyForTheSameItem) {
  const Diagram d = build();
  project.undoStack()->clear();
  const QPointF start = d.a->data(PositionRole).toPointF();
  model->pushUndoAction(new act::Move(model.get(), d.a, QPointF(60, 60), false));
  // The last argument allows merging with the command before. It concerns the same block, so the
  // count stays at 1.
  model->pushUndoAction(new act::Move(model.get(), d.a, QPointF(120, 120), true));
  EXPECT_EQ(1, project.undoStack()->count());
  // Merging is allowed here too, but the item is another one, so this becomes a second command.
  model->pushUndoAction(new act::Move(model.get(), d.b, QPointF(300, 300), true));
  EXPECT_EQ(2, project.undoStack()->count());
  EXPECT_EQ(QPointF(300, 300), d.b->data(PositionRole).toPointF());
  EXPECT_EQ(QPointF(120, 120), d.a->data(PositionRole).toPointF());
  project.undoStack()->undo();
  // The merged command goes back to the position before the first move, not to the point (60, 60)
  // in between.
  project.undoStack()->undo();
  EXPECT_EQ(start, d.a->data(PositionRole).toPointF());
}

TEST_F(CommandsTest, ResizesMergeOnlyForTheSameBlockWithTheFlag) {
  const Diagram d = build();
  project.undoStack()->clear();
  model->pushUndoAction(new act::Resize(model.get(), d.a, QSize(30, 30), QPointF(6, 6), false));
  model->pushUndoAction(new act::Resize(model.get(), d.a, QSize(36, 36), QPointF(12, 12), true));
  EXPECT_EQ(1, project.undoStack()->count());
  // The same block but without the flag, so it stays separate. The next command has the flag but
  // another block. Together with the merged pair that makes three commands.
  model->pushUndoAction(new act::Resize(model.get(), d.a, QSize(42, 42), QPointF(12, 12), false));
  model->pushUndoAction(new act::Resize(model.get(), d.b, QSize(42, 42), QPointF(12, 12), true));
  EXPECT_EQ(3, project.undoStack()->count());
  project.undoStack()->undo();
  project.undoStack()->undo();
  project.undoStack()->undo();
  // A block that was never resized reports the size (-1, -1), and the undone commands have to
  // bring back exactly that.
  EXPECT_EQ(QSize(-1, -1), d.a->data(SizeRole).toSize());
}

TEST_F(CommandsTest, AnyOrderOfConnectorsGivesTheSameNet) {
  const Diagram d = build();
  model->pushUndoAction(new act::AddNet(model.get(), input(d.b, 1), output(d.a)));
  // One edge from the common diagram and one from this command, although its input was given
  // first.
  EXPECT_EQ(2u, edgeCount());
  EXPECT_EQ(1, model->data(input(d.b, 1)->index(), LineCountRole).toInt());
}

TEST_F(CommandsTest, CompatibilityIsDirected) {
  const Diagram d = build();
  EXPECT_TRUE(act::AddNet::isCompatible(model.get(), output(d.a), input(d.b)));
  // The command itself takes its connectors in either order, but this check expects the output
  // first. Callers have to sort them before they ask.
  EXPECT_FALSE(act::AddNet::isCompatible(model.get(), input(d.b), output(d.a)));
  EXPECT_FALSE(act::AddNet::isCompatible(model.get(), input(d.a), input(d.b)));
  EXPECT_FALSE(act::AddNet::isCompatible(model.get(), output(d.a), output(d.b)));
  // A block is not a connector, so the answer is a plain no.
  EXPECT_FALSE(act::AddNet::isCompatible(model.get(), d.a, input(d.b)));
}

TEST_F(CommandsTest, ARefusedEdgeWithoutATypeCastIsDroppedWithAWarning) {
  const Diagram d = build();
  project.undoStack()->clear();
  const std::string before = dump(*model);
  // The capture has to exist before the push, since the warning is written while the command runs.
  editortest::LogCapture log;
  // The input already carries the net: the diagram refuses a second edge.
  model->pushUndoAction(new act::AddNet(model.get(), output(d.b), input(d.b)));
  // The refused command must not stay as a step that does nothing when undone.
  EXPECT_EQ(0, project.undoStack()->count());
  EXPECT_EQ(before, dump(*model));
  EXPECT_TRUE(log.contains("no type conversion available."));
}

TEST_F(CommandsTest, AMacroLeftWithOnlyItsMarkersLeavesTheStack) {
  const Diagram d = build();
  QUndoStack* const stack = project.undoStack();
  stack->clear();
  const std::string before = dump(*model);
  editortest::LogCapture log;
  // A push that leaves no command behind, used to produce macros that hold nothing but their
  // markers.
  const auto refused = [&] { model->pushUndoAction(new act::AddNet(model.get(), output(d.b), input(d.b))); };

  model->beginUndoMacro("Connect");
  refused();
  model->endUndoMacro(true);
  EXPECT_EQ(0, stack->count());
  // The empty macro has to be gone altogether. If it were only undone, it would still be offered
  // for redo.
  EXPECT_FALSE(stack->canRedo());
  EXPECT_EQ(before, dump(*model));

  model->beginUndoMacro("outer");
  model->beginUndoMacro("inner");
  refused();
  model->endUndoMacro(true);
  model->endUndoMacro(true);
  EXPECT_EQ(0, stack->count()) << "nested macros of markers alone";

  model->beginUndoMacro("Move and connect");
  // The move stays while the refused net drops out, so the macro has real content and must be kept
  // with its name.
  model->pushUndoAction(new act::Move(model.get(), d.a, QPointF(60, 60), false));
  refused();
  model->endUndoMacro(true);
  ASSERT_EQ(1, stack->count()) << "a macro with a command that stayed";
  EXPECT_EQ("Move and connect", stack->text(0));

  // Inside a macro the model did not open, its own empty macro is left to the outer one.
  stack->beginMacro("foreign");
  model->beginUndoMacro("Connect");
  refused();
  model->endUndoMacro(true);
  stack->endMacro();
  // The macro from above and the foreign one, which stays although nothing in it changed the
  // diagram.
  ASSERT_EQ(2, stack->count());
  EXPECT_EQ("Move and connect", stack->text(0));
  // The first undo takes back the foreign macro without a visible effect, the second one the move.
  stack->undo();
  stack->undo();
  EXPECT_EQ(before, dump(*model));
  EXPECT_TRUE(log.contains("no type conversion available."));
}

TEST_F(CommandsTest, RemovedItemsLeaveTheLookupWithTheirLastCommand) {
  // Not const, unlike in the other tests, because two of the pointers are reset further down.
  Diagram d = build();
  project.undoStack()->clear();
  const int before = allItems().size();
  model->beginUndoMacro("Remove function block");
  model->pushUndoAction(new act::RemoveNet(model.get(), d.net));
  model->pushUndoAction(new act::RemoveActor(model.get(), d.b));
  model->endUndoMacro(true);
  // The count already drops when the commands run, while they and the struct still hold the
  // removed items.
  EXPECT_LT(allItems().size(), before);
  // The test's own references go first. The commands then hold the last ones, and clearing the
  // stack releases the items.
  d.b.reset();
  d.net.reset();
  project.undoStack()->clear();
  // Left: the root and containers, block A with its two containers, connectors and state
  // variables, and the comment. B's connectors and the net's lines went with the commands.
  const int expected = 4 + 3 + d.a->data(ChildIndexesRole).value<ModelIndexList>().size() +
                       d.a->data(StateVariablesRole).value<ModelIndexList>().size() + 1;
  EXPECT_EQ(expected, allItems().size());
}

} // namespace
} // namespace modeltest

namespace modeltest {
namespace {

// Adds nothing to its base class but gives the long test a suite name of its own, so that it can
// be selected separately.
class EveryUnitTypeTest : public CommandsTest {};

TEST_F(EveryUnitTypeTest, BuiltByCommandsSavedReopenedUndoneAndRedone) {
  project.undoStack()->clear();
  const std::string empty = dump(*model);
  // A block of every unit type the generic device offers this diagram, dropped from the palette.
  const auto& registry = *morlin::sdf::ActorTypeRegistry::singleton();
  std::vector<ActorItemPtr> blocks;
  int x = 0;
  for (auto it = registry.getByIdBegin(); it != registry.getByIdEnd(); ++it) {
    const auto variant = project.morlinProject()->actorVariantRegistry()->getAVD(
        subprogram(), it->first, util::XmlString(""), generic());
    // No variant means that the generic device does not offer this unit type to the diagram, so it
    // is skipped.
    if (!variant) {
      continue;
    }
    ASSERT_TRUE(model->temporaryActorCreate(it->first, variant->id(), QPointF(x, 0)))
        << it->second->getXmlId().toStdString();
    // The blocks form a zigzag: x grows by 60 each time and y switches between 0 and 120, as in
    // (0, 0), (60, 120), (120, 0).
    model->temporaryActorAdd(QPointF(x, (x / 60) % 2 * 120));
    x += 60;
    // A new block is added at the end of the container, so the last child is the one just dropped.
    blocks.push_back(boost::static_pointer_cast<ActorItem>(
        model->actorContainer()->child(model->actorContainer()->numChildren() - 1)));
  }
  // Makes sure that the loop really covered a wide range of types and did not skip nearly all of
  // them.
  ASSERT_GT(blocks.size(), 40u);
  // Each block's first output to the first input of a later block that takes it.
  int nets = 0;
  // Written as i + 1 < size because size() - 1 would wrap around to a huge number for an empty
  // list.
  for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
    const ModelItemPtr out = output(blocks[i]);
    if (!out) {
      continue;
    }
    // Nets run only from earlier to later blocks, so no cycle can arise and no delay has to be
    // added.
    for (std::size_t j = i + 1; j < blocks.size(); ++j) {
      const ModelItemPtr in = input(blocks[j]);
      // Only free inputs qualify, since an input takes one net. The compatibility check keeps the
      // command from adding cast blocks, which would blur what is tested.
      if (in && model->data(in->index(), LineCountRole).toInt() == 0 &&
          act::AddNet::isCompatible(model.get(), out, in)) {
        model->pushUndoAction(new act::AddNet(model.get(), out, in));
        ++nets;
        break;
      }
    }
  }
  EXPECT_GT(nets, 20);
  model->pushUndoAction(new act::AddText(model.get(), "every unit type", QPointF(12, 300)));
  const std::string built = dump(*model);
  // Read from the stack and not added up by hand, so it covers the drops, the nets and the text
  // alike.
  const int steps = project.undoStack()->count();

  editortest::TempFolder folder;
  ASSERT_TRUE(project.saveAs(QFileInfo(folder.path("every.vtp2"))));
  canvo::project::Project reopened;
  ASSERT_TRUE(reopened.createExistingProject(QFileInfo(folder.path("every.vtp2"))));
  // The saved diagram is expected as the first one of the reopened project.
  const auto read = reopened.getModelController(*reopened.morlinProject()->getSDFModelsBegin());
  ASSERT_TRUE(read);
  EXPECT_EQ(dump(*model, false), dump(*read, false));

  // Undo starts after the save, so saving must neither clear the stack nor change the items that
  // its commands refer to.
  for (int i = 0; i < steps; ++i) {
    project.undoStack()->undo();
  }
  EXPECT_EQ(empty, dump(*model));
  for (int i = 0; i < steps; ++i) {
    project.undoStack()->redo();
  }
  EXPECT_EQ(built, dump(*model));
}

} // namespace
} // namespace modeltest
