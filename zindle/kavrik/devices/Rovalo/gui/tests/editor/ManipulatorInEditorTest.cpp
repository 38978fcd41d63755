// The robot's Manipulator tab as the editor makes it from the dialog library, on a project's robot
// device: opening writes nothing, and every write made with keys, clicks or the table's commands is
// one undo step that undo and redo take back and bring again, checked against the saved project.
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QUndoStack>
#include <QtTest/QTest>

#include <string>

#include "ManipulatorEditorFixture.h"

namespace manipulatoreditortest {
namespace {

class ManipulatorInEditorTest : public ManipulatorEditorFixture {
public:
  void SetUp() override {
    openRobot([](morlin::device::model::DeviceInstance& instance) {
      instance.writeConfigVariable("num_pos", Variant(3));
      for (int n = 0; n < 3; ++n) {
        Floats position;
        position.append(float(10 * n) + 0.5f);
        position.append(20.0f);
        instance.writeConfigVariable(("pos" + std::to_string(n)).c_str(), Variant(position));
        instance.writeConfigVariable(("pos" + std::to_string(n) + "_name").c_str(),
                                     Variant("P" + std::to_string(n)));
      }
    });
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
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
} // namespace manipulatoreditortest
