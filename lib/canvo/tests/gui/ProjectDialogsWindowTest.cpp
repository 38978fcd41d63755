// The project dialogs on the X server of the test fixture, each once with real input: typing into
// the time-slice dialog and switching its unit with the mouse, a cell edit in the variable manager,
// a skill slider dragged to position 7, and combo choices and Ctrl-clicks in the import dialogs.
// Each leaves a picture of the window as a test artefact.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "canvo/gui/TimeSliceDialog.h"
#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "canvo/project/actions/AddGlobalVariable.h"
#include "canvo/project/import/DeviceMappingDialog.h"
#include "canvo/project/import/SdfDialog.h"
#include "canvo/project/settings/SettingsDialog.h"
#include "canvo/project/settings/Skill.h"
#include "canvo/project/settings/SkillSlider.h"
#include "canvo/variablemanager/MainView.h"
#include "canvo/variablemanager/Model.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "tyk/qt/gui/widgets/DoubleSpinBox.h"
#include "tyk/qt/tests/WaitFor.h"

using canvo::project::Project;

namespace {

void keepPicture(QWidget* window, const char* name) {
  QApplication::processEvents();
  const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
  const QString artefacts = QStringLiteral(CANVO_TEST_ARTEFACTS);
  QDir().mkpath(artefacts);
  EXPECT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(artefacts + "/" + name + ".png"));
}

// Shows the window and waits until it is active: a typed value is taken when the field loses the
// focus, and a window that the X server has not activated yet gets no focus events (on a busy
// machine the activation comes well after the window is exposed).
void showActive(QWidget* window) {
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, 20000));
}

// Chooses a combo box's entry: the list opened with the mouse, the entry picked with the arrow keys
// and Return (the open list ignores a click that follows its opening too closely).
void chooseWithMouse(QComboBox* combo, const QString& text) {
  const int target = combo->findText(text);
  ASSERT_GE(target, 0) << text.toStdString();
  QTest::mouseClick(combo, Qt::LeftButton);
  QAbstractItemView* const list = combo->view();
  ASSERT_WAIT_TRUE(list->isVisible());
  QTest::keyClick(list, Qt::Key_Home);
  for (int i = 0; i < target; ++i) {
    QTest::keyClick(list, Qt::Key_Down);
  }
  QTest::keyClick(list, Qt::Key_Return);
  ASSERT_WAIT_TRUE(!list->isVisible());
  ASSERT_WAIT_EQ(combo->currentIndex(), target);
}

TEST(ProjectDialogsWindowTest, TimeSliceTypedAndSwitchedWithTheMouse) {
  canvo::gui::TimeSliceDialog dialog(nullptr, 0.01);
  showActive(&dialog);
  QLineEdit* const line = dialog.valueField()->findChild<QLineEdit*>();
  line->selectAll();
  QTest::keyClicks(line, "250");
  chooseWithMouse(dialog.unitSelector(), "s");
  EXPECT_EQ(dialog.currentUnit(), "s");
  EXPECT_NEAR(dialog.valueField()->value(), 0.25, 1e-9);
  keepPicture(&dialog, "time_slice_dialog");
  QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_NEAR(dialog.getTime().toSeconds(), 0.25, 1e-9);
}

TEST(ProjectDialogsWindowTest, VariableManagerCellEdit) {
  Project project;
  project.createPlainProject();
  project.push(new canvo::project::actions::AddGlobalVariable("speed", "float", &project));
  project.push(new canvo::project::actions::AddGlobalVariable("target", "pose", &project));
  canvo::variablemanager::MainView view(&project, nullptr);
  view.resize(400, 250);
  showActive(&view);
  const QModelIndex value = view.model()->index(1, 2);
  ASSERT_EQ(view.model()->item(1, 0)->text(), "target");
  const QPoint centre = view.view()->visualRect(value).center();
  QTest::mouseClick(view.view()->viewport(), Qt::LeftButton, {}, centre);
  QTest::mouseDClick(view.view()->viewport(), Qt::LeftButton, {}, centre);
  QLineEdit* edit = nullptr;
  ASSERT_WAIT_TRUE((edit = view.view()->viewport()->findChild<QLineEdit*>()) != nullptr);
  edit->selectAll();
  QTest::keyClicks(edit, "(1,5 2 90)");
  keepPicture(&view, "variable_manager_editing");
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_WAIT_EQ(project.getGlobalVariable("target")->valueString(), QStringLiteral("1.5 2 90"));
  EXPECT_EQ(view.model()->item(1, 2)->text(), "1.5 2 90");
  project.undoStack()->undo();
  EXPECT_EQ(view.model()->item(1, 2)->text(), project.getGlobalVariable("target")->valueString());
  keepPicture(&view, "variable_manager");
}

