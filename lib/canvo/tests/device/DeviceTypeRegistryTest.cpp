/*
 * Checks a device-type registry that adds translated names, icons and change signals to the
 * framework's own registry. Both are singletons shared by the whole process, so the tests look up
 * types by XML id and rely on those having been announced before they run. One fixture builds a
 * framework project holding a device with nested sub-devices; another restarts the project
 * manager, sends attach and detach notices through the framework registry and reads the outcome
 * from projects, undo stacks and a signal spy. The last two tests load a type that lives inside a
 * project file and walk hand-made types that contain each other.
 */
#include "canvo/device/DeviceTypeRegistry.h"

#include <QApplication>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QStyle>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "RegistryFixtures.h"
#include "canvo/project/Device.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"

using canvo::device::DeviceTypeRegistry;

namespace {

// The result is null for an id the framework does not list at top level, "Test Gamma" for one, so
// callers that dereference it directly depend on the type being registered.
morlin::device::model::DeviceTypePtr deviceType(const char* xmlId) {
  return morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(xmlId));
}

// An unregistered type becomes the null id, so a wrong name shows up as a failed expectation on
// the registry's answer and not as a null dereference here.
DeviceTypeRegistry::DeviceTypeId typeId(const char* xmlId) {
  const auto type = deviceType(xmlId);
  return type ? type->getId() : DeviceTypeRegistry::DeviceTypeId::null;
}

DeviceTypeRegistry& registry() { return *DeviceTypeRegistry::singleton(); }

// The embedded sub-device of "Test Beta", reachable only through its table.
morlin::device::model::DeviceTypePtr gamma() {
  const auto& table = deviceType("Test Beta")->subdevices();
  // The first entry is taken without a check, so "Test Beta" must list at least one sub-device.
  // The mapped value is a pair whose first part is the type.
  return table.begin()->second.first;
}

// QIcon does not scale a pixmap up: a 16x16 source gives 16x16, with (8, 8) near the centre, while
// an 8x8 source stays 8x8 and has to be probed at (4, 4).
QImage iconImage(const QIcon& icon, QIcon::State state = QIcon::Off) {
  return icon.pixmap(16, 16, QIcon::Normal, state).toImage();
}

TEST(DeviceTypeRegistryTest, TwoLevelsOfSubDevicesFromTwoFiles) {
  ASSERT_TRUE(deviceType("Test Alpha"));
  ASSERT_TRUE(deviceType("Test Beta"));
  EXPECT_FALSE(deviceType("Test Gamma")) << "embedded types are reached through their container only";
  ASSERT_TRUE(gamma());

  const auto merged = registry().translator(typeId("Test Alpha"));
  ASSERT_TRUE(merged);
  // The containers are compared by pointer, so equal contents would not do: the outer type, its
  // sub-device and the type embedded in that one must share one object.
  EXPECT_EQ(merged, registry().translator(typeId("Test Beta")))
      << "the later announcement gets the merged one";
  EXPECT_EQ(merged, registry().translator(gamma()->getId()));
  // count() matches the whole line and demands it exactly once, while the filter() below matches
  // part of a line, so a differently worded message about Test Alpha's translation would also
  // fail.
  EXPECT_EQ(1, registryfixtures::startupDebugLines().count(
                   "Overriding already registered translation for device Test Beta."));
  EXPECT_EQ(0, registryfixtures::startupDebugLines().filter("translation for device Test Alpha").size());

  EXPECT_EQ("Oberes Gerät", registry().getName(typeId("Test Alpha")));
  EXPECT_EQ("Mittleres Gerät", registry().getName(typeId("Test Beta")));
  EXPECT_EQ("Geteilt mitte", registry().tr(typeId("Test Alpha"), "Shared")) << "the later sub-device wins";
  // This is the outer type's own text, asked for through the sub-device's id. It resolves because
  // both ids lead to the same container.
  EXPECT_EQ("Oberes Gerät", registry().tr(typeId("Test Beta"), "Top Device"));
  EXPECT_EQ("Nur global", registry().tr(typeId("Test Alpha"), "Global Only"));
  EXPECT_EQ("Nur global", registry().tr(QString("Global Only")));
  // A text without a translation comes back unchanged, not as a null string.
  EXPECT_EQ("Not translated", registry().tr(typeId("Test Alpha"), "Not translated"));
}

