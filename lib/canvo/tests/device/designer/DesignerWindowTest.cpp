// The device designer window: its layout, the snapshot of the registered types, the type under
// construction with adding, removing and the sub-device declarations that follow, the clicks that
// show properties, and saving (checked with the schema and read back through the device library).
#include <QBoxLayout>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <memory>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "DesignerFixture.h"
#include "canvo/device/designer/DesignerWindow.h"
#include "canvo/device/designer/NewDeviceTreeModel.h"
#include "canvo/device/designer/PropertiesTreeModel.h"
#include "canvo/device/designer/TreeModel.h"
#include "canvo/gui/FileDialogs.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "tessil/pluginloader/PluginInfo.h"
#include "tessil/xercesc/XmlSerializer.h"

using canvo::device::designer::DesignerWindow;
using designerfixture::findRow;
using morlin::device::model::DeviceTypePtr;
using morlin::device::model::DeviceTypeSubdevices;

namespace {

// Gives the singleton that main filled before the tests started. The tests use it as the
// reference: items of the existing tree must hold the very pointers registered here, items of the
// new tree must hold others.
morlin::device::model::DeviceTypeRegistry& registry() {
  return *morlin::device::model::DeviceTypeRegistry::singleton();
}

// The result is empty for an id that is not registered; the check that "New Device" is unknown to
// the registry depends on that.
DeviceTypePtr registered(const char* xmlId) { return registry().getByXmlId(util::XmlString(xmlId)); }

// Reads column 0 of the direct children in row order, so comparing with a list checks the order as
// well. An invalid parent stands for the top level.
QStringList childTexts(const QStandardItemModel& model, const QModelIndex& parent) {
  QStringList texts;
  for (int row = 0; row < model.rowCount(parent); ++row) {
    texts << model.index(row, 0, parent).data().toString();
  }
  return texts;
}

/// The instance name -> referenced id of a type's declarations.
std::map<std::string, std::string> declarations(const DeviceTypePtr& type) {
  // The map sorts by instance name, so comparisons do not depend on the order of declaration. For
  // "Designer Base" it holds inner, partA and partB, including the inline device that has no item
  // in the trees.
  std::map<std::string, std::string> result;
  const DeviceTypeSubdevices& subdevices = type->subdevices();
  for (auto it = subdevices.begin(); it != subdevices.end(); ++it) {
    result[DeviceTypeSubdevices::instanceNameFromIterator(it).toStdString()] =
        DeviceTypeSubdevices::subdeviceIdFromIterator(it).toStdString();
  }
  return result;
}

// Each test gets a window of its own although getInstance hands out a shared one: TearDown closes
// the window and waits until it is deleted, so the next SetUp makes a new one.
class DesignerWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Cleared before the window is made, so the log of a test starts with what the construction
    // writes.
    designerfixture::clearLog();
    window = DesignerWindow::getInstance();
  }
  void TearDown() override {
    // The providers set by the tests capture local variables of the test body by reference. Those
    // are gone by now, so the provider is dropped before anything else happens.
    canvo::gui::setSaveFileNameProvider({});
    if (window) {
      window->close();
      // Closing does not delete the window on the spot. qWaitFor runs the event loop until the
      // QPointer turns null, for five seconds at most.
      EXPECT_TRUE(QTest::qWaitFor([this] { return window.isNull(); }, 5000))
          << "the closed window is deleted";
    }
  }
  // Fetched from the current window on each call, so it stays right after a test has closed the
  // window and opened another.
  canvo::device::designer::NewDeviceTreeModel& created() { return *window->newDevicesModel(); }
  DeviceTypePtr createdType(int row, const QModelIndex& parent = {}) {
    return created().deviceType(created().index(row, 0, parent));
  }
  /// Selects the registered type in the existing tree and adds it under `parent`.
  void add(const char* xmlId, const QModelIndex& parent) {
    // Searches the top level only, where each registered type has its own row, so "Designer Part
    // A" is found there and not below "Designer Base". A failed ASSERT leaves just this helper;
    // the calling test goes on.
    const QModelIndex source = findRow(*window->devicesModel(), QString::fromUtf8(xmlId));
    ASSERT_TRUE(source.isValid()) << xmlId;
    // The two trees are driven differently: the type to add is the selected row of the existing
    // tree, while the target is the current index of the new tree. An invalid `parent` clears that
    // index, which sends the clone to the top level.
    window->devicesTreeView()->selectionModel()->select(source, QItemSelectionModel::ClearAndSelect);
    window->newDevicesTreeView()->setCurrentIndex(parent);
    window->on_addDeviceButton_clicked();
  }
  // Turns null by itself when the window is deleted, which is how the tests notice the end of a
  // window that they do not own.
  QPointer<DesignerWindow> window;
};

