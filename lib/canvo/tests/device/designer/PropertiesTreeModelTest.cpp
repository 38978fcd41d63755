// The property pane: its rows for a type (nested sub-devices, plug-in kinds, GUI information), the
// texts the delegate reads live from the types, the fallback texts, the editors, and the XmlId
// edit that renames only the designer's own types.
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "DesignerFixture.h"
#include "canvo/device/designer/DesignerWindow.h"
#include "canvo/device/designer/DeviceTypeWrapper.h"
#include "canvo/device/designer/NewDeviceTreeModel.h"
#include "canvo/device/designer/PropertiesDelegate.h"
#include "canvo/device/designer/PropertiesTreeModel.h"
#include "canvo/device/designer/TreeModel.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "tessil/pluginloader/PluginInfo.h"

using canvo::device::designer::DeviceTypeWrapper;
using canvo::device::designer::PropertiesDelegate;
using canvo::device::designer::PropertiesTreeModel;
using morlin::device::model::DeviceTypePtr;

namespace {

// Each call is a fresh lookup in the process-wide registry singleton, so a test can ask again
// after an edit and see whether the registered type still answers to its id.
DeviceTypePtr registeredType(const char* xmlId) {
  return morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(xmlId));
}

/// The rows under `parent` as "description=value" (value as the delegate shows it), children
/// indented by two blanks.
void dump(const QStandardItemModel& model, const PropertiesDelegate& delegate, const QModelIndex& parent,
          const std::string& indent, std::vector<std::string>& lines) {
  // Walks depth first: a row's line is stored before the lines of its children, so the result
  // reads from top to bottom like the fully expanded tree.
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex description = model.index(row, 0, parent);
    const QModelIndex value = model.index(row, 1, parent);
    std::string line = indent + description.data().toString().toStdString();
    // An invalid QVariant leaves the bare description, as with "Plugin Info", while a valid value
    // with an empty text still gets the sign, as with "Path=" for a type made by the designer.
    const QVariant data = value.data();
    if (data.isValid()) {
      // A wrapper cell carries the device type and not a text, so the delegate has to derive the
      // text from the description beside it; other data converts itself. qstrcmp compares the
      // characters of the type names, as equal names need not share one pointer.
      line += "=" + (qstrcmp(data.typeName(), DeviceTypeWrapper::typeName()) == 0
                         ? delegate._getValue(description.data().toString(), value, Qt::DisplayRole)
                         : data.toString())
                        .toStdString();
    }
    lines.push_back(line);
    // Child rows hang on the cell in column 0, so the recursion goes down through the description;
    // the value cell has no rows below it.
    dump(model, delegate, description, indent + "  ", lines);
  }
}

// Starts at the invalid index, which stands for the root of the model. The delegate is a local
// one, so no view is needed to read the texts.
std::vector<std::string> dump(const PropertiesTreeModel& model) {
  PropertiesDelegate delegate;
  std::vector<std::string> lines;
  dump(model, delegate, QModelIndex(), "", lines);
  return lines;
}