TEST(DeviceTypeRegistryTest, EveryAnnouncedTypeWasAdded) {
  // Exact counts catch a type announced twice as well as one left out. The embedded type must not
  // appear, in line with its absence from the top-level lookup.
  const QStringList& added = registryfixtures::addedDeviceTypes();
  EXPECT_EQ(1, added.count("Test Alpha"));
  EXPECT_EQ(1, added.count("Test Beta"));
  EXPECT_EQ(1, added.count("Generic"));
  EXPECT_EQ(0, added.count("Test Gamma"));
}

TEST(DeviceTypeRegistryTest, IconsComeFromTheContainingFolder) {
  EXPECT_EQ(QColor(Qt::blue), iconImage(registry().getIcon(typeId("Test Alpha"))).pixelColor(8, 8));
  EXPECT_EQ(QColor(Qt::yellow), iconImage(registry().getIcon(typeId("Test Beta"))).pixelColor(8, 8))
      << "a sub-device's icon is read from the folder of the type that lists it";
  // QIcon has no equality operator, so the rendered pixels are compared.
  EXPECT_EQ(iconImage(registry().defaultIcon()), iconImage(registry().getIcon(gamma()->getId())))
      << "its file is missing: the default icon";
  // Here the addresses are compared: the null id must yield the default icon object itself, which
  // requires both functions to return references and not copies.
  EXPECT_EQ(&registry().defaultIcon(), &registry().getIcon(DeviceTypeRegistry::DeviceTypeId::null));
  EXPECT_FALSE(registry().defaultIcon().isNull());
  EXPECT_FALSE(registry().defaultIcon().pixmap(16, 16, QIcon::Normal, QIcon::On).isNull());
}

TEST(DeviceTypeRegistryTest, UnknownIdsGiveNullTexts) {
  // isNull() is stricter than isEmpty(): a QString made from "" is empty but not null, so
  // returning "" for an unknown id would fail here.
  EXPECT_TRUE(registry().getName(DeviceTypeRegistry::DeviceTypeId::null).isNull());
  EXPECT_TRUE(registry().getXmlId(DeviceTypeRegistry::DeviceTypeId::null).isNull());
  // The cast selects the overload for device instances, since getName() also takes a type id.
  EXPECT_TRUE(
      registry().getName(static_cast<const morlin::device::model::DeviceInstance*>(nullptr)).isNull());
  EXPECT_TRUE(
      registry().getXmlId(static_cast<const morlin::device::model::DeviceInstance*>(nullptr)).isNull());
  EXPECT_EQ("Test Alpha", registry().getXmlId(typeId("Test Alpha")));
}

// Gives each test its own framework project with one "Test Alpha" instance in it, so hiding
// sub-devices or adding variants in one test does not show in the next.
class DeviceInstanceTest : public ::testing::Test {
protected:
  void SetUp() override {
    project = morlin::model::Project::create();
    alpha = deviceType("Test Alpha")->createDeviceInstance(project.get(), util::XmlString("alpha one"));
    project->addDeviceInstance(alpha, false);
  }

  // Finds a direct child by instance name, or null if there is none; deeper levels need nested
  // calls. The pointer is not an owning one and stays usable because the fixture holds the root
  // instance.
  morlin::device::model::DeviceInstance* sub(morlin::device::model::DeviceInstance* parent,
                                             const char* name) {
    const auto found = parent->subdevices().find(util::XmlString(name));
    return found == parent->subdevices().end() ? nullptr : found->second.get();
  }

  // Members are destroyed in reverse order, so alpha's pointer is released before this one. That
  // order matters because the instance was created with a raw pointer to the project.
  morlin::model::ProjectPtr project;
  morlin::device::model::DeviceInstancePtr alpha;
};

TEST_F(DeviceInstanceTest, NamesAreTranslatedAlongTheParentChain) {
  morlin::device::model::DeviceInstance* middle = sub(alpha.get(), "middle");
  ASSERT_TRUE(middle);
  morlin::device::model::DeviceInstance* leaf = sub(middle, "leaf");
  ASSERT_TRUE(leaf);
  EXPECT_EQ("Mitte", registry().getName(middle));
  EXPECT_EQ("Blatt", registry().getName(leaf));
  EXPECT_EQ("alpha one", registry().getName(alpha.get())) << "no translator knows it";
  // The XML id belongs to the type, not the instance: the instance named "middle" answers "Test
  // Beta".
  EXPECT_EQ("Test Beta", registry().getXmlId(middle));
}

