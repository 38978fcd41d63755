// The two dialogs of a subprogram import: assigning the other file's devices to the open
// project's devices of the same type, and choosing the subprograms that the mapping allows.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "canvo/project/actions/AddGlobalVariable.h"
#include "canvo/project/import/DeviceMappingDialog.h"
#include "canvo/project/import/SdfDialog.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/device/model/VariableDevice.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"

using canvo::project::Device;
using canvo::project::DevicePtr;
using canvo::project::Project;
using canvo::project::import::DeviceMappingDialog;
using canvo::project::import::SdfDialog;

namespace {

// Builds a minimal device type file in which the id serves as the display name too, so the tests
// can use one string for both.
QByteArray description(const char* id) {
  return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<dev:device xmlns:dev=\"http://vantel.invalid/schema/device\" dev:id=\"") +
         id + "\" dev:toplevel=\"true\"><dev:guiinfo><dev:description><dev:name>" + id +
         "</dev:name></dev:description></dev:guiinfo></dev:device>\n";
}

const QString kUnassigned = QStringLiteral("(unassigned)");

// Device types "Test Camera", "Test Arm" and "MyFuncBlocks"; the open project has the cameras
// "Front" and "Rear" (in this order) and the arm "Gripper".
class ImportDialogsTest : public ::testing::Test {
protected:
  // Runs once for the suite. The registry is a singleton that outlives a test, so a type it
  // already knows is not loaded a second time.
  static void SetUpTestSuite() {
    folder = new editortest::TempFolder;
    auto* registry = morlin::device::model::DeviceTypeRegistry::singleton();
    for (const char* id : {"Test Camera", "Test Arm", "MyFuncBlocks"}) {
      if (!registry->getByXmlId(util::XmlString(id))) {
        const QString path = folder->path(QString::fromLatin1(id) + ".xml");
        editortest::writeFile(path, description(id));
        registry->loadDeviceType(boost::filesystem::path(path.toStdString()));
      }
    }
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }

  void SetUp() override {
    // A new project for each test, so assignments and added devices do not carry over.
    project.createPlainProject();
    // "Rear" is added before "Front", so the project's order differs from the alphabet's and the
    // combo box check can tell the two apart.
    add("Test Camera", "Rear");
    add("Test Camera", "Front");
    add("Test Arm", "Gripper");
  }

  // Finds the type by its id, creates an instance in the underlying morlin project, wraps it in a
  // Device and adds that to the open project. A missing type is reported with EXPECT because
  // ASSERT cannot be used in a function that returns a value.
  DevicePtr add(const char* typeId, const char* name) {
    const auto type =
        morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(typeId));
    EXPECT_TRUE(type) << typeId;
    const auto instance = type->createDeviceInstance(project.morlinProject().get(), util::XmlString(name));
    const DevicePtr device = Device::create(instance, &project);
    project.addDevice(device);
    return device;
  }

  // The texts in list order, with the "(unassigned)" entry included, so a row with nothing on
  // offer gives a list of one.
  static QStringList entries(QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) {
      texts.append(combo->itemText(i));
    }
    return texts;
  }

  // Shared by the suite's tests: created in SetUpTestSuite and deleted in TearDownTestSuite.
  static editortest::TempFolder* folder;
  Project project;
};

editortest::TempFolder* ImportDialogsTest::folder = nullptr;

QPushButton* ok(DeviceMappingDialog& dialog) { return dialog.buttons()->button(QDialogButtonBox::Ok); }

TEST_F(ImportDialogsTest, MappingDialogShowsBoldHeadersAndOneRowPerDeviceInNameOrder) {
  // "cam2" is given first on purpose; the rows are still expected with "cam1" on top.
  DeviceMappingDialog dialog({{"cam2", "Test Camera"}, {"cam1", "Test Camera"}}, &project, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Device mapping");
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
  QStringList bold;
  QStringList plain;
  // Sorts the labels into headers and cells by their font. The comparisons below depend on the
  // order of the children, which runs row by row.
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    (label->font().bold() ? bold : plain).append(label->text());
  }
  EXPECT_EQ(bold, (QStringList{"Device name", "Device type", "Assigned device"}));
  EXPECT_EQ(plain, (QStringList{"cam1", "Test Camera", "cam2", "Test Camera"}));
  ASSERT_EQ(dialog.comboBoxes().size(), 2);
  // The open project's order, not the alphabet.
  EXPECT_EQ(entries(dialog.comboBoxes()[0]), (QStringList{kUnassigned, "Rear", "Front"}));
  // Both rows are unassigned while cameras are still free, and that blocks OK.
  EXPECT_FALSE(ok(dialog)->isEnabled());
}