TEST(PropertiesTreeModelTest, RowsOfATypeWithNestedSubDevicesPlugInsAndGuiInformation) {
  PropertiesTreeModel model(registeredType("Designer Base"));
  EXPECT_EQ(QStringList({"Type", "Value"}), QStringList({model.headerData(0, Qt::Horizontal).toString(),
                                                         model.headerData(1, Qt::Horizontal).toString()}));
  // The expected paths are put together from the fixture's folder, so the list holds wherever the
  // test devices lie. Part C, nested in Part A, still names its own folder "/c", not that of its
  // parent.
  const std::string folder = designerfixture::devicesFolder().toStdString();
  const std::vector<std::string> expected = {
      "XmlId=Designer Base",
      "Path=" + folder + "/base",
      "Filename=Base.xml",
      "Toplevel=True",
      "Subdevice=Designer Inner",
      "  XmlId=Designer Inner",
      "  Path=" + folder + "/base",
      "  Filename=Base.xml",
      "  Toplevel=False",
      "  Plugin Info",
      "  Gui Info",
      "    Name=Inner",
      "    Detailed=",
      "    Icon=",
      "Subdevice=Designer Part A",
      "  XmlId=Designer Part A",
      "  Path=" + folder + "/a",
      "  Filename=PartA.xml",
      "  Toplevel=False",
      "  Subdevice=Designer Part C",
      "    XmlId=Designer Part C",
      "    Path=" + folder + "/c",
      "    Filename=PartC.xml",
      "    Toplevel=False",
      "    Plugin Info",
      "    Gui Info",
      "      Name=",
      "      Detailed=",
      "      Icon=",
      "  Plugin Info",
      "  Gui Info",
      "    Name=",
      "    Detailed=",
      "    Icon=",
      "Subdevice=Designer Part B",
      "  XmlId=Designer Part B",
      "  Path=" + folder + "/b",
      "  Filename=PartB.xml",
      "  Toplevel=False",
      "  Plugin Info",
      "    simulation=dev_b_sim",
      "  Gui Info",
      "    Name=",
      "    Detailed=",
      "    Icon=",
      "Plugin Info",
      "  dialog=dev_base_gui",
      "  simulation=dev_base_sim",
      "Gui Info",
      "  Name=Base Device",
      "  Detailed=", // the description reader leaves the detailed text out
      "  Icon=base.png",
  };
  const std::vector<std::string> lines = dump(model);
  // Runs to the longer of the two lists and puts "" for a missing line, so a row too few or too
  // many is reported with its number and neither vector is read past its end.
  for (std::size_t i = 0; i < std::max(expected.size(), lines.size()); ++i) {
    EXPECT_EQ(i < expected.size() ? expected[i] : "", i < lines.size() ? lines[i] : "") << "line " << i;
  }

  // Replacing the type rebuilds the rows; a type made by the designer has no folder or file.
  canvo::device::designer::NewDeviceTreeModel created;
  model.setDeviceType(created.deviceType(created.index(0, 0)));
  // A new type has no "Subdevice" rows, yet both headings are there: "Plugin Info" stays without
  // children, while "Gui Info" has its three rows even when their values are empty.
  EXPECT_EQ((std::vector<std::string>{"XmlId=New Device", "Path=", "Filename=", "Toplevel=True",
                                      "Plugin Info", "Gui Info", "  Name=", "  Detailed=", "  Icon="}),
            dump(model));
  model.removeDeviceType();
  EXPECT_EQ(0, model.rowCount());
}

// The model is put together by hand so that the delegate meets a cell without data, a plain text,
// and wrapped types whose description and parent tell it nothing. Each case must give its own
// text.
TEST(PropertiesTreeModelTest, FallbackTextsForUnexpectedData) {
  PropertiesDelegate delegate;
  QStandardItemModel model;
  // The items are made with plain new because the model takes ownership of each one when it is
  // appended, directly or under a parent item.
  auto* const parent = new QStandardItem("Other Parent");
  auto* const number = new QStandardItem;
  number->setData(7, Qt::DisplayRole);
  model.appendRow({parent, new QStandardItem});
  model.appendRow(number);
  auto* const wrapped = new QStandardItem;
  wrapped->setData(QVariant::fromValue(DeviceTypeWrapper(registeredType("Designer Base"))), Qt::DisplayRole);
  auto* const text = new QStandardItem("text");
  parent->appendRow({new QStandardItem("kind"), wrapped});
  parent->appendRow(text);
  // Here the wrapper itself sits in column 0, below an item whose data is the number 7, so the
  // parent offers an int where a description text is expected.
  auto* const underNumber = new QStandardItem;
  underNumber->setData(QVariant::fromValue(DeviceTypeWrapper(registeredType("Designer Base"))),
                       Qt::DisplayRole);
  number->appendRow(underNumber);

  // This is the item without data beside "Other Parent". The known description "XmlId" does not
  // help: with no data there is no type to read from.
  const QModelIndex empty = model.index(0, 1);
  EXPECT_EQ("Data is empty!", delegate._getValue("XmlId", empty, Qt::DisplayRole));
  EXPECT_EQ("Unknown Type : QString", delegate._getValue("XmlId", text->index(), Qt::DisplayRole));
  // "kind" is no description the delegate knows, so the parent's text decides how to read the
  // cell, as it does for plug-in kinds; "Other Parent" is unknown too and is named in the answer.
  EXPECT_EQ("Unknown parents description : Other Parent",
            delegate._getValue("kind", wrapped->index(), Qt::DisplayRole));
  EXPECT_EQ("Unknown parents datatype : int",
            delegate._getValue("kind", underNumber->index(), Qt::DisplayRole));
  auto* const top = new QStandardItem;
  top->setData(QVariant::fromValue(DeviceTypeWrapper(registeredType("Designer Base"))), Qt::DisplayRole);
  model.appendRow(top);
  // The same kind of cell at the top level has no parent to ask, so an unknown description ends in
  // the general text.
  EXPECT_EQ("Unknown description", delegate._getValue("Mystery", top->index(), Qt::DisplayRole));
  EXPECT_EQ("", delegate._getValue("toolbar", model.index(0, 0), Qt::DisplayRole).left(0));
}