TEST_F(DeviceInstanceTest, CaptionsOfDeviceProvidedVariants) {
  const auto& variants = *project->actorVariantRegistry();
  // Maps a variant's name to the id of its bound copy. The lookups below use at(), which throws on
  // a missing name, so a variant the type does not provide cannot slip by as a null id.
  std::map<std::string, morlin::sdf::ActorVariantDescriptor::Id> byName;
  for (auto it = deviceType("Test Alpha")->actorVariants().begin();
       it != deviceType("Test Alpha")->actorVariants().end(); ++it) {
    const auto& variant = it->second;
    // Each variant listed by the type is recreated with alpha as its device instance, keeping name
    // and unit type. The GUI info is not among the create() arguments and is set separately,
    // before the copy is registered.
    const auto bound = morlin::sdf::ActorVariantDescriptor::create(
        nullptr, alpha.get(), variant->variantName(), variant->actorTypeId(), {}, {}, nullptr);
    bound->setGuiInfo(variant->guiInfo());
    project->actorVariantRegistry()->addType(bound->id(), util::XmlString(bound->id().toString()), bound);
    byName[variant->variantName().toStdString()] = bound->id();
  }
  EXPECT_EQ("Paar A", registry().getActorVariantName(variants, byName.at("Test Pair A")))
      << "named like its unit type: the unit type's name";
  EXPECT_EQ("Display Name", registry().getActorVariantName(variants, byName.at("Shown")));
  EXPECT_EQ("Antrieb", registry().getActorVariantName(variants, byName.at("Drive")));
  EXPECT_TRUE(
      registry().getActorVariantName(variants, morlin::sdf::ActorVariantDescriptor::Id::null).isNull());

  // Same unit type as the pair variant that gave "Paar A", but with a null device instance, so the
  // difference in the result comes from the missing instance or the different name.
  const auto plain = morlin::sdf::ActorVariantDescriptor::create(
      nullptr, nullptr, util::XmlString("Plain"),
      morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString("Test Pair A")), {}, {}, nullptr);
  project->actorVariantRegistry()->addType(plain->id(), util::XmlString(plain->id().toString()), plain);
  EXPECT_TRUE(registry().getActorVariantName(variants, plain->id()).isNull()) << "no device instance";
}

TEST_F(DeviceInstanceTest, HidingWalksTheTree) {
  morlin::device::model::DeviceInstance* leaf = sub(sub(alpha.get(), "middle"), "leaf");
  const util::XmlString gammaId = gamma()->getXmlId();
  // Sub-devices are matched by type id, not instance name: Gamma's id reaches the leaf two levels
  // down and leaves "middle" alone. The return value tells whether anything changed, hence true,
  // false, true over the three calls on alpha.
  EXPECT_TRUE(registry().setHidden(alpha.get(), gammaId, true));
  EXPECT_TRUE(leaf->hidden());
  EXPECT_FALSE(sub(alpha.get(), "middle")->hidden());
  EXPECT_FALSE(registry().setHidden(alpha.get(), gammaId, true)) << "nothing left to change";
  EXPECT_TRUE(registry().setHidden(alpha.get(), gammaId, false));
  EXPECT_FALSE(leaf->hidden());
  // A null root is accepted and counts as no change.
  EXPECT_FALSE(registry().setHidden(nullptr, gammaId, true));
}

// Plug-and-play announcements sent through the framework registry as a sender would.
class PlugAndPlayTest : public ::testing::Test {
protected:
  // Announcements act on the projects the manager holds, so a project left over from another test
  // would be changed too. Restarting the manager before and after keeps the tests apart.
  void SetUp() override {
    canvo::project::Manager::done();
    canvo::project::Manager::init();
  }
  void TearDown() override {
    canvo::project::Manager::done();
    canvo::project::Manager::init();
  }

  // The framework registry passes itself as the source and the XML id as the payload. The tests
  // check results as soon as this returns, without running an event loop, so the reaction has to
  // happen inside notify().
  static void announce(morlin::observer::DataRole role, const char* xmlId) {
    auto* framework = morlin::device::model::DeviceTypeRegistry::singleton();
    framework->notify(role, framework, tyk::core::variant::Variant(util::XmlString(xmlId)));
  }

