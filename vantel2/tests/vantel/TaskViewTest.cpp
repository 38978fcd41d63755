// The task view's stack of program view and robot task panel, switched by "Upload project".
#include <QAction>
#include <QCloseEvent>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include "vantel/Actions.h"
#include "vantel/RovaloTask.h"
#include "vantel/TaskView.h"
#include "vantel/uploader/View.h"
#include <QLineEdit>

namespace {

using vantel::TaskView;

// The action belongs to a singleton and is shared by all tests here; its checked state would carry
// over to the next test if TearDown() did not clear it.
QAction* upload() { return vantel::Actions::singleton()->uploadProjectAction; }

// Records whether it was closed.
class ClosingPage : public QWidget {
public:
  bool closed = false;

protected:
  void closeEvent(QCloseEvent* event) override {
    closed = true;
    QWidget::closeEvent(event);
  }
};

class TaskViewTest : public ::testing::Test {
protected:
  void TearDown() override { upload()->setChecked(false); }
  TaskView view;
};

TEST_F(TaskViewTest, StartsWithTheTaskPanelOnly) {
  EXPECT_EQ(view.count(), 1);
  EXPECT_EQ(view.currentWidget(), view.rovaloTask());
  EXPECT_EQ(view.programView(), nullptr);
  view.on_back();
  EXPECT_EQ(view.currentWidget(), view.rovaloTask()) << "without a program view back does nothing";
}

TEST_F(TaskViewTest, ANewProgramViewReplacesThePreviousWithoutDeletingIt) {
  // The QPointer turns null if the widget is deleted, which is how the test sees that the replaced
  // view is still alive.
  QPointer<QWidget> first = new QWidget;
  // Checked beforehand to show that setting a program view also unchecks the action and brings the
  // program to the front.
  upload()->setChecked(true);
  view.setProgramView(first);
  EXPECT_EQ(view.indexOf(first), 0);
  EXPECT_EQ(view.currentWidget(), first.data());
  EXPECT_FALSE(upload()->isChecked());
  auto* const second = new QWidget;
  view.setProgramView(second);
  EXPECT_EQ(view.count(), 2);
  EXPECT_EQ(view.indexOf(first), -1);
  EXPECT_EQ(view.currentWidget(), second);
  EXPECT_EQ(view.programView(), second);
  ASSERT_FALSE(first.isNull());
  // The view has let go of the replaced widget, so the test has to free it.
  delete first.data();
}

TEST_F(TaskViewTest, UploadShowsThePanelAndUncheckingGoesBack) {
  auto* const page = new QWidget;
  view.setProgramView(page);
  upload()->trigger();
  EXPECT_TRUE(upload()->isChecked());
  EXPECT_EQ(view.currentWidget(), view.rovaloTask());
  // Triggering a checkable action toggles it, so this second trigger would uncheck it and leave
  // the panel; the view has to check it again.
  upload()->trigger();
  EXPECT_TRUE(upload()->isChecked()) << "the action stays checked when triggered twice";
  EXPECT_EQ(view.currentWidget(), view.rovaloTask());
  view.on_uploadCurProj_triggered(false);
  EXPECT_EQ(view.currentWidget(), page);
  upload()->trigger();
  // The panel's own signal does the same as on_back() and also unchecks the action.
  emit view.rovaloTask()->back();
  EXPECT_EQ(view.currentWidget(), page);
  EXPECT_FALSE(upload()->isChecked());
}

// The page is deleted without telling the view. The view must not keep the dangling pointer, and
// going back afterwards has to end at the panel.
TEST_F(TaskViewTest, AProgramViewDeletedElsewhereIsForgotten) {
  auto* const page = new QWidget;
  view.setProgramView(page);
  delete page;
  EXPECT_EQ(view.programView(), nullptr);
  view.on_back();
  EXPECT_EQ(view.currentWidget(), view.rovaloTask());
}

// Both directions are checked, since a part left out of the second call would stay disabled for
// good.
TEST_F(TaskViewTest, EnablingReachesProgramViewAndPanel) {
  auto* const page = new QWidget;
  view.setProgramView(page);
  view.setComponentEnabled(false);
  EXPECT_FALSE(page->isEnabled());
  // The panel disables its parts (tab bar, address field, upload view), not itself.
  EXPECT_FALSE(view.rovaloTask()->ipAddressLineEdit()->isEnabled());
  EXPECT_FALSE(view.rovaloTask()->uploadView()->isEnabled());
  view.setComponentEnabled(true);
  EXPECT_TRUE(page->isEnabled());
  EXPECT_TRUE(view.rovaloTask()->ipAddressLineEdit()->isEnabled());
  EXPECT_TRUE(view.rovaloTask()->uploadView()->isEnabled());
}

// Qt sends no close event to the children of a closed widget, so the page can have noticed it only
// if the view closes it explicitly.
TEST_F(TaskViewTest, ClosingClosesTheProgramViewFirst) {
  auto* const page = new ClosingPage;
  view.setProgramView(page);
  view.show();
  EXPECT_TRUE(view.close());
  EXPECT_TRUE(page->closed);
}

} // namespace
