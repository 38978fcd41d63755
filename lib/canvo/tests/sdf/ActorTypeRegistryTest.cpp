/*
 * Checks the registry that gives units their translated texts and pixmaps, for unit types as well
 * as for the variants in a project. Texts are checked by their result, and the loading behind them
 * by counting debug messages, which shows whether a file was read again or reused. Pixmaps are
 * compared in two ways: equal pixels show the right source, equal addresses show caching or the
 * shared default. The last test replaces the translation folder and calls init again, so it
 * restores the fixture folder at its end.
 */
#include "canvo/sdf/ActorTypeRegistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "RegistryFixtures.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "tyk/qt/log/Log.h"
#include "tyk/qt/translation/Manager.h"
#include "tyk/qt/tests/WaitFor.h"

using canvo::sdf::ActorTypeRegistry;

namespace {

morlin::sdf::ActorTypePtr unitType(const char* xmlId) {
  return morlin::sdf::ActorTypeRegistry::singleton()->getType(util::XmlString(xmlId));
}

// Unknown XML ids become the null id, so tests can pass a unit that does not exist through the
// same helper.
morlin::sdf::ActorTypeId unitId(const char* xmlId) {
  const auto type = unitType(xmlId);
  return type ? type->getId() : morlin::sdf::ActorTypeId::null;
}

ActorTypeRegistry& registry() { return *ActorTypeRegistry::singleton(); }

// One description file for three types, Test Pair A, B and C.
QString unitFile() { return registryfixtures::root() + "/units/pair.unit/unit.xml"; }

// Compares pixels only. Where a test is about the same stored object, it compares addresses
// instead.
bool sameImage(const QPixmap& a, const QPixmap& b) { return a.toImage() == b.toImage(); }

// Three types share a file, so it is loaded once and found already loaded twice. That all three
// return the same container confirms it from the other side.
TEST(ActorTypeRegistryTest, TypesOfOneFolderShareOneTranslationFile) {
  const QStringList& lines = registryfixtures::startupDebugLines();
  for (const char* id : {"Test Pair A", "Test Pair B", "Test Pair C", "Test Bare"}) {
    // The list is searched for whole lines, so the text must match the message exactly, including
    // its two spaces.
    const QString line =
        QStringLiteral("Actor registered %1  %2").arg(QString::fromStdString(unitId(id).toString()), id);
    EXPECT_EQ(1, lines.count(line)) << line.toStdString();
  }
  EXPECT_EQ(2, lines.count("translation already loaded from " + unitFile()))
      << "the second and third type of the folder";
  // Here filter looks for a part of a line, so a message about any unit would count.
  EXPECT_EQ(0, lines.filter("Overriding already registered translation for unit").size());
  const auto container = registry().translator(unitId("Test Pair A"));
  ASSERT_TRUE(container);
  EXPECT_EQ(container, registry().translator(unitId("Test Pair B")));
  EXPECT_EQ(container, registry().translator(unitId("Test Pair C")));
  EXPECT_FALSE(registry().translator(unitId("Test Bare"))) << "its description holds no translations";
  EXPECT_EQ(1,
            lines.filter(registryfixtures::root() + "/units/bare.unit/unit.xml: file holds no translations")
                .size());
}

// Calls the observer method directly, as if the type had been announced a second time. The type is
// registered again, but its translations come from the file already loaded.
TEST(ActorTypeRegistryTest, AnnouncedAgainReusesTheLoadedFile) {
  registryfixtures::clearMessages();
  const auto before = registry().translator(unitId("Test Pair A"));
  registry().on_notify(morlin::observer::REGISTRY_CHANGED, nullptr,
                       tyk::core::variant::Variant(util::XmlString("Test Pair A")));
  EXPECT_EQ(1, registryfixtures::countDebug("translation already loaded from " + unitFile()));
  EXPECT_EQ(0, registryfixtures::countDebug("Overriding"));
  EXPECT_EQ(before, registry().translator(unitId("Test Pair A")));
  // Other roles and unknown ids change nothing.
  registry().on_notify(morlin::observer::DEVICE_PLUGGED_IN, nullptr,
                       tyk::core::variant::Variant(util::XmlString("Test Pair A")));
  // An id that no type has must be passed over without a registration.
  registry().on_notify(morlin::observer::REGISTRY_CHANGED, nullptr,
                       tyk::core::variant::Variant(util::XmlString("No Such Unit")));
  // The payload is a number here instead of an XML id, which must be ignored too.
  registry().on_notify(morlin::observer::REGISTRY_CHANGED, nullptr, tyk::core::variant::Variant(3));
  // Counts from the clearing at the start: only the first notification registered something.
  EXPECT_EQ(1, registryfixtures::countDebug("Actor registered"));
}

struct TextCase {
  const char* name;
  const char* unit;
  const char* text;
  const char* expected;
};

class UnitTextTest : public ::testing::TestWithParam<TextCase> {};

// The look-up tries the translations of the type, then the global ones, and finally returns the
// text itself.
TEST_P(UnitTextTest, TranslatesWithTheTypeThenGlobally) {
  const TextCase& c = GetParam();
  EXPECT_EQ(QString::fromUtf8(c.expected), registry().tr(unitId(c.unit), QString::fromUtf8(c.text)));
}

// "Pair A" is translated in both places, as "Paar A" for the unit and as "Global Paar A" globally,
// so the result shows which one answered. Test Pair B finds it through the file it shares with
// Test Pair A. An unknown type has the null id and still gets the global translation.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnitTextTest,
    ::testing::Values(TextCase{"own", "Test Pair A", "Pair A", "Paar A"},
                      TextCase{"ownBeforeGlobal", "Test Pair B", "Pair A", "Paar A"},
                      TextCase{"global", "Test Pair A", "Global Only", "Nur global"},
                      TextCase{"globalWithoutOwn", "Test Bare", "Pair A", "Global Paar A"},
                      TextCase{"nowhere", "Test Pair A", "Never translated", "Never translated"},
                      TextCase{"unknownType", "No Such Unit", "Global Only", "Nur global"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(ActorTypeRegistryTest, NamesAndDescriptions) {
  EXPECT_EQ("Paar A", registry().getName(unitId("Test Pair A")));
  EXPECT_EQ("Addiert Dinge", registry().getDescription(unitId("Test Pair A")));
  EXPECT_EQ("Kahl", registry().getName(unitId("Test Bare"))) << "from global.xml";
  // An empty result is enough here. The null id below is checked with isNull, because a null
  // QString also compares equal to an empty one.
  EXPECT_EQ("", registry().getDescription(unitId("Test Bare")));
  // The type name is the untranslated XML id.
  EXPECT_EQ("Test Pair A", registry().getTypeName(unitId("Test Pair A")));
  EXPECT_TRUE(registry().getName(morlin::sdf::ActorTypeId::null).isNull());
  EXPECT_TRUE(registry().getTypeName(morlin::sdf::ActorTypeId::null).isNull());
  EXPECT_TRUE(registry().getDescription(morlin::sdf::ActorTypeId::null).isNull());
}

TEST(ActorTypeRegistryTest, StoredPixmapsOfTypes) {
  const QPixmap& a = registry().getLibraryPixmap(unitId("Test Pair A"));
  ASSERT_EQ(QSize(16, 16), a.size());
  EXPECT_EQ(QColor(Qt::red), a.toImage().pixelColor(3, 3));
  EXPECT_TRUE(sameImage(a, registry().getSchematicPixmap(unitId("Test Pair A"))))
      << "a copy of the library one";
  // The schematic pixmap has the same pixels but is an entry of its own.
  EXPECT_NE(&a, &registry().getSchematicPixmap(unitId("Test Pair A")));
  // A library pixmap that cannot be read is kept as a null pixmap, while the schematic look-up of
  // the same type answers with the default.
  EXPECT_TRUE(registry().getLibraryPixmap(unitId("Test Pair B")).isNull()) << "stored although unreadable";
  EXPECT_EQ(&registry().defaultPixmap(), &registry().getSchematicPixmap(unitId("Test Pair B")));
  EXPECT_EQ(QSize(20, 10), registry().getSchematicPixmap(unitId("Test Pair C")).size());
  const QPixmap& bare = registry().getLibraryPixmap(unitId("Test Bare"));
  // The default itself is returned and not a copy, so its address can tell it from a loaded image.
  EXPECT_EQ(&registry().defaultPixmap(), &bare);
  EXPECT_EQ(QSize(25, 25), bare.size());
  // The last pixel of the 25 by 25 image, so the fill must reach the far corner.
  EXPECT_EQ(QColor(Qt::lightGray), bare.toImage().pixelColor(24, 24));
}

// Variants of the test units in a project's registry: plain ones and those of a device instance
// of the fixture device "Test Alpha".
class VariantTest : public ::testing::Test {
protected:
  // Binds each variant of the device type to a new instance and enters it in the project's
  // registry, where the look-ups under test expect it. Messages are cleared first so that counts
  // concern this test alone.
  void SetUp() override {
    registryfixtures::clearMessages();
    project = morlin::model::Project::create();
    const auto device =
        morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString("Test Alpha"));
    ASSERT_TRUE(device);
    instance = device->createDeviceInstance(project.get(), util::XmlString("alpha"));
    for (auto it = device->actorVariants().begin(); it != device->actorVariants().end(); ++it) {
      const auto& variant = it->second;
      const auto bound = morlin::sdf::ActorVariantDescriptor::create(
          nullptr, instance.get(), variant->variantName(), variant->actorTypeId(), {}, {}, nullptr);
      // create is given no GUI information, so it is copied over here; the variants' own icons and
      // overlays depend on it.
      bound->setGuiInfo(variant->guiInfo());
      // Registered under the text of its id and not under its name, so several variants of one
      // unit can stand side by side.
      variants().addType(bound->id(), util::XmlString(bound->id().toString()), bound);
      byName[variant->variantName().toStdString()] = bound->id();
    }
  }

  morlin::sdf::ActorVariantRegistry& variants() { return *project->actorVariantRegistry(); }

  // A variant without a device instance and without GUI information of its own, so texts and
  // pixmaps have to come from its unit type.
  morlin::sdf::ActorVariantDescriptor::Id plain(const char* unit) {
    const auto variant = morlin::sdf::ActorVariantDescriptor::create(nullptr, nullptr, util::XmlString(unit),
                                                                     unitId(unit), {}, {}, nullptr);
    variants().addType(variant->id(), util::XmlString(variant->id().toString()), variant);
    return variant->id();
  }

  // Declared before the instance and so destroyed after it, since the instance was created with a
  // raw pointer to the project.
  morlin::model::ProjectPtr project;
  boost::shared_ptr<morlin::device::model::DeviceInstance> instance;
  std::map<std::string, morlin::sdf::ActorVariantDescriptor::Id> byName;
};

TEST_F(VariantTest, VariantsWithoutIconTakeTheTypesPixmap) {
  const auto a = plain("Test Pair A");
  const QPixmap& library = registry().getLibraryPixmap(variants(), a);
  EXPECT_TRUE(sameImage(registry().getLibraryPixmap(unitId("Test Pair A")), library));
  // The second call returns the same object, so the pixmap was not built again.
  EXPECT_EQ(&library, &registry().getLibraryPixmap(variants(), a)) << "cached";

  const auto b = plain("Test Pair B");
  // The variant takes over what is stored for the type, even a null pixmap. Test Bare below has
  // nothing of its own and gets the default.
  EXPECT_TRUE(registry().getLibraryPixmap(variants(), b).isNull())
      << "the type's null pixmap, not the default";

  const auto bare = plain("Test Bare");
  EXPECT_EQ(&registry().defaultPixmap(), &registry().getLibraryPixmap(variants(), bare));
  EXPECT_EQ(&registry().defaultPixmap(), &registry().getSchematicPixmap(variants(), bare));

  // The null id is answered with the default pixmap too.
  EXPECT_EQ(&registry().defaultPixmap(),
            &registry().getLibraryPixmap(variants(), morlin::sdf::ActorVariantDescriptor::Id::null));
}

TEST_F(VariantTest, DeviceFolderComesBeforeTheUnitFolder) {
  // Two folders could supply the icon, and the colour tells them apart: blue from the device type,
  // red from the unit.
  const QPixmap& drive = registry().getLibraryPixmap(variants(), byName.at("Drive"));
  EXPECT_EQ(QColor(Qt::blue), drive.toImage().pixelColor(1, 1))
      << "the device type's a.png, not the unit's red";
}

TEST_F(VariantTest, OverlaysAreComposed) {
  const QImage framed = registry().getLibraryPixmap(variants(), byName.at("Framed")).toImage();
  ASSERT_EQ(QSize(48, 48), framed.size());
  // Two diagonal neighbours fix the place of the overlay: black at 32 and white at 31, so a shift
  // by one pixel either way would fail.
  EXPECT_EQ(QColor(Qt::black), framed.pixelColor(32, 32));
  EXPECT_EQ(QColor(Qt::white), framed.pixelColor(31, 31));
  EXPECT_TRUE(sameImage(registry().getLibraryPixmap(variants(), byName.at("Framed")),
                        registry().getSchematicPixmap(variants(), byName.at("Framed"))))
      << "the description's library overlays serve as schematic ones";
}

// Library and schematic look-up must return the very same object when the icon cannot be found,
// not two equal ones.
TEST_F(VariantTest, SchematicFailureFallsBackToTheLibraryPixmap) {
  const auto lost = byName.at("Lost");
  EXPECT_EQ(&registry().defaultPixmap(), &registry().getLibraryPixmap(variants(), lost));
  EXPECT_EQ(&registry().getLibraryPixmap(variants(), lost), &registry().getSchematicPixmap(variants(), lost));
}

TEST_F(VariantTest, ReferencesStayValidWhileOthersAreAdded) {
  const auto first = plain("Test Pair A");
  // Kept across the additions below. A cache that moved its entries when growing would leave this
  // reference dangling.
  const QPixmap& held = registry().getLibraryPixmap(variants(), first);
  const QImage image = held.toImage();
  // Each round adds two new variants, one through the library look-up and one through the
  // schematic look-up, so both ways of adding are exercised.
  for (int i = 0; i < 100; ++i) {
    registry().getLibraryPixmap(variants(), plain("Test Pair A"));
    registry().getSchematicPixmap(variants(), plain("Test Pair C"));
  }
  EXPECT_EQ(&held, &registry().getLibraryPixmap(variants(), first));
  EXPECT_EQ(image, held.toImage());
}

// The translations of a variant are fetched at its first tr call. The unit file is already loaded
// for the type, so the variant shares that container and the message appears once, however many
// texts follow.
TEST_F(VariantTest, VariantTranslationsLoadOnFirstUse) {
  const auto a = plain("Test Pair A");
  EXPECT_EQ("Paar A", registry().tr(variants(), a, "Pair A"));
  EXPECT_EQ(1, registryfixtures::countDebug("variant translation already loaded from " + unitFile()));
  EXPECT_EQ(registry().translator(unitId("Test Pair A")), registry().translator(a));
  EXPECT_EQ("Nur global", registry().tr(variants(), a, "Global Only"));
  EXPECT_EQ(1, registryfixtures::countDebug("variant translation already loaded")) << "loaded once";

  // A unit file without translations: the text unchanged, no global look-up, read again next time.
  const auto bare = plain("Test Bare");
  // Starts the counts afresh for the bare unit.
  registryfixtures::clearMessages();
  // A variant differs from its type here: the type would fall back to the global translation, the
  // variant returns the text unchanged.
  EXPECT_EQ("Global Only", registry().tr(variants(), bare, "Global Only"));
  EXPECT_EQ(1, registryfixtures::countDebug("no translation for Global Only available"));
  EXPECT_EQ("Global Only", registry().tr(variants(), bare, "Global Only"));
  // A failed read is not remembered: two calls, two messages.
  EXPECT_EQ(2, registryfixtures::countDebug("file holds no translations")) << "the file is read at each call";
  EXPECT_FALSE(registry().translator(bare));
}

// An installation without shared translations tells the user nothing; a file that is there but
// cannot be read is reported once in the log window.
TEST(GlobalTranslationsTest, AMissingFileIsSilentAndAFaultyOneReportedOnceInTheLogWindow) {
  tyk::qt::log::Log::init(false);
  QTemporaryDir empty;
  // The setting is read by init, so it has to be changed before the call.
  QSettings().setValue("translationsdir", empty.path());
  ActorTypeRegistry::init();
  EXPECT_FALSE(registry().globalTranslations());
  // A marker posted after init. Messages reach the window with a delay; once the marker is there,
  // an earlier complaint would be visible too, so its absence means something.
  tyk::qt::log::Log::singleton()->postLog(QStringLiteral("after the start"), 255);
  ASSERT_WAIT_TRUE_FOR(tyk::qt::log::Log::singleton()->toPlainText().contains("after the start"), 5000);
  EXPECT_FALSE(tyk::qt::log::Log::singleton()->toPlainText().contains("global.xml"))
      << tyk::qt::log::Log::singleton()->toPlainText().toStdString();

  QFile faulty(empty.filePath("global.xml"));
  ASSERT_TRUE(faulty.open(QIODevice::WriteOnly));
  // Not well-formed XML: the file can be opened but not parsed.
  faulty.write("<global><unclosed>");
  // Closed before init, so that the content has reached the disk.
  faulty.close();
  ActorTypeRegistry::init();
  EXPECT_FALSE(registry().globalTranslations());
  ASSERT_WAIT_TRUE_FOR(tyk::qt::log::Log::singleton()->toPlainText().contains("global.xml"), 5000);
  EXPECT_EQ(1, tyk::qt::log::Log::singleton()->toPlainText().count("global.xml"));
  registryfixtures::clearMessages();
  // Without global translations both kinds of look-up return the text itself. Each leaves one
  // debug message, hence the 2 below, and neither adds to the log window.
  EXPECT_EQ("Global Only", registry().tr("Global Only"));
  EXPECT_EQ("Global Only", registry().tr(unitId("Test Bare"), "Global Only"));
  EXPECT_EQ(2, registryfixtures::countDebug("no global translation for Global Only available"))
      << registryfixtures::debugLines().join("\n").toStdString() << " language "
      << tyk::qt::translation::Manager::singleton().currentLanguageString().toStdString();
  EXPECT_EQ(1, tyk::qt::log::Log::singleton()->toPlainText().count("global.xml")) << "look-ups post nothing";

  // Points the stored setting back to the fixture translations and loads them again, so the empty
  // folder does not stay in effect after this test.
  QSettings().setValue("translationsdir", registryfixtures::root() + "/translations");
  ActorTypeRegistry::init();
  ASSERT_TRUE(registry().globalTranslations()) << registryfixtures::debugLines().join("\n").toStdString();
  EXPECT_EQ("Nur global", registry().tr("Global Only"));
  tyk::qt::log::Log::done();
}

} // namespace