// Three rows compete for two cameras. A device chosen in one row vanishes from the others, and OK
// waits as long as an unassigned row still has a device to choose.
TEST_F(ImportDialogsTest, EachDeviceIsAssignedAtMostOnce) {
  DeviceMappingDialog dialog({{"a", "Test Camera"}, {"b", "Test Camera"}, {"c", "Test Camera"}}, &project,
                             nullptr);
  auto combos = dialog.comboBoxes();
  combos[0]->setCurrentText("Rear");
  EXPECT_EQ(entries(combos[1]), (QStringList{kUnassigned, "Front"}));
  // "b" and "c" are unassigned and "Front" is still free, so OK stays blocked.
  EXPECT_FALSE(ok(dialog)->isEnabled());
  combos[1]->setCurrentText("Front");
  // Nothing left for the third row: it cannot block OK.
  EXPECT_EQ(entries(combos[2]), (QStringList{kUnassigned}));
  EXPECT_FALSE(combos[2]->isEnabled());
  EXPECT_TRUE(ok(dialog)->isEnabled());
  // The row "c" has no entry in the mapping, instead of one with an empty value.
  EXPECT_EQ(dialog.getMapping(), (QMap<QString, QString>{{"a", "Rear"}, {"b", "Front"}}));
  // Giving the first row's device back offers it to the others and blocks OK again.
  combos[0]->setCurrentIndex(0);
  EXPECT_EQ(entries(combos[2]), (QStringList{kUnassigned, "Rear"}));
  EXPECT_TRUE(combos[2]->isEnabled());
  EXPECT_FALSE(ok(dialog)->isEnabled());
  // Now "a" is the row left without a device, and as none is free, OK is enabled again.
  combos[2]->setCurrentText("Rear");
  EXPECT_TRUE(ok(dialog)->isEnabled());
  // Refilling the lists after the other rows' changes must not lose this row's choice.
  EXPECT_EQ(combos[1]->currentText(), "Front");
}

TEST_F(ImportDialogsTest, TwoDevicesOfOneTypeForASingleOne) {
  DeviceMappingDialog dialog({{"arm1", "Test Arm"}, {"arm2", "Test Arm"}}, &project, nullptr);
  auto combos = dialog.comboBoxes();
  // Taking the one arm leaves "arm2" with nothing to choose, so OK is enabled with one of two rows
  // assigned.
  combos[0]->setCurrentText("Gripper");
  EXPECT_EQ(entries(combos[1]), (QStringList{kUnassigned}));
  EXPECT_FALSE(combos[1]->isEnabled());
  EXPECT_TRUE(ok(dialog)->isEnabled());
}

// The project has no device of type "Test Lidar", so the row has nothing to offer. It is disabled,
// OK is enabled, and the mapping stays empty.
TEST_F(ImportDialogsTest, ATypeTheProjectLacksNeverBlocksOk) {
  DeviceMappingDialog dialog({{"lidar", "Test Lidar"}}, &project, nullptr);
  EXPECT_FALSE(dialog.comboBoxes()[0]->isEnabled());
  EXPECT_TRUE(ok(dialog)->isEnabled());
  EXPECT_TRUE(dialog.getMapping().isEmpty());
}

// The name is mapped to itself without a choice by the user, even though the project's device of
// that type is called "Mine". The row of "arm" is the second because capital letters sort before
// small ones.
TEST_F(ImportDialogsTest, MyFuncBlocksMapsToItself) {
  add("MyFuncBlocks", "Mine");
  DeviceMappingDialog dialog({{"MyFuncBlocks", "MyFuncBlocks"}, {"arm", "Test Arm"}}, &project, nullptr);
  // Rows in name order: "MyFuncBlocks", then "arm".
  dialog.comboBoxes()[1]->setCurrentText("Gripper");
  const auto mapping = dialog.getMapping();
  EXPECT_EQ(mapping.value("MyFuncBlocks"), "MyFuncBlocks");
  EXPECT_EQ(mapping.value("arm"), "Gripper");
}

