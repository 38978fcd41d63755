// Tool chains: several per file, the folder scan, every section of a description, type maps and
// their errors, defines through the configuration, the current tool chain and duplicates.
#include <fstream>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "../../sdf/UnitTestSupport.h"
#include "morlin/gen/build/ToolChainRegistry.h"
#include "morlin/model/Type.h"
#include "morlin/model/TypeNotMapped.h"
#include "morlin/model/TypeRegistry.h"
#include "tessil/KeyValue.h"
#include "tessil/gen/c/CInclude.h"

namespace {

namespace fs = boost::filesystem;
using morlin::gen::build::ToolChain;
using morlin::gen::build::ToolChainPtr;
using morlin::gen::build::ToolChainRegistry;

// Copies the fixture byte for byte, line breaks included, because stream buffer iterators skip no
// white space. A fixture that cannot be opened gives an empty string, so the failure shows up
// later, in the test that loads the text.
std::string toolChainFixture(const std::string& name) {
  std::ifstream in(std::string(GEN_FIXTURES) + "/toolchain/" + name);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// A description of one minimal tool chain per id.
std::string minimal(const std::vector<std::string>& ids, const std::string& extra = "") {
  std::string text =
      "<?xml version=\"1.0\"?>\n<tc:toolchains xmlns:tc=\"http://vantel.invalid/schema/toolchain\""
      " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
      " xsi:schemaLocation=\"http://vantel.invalid/schema/toolchain toolchain.xsd\">";
  for (const std::string& id : ids) {
    // The id "broken" is special: its element lacks tc:make while the others get every section.
    // With {"first", "broken", "later"} the file is well-formed XML whose second tool chain cannot
    // be read.
    text += "<tc:toolchain tc:id=\"" + id + "\">" + (id == "broken" ? "" : "<tc:make/>") +
            "<tc:cmake/><tc:compiler/><tc:linker/><tc:archiver/><tc:defines/><tc:ptmaps/></tc:toolchain>";
  }
  return text + extra + "</tc:toolchains>\n";
}

// Makes the parent folders first, so tests can name nested paths directly. The temporary stream
// closes at the end of its statement, which puts the text on disk before a loader opens the file.
void writeToolChainFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file.string(), std::ios::binary) << text;
}

// The registry is a singleton shared by the whole test program, so each test starts by emptying it
// and ends by releasing it. Tests load descriptions and then compare the registry, the
// notifications and the log.
class ToolChainRegistryTest : public modeltest::ValuesCatalogueTest {
protected:
  void SetUp() override {
    modeltest::ValuesCatalogueTest::SetUp();
    ToolChainRegistry::singleton().init();
    ToolChainRegistry::singleton().setCurrent(util::UniqueId<ToolChain>::null);
    // Registered after the reset, so the observer records what the test itself loads and nothing
    // from the preparation.
    ToolChainRegistry::singleton().registerObserver(morlin::observer::REGISTRY_CHANGED, &observer);
  }
  void TearDown() override {
    // The registry was given the address of a fixture member. It has to be taken back before the
    // fixture is destroyed, or the singleton would keep a dangling pointer into the next test.
    ToolChainRegistry::singleton().deregisterObserver(morlin::observer::REGISTRY_CHANGED, &observer);
    ToolChainRegistry::singleton().done();
  }

  // Gives a null pointer for an id that is not registered; tests use this to check that a tool
  // chain was left out.
  static ToolChainPtr get(const char* id) { return ToolChainRegistry::singleton().get(util::XmlString(id)); }

  // Turns the recorded notifications into tool chain ids, in the order they arrived. The payload
  // of a registry change is the id, not the tool chain.
  std::vector<std::string> notified() const {
    std::vector<std::string> ids;
    for (const auto& record : observer.records()) {
      ids.push_back(record.payload.get<util::XmlString>().toStdString());
    }
    return ids;
  }

  unittest::TempFolder folder;
  modeltest::RecordingObserver observer;
};

