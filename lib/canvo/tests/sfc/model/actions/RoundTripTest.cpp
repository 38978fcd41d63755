// Every chart command, side and data role on the editor project's own chart; the project saved as
// ".vtp2" and ".vtpx", opened again into an equal chart, and the whole history undone and redone.
#include <cstdlib>
#include <functional>

#include <QFileInfo>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "../../../project/EditorTestSupport.h"
#include "canvo/project/Project.h"
#include "canvo/sfc/model/Model.h"
#include "canvo/sfc/model/actions/InsertBranch.h"
#include "canvo/sfc/model/actions/InsertJump.h"
#include "canvo/sfc/model/actions/InsertStepTransition.h"
#include "canvo/sfc/model/actions/RemoveItem.h"
#include "canvo/sfc/model/actions/SetData.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCComplex.h"
#include "morlin/sfc/model/SFCJump.h"
#include "morlin/sfc/model/SFCParallel.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "tessil/XmlString.h"

using namespace canvo::sfc::model;
using namespace canvo::sfc::model::actions;
using morlin::sfc::SFCItemPtr;

namespace {

/// The chart by names and texts only, so that a chart read back compares equal.
std::string text(const SFCItemPtr& start) {
  std::string out;
  for (SFCItemPtr item = start; item; item = item->getNext()) {
    if (const auto s = boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(item)) {
      // std::to_string writes six decimals, so a slice of 0.5 reads "0.500000", the form the round
      // trip test searches for.
      out += "S:" + s->getName().toStdString() + "/" + std::to_string(s->getTimeSlice().toSeconds()) + "/" +
             s->getSDFName().toStdString();
    } else if (const auto t = boost::dynamic_pointer_cast<morlin::sfc::SFCTransition>(item)) {
      out += "T:" + t->getExprStr().toStdString();
    } else if (const auto j = boost::dynamic_pointer_cast<morlin::sfc::SFCJump>(item)) {
      // The destination is written by name because its address differs in a reopened project. A
      // jump without a step as destination gives just "J>".
      const auto d = boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(j->getJumpDestination());
      out += "J>" + (d ? d->getName().toStdString() : std::string());
    } else if (const auto c = boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(item)) {
      out += boost::dynamic_pointer_cast<morlin::sfc::SFCParallel>(item) ? "P(" : "A(";
      for (auto it = c->getStartItemsBegin(); it != c->getStartItemsEnd(); ++it) {
        // Each branch is written by recursion along its own chain. Two parallel branches with one
        // step each, a and b, with zero slices and no subprogram, give "P(S:a/0.000000/
        // |S:b/0.000000/ ) ".
        out += (it == c->getStartItemsBegin() ? "" : "|") + text(*it);
      }
      out += ")";
    }
    out += " ";
  }
  return out;
}

/// The chart with element identities, and the announced items with their links and cells.
std::string identity(const Model& model) {
  std::string out;
  // A std::function, since the lambda has to call itself for nested branches.
  std::function<void(SFCItemPtr)> walk = [&](SFCItemPtr item) {
    for (; item; item = item->getNext()) {
      // Addresses make the text equal only if undo and redo bring back the very same objects, not
      // equal copies. It is therefore comparable only within one project in one run.
      out += std::to_string(reinterpret_cast<std::uintptr_t>(item.get())) + " ";
      if (const auto c = boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(item)) {
        for (auto it = c->getStartItemsBegin(); it != c->getStartItemsEnd(); ++it) {
          out += "(";
          walk(*it);
          out += ")";
        }
      }
    }
  };
  walk(model.getModel()->getRootItem());
  out += "\n";
  std::vector<ModelItemPtr> stack{model.rootItem()};
  // An item can have several parents and so be reached more than once; it is written on the first
  // visit only.
  std::set<ModelItem*> seen;
  while (!stack.empty()) {
    const ModelItemPtr item = stack.back();
    stack.pop_back();
    if (!seen.insert(item.get()).second) {
      continue;
    }
    out += item->index().toString() + ":" + std::to_string(item->type()) + " r" +
           std::to_string(model.data(item->index(), RowRole).toInt()) + " c" +
           std::to_string(model.data(item->index(), ColumnRole).toInt()) + " w" +
           std::to_string(model.data(item->index(), DrawWidthRole).toInt()) + " p";
    for (auto* parent : item->parents()) {
      out += parent->index().toString() + ",";
    }
    out += "\n";
    // Pushed in reverse so that the first child is popped first and the output follows the child
    // order.
    for (auto it = item->children().rbegin(); it != item->children().rend(); ++it) {
      stack.push_back(*it);
    }
  }
  return out;
}

// Fifteen commands are pushed on one chart, each building on the result of those before. The
// result is then saved and reopened in both formats, compared by text, and finally the history is
// run to its start and back to its end, compared by identity.
TEST(RoundTripTest, EveryCommandSavesReopensUndoesAndRedoes) {
  canvo::project::Project project;
  project.createPlainProject();
  project.setMode(canvo::project::Project::EditMode);
  // Gives the later SubprogramRole edit an existing model to name.
  const auto sub = morlin::sdf::Model::create(project.morlinProject().get(), util::XmlString("Sub"));
  project.morlinProject()->addSDFModel(sub);
  // The history must start exactly where the first identity is taken, because the undo loop at the
  // end runs until nothing is left.
  project.undoStack()->clear();
  const ModelPtr model = project.sfcModel();
  ASSERT_TRUE(model);
  model->layoutChanged();
  const SFCItemPtr init = model->getModel()->getRootItem();
  const SFCItemPtr t1 = init->getNext(), s = t1->getNext(), t2 = s->getNext();
  // Looked up anew on each use, as the commands in between rearrange the items.
  const auto index = [&](const SFCItemPtr& element) { return model->getControllerItem(element)->index(); };
  const std::string first = identity(*model);

  // The admission result and the command are both evaluated before the call, so admission is asked
  // on the chart as it stands before this command is pushed.
  const auto push = [&](bool allowed, QUndoCommand* command) {
    ASSERT_TRUE(allowed) << command->text().toStdString();
    model->pushUndoAction(command);
  };
  push(InsertStepTransition::isActionAllowed(model.get(), {index(s)}, 1),
       new InsertStepTransition(model.get(), {index(s)}, 1));
  // The pair inserted after s lands behind t2, so the element following t2 is the new step.
  const SFCItemPtr s1 = t2->getNext();
  push(InsertStepTransition::isActionAllowed(model.get(), {index(s)}, 0),
       new InsertStepTransition(model.get(), {index(s)}, 0));
  push(InsertAlternativeBranch::isActionAllowed(model.get(), {index(t2)}),
       new InsertAlternativeBranch(model.get(), {index(t2)}, InsertBranch::Left));
  push(InsertAlternativeBranch::isActionAllowed(model.get(), {index(t2)}),
       new InsertAlternativeBranch(model.get(), {index(t2)}, InsertBranch::Right));
  push(InsertParallelBranch::isActionAllowed(model.get(), {index(s1)}),
       new InsertParallelBranch(model.get(), {index(s1)}, InsertBranch::Right));
  push(InsertParallelBranch::isActionAllowed(model.get(), {index(s1)}),
       new InsertParallelBranch(model.get(), {index(s1)}, InsertBranch::Left));
  // The two inserts put a branch on either side of t2, which leaves t2 in the middle at position 1
  // and the new branches at 0 and 2.
  const auto alternative = dynamic_cast<morlin::sfc::SFCComplex*>(t2->getParent());
  ASSERT_TRUE(alternative);
  const SFCItemPtr ta = alternative->getStartItem(0);
  const SFCItemPtr tb = alternative->getStartItem(2);
  push(InsertJump::isActionAllowed(model.get(), {index(ta)}), new InsertJump(model.get(), {index(ta)}));
  const SFCItemPtr jump = ta->getNext();
  push(true, new SetData(model.get(), model->getControllerItem(t1), "true", ConditionRole,
                         "Set transition condition"));
  // The rename has to precede the jump edit, which names its destination as "Drive".
  push(true, new SetData(model.get(), model->getControllerItem(s), "Drive", NameRole, "Set step name"));
  push(true,
       new SetData(model.get(), model->getControllerItem(jump), "Drive", JumpDestinationRole, "Set jump"));
  push(true, new SetData(model.get(), model->getControllerItem(s), "Sub", SubprogramRole, "Set subprogram"));
  push(true, new SetData(model.get(), model->getControllerItem(s), 0.5, TimeSliceRole, "Set time slice"));
  const auto parallel = dynamic_cast<morlin::sfc::SFCComplex*>(s1->getParent());
  ASSERT_TRUE(parallel);
  // As with the alternative, s1 sits in the middle, so position 2 is the branch inserted on the
  // right.
  const SFCItemPtr sp = parallel->getStartItem(2);
  push(RemoveItem::isActionAllowed(model.get(), {index(sp)}, false),
       new RemoveItem(model.get(), {index(sp)}, false));
  push(RemoveItem::isActionAllowed(model.get(), {index(tb)}, true),
       new RemoveItem(model.get(), {index(tb)}, true));
  // The chain now starts with init, t1 and the step inserted before s, so this removes that
  // inserted step.
  push(RemoveItem::isActionAllowed(model.get(), {index(init->getNext()->getNext())}, false),
       new RemoveItem(model.get(), {index(init->getNext()->getNext())}, false));
  const std::string after = identity(*model);
  const std::string written = text(model->getModel()->getRootItem());
  // These three checks make sure that the parallel, the jump and the step's slice and subprogram
  // are really in the text, so that the comparison after reopening covers them.
  EXPECT_NE(std::string::npos, written.find("P(")) << written;
  EXPECT_NE(std::string::npos, written.find("J>Drive")) << written;
  EXPECT_NE(std::string::npos, written.find("/0.500000/Sub")) << written;

  editortest::TempFolder folder;
  for (const char* name : {"chart.vtp2", "chart.vtpx"}) {
    const QString path = folder.path(name);
    ASSERT_TRUE(project.saveAs(QFileInfo(path))) << name;
    if (QString(name).endsWith("vtp2")) {
      // xmllint exits with 0 only if the file is valid against the schema, so it must be installed
      // where the test runs.
      const QString command =
          "xmllint --noout --schema '" + editortest::schemaDir() + "/model.xsd' '" + path + "' 2>/dev/null";
      EXPECT_EQ(0, std::system(command.toLocal8Bit().constData()));
      EXPECT_TRUE(editortest::readFile(path).contains("md:sfcmodel=\""));
      EXPECT_FALSE(editortest::readFile(path).contains("md:active"))
          << "no view: the chart's tab is not active";
    }
    canvo::project::Project reopened;
    ASSERT_TRUE(reopened.createExistingProject(QFileInfo(path))) << name;
    ASSERT_TRUE(reopened.sfcModel());
    EXPECT_EQ(written, text(reopened.sfcModel()->getModel()->getRootItem())) << name;
    EXPECT_EQ(model->numReachableItems(), reopened.sfcModel()->numReachableItems()) << name;
  }

  // The saves in between must leave the history usable, since it is undone from here down to the
  // state after the clear.
  while (project.undoStack()->canUndo()) {
    project.undoStack()->undo();
  }
  EXPECT_EQ(first, identity(*model));
  while (project.undoStack()->canRedo()) {
    project.undoStack()->redo();
  }
  EXPECT_EQ(after, identity(*model));
}

} // namespace