TEST_F(DesignerWindowTest, TheWindowIsLaidOutOnceAndMadeAgainAfterClose) {
  // While the window is open, a further call gives the same object.
  EXPECT_EQ(window.data(), DesignerWindow::getInstance());
  EXPECT_EQ("Device Designer", window->windowTitle());
  auto* const layout = qobject_cast<QVBoxLayout*>(window->centralWidget()->layout());
  ASSERT_TRUE(layout);
  EXPECT_EQ(30, layout->spacing());
  ASSERT_EQ(5, layout->count());
  EXPECT_EQ(window->addDeviceButton(), layout->itemAt(0)->widget());
  EXPECT_EQ(window->removeDeviceButton(), layout->itemAt(1)->widget());
  EXPECT_EQ(window->saveDeviceButton(), layout->itemAt(2)->widget());
  EXPECT_TRUE(layout->itemAt(3)->spacerItem()) << "a stretch before Close";
  EXPECT_EQ(window->closeButton(), layout->itemAt(4)->widget());
  EXPECT_EQ("Add Device", window->addDeviceButton()->text());
  EXPECT_EQ("Remove Device", window->removeDeviceButton()->text());
  EXPECT_EQ("Save Device", window->saveDeviceButton()->text());
  EXPECT_EQ("Close", window->closeButton()->text());

  // A dock that is missing leaves no entry, and looking it up below yields the value for no area,
  // so the comparison fails instead of passing unnoticed.
  std::map<QString, Qt::DockWidgetArea> areas;
  for (QDockWidget* dock : window->findChildren<QDockWidget*>()) {
    areas[dock->windowTitle()] = window->dockWidgetArea(dock);
    // allowedAreas is a set of flags. Comparing the whole set with the single area the dock sits
    // in holds only when exactly that one flag is set.
    EXPECT_EQ(window->dockWidgetArea(dock), static_cast<Qt::DockWidgetArea>(int(dock->allowedAreas())))
        << dock->windowTitle().toStdString() << " is allowed in its own area only";
  }
  EXPECT_EQ(Qt::RightDockWidgetArea, areas["Existing Devices"]);
  EXPECT_EQ(Qt::LeftDockWidgetArea, areas["New Device"]);
  EXPECT_EQ(Qt::BottomDockWidgetArea, areas["Properties"]);
  EXPECT_TRUE(window->devicesTreeView()->isHeaderHidden());
  EXPECT_TRUE(window->newDevicesTreeView()->isHeaderHidden());
  EXPECT_EQ(QAbstractItemView::SingleSelection, window->newDevicesTreeView()->selectionMode());
  for (QTreeView* view : {window->devicesTreeView(), window->newDevicesTreeView()}) {
    EXPECT_TRUE(view->selectionModel()->isSelected(view->model()->index(0, 0)));
  }
  EXPECT_EQ(window->devicesModel()->deviceType(window->devicesModel()->index(0, 0)),
            window->propertiesModel()->deviceType())
      << "the properties start with the first existing type";

  // Closing deletes the window; the next one is new, with a fresh "New Device".
  add("Designer Part B", QModelIndex());
  // One "New Device" from the start plus the clone of Part B. The count shows that the old window
  // had changed, so finding one row after reopening proves the state was not carried over.
  ASSERT_EQ(2, created().rowCount());
  window->close();
  ASSERT_TRUE(QTest::qWaitFor([this] { return window.isNull(); }, 5000));
  // Stored in the member again, so that TearDown closes the second window too.
  window = DesignerWindow::getInstance();
  EXPECT_EQ(1, created().rowCount());
  EXPECT_EQ("New Device", createdType(0)->getXmlId().toQString());
}

