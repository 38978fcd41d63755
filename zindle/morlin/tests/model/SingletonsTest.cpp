// Framework start-up and shut-down. CTest runs every test in a process of its own, so each test
// makes the two calls once, as a program does.
#include <fstream>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "../device/model/DeviceDescriptionTestSupport.h"
#include "../sdf/UnitTestSupport.h"
#include "ModelTestSupport.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/gen/build/PlatformRegistry.h"
#include "morlin/gen/build/ToolChainRegistry.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Singletons.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

using morlin::device::model::DeviceTypeRegistry;
using morlin::model::TypeRegistry;
using morlin::sdf::ActorTypeRegistry;

// Loads a catalogue, two unit types and a device type through the registries, as a front end does
// between the two calls.
void loadTypes(const unittest::TempFolder& folder) {
  util::XmlSerializer serializer;
  // Both search paths are registered before the first document is read, so that the schema names
  // used in the documents below can be resolved during parsing.
  util::XmlSerializer::addGlobalEntityResolverSearchPath(modeltest::fixture("schema"));
  util::XmlSerializer::addGlobalEntityResolverSearchPath(MODEL_SCHEMA_DIR);
  modeltest::loadCatalogue("catalogue/values.xml");
  // One unit file carries two unit types, which is why a single loadActorTypes call leads to two
  // announcements in the first test.
  unittest::writeUnit(folder / "units/pair.unit", unittest::unitsText({"Test One", "Test Two"}, ""));
  ActorTypeRegistry::singleton()->loadActorTypes(folder / "units");
  // An output stream creates a file but not its parent folder, so the folder has to exist before
  // the next statement opens camera.xml.
  boost::filesystem::create_directories(folder / "devices");
  // The stream is a temporary that is destroyed at the end of this statement. The description is
  // therefore flushed and closed before loadDeviceTypes reads the folder; a named stream would
  // still be open at that point.
  std::ofstream((folder / "devices/camera.xml").string(), std::ios::binary)
      << devicetest::description("dev:id=\"Camera\"", "");
  DeviceTypeRegistry::singleton()->loadDeviceTypes(folder / "devices");
}

TEST(SingletonsTest, TypesLoadedInBetweenAreAnnouncedAndDroppedAtShutDown) {
  // The observer is declared outside the inner block because start-up receives its address. It has
  // to outlive the shut-down call.
  modeltest::RecordingObserver observer;
  morlin::singletons_init(&observer, "UTF-8");
  {
    // The inner block ends before singletons_done, so the folder and the XML strings created here
    // are destroyed while the framework is still running.
    unittest::TempFolder folder;
    loadTypes(folder);

    // Sources are kept as addresses next to the announced names, so the comparison shows which
    // registry spoke, what it named and in which order.
    std::vector<std::pair<const morlin::observer::Observable*, std::string>> announced;
    for (const auto& record : observer.records()) {
      EXPECT_EQ(morlin::observer::REGISTRY_CHANGED, record.role);
      announced.emplace_back(record.source, record.payload.get<util::XmlString>().toStdString());
    }
    // The order follows loadTypes: the unit types first, then the device type. The list is
    // compared as a whole, so it also shows that loading the catalogue's own types sends nothing
    // to this observer.
    const std::vector<std::pair<const morlin::observer::Observable*, std::string>> expected = {
        {ActorTypeRegistry::singleton(), "Test One"},
        {ActorTypeRegistry::singleton(), "Test Two"},
        {DeviceTypeRegistry::singleton(), "Camera"}};
    EXPECT_EQ(expected, announced);

    // Texts convert through the encoding given at start-up.
    const util::XmlString umlaut("\xc3\xa4");
    // The two UTF-8 bytes become one UTF-16 unit: C3 gives the bits 00011 and A4 gives 100100,
    // together 0xE4. The next check converts it back to the same two bytes.
    EXPECT_TRUE(umlaut == u"\u00e4");
    EXPECT_EQ("\xc3\xa4", umlaut.toStdString());
    EXPECT_EQ(util::XmlString("int16"),
              util::DeprecatedTypeMap::replaceDeprecatedType(util::XmlString("int")));

    // The registry has to hold types here, or the emptiness checks after shut-down would pass
    // without proving anything.
    ASSERT_NE(TypeRegistry::singleton().getByIdBegin(), TypeRegistry::singleton().getByIdEnd());
    // The returned variable is not kept. What matters is the helper's type, which must be set
    // after this call and gone after shut-down.
    morlin::model::GlobalVariable::create(TypeRegistry::singleton().getType(util::XmlString("float")),
                                          morlin::model::VariableType::READ_WRITE, "speed", nullptr);
    EXPECT_TRUE(morlin::model::GlobalVariableTypeHelper::globalVariableType());
  }
  morlin::singletons_done();

  // The registry objects can still be reached after shut-down. Each one is walked by id and by XML
  // id, and begin equal to end shows that the index is empty.
  EXPECT_EQ(TypeRegistry::singleton().getByIdBegin(), TypeRegistry::singleton().getByIdEnd());
  EXPECT_EQ(TypeRegistry::singleton().getByXmlIdBegin(), TypeRegistry::singleton().getByXmlIdEnd());
  EXPECT_EQ(ActorTypeRegistry::singleton()->getByIdBegin(), ActorTypeRegistry::singleton()->getByIdEnd());
  EXPECT_EQ(ActorTypeRegistry::singleton()->getByXmlIdBegin(),
            ActorTypeRegistry::singleton()->getByXmlIdEnd());
  EXPECT_EQ(DeviceTypeRegistry::singleton()->getByIdBegin(), DeviceTypeRegistry::singleton()->getByIdEnd());
  EXPECT_EQ(DeviceTypeRegistry::singleton()->getByXmlIdBegin(),
            DeviceTypeRegistry::singleton()->getByXmlIdEnd());
  EXPECT_FALSE(morlin::model::GlobalVariableTypeHelper::globalVariableType());
}

