// The robot task panel: address field filled from the project's robot, its check, the tabs and
// the page switching with the task view.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "canvo/project/Manager.h"
#include "tyk/qt/tests/WaitFor.h"
#include "vantel/MainWindow.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Variable.h"
#include "tyk/core/variant/Variant.h"
#include "vantel/Actions.h"
#include "vantel/LogList.h"
#include "vantel/RovaloTask.h"
#include "vantel/TaskView.h"
#include "vantel/uploader/View.h"

namespace {

using vantel::RovaloTask;
using vantel::TaskView;

// The action belongs to a singleton, so its checked state outlives a single test and has to be put
// back.
QAction* upload() { return vantel::Actions::singleton()->uploadProjectAction; }

class RovaloTaskTest : public ::testing::Test {
protected:
  void SetUp() override { project = canvo::project::Manager::singleton()->createNewProject(); }
  void TearDown() override {
    delete project;
    // Unchecks the shared action, or the next test would start with the upload panel switched on.
    upload()->setChecked(false);
  }
  void addRobot(const QString& address) {
    // The device type is looked up by its XML id. If it is not registered, the ASSERT leaves this
    // helper only and the calling test runs on without a robot.
    const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(
        util::XmlString("TYK GmbH Rovalo"));
    ASSERT_TRUE(type);
    const auto device = project->addDevice(type->getId());
    // Writes the address into the new device's configuration, which is where the panel reads it
    // when it is shown.
    device->deviceInstance()
        ->getConfigVar("ipAddress")
        ->write(tyk::core::variant::Variant(address.toStdString()));
  }
  canvo::project::Project* project = nullptr;
};

// The tab order is fixed: Project is 0 and Upload is 1, and the page switching test below uses the
// same numbers.
TEST_F(RovaloTaskTest, ShowsTheLabelAndTheTabsWithUploadCurrent) {
  RovaloTask panel;
  EXPECT_EQ(panel.ipAddressLabel()->text(), QStringLiteral("Rovalo IP address:"));
  ASSERT_EQ(panel.tabWidget()->count(), 2);
  EXPECT_EQ(panel.tabWidget()->tabText(0), QStringLiteral("Project"));
  EXPECT_EQ(panel.tabWidget()->tabText(1), QStringLiteral("Upload"));
  EXPECT_EQ(panel.tabWidget()->currentIndex(), 1);
  EXPECT_EQ(panel.tabWidget()->widget(1), panel.uploadView());
}

struct FillCase {
  const char* name;
  // The addresses in the order in which the robots are added; the first one decides what is filled
  // in.
  QStringList robots;
  QString expected; ///< empty: nothing filled, nothing emitted
};

class RovaloTaskFillTest : public RovaloTaskTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(RovaloTaskFillTest, TakesTheFirstRobotsHostOnShow) {
  // The robots must be in the project before the panel is shown, because it reads them at that
  // moment.
  for (const QString& address : GetParam().robots) {
    addRobot(address);
  }
  RovaloTask panel;
  // The spy has to exist before show(), which is what fills the field and emits the signal.
  QSignalSpy changed(&panel, &RovaloTask::ipAddressChanged);
  panel.show();
  EXPECT_EQ(panel.ipAddressLineEdit()->text(), GetParam().expected);
  if (GetParam().expected.isEmpty()) {
    EXPECT_EQ(changed.count(), 0);
  } else {
    // Exactly one signal is expected, and the upload view must have received the same address.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), GetParam().expected);
    EXPECT_EQ(panel.uploadView()->address(), GetParam().expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Robots, RovaloTaskFillTest,
    ::testing::Values(
        FillCase{"WithPort", {QStringLiteral("192.168.0.5:8080")}, QStringLiteral("192.168.0.5")},
        FillCase{"FirstOfTwo",
                 {QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")},
                 QStringLiteral("10.0.0.1")},
        FillCase{"Empty", {QString(), QStringLiteral("10.0.0.2")}, QString()},
        FillCase{"OnlyColon", {QStringLiteral(":")}, QString()}, FillCase{"NoRobot", {}, QString()}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// The project has a robot with an address, so an empty or unchanged field shows that filling was
// held back and not that there was nothing to fill.
TEST_F(RovaloTaskTest, ATypedOrDisabledFieldIsNotFilled) {
  addRobot(QStringLiteral("10.0.0.1"));
  RovaloTask typed;
  // Set before show(), so the panel finds a field that already has text and must leave it alone.
  typed.ipAddressLineEdit()->setText(QStringLiteral("10.9.9.9"));
  typed.show();
  EXPECT_EQ(typed.ipAddressLineEdit()->text(), QStringLiteral("10.9.9.9"));
  RovaloTask disabled;
  disabled.setIpAddressLineEditEnabled(false);
  disabled.show();
  EXPECT_TRUE(disabled.ipAddressLineEdit()->text().isEmpty());
}

TEST_F(RovaloTaskTest, TypedAddressesReachTheUploadView) {
  RovaloTask panel;
  panel.show();
  QLineEdit* const field = panel.ipAddressLineEdit();
  QSignalSpy invalid(&panel, &RovaloTask::invalidIPAddress);
  QSignalSpy changed(&panel, &RovaloTask::ipAddressChanged);
  field->setFocus();
  // The blank makes the input unacceptable to the validator, yet it can still be typed because
  // such input counts as intermediate.
  QTest::keyClicks(field, QStringLiteral("10.0. 1"));
  EXPECT_FALSE(field->hasAcceptableInput());
  // On Return a QLineEdit does not report a finished edit while its input is not acceptable, so
  // the panel needs a separate path to report the invalid address.
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_EQ(invalid.count(), 1);
  EXPECT_EQ(invalid.at(0).at(0).toString(), QStringLiteral("10.0. 1"));
  EXPECT_EQ(panel.uploadView()->logList()->currentText(), QStringLiteral("Invalid IP address: 10.0. 1"));

  // Clearing the field in code is not a finished edit, so no signal is counted until Return is
  // pressed.
  field->clear();
  QTest::keyClicks(field, QStringLiteral("10.0.0.1"));
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(panel.uploadView()->address(), QStringLiteral("10.0.0.1"));
  // The visible view refreshes at once after logging the new address.
  EXPECT_EQ(panel.uploadView()->logList()->item(1)->text(), QStringLiteral("New IP address: 10.0.0.1"));

  field->clear();
  // Calls the slot directly with an empty field. The empty address is passed on as a change and
  // not reported as invalid.
  panel.on_ipAddressLineEdit_editingFinished();
  ASSERT_EQ(changed.count(), 2) << "the empty field is acceptable";
  EXPECT_EQ(changed.at(1).at(0).toString(), QString());
}

// The validator does not check the form of an address: a host name with a port passes, while a
// blank, a tab or a line break anywhere makes the text intermediate.
TEST(IpValidatorTest, WhiteSpaceIsIntermediateEverythingElseAcceptable) {
  vantel::IpValidator validator;
  const struct {
    QString text;
    QValidator::State state;
  } cases[] = {{QString(), QValidator::Acceptable},
               {QStringLiteral("192.168.0.5"), QValidator::Acceptable},
               {QStringLiteral("robot:80"), QValidator::Acceptable},
               {QStringLiteral(" 1"), QValidator::Intermediate},
               {QStringLiteral("1\t"), QValidator::Intermediate},
               {QStringLiteral("a\nb"), QValidator::Intermediate}};
  for (const auto& c : cases) {
    // validate() takes its arguments by non-const reference and may change them, so each case
    // works on a copy.
    QString text = c.text;
    int pos = 0;
    EXPECT_EQ(validator.validate(text, pos), c.state) << c.text.toStdString();
  }
  QLineEdit field;
  field.setValidator(&validator);
  // setText() is not filtered by the validator, so a text with a blank can be put into the field
  // for the colour check.
  field.setText(QStringLiteral("a b"));
  vantel::validateIp(&field);
  EXPECT_EQ(field.palette().color(QPalette::Active, QPalette::Base), QColor(255, 128, 128));
  // An acceptable text must bring the white background back, since the same field was coloured
  // just before.
  field.setText(QStringLiteral("ab"));
  vantel::validateIp(&field);
  EXPECT_EQ(field.palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
}

// Disabling a Qt widget disables its children too. The panel must therefore stay enabled itself
// and switch off the single parts, or the Project page would go dark with them.
TEST_F(RovaloTaskTest, DisablingReachesOnlyTabBarFieldAndUploadView) {
  RovaloTask panel;
  panel.setComponentEnabled(false);
  EXPECT_TRUE(panel.isEnabled());
  EXPECT_FALSE(panel.tabWidget()->tabBar()->isEnabled());
  EXPECT_TRUE(panel.tabWidget()->widget(0)->isEnabled());
  EXPECT_FALSE(panel.ipAddressLineEdit()->isEnabled());
  EXPECT_FALSE(panel.uploadView()->isEnabled());
  panel.setComponentEnabled(true);
  EXPECT_TRUE(panel.tabWidget()->tabBar()->isEnabled());
  EXPECT_TRUE(panel.ipAddressLineEdit()->isEnabled());
  EXPECT_TRUE(panel.uploadView()->isEnabled());
}

TEST_F(RovaloTaskTest, PageSwitchingWithTheTaskView) {
  TaskView view;
  // The page starts without a parent; the view receives it through setProgramView().
  auto* const page = new QWidget;
  view.setProgramView(page);
  view.show();
  RovaloTask* const panel = view.rovaloTask();

  // Triggering a checkable action toggles it, so this first trigger checks it and brings up the
  // panel.
  upload()->trigger();
  EXPECT_TRUE(upload()->isChecked());
  EXPECT_EQ(view.currentWidget(), panel);
  EXPECT_EQ(panel->tabWidget()->currentIndex(), 1);

  // Clicks the middle of the Project tab with the mouse, which must show the program page and
  // uncheck the action together.
  QTest::mouseClick(panel->tabWidget()->tabBar(), Qt::LeftButton, Qt::NoModifier,
                    panel->tabWidget()->tabBar()->tabRect(0).center());
  EXPECT_EQ(panel->tabWidget()->currentIndex(), 0);
  EXPECT_EQ(view.currentWidget(), page);
  EXPECT_FALSE(upload()->isChecked());

  upload()->trigger();
  EXPECT_EQ(view.currentWidget(), panel);
  EXPECT_EQ(panel->tabWidget()->currentIndex(), 1) << "checking brings back the Upload tab";
  EXPECT_TRUE(upload()->isChecked());

  // Calls the slot with the unchecked value: the program page returns, but the panel keeps its
  // Upload tab for the next time.
  view.on_uploadCurProj_triggered(false);
  EXPECT_EQ(view.currentWidget(), page);
  EXPECT_EQ(panel->tabWidget()->currentIndex(), 1) << "unchecking leaves the tab";

  upload()->trigger();
  auto* const next = new QWidget;
  // A new program page takes over the view even while the upload panel was asked for, and the
  // action is unchecked to match.
  view.setProgramView(next);
  EXPECT_EQ(view.currentWidget(), next);
  EXPECT_FALSE(upload()->isChecked());
  // The first page has been replaced by now and is destroyed by the test itself.
  delete page;
}

} // namespace

namespace {

using RovaloTaskWindowTest = mainwindowtest::MainWindowFixture;

TEST_F(RovaloTaskWindowTest, UploadProjectShowsThePanelWithTheNewProjectsRobot) {
  makeWindow();
  window->show();
  vantel::TaskView* const view = window->taskView();
  // The panel must not be current at the start, or the check after the trigger would prove
  // nothing.
  EXPECT_NE(view->currentWidget(), view->rovaloTask());
  upload()->trigger();
  RovaloTask* const panel = view->rovaloTask();
  EXPECT_EQ(view->currentWidget(), panel);
  ASSERT_WAIT_TRUE(panel->isVisible());
  // The new project's robot device holds its default address, whatever it is, without a port.
  const QString address = panel->ipAddressLineEdit()->text();
  EXPECT_FALSE(address.contains(QLatin1Char(':')));
  // The address is not compared with a fixed value; it is enough that field and upload view agree.
  EXPECT_EQ(panel->uploadView()->address(), address);
  // This fixture is not RovaloTaskTest, whose TearDown unchecks the action, so the test does it
  // itself.
  upload()->setChecked(false);
}

} // namespace