TEST_F(DesignerWindowTest, ExistingTypesAreASnapshotWithSubDevicesFromOtherFiles) {
  const auto& model = *window->devicesModel();
  QStringList expected;
  // The expected list is built from the registry itself, so the test does not depend on which
  // devices the build tree ships.
  for (auto it = registry().getByXmlIdBegin(); it != registry().getByXmlIdEnd(); ++it) {
    expected << it->second->getXmlId().toQString();
  }
  EXPECT_EQ(expected, childTexts(model, {})) << "one item per registered type in XML-id order";
  const QModelIndex base = findRow(model, "Designer Base");
  ASSERT_TRUE(base.isValid());
  EXPECT_EQ(registered("Designer Base"), window->devicesModel()->deviceType(base));
  EXPECT_EQ(QStringList({"Designer Part A", "Designer Part B"}), childTexts(model, base))
      << "the sub-device described in the type's own file has no item";
  // The search starts below `base` to check the nested item; the same id also has a row at the top
  // level.
  EXPECT_EQ(QStringList({"Designer Part C"}), childTexts(model, findRow(model, "Designer Part A", base)));
  EXPECT_FALSE(window->devicesModel()->deviceType(QModelIndex()));

  // The construction logged each type.
  designerfixture::clearLog();
  // A second model is built after the clear just to capture its log, apart from the one the window
  // shows.
  std::unique_ptr<canvo::device::designer::TreeModel> again(new canvo::device::designer::TreeModel);
  // An ASSERT, because the next three lines read entries 0 to 2: a line of stars, the device
  // heading and the first item added.
  ASSERT_GE(designerfixture::notes().size(), 3u);
  EXPECT_EQ(std::string(63, '*'), designerfixture::notes()[0]);
  EXPECT_EQ("Device " + expected.front().toStdString(), designerfixture::notes()[1]);
  EXPECT_EQ("Adding : \"" + expected.front().toStdString() + "\"", designerfixture::notes()[2]);
  EXPECT_TRUE(designerfixture::noted("Adding : \"Designer Part C\""));
  designerfixture::clearLog();
  // The new text itself does not matter; changing an item is what triggers the logged signal.
  again->setData(again->index(0, 0), "changed");
  EXPECT_TRUE(designerfixture::noted("TreeModel: Signal dataChanged() emitted!"));
}

TEST_F(DesignerWindowTest, ANewWindowBuildsANewTopLevelType) {
  ASSERT_EQ(1, created().rowCount());
  const DeviceTypePtr type = createdType(0);
  ASSERT_TRUE(type);
  EXPECT_EQ("New Device", type->getXmlId().toStdString());
  // The type under construction lives in the new tree only and is not entered in the registry.
  EXPECT_FALSE(registered("New Device"));
  EXPECT_TRUE(type->topLevel());
  EXPECT_FALSE(type->autoConnect());
  EXPECT_TRUE(type->path().empty());
  EXPECT_TRUE(type->fileName().empty());
  // The plug-in table has to exist even though it is empty, and the next line dereferences it.
  ASSERT_TRUE(type->getPluginInfo());
  EXPECT_EQ(type->getPluginInfo()->begin(), type->getPluginInfo()->end()) << "no plug-in libraries";
}

