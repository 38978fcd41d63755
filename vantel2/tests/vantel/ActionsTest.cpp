// The main program's two shared actions.
#include <QAction>
#include <QActionGroup>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "tyk/qt/translation/Manager.h"
#include "vantel/Actions.h"

namespace {

TEST(ActionsTest, IsOneObjectForTheWholeProgram) {
  EXPECT_EQ(vantel::Actions::singleton(), vantel::Actions::singleton());
}

TEST(ActionsTest, UploadProjectStaysCheckedWhenTriggeredTwice) {
  QAction* const upload = vantel::Actions::singleton()->uploadProjectAction;
  // The action is shared by the whole program and may have been left checked, so the test sets its
  // own start state. setChecked emits no triggered signal, so it adds nothing to the spy's count.
  upload->setChecked(false);
  QSignalSpy triggered(upload, &QAction::triggered);
  upload->trigger();
  EXPECT_TRUE(upload->isChecked());
  upload->trigger();
  EXPECT_TRUE(upload->isChecked()) << "only program code unchecks it";
  ASSERT_EQ(2, triggered.size());
  // Each spy entry is the argument list of one signal; here its first argument is the checked
  // state.
  EXPECT_TRUE(triggered.at(0).at(0).toBool());
  EXPECT_TRUE(triggered.at(1).at(0).toBool()) << "reported as checked again";

  upload->setChecked(false);
  EXPECT_FALSE(upload->isChecked());
}

TEST(ActionsTest, UploadProjectIsTheOnlyMemberOfAnExclusiveGroup) {
  QAction* const upload = vantel::Actions::singleton()->uploadProjectAction;
  ASSERT_TRUE(upload->actionGroup());
  // An exclusive group keeps its checked action checked when it is triggered again. With a single
  // member this gives the behaviour tested above.
  EXPECT_TRUE(upload->actionGroup()->isExclusive());
  EXPECT_EQ(QList<QAction*>({upload}), upload->actionGroup()->actions());
  EXPECT_EQ(upload->actionGroup(), upload->parent()) << "owned by the group";
  EXPECT_FALSE(upload->icon().isNull());
}

TEST(ActionsTest, ToolbarIsCheckableAndAlone) {
  QAction* const toolbar = vantel::Actions::singleton()->toolbarAction;
  EXPECT_TRUE(toolbar->isCheckable());
  EXPECT_FALSE(toolbar->actionGroup());
  EXPECT_EQ(vantel::Actions::singleton(), toolbar->parent());
  const bool checked = toolbar->isChecked();
  toolbar->trigger();
  EXPECT_NE(checked, toolbar->isChecked());
  // The second trigger also puts the shared action back as the test found it.
  toolbar->trigger();
  EXPECT_EQ(checked, toolbar->isChecked());
}

TEST(ActionsTest, ALanguageChangeSetsTheTextsAgain) {
  vantel::Actions* const actions = vantel::Actions::singleton();
  actions->toolbarAction->setText(QStringLiteral("stale"));
  actions->uploadProjectAction->setText(QStringLiteral("stale"));
  actions->uploadProjectAction->setToolTip(QStringLiteral("stale"));
  // No language is loaded here, the signal alone is sent. The texts are read straight after it
  // without running an event loop, so they must be replaced during the emit.
  emit tyk::qt::translation::Manager::singleton().languageChanged();
  EXPECT_EQ("Toolbar", actions->toolbarAction->text().toStdString());
  EXPECT_EQ("Upload project", actions->uploadProjectAction->text().toStdString());
  EXPECT_EQ("Upload current project to Rovalo", actions->uploadProjectAction->toolTip().toStdString());
}

} // namespace