namespace {

TEST(LayoutElementTest, ActiveOnlyForTrueAndANamelessChartStillGetsItsModel) {
  canvo::project::Project project;
  project.createPlainProject();
  editortest::TempFolder folder;
  const QString path = folder.path("layout.vtp2");
  ASSERT_TRUE(project.saveAs(QFileInfo(path)));
  const QByteArray saved = editortest::readFile(path);
  const int at = saved.indexOf("<md:sfc md:sfcmodel=");
  ASSERT_GE(at, 0);
  const int end = saved.indexOf("/>", at);
  // The cut stops before "/>", so an attribute can be appended to the element and the closing
  // stays in the file.
  const QByteArray element = saved.mid(at, end - at);
  ASSERT_TRUE(element.contains("md:sfcmodel=\"")) << element.toStdString();
  EXPECT_FALSE(element.contains("md:active"));
  const struct {
    const char* name;
    QByteArray replacement;
    bool active;
  } cases[] = {
      {"true", QByteArray(element).append(" md:active=\"true\""), true},
      {"other text", QByteArray(element).append(" md:active=\"yes\""), false},
      {"no such chart", QByteArray("<md:sfc md:sfcmodel=\"nothing\" md:active=\"true\""), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh copy of the saved bytes, which keeps the offset and length of
    // the element valid.
    QByteArray text = saved;
    text.replace(at, element.size(), c.replacement);
    // The first letter keeps the files apart: changed_t, changed_o and changed_n.
    const QString changed = folder.path(QString("changed_%1.vtp2").arg(c.name[0]));
    editortest::writeFile(changed, text);
    canvo::project::Project reopened;
    canvo::project::Project::TabMap tabs;
    // Starts at -1, so an index that opening leaves untouched counts as not active; only 0 counts
    // as active.
    int current = -1;
    ASSERT_TRUE(reopened.createExistingProject(QFileInfo(changed), &tabs, &current));
    EXPECT_TRUE(reopened.sfcModel()) << "the chart gets its editing model all the same";
    EXPECT_EQ(c.active, current == 0);
  }
}

} // namespace