TEST_F(DesignerWindowTest, AddingClonesAndDeclaresAndRemovingDropsTheDeclaration) {
  // Without a current item the clone goes to the top level, after "New Device".
  window->newDevicesTreeView()->setCurrentIndex(QModelIndex());
  add("Designer Part B", QModelIndex());
  // The log shows both steps of one click: reading the selection, then adding to the model.
  EXPECT_TRUE(designerfixture::noted("You selected device \"Designer Part B\""));
  EXPECT_TRUE(designerfixture::noted("Adding device Designer Part B"));
  ASSERT_EQ(2, created().rowCount());
  EXPECT_EQ("New Device", createdType(0)->getXmlId().toStdString());
  const DeviceTypePtr topClone = createdType(1);
  EXPECT_EQ("Designer Part B", topClone->getXmlId().toStdString());
  EXPECT_NE(registered("Designer Part B"), topClone) << "a clone, never the registered type";

  // Under "New Device": declared by its XML id, with its sub-devices from other files as items.
  const QModelIndex top = created().index(0, 0);
  add("Designer Base", top);
  const DeviceTypePtr newDevice = createdType(0);
  ASSERT_EQ(1, created().rowCount(top));
  const QModelIndex base = created().index(0, 0, top);
  const DeviceTypePtr baseClone = created().deviceType(base);
  EXPECT_NE(registered("Designer Base"), baseClone);
  // A type added by hand gets its XML id as instance name, unlike the sub-devices from the
  // descriptions, which keep names such as partA.
  EXPECT_EQ((std::map<std::string, std::string>{{"Designer Base", "Designer Base"}}),
            declarations(newDevice));
  // The declaration and the tree item must share one object; otherwise the tree would show a type
  // other than the one that is declared.
  EXPECT_EQ(baseClone, newDevice->subdevices().find(util::XmlString("Designer Base"))->second.first);
  // Two rows stand against three declarations: "Designer Inner" is declared in the same file and
  // gets no item.
  ASSERT_EQ(2, created().rowCount(base));
  EXPECT_EQ("Designer Part A", created().deviceType(created().index(0, 0, base))->getXmlId().toStdString());
  EXPECT_EQ("Designer Part B", created().deviceType(created().index(1, 0, base))->getXmlId().toStdString());
  const QModelIndex partA = created().index(0, 0, base);
  ASSERT_EQ(1, created().rowCount(partA));
  EXPECT_EQ("Designer Part C", created().deviceType(created().index(0, 0, partA))->getXmlId().toStdString());
  // Each sub-device is declared once, under its own instance name, and its item shows that very type.
  EXPECT_EQ((std::map<std::string, std::string>{
                {"inner", "Designer Inner"}, {"partA", "Designer Part A"}, {"partB", "Designer Part B"}}),
            declarations(baseClone));
  EXPECT_EQ(baseClone->subdevices().find(util::XmlString("partA"))->second.first,
            created().deviceType(partA));

  // A second add of the same type under the same item adds nothing.
  designerfixture::clearLog();
  // The instance name would be "Designer Base" again, and that name is already taken in "New
  // Device", so neither the rows nor the declarations grow.
  add("Designer Base", top);
  EXPECT_EQ(1, created().rowCount(top));
  EXPECT_EQ(1u, declarations(newDevice).size());
  EXPECT_TRUE(designerfixture::noted("Device \"Designer Base\" is already a sub-device of \"New Device\"."));

  // Removing a child drops its declaration; its own children go first.
  created().on_deviceTypeRemoved(partA);
  EXPECT_EQ(1, created().rowCount(base));
  EXPECT_EQ((std::map<std::string, std::string>{{"inner", "Designer Inner"}, {"partB", "Designer Part B"}}),
            declarations(baseClone));
  // `base` still has Part B below it, so this also covers removing an item that has children.
  created().on_deviceTypeRemoved(base);
  EXPECT_TRUE(declarations(newDevice).empty());
  EXPECT_EQ(0, created().rowCount(top));

  // Removing a top-level item first adds a fresh "New Device" there: the tree is never empty.
  created().on_deviceTypeRemoved(created().index(1, 0));
  ASSERT_EQ(2, created().rowCount());
  EXPECT_EQ(newDevice, createdType(0));
  EXPECT_EQ("New Device", createdType(1)->getXmlId().toStdString());
  EXPECT_NE(newDevice, createdType(1));

  designerfixture::clearLog();
  // An invalid index is reported in the log and changes nothing.
  created().on_deviceTypeRemoved(QModelIndex());
  EXPECT_TRUE(designerfixture::noted("invalid QModelIndex!!"));
  EXPECT_EQ(2, created().rowCount());
  // The button removes the selected item.
  window->newDevicesTreeView()->selectionModel()->select(created().index(0, 0),
                                                         QItemSelectionModel::ClearAndSelect);
  // Remembered before the click because the rows move up: row 0 goes, the former row 1 becomes row
  // 0, and a fresh "New Device" brings the count back to two.
  const DeviceTypePtr second = createdType(1);
  window->on_removeDeviceButton_clicked();
  ASSERT_EQ(2, created().rowCount());
  EXPECT_EQ(second, createdType(0));
}