TEST(ProjectDialogsWindowTest, SkillSliderDraggedToSeven) {
  Project project;
  project.createPlainProject();
  project.skill()->setUnitSkillLevel(0);
  project.setLayoutModified(false);
  canvo::project::settings::SettingsDialog dialog(&project, nullptr);
  showActive(&dialog);
  canvo::project::settings::SkillSlider* const slider = dialog.unitSlider();
  QStyleOptionSlider option;
  option.initFrom(slider);
  option.orientation = Qt::Horizontal;
  option.minimum = slider->minimum();
  option.maximum = slider->maximum();
  option.sliderPosition = slider->QSlider::value();
  option.sliderValue = slider->QSlider::value();
  const QRect handle =
      slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
  const QRect groove =
      slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider);
  const int span = groove.width() - handle.width();
  // Drag by the distance of seven steps of the twenty, then nudge pixel by pixel if rounding misses.
  QPoint target = handle.center() + QPoint(span * 7 / 20, 0);
  QTest::mousePress(slider, Qt::LeftButton, {}, handle.center());
  for (int tries = 0; tries < 20 && slider->value() != 7; ++tries) {
    // A move with the left button held, sent to the slider: on X, QTest::mouseMove warps the
    // pointer, and the server's motion event knows nothing of the synthetic press.
    QMouseEvent move(QEvent::MouseMove, target, slider->mapToGlobal(target), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    ASSERT_WAIT_TRUE(slider->QSlider::value() > 0);
    target.rx() += slider->QSlider::value() < 7 ? 1 : -1;
  }
  QTest::mouseRelease(slider, Qt::LeftButton, {}, target);
  ASSERT_EQ(slider->value(), 7);
  EXPECT_EQ(slider->valueLabel()->text(), "medium");
  keepPicture(&dialog, "project_settings_dialog");
  QTest::mouseClick(dialog.buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_EQ(project.skill()->unitSkillLevel(), 7);
  EXPECT_TRUE(project.isLayoutModified());
}

TEST(ProjectDialogsWindowTest, ImportDialogsWithComboChoicesAndCtrlClicks) {
  Project project;
  project.createPlainProject();
  // The open project's only typed device is "Generic"; the other file has two of its type.
  QString genericType;
  for (const auto& device : project.devices()) {
    if (device->name() == "Generic") {
      genericType = QString::fromStdString(device->deviceInstance()->deviceType()->getXmlId().toStdString());
    }
  }
  ASSERT_FALSE(genericType.isEmpty());
  canvo::project::import::DeviceMappingDialog mapping({{"first", genericType}, {"second", genericType}},
                                                      &project, nullptr);
  showActive(&mapping);
  QComboBox* const first = mapping.comboBoxes().at(0);
  chooseWithMouse(first, "Generic");
  EXPECT_FALSE(mapping.comboBoxes().at(1)->isEnabled());
  EXPECT_TRUE(mapping.buttons()->button(QDialogButtonBox::Ok)->isEnabled());
  keepPicture(&mapping, "device_mapping_dialog");
  QTest::mouseClick(mapping.buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_EQ(mapping.result(), QDialog::Accepted);

  canvo::project::import::SdfDialog dialog(
      {{"Drive", {"first"}}, {"Count", {"Variables"}}, {"Grab", {"second"}}},
      {{"first", genericType}, {"second", genericType}}, mapping.getMapping(), nullptr);
  showActive(&dialog);
  const auto click = [&dialog](int row) {
    QTest::mouseClick(dialog.list()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      dialog.list()->visualItemRect(dialog.list()->item(row)).center());
  };
  click(0);
  click(1);
  click(2);
  EXPECT_EQ(dialog.getSelection(), (QStringList{"Count", "Drive"}));
  ASSERT_TRUE(dialog.note());
  keepPicture(&dialog, "available_subprograms_dialog");
  QTest::mouseClick(dialog.importButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