// A null observer is accepted at start-up, and the same loading steps must then work with nobody
// to notify.
TEST(SingletonsTest, WithoutAnObserverTypesStillLoad) {
  morlin::singletons_init(nullptr, "UTF-8");
  {
    unittest::TempFolder folder;
    loadTypes(folder);
    EXPECT_TRUE(ActorTypeRegistry::singleton()->getType(util::XmlString("Test One")));
    EXPECT_TRUE(DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString("Camera")));
  }
  morlin::singletons_done();
  // A lookup that finds nothing gives an empty result, so the registry can still be asked after
  // shut-down.
  EXPECT_FALSE(DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString("Camera")));
}

// Platforms and tool chains hold texts of the XML library; the shut-down drops them before it stops
// the library.
TEST(SingletonsTest, PlatformsAndToolChainsAreDroppedAtShutDown) {
  using morlin::gen::build::PlatformRegistry;
  using morlin::gen::build::ToolChainRegistry;
  morlin::singletons_init(nullptr, "UTF-8");
  {
    util::XmlSerializer serializer;
    util::XmlSerializer::addGlobalEntityResolverSearchPath(MODEL_SCHEMA_DIR);
    // The text comes from memory and the second argument only names it; the test creates no such
    // file. The schema is given by file name alone, so the search path above has to be set first.
    PlatformRegistry::singleton().loadPlatformFromMem(
        "<pt:platform xmlns:pt=\"http://vantel.invalid/schema/platform\""
        " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
        " xsi:schemaLocation=\"http://vantel.invalid/schema/platform platform.xsd\" "
        "pt:id=\"board\"><pt:files>"
        "<pt:toolchains/><pt:templates/><pt:libraries/><pt:sources/><pt:headers/></"
        "pt:files><pt:paths><pt:ldpaths/>"
        "<pt:inclpaths/></pt:paths></pt:platform>",
        "/p/platform.xml");
    ToolChainRegistry::singleton().loadToolChainFromMem(
        "<tc:toolchains xmlns:tc=\"http://vantel.invalid/schema/toolchain\""
        " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
        " xsi:schemaLocation=\"http://vantel.invalid/schema/toolchain toolchain.xsd\"><tc:toolchain "
        "tc:id=\"gcc\">"
        "<tc:cmake/><tc:make/><tc:compiler/><tc:linker/><tc:archiver/><tc:defines/><tc:ptmaps/></"
        "tc:toolchain>"
        "</tc:toolchains>",
        "/t/chains.xml");
    // Both registries are shown to be filled before the shut-down, so that the zero counts
    // afterwards prove that entries were dropped.
    ASSERT_TRUE(PlatformRegistry::singleton().findPlatform(util::XmlString("board")));
    ASSERT_EQ(1u, ToolChainRegistry::singleton().size());
  }
  morlin::singletons_done();
  EXPECT_EQ(0u, PlatformRegistry::singleton().size());
  EXPECT_EQ(0u, ToolChainRegistry::singleton().size());
}

// A program that stops without the shut-down call (an error path of a front end) still ends
// cleanly: the logs were made first and so go last, after the registries and the catalogue that
// may still write to them.
TEST(SingletonsTest, AProgramMayEndWithoutShuttingDown) {
  // EXPECT_EXIT runs the block in a child process, so std::exit does not end the test itself. That
  // call destroys objects with static storage duration, which is the phase under test; a crash
  // there would end the child by a signal instead of with code 0.
  EXPECT_EXIT(
      {
        morlin::singletons_init(nullptr, "UTF-8");
        unittest::TempFolder folder;
        loadTypes(folder);
        tessil::Log::singleton() << tessil::Log::Note << "ending without shut-down" << '\n';
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

} // namespace