TEST_F(DesignerWindowTest, ClicksShowTheClickedTypeInTheProperties) {
  window->show();
  // The click positions come from visualRect, so the window has to be on screen and laid out
  // before they mean anything.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
  QTreeView* const existing = window->devicesTreeView();
  const QModelIndex base = findRow(*window->devicesModel(), "Designer Base");
  // The registry also holds the build tree's devices, so this row may lie outside the visible
  // part, where a click could not reach it.
  existing->scrollTo(base);
  // Item views take mouse events through their viewport, and visualRect is given in viewport
  // coordinates.
  QTest::mouseClick(existing->viewport(), Qt::LeftButton, {}, existing->visualRect(base).center());
  EXPECT_TRUE(designerfixture::noted("HEY, you clicked on the devices tree view!!"));
  // The properties show the registered object itself here, and the type under construction after
  // the click in the other tree.
  EXPECT_EQ(registered("Designer Base"), window->propertiesModel()->deviceType());

  QTreeView* const fresh = window->newDevicesTreeView();
  QTest::mouseClick(fresh->viewport(), Qt::LeftButton, {}, fresh->visualRect(created().index(0, 0)).center());
  EXPECT_TRUE(designerfixture::noted("HUHA, you clicked on the new devices tree view!!"));
  EXPECT_EQ(createdType(0), window->propertiesModel()->deviceType());
}

// Xerces documents are freed with release() and not with delete, hence the custom deleter. It is
// not run for a null document, so callers can test the result.
std::unique_ptr<xercesc::DOMDocument, void (*)(xercesc::DOMDocument*)> parse(util::XmlSerializer& serializer,
                                                                             const QString& path) {
  return {serializer.load(boost::filesystem::path(path.toStdString()), true),
          [](xercesc::DOMDocument* document) { document->release(); }};
}