// Drives the delegate against the models of the real designer window, since a rename has to
// consult the window's own types. SetUp gets the shared instance and TearDown waits until it is
// gone, so the types one test makes do not reach the next.
class PropertiesEditingTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Cleared first, so that the messages a test looks for or counts, such as the two errors of
    // the plug-in test, are not mixed with those of an earlier test.
    designerfixture::clearLog();
    window = canvo::device::designer::DesignerWindow::getInstance();
  }
  void TearDown() override {
    if (window) {
      // The window is deleted some time after close(), so the wait keeps the event loop running
      // until the QPointer turns null, for at most 5 seconds.
      window->close();
      EXPECT_TRUE(QTest::qWaitFor([this] { return window.isNull(); }, 5000))
          << "the closed window is deleted";
    }
  }
  PropertiesTreeModel& properties() { return *window->propertiesModel(); }
  // Returns the value cell of the first row with this description, so with several "Subdevice"
  // rows the topmost one wins; without a match the index is invalid. To reach a row's children,
  // callers step back to column 0 with sibling().
  QModelIndex valueOf(const char* description, const QModelIndex& parent = {}) {
    for (int row = 0; row < properties().rowCount(parent); ++row) {
      if (properties().index(row, 0, parent).data().toString() == description) {
        return properties().index(row, 1, parent);
      }
    }
    return {};
  }
  /// Opens the delegate's editor on the cell, types `text` when it is a line edit, commits.
  QWidget* editAndCommit(const QModelIndex& index, const QString& text) {
    PropertiesDelegate delegate;
    // The parent is a member so that the editor outlives this call. The next call deletes it
    // together with its children, so a returned editor must be used before then.
    editorParent.reset(new QWidget);
    QWidget* const editor = delegate.createEditor(editorParent.get(), QStyleOptionViewItem(), index);
    // The editor is filled before the text is set; the other way round the current value would
    // overwrite the text to be committed.
    delegate.setEditorData(editor, index);
    if (auto* const line = qobject_cast<QLineEdit*>(editor)) {
      line->setText(text);
    }
    delegate.setModelData(editor, &properties(), index);
    return editor;
  }
  QPointer<canvo::device::designer::DesignerWindow> window;
  std::unique_ptr<QWidget> editorParent;
};

TEST_F(PropertiesEditingTest, TopLevelOffersAComboThatCommitsNothing) {
  auto& created = *window->newDevicesModel();
  properties().setDeviceType(created.deviceType(created.index(0, 0)));
  const QModelIndex toplevel = valueOf("Toplevel");
  QWidget* const editor = editAndCommit(toplevel, QString());
  auto* const combo = qobject_cast<QComboBox*>(editor);
  ASSERT_TRUE(combo);
  ASSERT_EQ(2, combo->count());
  EXPECT_EQ("True", combo->itemText(0));
  EXPECT_EQ(true, combo->itemData(0).toBool());
  EXPECT_EQ("False", combo->itemText(1));
  EXPECT_EQ(0, combo->currentIndex());
  // The commit inside editAndCommit still had "True" selected, which equals the type's state. Only
  // a commit with "False" selected can show that the type is left alone.
  combo->setCurrentIndex(1);
  PropertiesDelegate().setModelData(combo, &properties(), toplevel);
  EXPECT_TRUE(created.deviceType(created.index(0, 0))->topLevel()) << "committing changes nothing";
  EXPECT_TRUE(designerfixture::noted("PropertiesDelegate::createEditor is called!"));
}

