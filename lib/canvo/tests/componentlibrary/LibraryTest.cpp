// The component library model over a real project: its tree, texts, colours, quantities that
// follow the diagram, the devices' signals and the drag payload.
#include <functional>
#include <map>
#include <string>

#include <QBrush>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include "LibraryFixture.h"
#include "canvo/project/actions/AddGlobalVariable.h"
#include "canvo/project/actions/RenameDeviceInstance.h"
#include "canvo/project/actions/RenameGlobalVariable.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "canvo/sdf/model/DragActorDescriptor.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Variable.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "tyk/qt/tests/WaitFor.h"
#include "tyk/qt/translation/Manager.h"

namespace librarytest {
namespace {

using canvo::sdf::model::DragActorDescriptor;

// Checks the tree model of a project's component library against a live project and diagram. A
// test changes the project through the fixture's helpers, an undo command or the diagram model,
// and then reads the library's rows back: texts, flags, roles, signals and row counts. Rows are
// looked up by device or variant id where their place doesn't matter, and by number where the
// order itself is checked. The type registries, the translation manager and the settings outlive a
// single test, so the language test puts back what it changes there.
typedef LibraryFixture LibraryTest;

// The result is null both for a row that doesn't exist and for an item of another class. Assert on
// it before using it when the row's presence is itself in question.
DeviceItem* deviceRow(Library* library, int row) { return dynamic_cast<DeviceItem*>(library->item(row)); }

TEST_F(LibraryTest, APlainProjectShowsTheGenericDeviceThenTheVariableDevice) {
  EXPECT_EQ(1, library->columnCount());
  // An assertion that ends the test, because the lines below dereference rows 0 and 1.
  ASSERT_EQ(2, library->rowCount());
  DeviceItem* const first = deviceRow(library, 0);
  DeviceItem* const second = deviceRow(library, 1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(generic()->name(), first->text());
  EXPECT_EQ(generic()->name(), first->data(Qt::DisplayRole).toString());
  EXPECT_TRUE(second->isVariableDevice());
  EXPECT_EQ(Item::DEVICE_ITEM_TYPE, first->data(Item::TYPE_ROLE).toInt());
  // Compared for equality, not with a mask: a standard item is also editable and draggable by
  // default, and this fails if the device row kept one of those flags.
  EXPECT_EQ(Qt::ItemIsSelectable | Qt::ItemIsEnabled, first->flags());
  EXPECT_EQ(QString("Generic"), first->data(Item::XMLID_ROLE).toString());
  // The generic device lists its blocks by family, one row of three items per variant.
  ASSERT_GT(first->rowCount(), 0);
  const QStandardItem* const family = first->child(0, 0);
  ASSERT_EQ(Item::ITEM_TYPE, family->type());
  EXPECT_EQ(QString("Arithmetic"), family->text());
  EXPECT_EQ(Item::NUM_COLUMNS, family->columnCount());
  const QStandardItem* const variant = family->child(0, 0);
  ASSERT_EQ(Item::ACTOR_VARIANT_ITEM_TYPE, variant->type());
  EXPECT_TRUE(variant->flags() & Qt::ItemIsDragEnabled);
  EXPECT_FALSE(variant->data(Item::ACTOR_VARIANT_NAME_ROLE).toString().isEmpty());
  // Unlimited variants show "*"; devices show no quantity or use count.
  EXPECT_EQ(QStringList({variant->text(), "*", "0"}), rowTexts(variant));
  EXPECT_EQ(QStringList({generic()->name(), "", ""}), rowTexts(first));
}

TEST_F(LibraryTest, GenericAndSubDevicesSelectNoDeviceWhileTheVariableDeviceDoes) {
  // Starts as true so that the false expected below proves that getDevice() writes the flag even
  // when it answers with null.
  bool own = true;
  EXPECT_EQ(nullptr, library->getDevice(deviceRow(library, 0)->index(), &own));
  EXPECT_FALSE(own);
  EXPECT_EQ(variables().get(), library->getDevice(deviceRow(library, 1)->index(), &own));
  EXPECT_TRUE(own);
  const auto joystick = addDevice("TYK GmbH Joystick");
  ASSERT_TRUE(joystick);
  QStandardItem* const row = library->deviceItem(joystick.get());
  ASSERT_TRUE(row);
  EXPECT_EQ(joystick.get(), library->getDevice(row->index(), &own));
  EXPECT_TRUE(own);
  EXPECT_EQ(joystick->deviceInstance().get(), library->getDeviceInstance(row->index()));
  // The flag is still true from the joystick's row here, so an invalid index must reset it as
  // well.
  EXPECT_EQ(nullptr, library->getDevice(QModelIndex(), &own));
  EXPECT_FALSE(own);
  // A variant answers its device without the own flag, and no instance.
  const auto variant = addVariant(joystick, "Stick", 0);
  ASSERT_TRUE(variant);
  ActorVariantItem* const item = library->findActorVariantItem(variant->id());
  ASSERT_TRUE(item);
  EXPECT_EQ(joystick.get(), library->getDevice(item->index(), &own));
  EXPECT_FALSE(own);
  // This tells a variant's row from its device's row: both lead to the same device, but just the
  // device's own row has the flag and an instance.
  EXPECT_EQ(nullptr, library->getDeviceInstance(item->index()));
}

TEST_F(LibraryTest, QuantitiesFollowTheBlocksOfTheDiagram) {
  // The limit of 1 makes a single block enough to use the variant up: the quantity goes from 1 to
  // 0 and the use count from 0 to 1.
  const auto scarce = addVariant(generic(), "Scarce", 1);
  ASSERT_TRUE(scarce);
  ActorVariantItem* item = library->findActorVariantItem(scarce->id());
  ASSERT_TRUE(item) << "the variant inserted into the device reaches the library";
  EXPECT_EQ(QStringList({item->text(), "1", "0"}), rowTexts(item));
  EXPECT_TRUE(item->flags() & Qt::ItemIsDragEnabled);
  // An invalid foreground leaves the text colour to the view; grey is set while no block is left.
  EXPECT_FALSE(item->data(Qt::ForegroundRole).isValid());

  // Created after the variant was added, so that it records just the signals that the block
  // causes.
  QSignalSpy changed(library, &QAbstractItemModel::dataChanged);
  const auto block = addBlock(scarce);
  ASSERT_TRUE(block);
  EXPECT_EQ(QStringList({item->text(), "0", "1"}), rowTexts(item));
  EXPECT_FALSE(item->flags() & Qt::ItemIsDragEnabled);
  EXPECT_EQ(QBrush(Qt::gray), item->data(Qt::ForegroundRole).value<QBrush>());
  // The whole device's rows are redrawn.
  ASSERT_FALSE(changed.isEmpty());
  // The arguments of the last signal are the two corners of the changed range. They are compared
  // with the rows under the item's parent, from row 0 to the last, and with the last column,
  // because the quantity and the use count stand in columns of their own.
  const QModelIndex topLeft = changed.last().at(0).toModelIndex();
  const QModelIndex bottomRight = changed.last().at(1).toModelIndex();
  EXPECT_EQ(0, topLeft.row());
  EXPECT_EQ(item->parent()->rowCount() - 1, bottomRight.row());
  EXPECT_EQ(Item::NUM_COLUMNS - 1, bottomRight.column());

  model->removeActorItem(block);
  // The removal is awaited, while the addition above is checked at once. The texts are read after
  // the flag has turned, so that they belong to the new state.
  ASSERT_WAIT_TRUE(item->flags() & Qt::ItemIsDragEnabled);
  EXPECT_EQ(QStringList({item->text(), "1", "0"}), rowTexts(item));
  EXPECT_FALSE(item->data(Qt::ForegroundRole).isValid());
}

TEST_F(LibraryTest, TheTemporaryBlockOfADragCountsUntilItLeaves) {
  const auto scarce = addVariant(generic(), "Scarce", 1);
  ActorVariantItem* const item = library->findActorVariantItem(scarce->id());
  ASSERT_TRUE(item);
  // No lasting block is placed here. The temporary one alone takes the quantity from 1 to 0, so
  // the variant can't be dragged a second time while the first drag is under way.
  ASSERT_TRUE(model->temporaryActorCreate(scarce->actorTypeId(), scarce->id(), QPointF(30, 30)));
  EXPECT_EQ(QString("0"), rowTexts(item).at(1));
  EXPECT_FALSE(item->flags() & Qt::ItemIsDragEnabled);
  model->temporaryActorRemove();
  // The quantity comes back with some delay, as it does for an ordinary block, so the flag is
  // awaited before the text is read.
  ASSERT_WAIT_TRUE(item->flags() & Qt::ItemIsDragEnabled);
  EXPECT_EQ(QString("1"), rowTexts(item).at(1));
}

TEST_F(LibraryTest, VariantsOfAnotherDiagramAreNotListed) {
  const auto other = morlin::sdf::Model::create(project.morlinProject().get(), util::XmlString("Other"));
  project.addSDFModel(other);
  const auto otherModel = project.getModelController(other);
  // The second diagram's library exists before the variant is added, so both libraries see the
  // same addition.
  ASSERT_TRUE(otherModel && otherModel->componentLibrary());
  const auto scarce = addVariant(generic(), "Scarce", 1);
  ASSERT_TRUE(scarce);
  EXPECT_TRUE(library->findActorVariantItem(scarce->id()));
  // The same variant has another id in the other diagram, which is why a lookup by this diagram's
  // id finds nothing there although the row totals below agree.
  EXPECT_FALSE(otherModel->componentLibrary()->findActorVariantItem(scarce->id()));
  // Rows of the whole tree, families included.
  std::function<int(const QStandardItem*)> rows = [&rows](const QStandardItem* parent) {
    int count = parent->rowCount();
    for (int row = 0; row < parent->rowCount(); ++row) {
      count += rows(parent->child(row, 0));
    }
    return count;
  };
  // This relies on dump() giving one entry for each row of the whole tree, families and devices
  // included.
  EXPECT_EQ(dump().size(), rows(otherModel->componentLibrary()->invisibleRootItem()))
      << "each diagram lists its own copy of every variant";
}

TEST_F(LibraryTest, TheVariableDeviceAddedToTwoOrMoreRowsBecomesTheThird) {
  ASSERT_TRUE(addDevice("TYK GmbH Joystick"));
  ASSERT_TRUE(addDevice("TYK GmbH Factory"));
  ASSERT_EQ(4, library->rowCount());
  // The two plain rows and the two added devices make four, and the removal leaves three. Put back
  // at index 2, the variable device stands before the last row; simply appended it would stand at
  // index 3, so the check tells the two apart.
  library->removeDevice(variables().get());
  ASSERT_EQ(3, library->rowCount());
  library->addDevice(variables().get());
  ASSERT_TRUE(deviceRow(library, 2));
  EXPECT_TRUE(deviceRow(library, 2)->isVariableDevice());
  EXPECT_EQ(4, library->rowCount());
}

// The devices' order in the library is the same after the project was saved and opened again
// (a new project gets its robot after the Generic and the variable devices).
TEST_F(LibraryTest, TheDevicesKeepTheirOrderWhenTheProjectIsOpenedAgain) {
  ASSERT_TRUE(addDevice("TYK GmbH Joystick"));
  ASSERT_TRUE(addDevice("TYK GmbH Factory"));
  const auto names = [](const Library* of) {
    QStringList texts;
    for (int row = 0; row < of->rowCount(); ++row) {
      texts << of->item(row)->text();
    }
    return texts;
  };
  const QStringList before = names(library);
  // Guards the comparison at the end: both added devices must be in the list, or two equally short
  // lists would agree without saying much about the order.
  ASSERT_EQ(4, before.size());
  QTemporaryDir folder;
  const QFileInfo file(folder.filePath(QStringLiteral("order.vtpx")));
  ASSERT_TRUE(project.saveAs(file));

  // A second project object beside the one that is still open, so the order must come from the
  // saved file and not from shared rows.
  canvo::project::Project reopened;
  ASSERT_TRUE(reopened.createExistingProject(file));
  const auto model = reopened.getModelController(*reopened.morlinProject()->getSDFModelsBegin());
  ASSERT_TRUE(model && model->componentLibrary());
  // Joined into one string each, so that a failure prints both orders in full.
  EXPECT_EQ(before.join(", ").toStdString(), names(model->componentLibrary()).join(", ").toStdString());
}

TEST_F(LibraryTest, VariableBlocksAreSortedByCaptionAndFollowRenames) {
  // Pushed in an order that is neither sorted nor reversed, so that a list in order of insertion
  // can't pass for a sorted one. Each variable brings two rows, a reader and a writer, which makes
  // six.
  for (const char* name : {"zeta", "alpha", "mid"}) {
    project.push(new canvo::project::actions::AddGlobalVariable(name, "float", &project));
  }
  QStandardItem* const device = library->deviceItem(variables().get());
  ASSERT_TRUE(device);
  QStringList captions;
  for (int row = 0; row < device->rowCount(); ++row) {
    captions << device->child(row, 0)->text();
  }
  EXPECT_EQ(
      QStringList({"alpha reader", "alpha writer", "mid reader", "mid writer", "zeta reader", "zeta writer"}),
      captions);

  // The new name has to move the rows as well as change their text: zeta stood last, and beta
  // belongs between alpha and mid. A change of text alone would leave the order wrong.
  project.push(new canvo::project::actions::RenameGlobalVariable(
      project.morlinProject()->globalVariableByName("zeta"), "beta"));
  captions.clear();
  for (int row = 0; row < device->rowCount(); ++row) {
    captions << device->child(row, 0)->text();
  }
  EXPECT_EQ(
      QStringList({"alpha reader", "alpha writer", "beta reader", "beta writer", "mid reader", "mid writer"}),
      captions);
}

TEST_F(LibraryTest, ADeviceRenameRedrawsItsRow) {
  const auto joystick = addDevice("TYK GmbH Joystick");
  ASSERT_TRUE(joystick);
  // The item is fetched before the rename and read after it, so the rename has to update this very
  // item; a replacement would leave the pointer dangling.
  QStandardItem* const row = library->deviceItem(joystick.get());
  QSignalSpy changed(library, &QAbstractItemModel::dataChanged);
  project.push(new canvo::project::actions::RenameDeviceInstance(joystick, "Pad"));
  EXPECT_EQ(QString("Pad"), row->text());
  ASSERT_FALSE(changed.isEmpty());
  EXPECT_EQ(row->index(), changed.last().at(0).toModelIndex());
}

TEST_F(LibraryTest, DevicesAddedAndRemovedFromTheProjectComeAndGo) {
  // The whole tree is kept as text, so that undoing has to restore the other rows too and not just
  // take the joystick away.
  const QStringList before = dump();
  const auto joystick = addDevice("TYK GmbH Joystick");
  ASSERT_TRUE(joystick);
  EXPECT_TRUE(library->deviceItem(joystick.get()));
  EXPECT_EQ(3, library->rowCount());
  project.undoStack()->undo();
  EXPECT_FALSE(library->deviceItem(joystick.get()));
  EXPECT_EQ(before, dump());
  project.undoStack()->redo();
  // The lookup uses the same device pointer as before the undo, so redoing must bring back that
  // device and not a new one of the same type.
  EXPECT_TRUE(library->deviceItem(joystick.get()));
}

TEST_F(LibraryTest, ARemovedVariantLeavesTheTree) {
  const auto scarce = addVariant(generic(), "Scarce", 2);
  ASSERT_TRUE(library->findActorVariantItem(scarce->id()));
  // The Addition's variant stands in the arithmetic family.
  QStandardItem* const family = library->findActorVariantItem(scarce->id())->parent();
  ASSERT_TRUE(family);
  EXPECT_EQ(QString("Arithmetic"), family->text());
  // Counted before the removal. The family item is used again afterwards, so it must survive the
  // loss of one of its variants.
  const int rows = family->rowCount();
  // The variant is removed straight from the device instance, without an undo command, so the
  // library has to follow the instance itself.
  generic()->deviceInstance()->removeDynamicActorVariant(util::XmlString("Scarce"));
  EXPECT_FALSE(library->findActorVariantItem(scarce->id()));
  EXPECT_EQ(rows - 1, family->rowCount());
}

TEST_F(LibraryTest, ConnectedDevicesAreBlueAndTheGenericDeviceNever) {
  // The UDP data exchange is connected while it listens: here on a free port of the loopback
  // interface, through its run-time plug-in.
  const auto udp = addDevice("TYK GmbH Data Exchange UDP");
  ASSERT_TRUE(udp);
  morlin::device::model::DeviceInstance* const instance = udp->deviceInstance().get();
  // Without a connection object there is nothing to connect, so the test stops here with a clear
  // message and not later in a timeout.
  ASSERT_TRUE(instance->connection()) << "the device's run-time plug-in is not loaded";
  // Port 0 lets the operating system pick a free port, so that the test can't collide with another
  // program. Both values must be written before connect() is called.
  instance->getConfigVar("local_port")->write(tyk::core::variant::Variant(0));
  instance->getConfigVar("bindAddress")->write(tyk::core::variant::Variant(std::string("127.0.0.1")));
  QStandardItem* const row = library->deviceItem(udp.get());
  ASSERT_TRUE(row);
  EXPECT_FALSE(udp->isConnected());
  EXPECT_FALSE(row->data(Qt::ForegroundRole).isValid());

  ASSERT_TRUE(instance->connect());
  // The connected state may arrive through the event loop, so events are processed for up to five
  // seconds. The colour is read after the state has changed.
  ASSERT_TRUE(QTest::qWaitFor([&udp] { return udp->isConnected(); }, 5000));
  EXPECT_EQ(QBrush(Qt::blue), row->data(Qt::ForegroundRole).value<QBrush>());
  instance->disconnect();
  ASSERT_TRUE(QTest::qWaitFor([&udp] { return !udp->isConnected(); }, 5000));
  EXPECT_FALSE(row->data(Qt::ForegroundRole).isValid());

  // The generic device selects no device, so it is never drawn as connected.
  generic()->deviceInstance()->setConnected(true);
  // Shows that the flag was really set; otherwise the missing colour checked next would prove
  // nothing.
  ASSERT_TRUE(generic()->isConnected());
  EXPECT_FALSE(library->item(0)->data(Qt::ForegroundRole).isValid());
}

TEST_F(LibraryTest, MimeDataCarriesTheLastVariantAmongTheIndexes) {
  EXPECT_EQ(QStringList("application/x-dragactordescriptor"), library->mimeTypes());
  QStandardItem* const device = library->item(0);
  QStandardItem* const family = device->child(0, 0);
  // One item is taken from the caption column and the other from the last column of the next row.
  // Both must be variant items, so that a drag can start from either cell.
  ActorVariantItem* const first = dynamic_cast<ActorVariantItem*>(family->child(0, 0));
  ActorVariantItem* const second = dynamic_cast<ActorVariantItem*>(family->child(1, 2));
  ASSERT_TRUE(first && second);

  // Qt hands the returned object to the caller, hence the unique_ptr. An index without a variant
  // still gives an object, but one that lacks the drag format.
  std::unique_ptr<QMimeData> none(library->mimeData({device->index()}));
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->hasFormat("application/x-dragactordescriptor"));

  // The device between the two variants must be passed over, and of the two variants the later one
  // must win.
  std::unique_ptr<QMimeData> mime(library->mimeData({first->index(), device->index(), second->index()}));
  const QByteArray bytes = mime->data("application/x-dragactordescriptor");
  // Eight bytes for the diagram's address and four each for the type id and the variant id.
  ASSERT_EQ(16, bytes.size());
  const auto accepted = DragActorDescriptor::decode(mime.get(), *model);
  ASSERT_TRUE(accepted);
  EXPECT_EQ(second->variantId(), accepted->variantId());
  EXPECT_EQ(second->getTypeId(), accepted->actorId());

  // An independent decoder reads the same numbers from the bytes.
  QProcess python;
  // The format string reads big-endian numbers without padding: one of 64 bits and two of 32. The
  // bytes travel as hexadecimal text because a command-line argument can't hold a zero byte.
  python.start("/usr/bin/python3",
               {"-c", "import struct,sys; print(*struct.unpack('>QII', bytes.fromhex(sys.argv[1])))",
                QString::fromLatin1(bytes.toHex())});
  ASSERT_TRUE(python.waitForFinished(10000));
  const QStringList numbers = QString::fromLatin1(python.readAllStandardOutput()).split(' ');
  ASSERT_EQ(3, numbers.size());
  EXPECT_EQ(DragActorDescriptor::addressOf(model.get()), numbers[0].toULongLong());
  EXPECT_EQ(second->getTypeId().toUnsignedInt(), numbers[1].toUInt());
  // The script prints the numbers with spaces between them and a line break at the end, so the
  // last one is trimmed before it is converted.
  EXPECT_EQ(second->variantId().toUnsignedInt(), numbers[2].trimmed().toUInt());
}

TEST_F(LibraryTest, OnlyTheCaptionOfAVariantRowShowsTheVariantsLibraryPicture) {
  const auto variant = addVariant(generic(), "Pictured", 0);
  ASSERT_TRUE(variant);
  const QPixmap& expected = canvo::sdf::ActorTypeRegistry::singleton()->getLibraryPixmap(
      *project.morlinProject()->actorVariantRegistry(), variant->id());
  ASSERT_FALSE(expected.isNull());
  // The first pass reads the tree as the added variant left it, the second the tree that refresh()
  // rebuilt. The item is looked up anew in each pass because the rebuild may replace it.
  for (int pass = 0; pass < 2; ++pass) {
    const ActorVariantItem* const item = library->findActorVariantItem(variant->id());
    ASSERT_TRUE(item);
    const QModelIndex caption = item->index();
    const QIcon icon = caption.data(Qt::DecorationRole).value<QIcon>();
    ASSERT_FALSE(icon.isNull()) << "pass " << pass;
    // The icon is asked for the picture's own size, so that no scaling gets in. The comparison
    // goes through images, which compare by content.
    EXPECT_EQ(expected.toImage(), icon.pixmap(expected.size()).toImage()) << "pass " << pass;
    EXPECT_FALSE(caption.sibling(caption.row(), Item::COL_QUANTITY).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(caption.sibling(caption.row(), Item::COL_USE_COUNT).data(Qt::DecorationRole).isValid());
    library->refresh();
  }
}

TEST_F(LibraryTest, RefreshRebuildsTheSameTree) {
  // A variant added at run time is in the tree first, so that the rebuild has to bring it back as
  // well as the device's own blocks.
  addVariant(generic(), "Scarce", 3);
  const QStringList before = dump();
  QSignalSpy reset(library, &QAbstractItemModel::modelReset);
  library->refresh();
  // Exactly one reset: a view is told once about the whole rebuild.
  EXPECT_EQ(1, reset.count());
  EXPECT_EQ(before, dump());
}

TEST_F(LibraryTest, TheGenericDeviceGroupsItsBlocksByFamily) {
  QStandardItem* const device = library->deviceItem(generic().get());
  ASSERT_TRUE(device);
  QStringList families;
  int blocks = 0;
  for (int row = 0; row < device->rowCount(); ++row) {
    QStandardItem* const family = device->child(row, 0);
    ASSERT_EQ(Item::ITEM_TYPE, family->type()) << family->text().toStdString() << " stands outside a family";
    EXPECT_GT(family->rowCount(), 0) << family->text().toStdString();
    families << family->text();
    blocks += family->rowCount();
  }
  // The families in the device's order; those whose unit folders this test loads come first.
  const QStringList order({"Arithmetic", "Arrays", "Bitwise", "Comparison", "Filters", "Generators", "Logic",
                           "Counters", "Vectors", "Image processing", "Navigation", "Markers", "Files",
                           "Type cast", "Display", "User input", "Scripts"});
  EXPECT_EQ(order.mid(0, 9), families.mid(0, 9));
  EXPECT_TRUE(families.contains("Type cast"));
  // Each family must stand later in the list than the one before it: Arithmetic has index 0, above
  // -1, and Arrays then has 1, above 0. A name missing from the list gives -1 and a repeated one
  // gives an equal index, so both fail.
  int last = -1;
  for (const QString& family : families) {
    EXPECT_GT(order.indexOf(family), last) << family.toStdString();
    last = order.indexOf(family);
  }
  // The two bounds belong together: more than 50 blocks in fewer than 20 rows is possible only if
  // the blocks are grouped.
  EXPECT_GT(blocks, 50) << "every block of the device is listed";
  EXPECT_LT(device->rowCount(), 20) << "the device's blocks stand in a few rows";
  // A family's name finds its blocks, and clicking a family selects no device.
  const QStandardItem* const counter = device->child(families.indexOf("Counters"), 0)->child(0, 0);
  EXPECT_TRUE(counter->data(Item::KEYWORDS_ROLE).toStringList().contains("Counters"));
  bool own = true;
  EXPECT_EQ(nullptr, library->getDevice(device->child(0, 0)->index(), &own));
  EXPECT_FALSE(own);
  EXPECT_EQ(nullptr, library->getDeviceInstance(device->child(0, 0)->index()));
}

// With German chosen the families read in German, a search finds a family's blocks by its German
// and by its English name and a block by its type's English name; choosing English again renames
// the rows at once.
TEST_F(LibraryTest, FamiliesFollowTheLanguageAndAreFoundInBothLanguages) {
  tyk::qt::translation::Manager& languages = tyk::qt::translation::Manager::singleton();
  // The manager is shared by the whole process and may have its languages already, so they are
  // loaded just when it has none.
  if (languages.shortNames().isEmpty()) {
    languages.addTranslatorSearchPath(QStringLiteral(EDITOR_INSTALL_DIR "/translations"));
    ASSERT_TRUE(
        languages.load(QFileInfo(QStringLiteral(EDITOR_INSTALL_DIR "/translations/translations.xml"))));
  }
  // The shared translations as the editor reads them: its namespace prefix, its folder.
  languages.setXmlNamespace(QStringLiteral("tr"));
  // Kept to be written back at the end, because settings outlast the process. The folder must be
  // set before init(), and the assertion after it checks that the registry found the translations.
  const QVariant folder = QSettings().value("translationsdir");
  QSettings().setValue("translationsdir", QStringLiteral(EDITOR_INSTALL_DIR "/translations"));
  canvo::sdf::ActorTypeRegistry::init();
  ASSERT_TRUE(canvo::sdf::ActorTypeRegistry::singleton()->globalTranslations());
  QSignalSpy changed(library, &QAbstractItemModel::dataChanged);
  languages.setLanguage(QStringLiteral("de"));
  EXPECT_GT(changed.count(), 0) << "the rows are told that their texts changed";

  QStandardItem* const device = library->deviceItem(generic().get());
  ASSERT_TRUE(device);
  QStandardItem* arithmetic = nullptr;
  // The row is found by its German text and the pointer is kept. After the switch back to English
  // the same item has to read "Arithmetic", so the text must change in place.
  for (int row = 0; row < device->rowCount(); ++row) {
    if (device->child(row, 0)->text() == QStringLiteral("Arithmetik")) {
      arithmetic = device->child(row, 0);
    }
  }
  ASSERT_TRUE(arithmetic) << "the family reads in German";
  const QStringList words = arithmetic->child(0, 0)->data(Item::KEYWORDS_ROLE).toStringList();
  EXPECT_TRUE(words.contains("Arithmetik")) << words.join(", ").toStdString();
  EXPECT_TRUE(words.contains("Arithmetic")) << words.join(", ").toStdString();
  // The search starts at the generic device, descends into its families and stops at the first
  // hit.
  const QModelIndexList additions =
      library->match(device->index(), Qt::DisplayRole, "Addition", 1, Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(1, additions.size());
  EXPECT_TRUE(additions.first().data(Item::KEYWORDS_ROLE).toStringList().contains("Addition"))
      << "the type's English name";

  // English is chosen again while the translations are still in place, since the check below needs
  // them. Then the folder, the registry and the prefix are put back for tests that run later in
  // the same process.
  languages.setLanguage(QStringLiteral("en"));
  EXPECT_EQ(QStringLiteral("Arithmetic"), arithmetic->text());
  QSettings().setValue("translationsdir", folder);
  canvo::sdf::ActorTypeRegistry::init();
  languages.setXmlNamespace(QString());
}

TEST_F(LibraryTest, ABlockEntrySaysWhatItDoes) {
  const auto robot = addDevice("TYK GmbH Rovalo");
  ASSERT_TRUE(robot);
  // The device under which the block is looked for, the caption to find and the whole tool tip,
  // which is the caption, a colon and the description.
  struct Case {
    canvo::project::DevicePtr device;
    const char* caption;
    const char* tip;
  };
  for (const Case& c :
       {Case{generic(), "Addition", "Addition: Adds up to ten numbers."},
        Case{robot, "Drive System", "Drive System: Drives the robot: forward, sideways and turning speed."},
        Case{robot, "Distance Sensor",
             "Distance Sensor: Reads one of the robot's infrared distance sensors."}}) {
    // The search begins at the row of the case's device, so a block of the same name in a device
    // further up isn't taken.
    const QModelIndexList found =
        library->match(library->deviceItem(c.device.get())->index(), Qt::DisplayRole, c.caption, 1,
                       Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(1, found.size()) << c.caption;
    EXPECT_EQ(QString(c.tip), found.first().data(Qt::ToolTipRole).toString());
  }
  // A device's entry says what the device is, from the "description" of its description.
  EXPECT_EQ(
      QString("Rovalo: The omnidirectional robot: its drive, odometry, sensors, camera, gripper and arm (the "
              "simulated robot at the address sim)."),
      library->deviceItem(robot.get())->data(Qt::ToolTipRole).toString());
  const auto zumio = addDevice("TYK GmbH Norvik Zumio");
  ASSERT_TRUE(zumio);
  EXPECT_EQ(
      QString("Zumio: Serial I/O box with digital input and output ports and analog inputs and outputs."),
      library->deviceItem(zumio.get())->data(Qt::ToolTipRole).toString());
}

/// Every block type and every device type is drawn with a picture of its own, not the grey square
/// or the folder.
TEST_F(LibraryTest, EveryBlockAndDeviceTypeHasAnIconOfItsOwn) {
  const auto& types = *morlin::sdf::ActorTypeRegistry::singleton();
  auto* const editor = canvo::sdf::ActorTypeRegistry::singleton();
  // The test's start-up loads the unit folders before the editor's registry listens: announce
  // them to it as the editor's start-up does.
  for (auto it = types.getByXmlIdBegin(); it != types.getByXmlIdEnd(); ++it) {
    editor->registerActor(it->second);
  }
  // Maps a picture's raw bytes to the name of the type that brought it. A second type with the
  // same bytes is found at once, and the message can name both.
  std::map<QByteArray, std::string> seen;
  // The byte array copies the pixels, so the key stays valid after the temporary image is gone.
  auto bytesOf = [](const QImage& image) {
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
  };
  int count = 0;
  for (auto it = types.getByXmlIdBegin(); it != types.getByXmlIdEnd(); ++it, ++count) {
    const std::string name = it->second->getXmlId().toStdString();
    const QPixmap& pixmap = editor->getLibraryPixmap(it->second->getId());
    ASSERT_FALSE(pixmap.isNull()) << name;
    // Equal cache keys would mean that the registry handed out its default picture for this type.
    EXPECT_NE(editor->defaultPixmap().cacheKey(), pixmap.cacheKey()) << name;
    // Converted to one common format, so that equal pictures give equal bytes whatever format they
    // were loaded in.
    const QByteArray bytes = bytesOf(pixmap.toImage().convertToFormat(QImage::Format_ARGB32));
    // The lookup in the message runs just on a failure, so a passing check adds no empty entry to
    // the map.
    EXPECT_EQ(0u, seen.count(bytes)) << name << " looks like " << seen[bytes];
    seen[bytes] = name;
  }
  // Without this an empty registry would pass, because the loop would have nothing to check.
  EXPECT_GT(count, 100);
  // A device row draws the picture its description names, from the type's folder.
  const auto& devices = *morlin::device::model::DeviceTypeRegistry::singleton();
  std::map<QByteArray, std::string> seenDevices;
  for (auto it = devices.getByIdBegin(); it != devices.getByIdEnd(); ++it) {
    const auto& type = it->second;
    const std::string name = type->getXmlId().toStdString();
    ASSERT_FALSE(type->guiInfo().icon().empty()) << name;
    const QPixmap pixmap(QString::fromStdString((type->path() / type->guiInfo().icon()).string()));
    ASSERT_FALSE(pixmap.isNull()) << name;
    const QByteArray bytes = bytesOf(pixmap.toImage().convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(0u, seenDevices.count(bytes)) << name << " looks like " << seenDevices[bytes];
    seenDevices[bytes] = name;
  }
  // The same guard for the devices: the pictures collected must come from more than ten types.
  EXPECT_GT(seenDevices.size(), 10u);
}

} // namespace
} // namespace librarytest