TEST_F(ToolChainRegistryTest, ReadsEverySectionOfADescription) {
  // The subfolder matters: the cmake file expected for gcc below lies under chains/, the folder of
  // the description, and not under the folder that is scanned.
  writeToolChainFile(folder / "chains/all.xml", toolChainFixture("valid.xml"));
  ToolChainRegistry::loadToolChains(folder.path());
  EXPECT_EQ((std::vector<std::string>{"gcc", "arm", "avr"}), notified());
  const ToolChainPtr gcc = get("gcc");
  ASSERT_TRUE(gcc);
  EXPECT_EQ(util::XmlString("x86_64"), gcc->architecture());
  EXPECT_EQ(util::XmlString("Ninja"), gcc->makefileGenerator());
  EXPECT_EQ(util::XmlString("ninja"), gcc->makeCommand());
  EXPECT_EQ(util::XmlString("-j2"), gcc->makeFlags());
  EXPECT_EQ(util::XmlString((folder / "chains/cmake/gcc.cmake").string()), gcc->cmakeToolChainFile());
  EXPECT_EQ(util::XmlString("gcc"), gcc->compilerCommand());
  EXPECT_EQ(util::XmlString("-O2"), gcc->compilerFlags());
  EXPECT_EQ(util::XmlString(""), gcc->linkerFlags());
  EXPECT_EQ(util::XmlString("rcs"), gcc->archiverFlags());
  EXPECT_EQ(2u, gcc->uploaders().size());
  EXPECT_EQ(1u, gcc->debuggers().size());
  // Three outcomes for the cmake file: joined to the description's folder for gcc, left as
  // "avr.cmake" for avr, and an empty string for arm.
  EXPECT_EQ(util::XmlString("avr.cmake"), get("avr")->cmakeToolChainFile());
  EXPECT_EQ(util::XmlString(""), get("arm")->cmakeToolChainFile());
  EXPECT_TRUE(get("arm")->uploaders().empty());

  // Defines pass through the configuration: "${board}" is known, "${nope}" stays.
  ASSERT_EQ(2u, gcc->getNumDefines());
  // Replacement covers the name of a define as well as its value: with board set to rev2, the name
  // becomes BOARD_rev2 and the value rev2.
  EXPECT_EQ(util::XmlString("BOARD_rev2"), gcc->defineNameFromIterator(gcc->getDefinesBegin()));
  EXPECT_EQ(util::XmlString("rev2"), gcc->defineValueFromIterator(gcc->getDefinesBegin()));
  EXPECT_EQ(util::XmlString("${nope}"), gcc->defineValueFromIterator(std::next(gcc->getDefinesBegin())));

  // The environment filters act on a settings tree.
  util::KeyValue environment;
  environment.setValue("PATH", "/bin");
  environment.setValue("HOME", "/root");
  gcc->configureEnvironment().applyTo(&environment);
  // The filters change the tree in place. The empty default makes a missing CC fail the
  // comparison.
  EXPECT_EQ("gcc", environment.getValue("CC", ""));
}

TEST_F(ToolChainRegistryTest, MapsRegisteredTypesWithTheirIncludes) {
  writeToolChainFile(folder / "all.xml", toolChainFixture("valid.xml"));
  ToolChainRegistry::loadToolChains(folder.path());
  const ToolChainPtr gcc = get("gcc");
  ASSERT_TRUE(gcc);
  // Mappings are looked up by type id. The name passed along with it serves the error text, as the
  // cases at the end of this test show.
  const morlin::model::TypeId int16Id = int16->getId(false);
  EXPECT_EQ("int16_t", gcc->getTypeCIdentifier(int16Id, util::XmlString("int16")));
  ASSERT_EQ(2u, gcc->getNumTypeIncludeReferences(int16Id));
  const auto first =
      tessil::gen::c::CIncludeContainer::includeFromIterator(gcc->getTypeIncludesBegin(int16Id));
  EXPECT_EQ("stdint.h", first->filename().string());
  EXPECT_EQ(tessil::gen::c::CInclude::SYSTEM_INCLUDE, first->includeType());
  EXPECT_EQ(0u, gcc->getNumTypeIncludeReferences(floatType->getId(false)));
  // A type without includes has equal begin and end iterators, so a loop over its includes runs
  // zero times and needs no check beforehand.
  EXPECT_EQ(gcc->getTypeIncludesBegin(floatType->getId(false)),
            gcc->getTypeIncludesEnd(floatType->getId(false)));
  const morlin::model::TypeId stringId = string->getId(false);
  // Asking for the includes of an unmapped type is no error and yields an empty range; the request
  // for its C identifier is what throws.
  EXPECT_EQ(0u, gcc->getNumTypeIncludeReferences(stringId));
  EXPECT_EQ(gcc->getTypeIncludesBegin(stringId), gcc->getTypeIncludesEnd(stringId));
  struct Case {
    const char* name;
    std::string text;
  };
  // The same failing lookup, with and without a name. An empty name drops the name part, so the
  // message identifies the type by its ID alone.
  for (const Case& c : {Case{"string", "There is no mapping for type with name \"string\" (ID " +
                                           stringId.toString() + ") in the current toolchain definition."},
                        Case{"", "There is no mapping for type with ID " + stringId.toString() +
                                     " in the current toolchain definition."}}) {
    try {
      gcc->getTypeCIdentifier(stringId, util::XmlString(c.name));
      ADD_FAILURE() << "string is not mapped";
    } catch (const morlin::TypeNotMapped& e) {
      EXPECT_EQ(c.text, std::string(e.what()));
    }
  }
}