  // Devices whose instance has no type are skipped. The result holds shared pointers, so a device
  // found here outlives its removal from the project.
  static QList<canvo::project::DevicePtr> devicesOf(canvo::project::Project* project, const char* xmlId) {
    QList<canvo::project::DevicePtr> found;
    for (const auto& device : project->devices()) {
      const auto type = device->deviceInstance()->deviceType();
      if (type && type->getXmlId() == util::XmlString(xmlId)) {
        found.append(device);
      }
    }
    return found;
  }

  // A block of the device's "Test Pair A" variant in a new diagram of the project.
  static void useDevice(canvo::project::Project* project, const canvo::project::DevicePtr& device) {
    const auto morlinProject = project->morlinProject();
    const auto program = morlin::sdf::Model::create(morlinProject.get(), util::XmlString("Uses"));
    morlinProject->addSDFModel(program);
    const auto unitType = morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString("Test Pair A"));
    const auto variant = morlinProject->actorVariantRegistry()->getAVD(
        program, unitType, util::XmlString("Test Pair A"), device->deviceInstance().get());
    // A fatal assertion leaves just this helper, not the calling test, which would carry on with a
    // device that is not in use.
    ASSERT_TRUE(variant);
    ASSERT_TRUE(program->getSDFGraph()->addVertex(unitType, util::XmlString("Block"),
                                                  device->deviceInstance().get(), variant->id()));
    // Confirms the state the detach test depends on: the project now counts the device as
    // referenced.
    ASSERT_TRUE(morlinProject->isDeviceInstanceReferenced(device->deviceInstance()));
  }
};

TEST_F(PlugAndPlayTest, AttachConnectsOrAddsOneDevicePerProject) {
  canvo::project::Manager* manager = canvo::project::Manager::singleton();
  canvo::project::Project* holding = manager->createNewProject();
  canvo::project::Project* empty = manager->createNewProject();
  const canvo::project::DevicePtr existing = holding->addDevice(typeId("Test Alpha"));
  // Set explicitly, so that the connected state seen later can only come from the announcement.
  existing->deviceInstance()->setConnected(false);
  // Taken after the setup, because addDevice() may itself have pushed a step. The checks below
  // then measure the announcement alone.
  const int holdingSteps = holding->undoStack()->count();
  const int emptySteps = empty->undoStack()->count();
  QSignalSpy changed(&registry(), &DeviceTypeRegistry::pnpDevicesChanged);

  announce(morlin::observer::DEVICE_PLUGGED_IN, "Test Alpha");
  // One signal for the announcement, although two projects were changed by it.
  EXPECT_EQ(1, changed.count());
  EXPECT_TRUE(existing->deviceInstance()->isConnected());
  EXPECT_EQ(1, devicesOf(holding, "Test Alpha").size());
  // Reconnecting an existing device leaves the undo stack as it was; adding one to the other
  // project is a step the user can take back.
  EXPECT_EQ(holdingSteps, holding->undoStack()->count());
  const auto added = devicesOf(empty, "Test Alpha");
  ASSERT_EQ(1, added.size());
  EXPECT_TRUE(added.first()->deviceInstance()->isConnected());
  EXPECT_EQ("Oberes Gerät", added.first()->deviceInstance()->instanceName().toQString())
      << "named with the translated type name";
  EXPECT_EQ(emptySteps + 1, empty->undoStack()->count()) << "one undo step";
  empty->undoStack()->undo();
  EXPECT_TRUE(devicesOf(empty, "Test Alpha").isEmpty());
}

