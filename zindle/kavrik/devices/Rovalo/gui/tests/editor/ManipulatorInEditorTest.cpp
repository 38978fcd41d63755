// The robot's Manipulator tab as the editor makes it from the dialog library, on a project's robot
// device: opening writes nothing, and every write made with keys, clicks or the table's commands is
// one undo step that undo and redo take back and bring again, checked against the saved project.
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QTableView>
#include <QTabWidget>
#include <QUndoStack>
#include <QtTest/QTest>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "canvo/project/Device.h"
#include "canvo/project/DialogWrapper.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "tyk/core/Vector.h"

namespace {

using tyk::core::variant::Variant;
typedef tyk::core::Vector<float> Floats;

class ManipulatorInEditorTest : public ::testing::Test {
public:
  void SetUp() override {
    project.createPlainProject();
    const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(
        util::XmlString("TYK GmbH Rovalo"));
    ASSERT_TRUE(type);
    robot = project.addDevice(type->getId());
    ASSERT_TRUE(robot);
    auto instance = robot->deviceInstance();
    instance->writeConfigVariable("num_pos", Variant(3));
    for (int n = 0; n < 3; ++n) {
      Floats position;
      position.append(float(10 * n) + 0.5f);
      position.append(20.0f);
      instance->writeConfigVariable(("pos" + std::to_string(n)).c_str(), Variant(position));
      instance->writeConfigVariable(("pos" + std::to_string(n) + "_name").c_str(),
                                    Variant("P" + std::to_string(n)));
    }
    project.undoStack()->clear();
    auto* const wrapper = qobject_cast<canvo::project::DialogWrapper*>(robot->widget("dialog", true));
    ASSERT_TRUE(wrapper);
    auto* const tabs = wrapper->deviceDialog()->findChild<QTabWidget*>();
    ASSERT_TRUE(tabs);
    // The dialog's classes live in the library the editor opened: reached by names, not by type.
    tab = tabs->widget(1);
    ASSERT_TRUE(tab && tab->inherits("rovalogui::ManipulatorDialog"));
    auto* const view = tab->findChild<QTableView*>("positions");
    ASSERT_TRUE(view);
    model = view->model();
    ASSERT_TRUE(model);
    tabs->setCurrentIndex(1);
    wrapper->deviceDialog()->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wrapper->deviceDialog()->window()));
  }

  /// Runs the edit and checks that it made one undo step with the given text, which undo and
  /// redo take back and bring again, compared with the saved project.
  void expectOneUndoStep(const std::function<void()>& edit, const char* what,
                         const QString& text = QString()) {
    const QByteArray before = project.saveToMem();
    const int count = project.undoStack()->count();
    edit();
    const QByteArray after = project.saveToMem();
    ASSERT_EQ(project.undoStack()->count(), count + 1) << what;
    if (!text.isEmpty()) {
      EXPECT_EQ(project.undoStack()->text(count), text) << what;
    }
    EXPECT_NE(before, after) << what;
    project.undoStack()->undo();
    EXPECT_EQ(project.saveToMem(), before) << what << ": undo";
    project.undoStack()->redo();
    EXPECT_EQ(project.saveToMem(), after) << what << ": redo";
  }

  Variant config(const char* name) const { return robot->deviceInstance()->readConfigVariable(name); }

  canvo::project::Project project;
  canvo::project::DevicePtr robot;
  QWidget* tab = nullptr;
  QAbstractItemModel* model = nullptr;
};

TEST_F(ManipulatorInEditorTest, EveryWriteIsOneUndoStepAndOpeningWritesNothing) {
  EXPECT_EQ(project.undoStack()->count(), 0) << "opening writes nothing";
  EXPECT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->columnCount(), 10);

  QCheckBox* const line = tab->findChild<QCheckBox*>("line1");
  ASSERT_TRUE(line);
  expectOneUndoStep(
      [&] { QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(4, line->height() / 2)); },
      "power line 2");
  EXPECT_TRUE(config("line1_enabled").toBool());

  expectOneUndoStep([&] { model->setData(model->index(1, 0), QStringLiteral("Ablage"), Qt::EditRole); },
                    "name");
  EXPECT_EQ(config("pos1_name").toString(), "Ablage");
  expectOneUndoStep([&] { model->setData(model->index(2, 3), QStringLiteral("45 [12]"), Qt::EditRole); },
                    "axis");
  EXPECT_EQ(config("pos2").get<Floats>().size(), 18);

  expectOneUndoStep([&] { ASSERT_TRUE(QMetaObject::invokeMethod(model, "removePos", Q_ARG(int, 0))); },
                    "remove", QStringLiteral("Remove position 1"));
  EXPECT_EQ(config("num_pos").toInt(), 2);
  EXPECT_EQ(config("pos0_name").toString(), "Ablage");
  EXPECT_EQ(config("pos2_name").toString(), "P2") << "the last slot keeps its values";
  EXPECT_EQ(model->rowCount(), 2);
}

} // namespace