TEST_F(ImportDialogsTest, NamesFromTheOtherFileShowAsWritten) {
  // A QLabel guesses the format of its text by default and would render this name as markup, so
  // the label must be set to plain text explicitly.
  const QString markup = QStringLiteral("<b>x</b><img src=\"a.png\">");
  DeviceMappingDialog mapping({{markup, "Test Camera"}}, &project, nullptr);
  bool found = false;
  for (QLabel* label : mapping.findChildren<QLabel*>()) {
    if (label->text() == markup) {
      found = true;
      EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
  }
  EXPECT_TRUE(found);

  // The arguments are the subprograms with the devices they need, the types of those devices, and
  // the mapping to the open project's devices. The empty mapping makes the one subprogram
  // unavailable, which brings up the tooltip.
  SdfDialog dialog({{markup, {markup}}}, {{markup, markup}}, {}, nullptr);
  ASSERT_EQ(dialog.list()->count(), 1);
  EXPECT_EQ(dialog.list()->item(0)->text(), markup);
  const QString tip = dialog.list()->item(0)->toolTip();
  EXPECT_EQ(tip, "Required but unavailable devices:\n\n" + markup + " (" + markup + ")");
  // Qt's check looks for a tag before the first line break. The heading line has none, so the
  // markup in the name after it does not turn the tooltip into rich text.
  EXPECT_FALSE(Qt::mightBeRichText(tip)) << "shown as plain text";
}

TEST_F(ImportDialogsTest, SubprogramsNeedingUnassignedDevicesAreGreyedOut) {
  // "Variables" appears in neither the types nor the mapping and still counts as available. "Grab"
  // fails on "lidar" alone, as "arm" is mapped to "Gripper".
  const QMap<QString, QStringList> subprograms{
      {"Drive", {"cam", "Variables"}}, {"Grab", {"arm", "lidar", "Variables"}}, {"Count", {"Variables"}}};
  const QMap<QString, QString> devices{{"cam", "Test Camera"}, {"arm", "Test Arm"}, {"lidar", "Test Lidar"}};
  SdfDialog dialog(subprograms, devices, {{"cam", "Front"}, {"arm", "Gripper"}}, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Available subprograms");
  ASSERT_EQ(dialog.list()->count(), 3);
  EXPECT_EQ(dialog.list()->item(0)->text(), "Count");
  EXPECT_EQ(dialog.list()->item(1)->text(), "Drive");
  EXPECT_EQ(dialog.list()->item(2)->text(), "Grab");
  QListWidgetItem* const grab = dialog.list()->item(2);
  // Both flags must be gone: the item is greyed out and cannot be selected.
  EXPECT_FALSE(grab->flags() & (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
  // The tooltip names just the device that is missing, not "arm" or "Variables".
  EXPECT_EQ(grab->toolTip(), "Required but unavailable devices:\n\nlidar (Test Lidar)");
  EXPECT_TRUE(dialog.list()->item(0)->toolTip().isEmpty());
  ASSERT_TRUE(dialog.note());
  EXPECT_EQ(dialog.note()->text(),
            "Items which are grayed out cannot be imported due to improper device configuration.");
  EXPECT_EQ(dialog.importButton()->text(), "Import");
  EXPECT_FALSE(dialog.importButton()->isEnabled());

  // Clicks toggle items; Ctrl-clicks too.
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // The click goes to the viewport, because that is the widget that receives the list's mouse
  // events and the one whose coordinates visualItemRect uses.
  const auto click = [&dialog](int row, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(dialog.list()->viewport(), Qt::LeftButton, modifiers,
                      dialog.list()->visualItemRect(dialog.list()->item(row)).center());
  };
  click(0, Qt::NoModifier);
  EXPECT_TRUE(dialog.importButton()->isEnabled());
  click(1, Qt::ControlModifier);
  // "Grab" is disabled, so this click leaves the selection at "Count" and "Drive".
  click(2, Qt::ControlModifier);
  EXPECT_EQ(dialog.getSelection(), (QStringList{"Count", "Drive"}));
  click(0, Qt::ControlModifier);
  click(1, Qt::ControlModifier);
  // The second click on each of the two items has taken it out of the selection, which disables
  // Import again.
  EXPECT_TRUE(dialog.getSelection().isEmpty());
  EXPECT_FALSE(dialog.importButton()->isEnabled());
}

TEST_F(ImportDialogsTest, WithAnEmptyMappingOnlyVariablesSubprogramsCanBeImported) {
  SdfDialog some({{"Drive", {"cam"}}, {"Count", {"Variables"}}}, {{"cam", "Test Camera"}}, {}, nullptr);
  // The list is sorted by name, so "Count" is the first item although "Drive" is given first.
  EXPECT_TRUE(some.list()->item(0)->flags() & Qt::ItemIsSelectable);
  EXPECT_FALSE(some.list()->item(1)->flags() & Qt::ItemIsSelectable);

  SdfDialog none({{"Drive", {"cam"}}}, {{"cam", "Test Camera"}}, {}, nullptr);
  ASSERT_TRUE(none.note());
  EXPECT_EQ(none.note()->text(),
            "Due to the device configuration there is no subprogram that can be imported into this project.");
  // Selecting everything picks nothing here, as the one item is not selectable, and so Import
  // stays disabled.
  none.list()->selectAll();
  EXPECT_FALSE(none.importButton()->isEnabled());

  SdfDialog empty({}, {}, {}, nullptr);
  EXPECT_EQ(empty.list()->count(), 0);
  // Without subprograms nothing is greyed out, so there is no note at all and the pointer is null.
  EXPECT_FALSE(empty.note());
  EXPECT_FALSE(empty.importButton()->isEnabled());
}

// Takes the whole path of an import with a real file: a project with one variable reader is built
// and saved, its subprograms and devices are read back from the file, and both dialogs are filled
// from them.
TEST_F(ImportDialogsTest, TheSubprogramsOfAnotherProjectFile) {
  Project source;
  source.createPlainProject();
  source.push(new canvo::project::actions::AddGlobalVariable("speed", "float", &source));
  const auto model = source.morlinProject();
  // The plain project comes with a subprogram, and the first one receives the reader.
  const morlin::sdf::ModelPtr subprogram = *model->getSDFModelsBegin();
  const auto type = morlin::sdf::ActorTypeRegistry::singleton()->getId(
      util::XmlString("TYK GmbH Global Variable Reader Float"));
  // The variant has to exist before the vertex is added, since the vertex takes the variant's id.
  const auto variant = model->actorVariantRegistry()->getAVD(
      subprogram, type, util::XmlString("speed reader"), model->variableDevice().get());
  ASSERT_TRUE(variant);
  ASSERT_TRUE(subprogram->getSDFGraph()->addVertex(type, util::XmlString("speed"),
                                                   model->variableDevice().get(), variant->id()));
  const QFileInfo file(folder->path("other.vtp2"));
  ASSERT_TRUE(source.saveAs(file));

  QMap<QString, QStringList> subprograms;
  QMap<QString, QString> devices;
  // The open project reads the other file and fills both maps through the pointers; its own
  // content is not what the dialogs show.
  ASSERT_TRUE(project.getSDFsAndDevs(file, &subprograms, &devices));
  ASSERT_FALSE(subprograms.isEmpty());
  DeviceMappingDialog mapping(devices, &project, nullptr);
  // OK is available at once, without a device having been assigned.
  EXPECT_TRUE(ok(mapping)->isEnabled());
  SdfDialog dialog(subprograms, devices, mapping.getMapping(), nullptr);
  ASSERT_EQ(dialog.list()->count(), subprograms.size());
  EXPECT_TRUE(dialog.list()->item(0)->flags() & Qt::ItemIsSelectable) << "it uses the variables device only";
  // No note means that no subprogram was greyed out.
  EXPECT_FALSE(dialog.note());
}

} // namespace