TEST_F(PlugAndPlayTest, DetachRemovesUnusedDevicesAndDisconnectsTheFirstInUse) {
  canvo::project::Project* project = canvo::project::Manager::singleton()->createNewProject();
  // Two devices of the same type, so the announcement must tell them apart by use: the
  // unreferenced one goes, the referenced one stays and is marked disconnected.
  const canvo::project::DevicePtr unused = project->addDevice(typeId("Test Alpha"));
  const canvo::project::DevicePtr used = project->addDevice(typeId("Test Alpha"));
  useDevice(project, used);
  used->deviceInstance()->setConnected(true);
  const int steps = project->undoStack()->count();
  QSignalSpy changed(&registry(), &DeviceTypeRegistry::pnpDevicesChanged);

  announce(morlin::observer::DEVICE_UNPLUGGED, "Test Alpha");
  EXPECT_EQ(1, changed.count());
  const auto left = devicesOf(project, "Test Alpha");
  ASSERT_EQ(1, left.size());
  EXPECT_EQ(used, left.first());
  EXPECT_FALSE(used->deviceInstance()->isConnected());
  // The single new step is the removal; disconnecting the device in use adds none.
  EXPECT_EQ(steps + 1, project->undoStack()->count());
  // Undo commands are indexed from zero, so the old count is the index of the new command: with 2
  // steps before, the count is now 3 and text(2) is the removal.
  EXPECT_EQ(QString("Remove device \"%1\".").arg(unused->name()), project->undoStack()->text(steps));
  project->undoStack()->undo();
  EXPECT_EQ(2, devicesOf(project, "Test Alpha").size()) << "the removal is undone";
  EXPECT_TRUE(devicesOf(project, "Test Alpha").contains(unused));
}

TEST_F(PlugAndPlayTest, SubDevicesAreHiddenAndShown) {
  canvo::project::Project* project = canvo::project::Manager::singleton()->createNewProject();
  const canvo::project::DevicePtr device = project->addDevice(typeId("Test Alpha"));
  morlin::device::model::DeviceInstance* middle =
      device->deviceInstance()->subdevices().find(util::XmlString("middle"))->second.get();
  const int devices = project->devices().size();
  QSignalSpy changed(&registry(), &DeviceTypeRegistry::pnpDevicesChanged);

  announce(morlin::observer::DEVICE_UNPLUGGED, "Test Beta");
  // The signal count follows real changes: 1 after hiding, still 1 after the repeat, 2 after
  // showing again, still 2 for an unknown type.
  EXPECT_EQ(1, changed.count());
  EXPECT_TRUE(middle->hidden());
  EXPECT_EQ(devices, project->devices().size()) << "sub-device types add and remove nothing";
  announce(morlin::observer::DEVICE_UNPLUGGED, "Test Beta");
  EXPECT_EQ(1, changed.count()) << "already hidden: no signal";
  announce(morlin::observer::DEVICE_PLUGGED_IN, "Test Beta");
  EXPECT_EQ(2, changed.count());
  EXPECT_FALSE(middle->hidden());
  announce(morlin::observer::DEVICE_PLUGGED_IN, "No Such Device");
  EXPECT_EQ(2, changed.count());
  // Called directly, the signal goes out with no device change behind it.
  registry().emitPnpDevicesChanged();
  EXPECT_EQ(3, changed.count());
}

} // namespace

namespace {

TEST_F(PlugAndPlayTest, DeviceTypeEmbeddedInAProject) {
  QTemporaryDir dir;
  // The file must exist before the project is loaded, and its full path is written into the XML
  // below, so no containing folder is needed to find it.
  registryfixtures::writeImage(dir.filePath("lamp.png"), 16, 16, Qt::magenta);
  const QByteArray text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<md:model xmlns:md=\"http://vantel.invalid/schema/model\" "
      "xmlns:var=\"http://vantel.invalid/schema/variable\" "
      "xmlns:dev=\"http://vantel.invalid/schema/device\" xmlns:kv=\"http://vantel.invalid/schema/keyvalue\" "
      "xmlns:plugin=\"http://vantel.invalid/schema/plugin\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:schemaLocation=\"http://vantel.invalid/schema/model model.xsd\"><md:device>"
      "<md:type dev:id=\"Test Embedded Lamp\" dev:toplevel=\"true\"><dev:guiinfo><dev:description>"
      "<dev:name>Lamp</dev:name><dev:icon dev:filename=\"" +
      dir.filePath("lamp.png").toUtf8() +
      "\"/></dev:description></dev:guiinfo></md:type>"
      "<md:instance md:deviceType=\"Test Embedded Lamp\" md:instanceName=\"Lamp\"/>"
      "</md:device><md:sdfs/><md:sfcs/><md:layout><md:sdfs/><md:sfcs/></md:layout></md:model>\n";
  registryfixtures::writeText(dir.filePath("embedded.vtp2"), text);
  // Drops messages from earlier tests, so that the single "cannot be read" line expected below
  // comes from this load.
  registryfixtures::clearMessages();
  QSignalSpy added(&registry(), &DeviceTypeRegistry::deviceTypeAdded);
  QMap<int, boost::shared_ptr<morlin::sdf::Model>> tabs;
  int current = 0;
  ASSERT_TRUE(canvo::project::Manager::singleton()->createProjectFromFile(
      QFileInfo(dir.filePath("embedded.vtp2")), &tabs, &current))
      << [] {
           // Streamed operands of a gtest assertion are evaluated on failure only, so the log is
           // gathered just when the load went wrong.
           QString all;
           for (const auto& line : registryfixtures::logLines()) {
             all += line.second;
           }
           return all.toStdString();
         }();
  ASSERT_EQ(1, added.count());
  const auto lamp = deviceType("Test Embedded Lamp");
  ASSERT_TRUE(lamp);
  EXPECT_FALSE(registry().translator(lamp->getId())) << "it has no description file of its own";
  EXPECT_EQ(1, registryfixtures::debugLines().filter("cannot be read").size());
  EXPECT_EQ(QColor(Qt::magenta), iconImage(registry().getIcon(lamp->getId())).pixelColor(8, 8))
      << "its icon path is used as it is";
  EXPECT_EQ("Lamp", registry().getName(lamp->getId()));
}

} // namespace