TEST_F(ToolChainRegistryTest, ScansXmlFilesAndKeepsWhatLoadedBeforeAnError) {
  writeToolChainFile(folder / "three.xml", minimal({"a", "b", "c"}));
  writeToolChainFile(folder / "x/y/deep.xml", minimal({"deep"}));
  // The extension is compared with case, so .XML is passed over, and in more.xml.bak the last
  // extension counts.
  writeToolChainFile(folder / "upper.XML", minimal({"upper"}));
  writeToolChainFile(folder / "more.xml.bak", minimal({"bak"}));
  writeToolChainFile(folder / "z/again.xml", minimal({"b"}));
  // Tool chains are registered one by one while the file is read: "first" stays, "broken" raises
  // the error, and "later" is not reached.
  writeToolChainFile(folder / "z/partial.xml", minimal({"first", "broken", "later"}));
  writeToolChainFile(folder / "z/bad.xml", "<tc:toolchains");
  // The link leads from x/y back to x. A scan that followed it would meet deep.xml again through
  // x/y/loop/y and report a duplicate, which the exact problem count below would reveal.
  fs::create_symlink("..", folder / "x/y/loop");
  modeltest::LogCapture log;
  ToolChainRegistry::loadToolChains(folder.path());
  for (const char* id : {"a", "b", "c", "deep", "first"}) {
    EXPECT_TRUE(get(id)) << id;
  }
  for (const char* id : {"upper", "bak", "broken", "later"}) {
    EXPECT_FALSE(get(id)) << id;
  }
  // Five entries: a, b and c from three.xml, then deep and first. The second b adds none,
  // whichever of the two files is read first.
  EXPECT_EQ(5u, ToolChainRegistry::singleton().size());
  const std::vector<std::string> problems = unittest::problems(log);
  const auto count = [&](const std::string& part) {
    return std::count_if(problems.begin(), problems.end(),
                         [&](const std::string& p) { return p.find(part) != std::string::npos; });
  };
  EXPECT_EQ(1, count("Could not register toolchain \"b\" : duplicate ID."));
  EXPECT_EQ(1, count("Error loading tool chain: Error fetching child element 'tc:make'."));
  EXPECT_EQ(
      1, count("Error loading tool chain: Failed to load file \"" + (folder / "z/bad.xml").string() + "\"."));
  // The total rules out further messages: one duplicate, one missing element and one unreadable
  // file, each of which left the rest of the scan running.
  EXPECT_EQ(3u, problems.size());
}

TEST_F(ToolChainRegistryTest, CurrentToolChain) {
  ToolChainRegistry::singleton().loadToolChainFromMem(minimal({"a", "b"}), folder / "mem.xml");
  ToolChainRegistry& registry = ToolChainRegistry::singleton();
  EXPECT_FALSE(registry.getCurrent());
  registry.setCurrent(util::XmlString("b"));
  EXPECT_EQ(get("b"), registry.getCurrent());
  registry.setCurrent(get("a")->getId());
  EXPECT_EQ(get("a"), registry.getCurrent());
  // An unknown id does not keep the previous choice: "a" was current, and afterwards there is no
  // current tool chain.
  registry.setCurrent(util::XmlString("none"));
  EXPECT_FALSE(registry.getCurrent());
  // Chosen again so that the next check proves something; without it the current tool chain would
  // already be null before init().
  registry.setCurrent(get("a")->getId());
  registry.init();
  EXPECT_FALSE(registry.getCurrent());
  EXPECT_EQ(0u, registry.size());
}

TEST_F(ToolChainRegistryTest, ATypeMappedTwiceKeepsItsFirstName) {
  const std::string map = "<tc:ptmaps><tc:ptmap tc:typeid=\"int16\" tc:name=\"short\"/>"
                          "<tc:ptmap tc:typeid=\"int16\" tc:name=\"int16_t\"/></tc:ptmaps>";
  std::string text = minimal({"twice"});
  // The 12 is the length of "<tc:ptmaps/>", so exactly the empty element gives way to the filled
  // one.
  text.replace(text.find("<tc:ptmaps/>"), 12, map);
  modeltest::LogCapture log;
  ToolChainRegistry::singleton().loadToolChainFromMem(text, folder / "mem.xml");
  ASSERT_TRUE(get("twice"));
  EXPECT_EQ("short", get("twice")->getTypeCIdentifier(int16->getId(false), util::XmlString()));
  // The second mapping is logged as a problem but does not reject the tool chain, which stays
  // registered with "short".
  EXPECT_EQ(1u, unittest::problems(log).size());
}

} // namespace