TEST_F(DesignerWindowTest, SavingWritesTheFirstTopLevelTypeAsADescription) {
  add("Designer Base", created().index(0, 0));
  add("Designer Part B", QModelIndex()); // a second top-level item is not saved
  const QString path = designerfixture::scratchFolder() + "/Designed.xml";
  QString caption, folder, filter;
  // Stands in for the file dialog: it records what the dialog would be asked and answers with
  // `path`. The captured locals outlive the call to the save slot, and TearDown removes the
  // provider after the test.
  canvo::gui::setSaveFileNameProvider(
      [&](QWidget* parent, const QString& c, const QString& d, const QString& f) {
        EXPECT_EQ(nullptr, parent);
        caption = c;
        folder = d;
        filter = f;
        return path;
      });
  designerfixture::clearLog();
  window->on_saveDeviceButton_clicked();
  EXPECT_EQ("Save device as", caption);
  EXPECT_EQ(".", folder);
  EXPECT_EQ("Lumbra devices (*.xml)", filter);
  EXPECT_TRUE(designerfixture::noted("DeviceType New Device"));
  EXPECT_TRUE(designerfixture::noted("DeviceType saved to file \"" + path.toStdString() + "\""));
  EXPECT_TRUE(designerfixture::errors().empty());

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.contains("<dev:device ")) << text.toStdString();
  EXPECT_TRUE(text.contains("xsi:schemaLocation=\"http://vantel.invalid/schema/device device.xsd\""));
  EXPECT_TRUE(text.contains("xmlns:md=\"http://vantel.invalid/schema/model\""));
  EXPECT_TRUE(text.contains("dev:id=\"New Device\""));
  EXPECT_TRUE(text.contains("dev:toplevel=\"true\""));
  // Looks for Part B declared under its own id, as it would be if the second top-level item had
  // been written into "New Device". Part B as a sub-device of "Designer Base" has the instance
  // name partB and does not match.
  EXPECT_FALSE(text.contains("Designer Part B\" dev:instanceName=\"Designer Part B"));

  // The schema accepts it.
  QProcess lint;
  lint.start("xmllint",
             {"--noout", "--schema", QStringLiteral(EDITOR_INSTALL_DIR "/schema/device.xsd"), path});
  // Also fails when xmllint cannot be started, so a missing tool is not taken for a valid file.
  ASSERT_TRUE(lint.waitForFinished(30000));
  EXPECT_EQ(0, lint.exitCode()) << lint.readAllStandardError().toStdString();

  // And the device library reads it back with its declaration, flags and plug-in table.
  util::XmlSerializer serializer;
  // Declared after the serializer and therefore released before it.
  auto document = parse(serializer, path);
  ASSERT_TRUE(document);
  const DeviceTypePtr loaded =
      registry().loadDeviceType(document->getDocumentElement(), boost::filesystem::path(path.toStdString()));
  ASSERT_TRUE(loaded);
  EXPECT_EQ("New Device", loaded->getXmlId().toStdString());
  EXPECT_TRUE(loaded->topLevel());
  EXPECT_FALSE(loaded->autoConnect());
  // Just the direct declaration is read back; the parts of "Designer Base" belong to that type's
  // own description.
  EXPECT_EQ((std::map<std::string, std::string>{{"Designer Base", "Designer Base"}}), declarations(loaded));
  // The loaded type names its sub-device by id, and this looks the id up among the registered
  // types, where "Designer Base" is found.
  EXPECT_TRUE(loaded->resolveSubdeviceReferences(registry()));
}

TEST_F(DesignerWindowTest, AFailedOrCancelledSaveLeavesNoFileAndTheWindowOpen) {
  window->show();
  // A plain file used where a path needs a folder: nothing can be created below it. The second
  // path fails because its folders do not exist.
  const QString blocker = designerfixture::scratchFolder() + "/plain-file";
  {
    // The block closes the file before the save is tried.
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }
  for (const QString& path :
       {blocker + "/inside.xml", designerfixture::scratchFolder() + "/missing/folder/x.xml"}) {
    SCOPED_TRACE(path.toStdString());
    // Captures the loop's `path` by reference, which holds because the slot runs within the same
    // pass and the next pass or the code after the loop installs another provider.
    canvo::gui::setSaveFileNameProvider(
        [&](QWidget*, const QString&, const QString&, const QString&) { return path; });
    designerfixture::clearLog();
    window->on_saveDeviceButton_clicked();
    // An ASSERT, since the next check reads entry 0. Clearing the log in each pass keeps the count
    // at one per path.
    ASSERT_EQ(1u, designerfixture::errors().size());
    // A position of 0 means that the line starts with this text; what follows the colon is left
    // open because the reason differs between the two paths.
    EXPECT_EQ(0u, designerfixture::errors()[0].find("Error writing to file \"" + path.toStdString() + "\": "))
        << designerfixture::errors()[0];
    EXPECT_FALSE(QFile::exists(path));
    // The pointer is tested first because it would be null if the failed save had closed and
    // deleted the window.
    EXPECT_TRUE(window && window->isVisible());
  }
  // An empty name is how the provider reports a cancelled dialog. The slot must then stop before
  // it logs a single Note line.
  canvo::gui::setSaveFileNameProvider(
      [](QWidget*, const QString&, const QString&, const QString&) { return QString(); });
  designerfixture::clearLog();
  window->on_saveDeviceButton_clicked();
  EXPECT_TRUE(designerfixture::notes().empty()) << "cancelled: nothing happens";
}

} // namespace