TEST_F(PropertiesEditingTest, APlugInKindCellLogsAndChangesNothing) {
  properties().setDeviceType(window->newDevicesModel()->deviceType(window->newDevicesModel()->index(0, 0)));
  window->newDevicesModel()
      ->deviceType(window->newDevicesModel()->index(0, 0))
      ->getPluginInfo()
      ->setPluginLibraryName(util::XmlString("simulation"), util::XmlString("dev_x_sim"));
  // The library was added after the rows had been built; setting the same type again rebuilds
  // them, and the "simulation" row appears.
  properties().setDeviceType(properties().deviceType());
  const QModelIndex plugins = valueOf("Plugin Info").sibling(valueOf("Plugin Info").row(), 0);
  // Column 0 is the kind itself, not the library name beside it. The delegate finds no description
  // for such a cell, which leads to the messages checked below.
  const QModelIndex kind = properties().index(0, 0, plugins);
  ASSERT_EQ("simulation", kind.data().toString());
  EXPECT_TRUE(properties().itemFromIndex(kind)->isEditable()) << "the kind keeps the standard item's default";
  QWidget* const editor = editAndCommit(kind, "dialog");
  EXPECT_TRUE(designerfixture::noted("PropertiesDelegate::createEditor : descriptionIndex is emtpy!!"));
  ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
  // One error comes from filling the editor and one from committing; the message of createEditor
  // is a note and does not count here. The assertion also guards the two element accesses that
  // follow.
  ASSERT_EQ(2u, designerfixture::errors().size());
  EXPECT_EQ("PropertiesDelegate::setEditorData : unknown descriptionIndex", designerfixture::errors()[0]);
  EXPECT_EQ("PropertiesDelegate::setModelData : unknown descriptionIndex", designerfixture::errors()[1]);
  EXPECT_EQ("simulation", kind.data().toString());
}

TEST_F(PropertiesEditingTest, OnlyTheDesignersOwnTypesAreRenamedAndTheDeclarationFollows) {
  // A registered type: its XmlId is read-only.
  properties().setDeviceType(registeredType("Designer Part B"));
  EXPECT_FALSE(properties().itemFromIndex(valueOf("XmlId"))->isEditable());
  EXPECT_TRUE(properties().itemFromIndex(valueOf("Path"))->isEditable());
  // A view would not open an editor on a read-only item. The delegate is called directly here, so
  // the commit itself must refuse the new id.
  editAndCommit(valueOf("XmlId"), "Stolen");
  EXPECT_TRUE(registeredType("Designer Part B"));
  EXPECT_EQ("Designer Part B", registeredType("Designer Part B")->getXmlId().toStdString());

  // A clone under "New Device": renamed; the parent's declaration follows.
  auto& created = *window->newDevicesModel();
  const QModelIndex top = created.index(0, 0);
  // The slot is called directly, as if "Add Device" had been pressed with "New Device" selected.
  // It puts a clone below the top row, which is why the registered type can keep its id later on.
  created.on_deviceTypeAdded("Designer Part B", top);
  const DeviceTypePtr newDevice = created.deviceType(top);
  const DeviceTypePtr clone = created.deviceType(created.index(0, 0, top));
  properties().setDeviceType(newDevice);
  // The top level has an "XmlId" row as well, so the search starts below the "Subdevice" row; its
  // children hang on column 0, hence the step back from the value cell.
  const QModelIndex subdeviceId =
      valueOf("XmlId", valueOf("Subdevice").sibling(valueOf("Subdevice").row(), 0));
  ASSERT_TRUE(subdeviceId.isValid());
  EXPECT_TRUE(properties().itemFromIndex(subdeviceId)->isEditable());
  QLineEdit* const line = qobject_cast<QLineEdit*>(editAndCommit(subdeviceId, "My Part"));
  ASSERT_TRUE(line);
  EXPECT_EQ("My Part", clone->getXmlId().toStdString()) << "the row's own type";
  EXPECT_EQ("New Device", newDevice->getXmlId().toStdString());
  // The parent's declaration holds the id twice, as the key and in the second part of the value,
  // and both must follow the rename. The size of 1 shows that no entry under "Designer Part B"
  // stays behind.
  ASSERT_EQ(1u, newDevice->subdevices().size());
  EXPECT_EQ("My Part", newDevice->subdevices().begin()->first.toStdString());
  EXPECT_EQ("My Part", newDevice->subdevices().begin()->second.second.toStdString());
  EXPECT_EQ("Designer Part B", registeredType("Designer Part B")->getXmlId().toStdString())
      << "the original stays";
  PropertiesDelegate delegate;
  EXPECT_EQ("My Part", delegate._getValue("XmlId", subdeviceId, Qt::DisplayRole)) << "read at the next paint";

  // Ids that a registered type or another designer type bears are refused.
  for (const char* taken : {"Designer Part A", "New Device", ""}) {
    // The three ids stand for a registered type, the clone's own parent and no id at all. Clearing
    // in each round means that the notes read after the loop come from the last one.
    designerfixture::clearLog();
    editAndCommit(subdeviceId, taken);
    EXPECT_EQ("My Part", clone->getXmlId().toStdString()) << taken;
  }
  EXPECT_FALSE(designerfixture::notes().empty());
  // The top type itself.
  editAndCommit(valueOf("XmlId"), "My Device");
  EXPECT_EQ("My Device", newDevice->getXmlId().toStdString());
}

} // namespace