namespace {

// Types made here and registered nowhere, so that a cycle the framework would refuse can be built.
TEST(SubDeviceWalkTest, ACycleEndsAndIconReferencesStay) {
  QTemporaryDir dir;
  registryfixtures::writeImage(dir.filePath("sub.png"), 8, 8, Qt::cyan);
  const boost::filesystem::path folder(dir.path().toStdString());
  // Both types get the same folder, from which the relative icon name "sub.png" is resolved.
  const auto a = morlin::device::model::DeviceType::create(util::XmlString("Cycle A"), folder, "a.xml");
  const auto b = morlin::device::model::DeviceType::create(util::XmlString("Cycle B"), folder, "b.xml");
  morlin::model::GuiInfo gui;
  gui.setIcon("sub.png");
  b->setGuiInfo(gui);
  // Builds two loops: A contains B, which contains A, and A also contains itself. A walk that did
  // not remember visited types would never return from loadSubDevices().
  a->addSubdevice(util::XmlString("Cycle B"), b, util::XmlString("b"));
  b->addSubdevice(util::XmlString("Cycle A"), a, util::XmlString("a"));
  a->addSubdevice(util::XmlString("Cycle A"), a, util::XmlString("self"));
  registry().loadSubDevices(a, DeviceTypeRegistry::ContainerPtr());
  // Kept as a reference on purpose: it points at the registry's stored icon, and the second half
  // of the test checks that it still does.
  const QIcon& held = registry().getIcon(b->getId());
  EXPECT_EQ(QColor(Qt::cyan), iconImage(held).pixelColor(4, 4));

  std::vector<morlin::device::model::DeviceTypePtr> more;
  // A hundred more entries are meant to force the icon storage to grow. If growth moved existing
  // entries, the held reference would dangle and its address would differ from a new lookup.
  for (int i = 0; i < 100; ++i) {
    more.push_back(morlin::device::model::DeviceType::create(util::XmlString("More " + std::to_string(i)),
                                                             folder, "m.xml"));
    more.back()->setGuiInfo(gui);
    a->addSubdevice(more.back()->getXmlId(), more.back(), more.back()->getXmlId());
  }
  // The second walk meets B again as well, so an entry that already exists must be neither
  // replaced nor moved.
  registry().loadSubDevices(a, DeviceTypeRegistry::ContainerPtr());
  EXPECT_EQ(&held, &registry().getIcon(b->getId())) << "entries keep their place while others are added";
  EXPECT_EQ(QColor(Qt::cyan), iconImage(held).pixelColor(4, 4));
  // Break the cycle so the types can go.
  a->removeSubdevice(util::XmlString("self"));
  // With shared pointers in both directions, neither type's count could reach zero. Removing A
  // from itself and from B leaves only the link from A to B, which goes when the local pointers
  // do.
  b->removeSubdevice(util::XmlString("a"));
}

} // namespace
