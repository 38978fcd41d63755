// The unit library: folder scan, registration and its notification, the unit description reader
// and its messages, over description files written into a temporary folder.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "../UnitTestSupport.h"
#include "morlin/gen/CodeTemplate.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/sdf/model/ActorTypeInfo.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/Exception.h"
#include "morlin/tests/CaseName.h"

namespace {

namespace fs = boost::filesystem;
using morlin::sdf::ActorType;
using morlin::sdf::ActorTypePtr;
using morlin::sdf::ActorTypeRegistry;
using unittest::fixtureText;
using unittest::problems;
using unittest::unitsText;
using unittest::writeUnit;

// Every test works on the one shared registry: it writes unit folders into a temporary folder,
// loads them, and then compares three views of the result. These are the IDs now registered, the
// IDs announced to the observer and the problem lines in the captured log. Checking all three
// together catches a unit that is registered without notice or refused without a message.
class ActorTypeRegistryTest : public modeltest::ValuesCatalogueTest {
protected:
  // The registry is emptied before the observer is attached, so the records begin with what the
  // test itself loads and no ID left by an earlier test can turn a unit into a duplicate.
  void SetUp() override {
    modeltest::ValuesCatalogueTest::SetUp();
    registry()->clearTypes();
    registry()->registerObserver(morlin::observer::REGISTRY_CHANGED, &observer);
  }
  // The singleton outlives the fixture object, so types left in it would still be registered when
  // the next test starts.
  void TearDown() override { registry()->clearTypes(); }

  static ActorTypeRegistry* registry() { return ActorTypeRegistry::singleton(); }

  // The walk goes over the index by XML ID, so the result comes in ID order and not in load order.
  // Expected lists have to be written, or sorted, to match.
  static std::vector<std::string> registeredIds() {
    std::vector<std::string> ids;
    for (auto it = registry()->getByXmlIdBegin(); it != registry()->getByXmlIdEnd(); ++it) {
      ids.push_back(it->first.toStdString());
    }
    return ids;
  }

  // Here the order is that of registration, because each record was added when its notification
  // arrived. A refused unit has no entry. The check inside the loop is an EXPECT, so a wrong
  // source fails the test but the IDs are still collected.
  std::vector<std::string> announcedIds() const {
    std::vector<std::string> ids;
    for (const auto& record : observer.records()) {
      EXPECT_EQ(registry(), record.source);
      ids.push_back(record.payload.get<util::XmlString>().toStdString());
    }
    return ids;
  }

  /// Loads one fixture as the only unit of a library folder.
  fs::path loadFixture(const std::string& name) {
    // The returned path is that of the description inside the unit folder,
    // ".../lib/fixture.unit/unit.xml". Callers need exactly this path to compare it with log lines
    // and with the plug-in folder.
    const fs::path file = writeUnit(folder / "lib" / "fixture.unit", fixtureText(name));
    registry()->loadActorTypes(folder / "lib");
    return file;
  }

  // Builds the complete line logged when a description was parsed but its content could not be
  // turned into units. The file path and the reason each stand in quotes.
  static std::string missing(const std::string& file, const std::string& what) {
    return "Unable to load unit(s) from file \"" + file + "\":\"" + what + "\"";
  }

  unittest::TempFolder folder;
  modeltest::LogCapture log;
  // Handed to the registry by address in SetUp. Each test gets a new fixture object, so the
  // records start out empty.
  modeltest::RecordingObserver observer;
};

// Two folders contribute units and four entries must not. Each of the four carries text that would
// load, or a name that nearly fits, so a rule that is too loose shows up as an extra ID or an
// extra problem line.
TEST_F(ActorTypeRegistryTest, ScansUnitFoldersRecursivelySkippingDotFoldersAndFiles) {
  writeUnit(folder / "lib" / "a.unit", unitsText({"Test One"}));
  writeUnit(folder / "lib" / "sub" / "deeper" / "b.unit", unitsText({"Test Two", "Test Three"}));
  writeUnit(folder / "lib" / ".hidden" / "c.unit", unitsText({"Test Hidden"}));
  // The suffix comparison respects case, so this folder is no unit although it holds a complete
  // description.
  writeUnit(folder / "lib" / "sub" / "d.UNIT", unitsText({"Test Upper Case"}));
  // A unit folder without a description is passed over quietly; the empty problem list below
  // depends on that.
  fs::create_directories(folder / "lib" / "empty.unit");
  // A regular file with the unit suffix and valid content: the suffix counts on folders alone.
  std::ofstream(((folder / "lib" / "file.unit")).string()) << unitsText({"Test File"});

  registry()->loadActorTypes(folder / "lib");

  // The two lists differ on purpose. By ID, "Test Three" comes before "Test Two" because "h" sorts
  // before "w". By registration, "a.unit" is read before "sub", and within "b.unit" the units
  // follow the order of the document, Two and then Three.
  EXPECT_EQ(std::vector<std::string>({"Test One", "Test Three", "Test Two"}), registeredIds());
  EXPECT_EQ(std::vector<std::string>({"Test One", "Test Two", "Test Three"}), announcedIds());
  EXPECT_EQ(std::vector<std::string>(), problems(log));
  EXPECT_TRUE(
      log.contains("Loading units from \"" + (folder / "lib" / "a.unit" / "unit.xml").string() + "\""));
  EXPECT_TRUE(log.contains("Loaded unit \"Test Two\""));
}

// Two links back to a parent would make paths grow as 2^depth; each folder is scanned once, and a
// folder named just ".unit" is a hidden folder, not a unit.
TEST_F(ActorTypeRegistryTest, LinksBackToParentsAreScannedOnceAndADotUnitFolderIsNoUnit) {
  writeUnit(folder / "lib" / "a.unit", unitsText({"Test One"}));
  writeUnit(folder / "lib" / "sub" / "b.unit", unitsText({"Test Two"}));
  writeUnit(folder / "lib" / ".unit", unitsText({"Test Dot Only"}));
  // The name "inner.unit" would qualify, but the scan does not enter the dot folder above it.
  writeUnit(folder / "lib" / "sub" / ".unit" / "inner.unit", unitsText({"Test Below Dot"}));
  // The target ".." is resolved from the folder that holds the link, so "up" and "again" both lead
  // to "lib", the folder being scanned. "absolute" reaches the same place by its full path, so
  // comparing path texts would not be enough to recognise it.
  fs::create_symlink("..", folder / "lib" / "sub" / "up");
  fs::create_symlink("..", folder / "lib" / "sub" / "again");
  fs::create_symlink(folder / "lib", folder / "lib" / "sub" / "absolute");
  // This alias leads to a unit and not to a parent. Reading "b.unit" a second time through it
  // would report "Test Two" as a duplicate ID, so the empty problem list shows that the alias was
  // recognised.
  fs::create_symlink("b.unit", folder / "lib" / "sub" / "same.unit");

  registry()->loadActorTypes(folder / "lib");
  EXPECT_EQ(std::vector<std::string>({"Test One", "Test Two"}), registeredIds());
  EXPECT_EQ(std::vector<std::string>({"Test One", "Test Two"}), announcedIds());
  EXPECT_EQ(std::vector<std::string>(), problems(log));

  // Handed in directly, a ".unit" folder is scanned like any other folder.
  registry()->clearTypes();
  // The rule about dot names applies to entries met during the scan and not to the folder the scan
  // starts from.
  registry()->loadActorTypes(folder / "lib" / "sub" / ".unit");
  EXPECT_EQ(std::vector<std::string>({"Test Below Dot"}), registeredIds());
}

// When the start folder itself carries the unit suffix, it is read as a unit instead of being
// searched for units.
TEST_F(ActorTypeRegistryTest, UnitFolderHandedInDirectlyIsOneUnitAndMissingFolderLoadsNothing) {
  writeUnit(folder / "x.unit", unitsText({"Test Direct"}));
  registry()->loadActorTypes(folder / "x.unit");
  EXPECT_EQ(std::vector<std::string>({"Test Direct"}), registeredIds());

  // Loading writes ordinary progress lines too, so the log is emptied first. After that neither
  // call may write any line at all, not even a harmless one.
  log.clear();
  registry()->loadActorTypes(folder / "nowhere");
  // This path exists but is a regular file. It is treated like a missing folder, and the unit
  // loaded before stays the single entry.
  registry()->loadActorTypes(folder / "x.unit" / "unit.xml");
  EXPECT_TRUE(log.messages().empty());
  EXPECT_EQ(1u, registry()->size());
}

TEST_F(ActorTypeRegistryTest, FirstDescriptionOfAnIdStaysInNameOrder) {
  // Written before "a.unit" so that the order of creation cannot explain the result. Both folders
  // describe the same ID and differ in the name of their connector.
  writeUnit(folder / "lib" / "b.unit",
            unitsText({"Test Same"}, "<unit:connector var:varname=\"second\" var:type=\"int16\"/>"));
  writeUnit(folder / "lib" / "a.unit",
            unitsText({"Test Same"}, "<unit:connector var:varname=\"first\" var:type=\"int16\"/>"));
  registry()->loadActorTypes(folder / "lib");

  const ActorTypePtr type = registry()->getType(util::XmlString("Test Same"));
  ASSERT_TRUE(type);
  // The connector name tells which description won: "first" comes from "a.unit", which sorts ahead
  // of "b.unit".
  EXPECT_TRUE(type->getInConnectorType("first"));
  // Looking up by internal ID and by XML ID has to end at the same object. An unknown XML ID gives
  // the null ID and no exception.
  EXPECT_EQ(type, registry()->getType(type->getId()));
  EXPECT_EQ(type->getId(), registry()->getId("Test Same"));
  EXPECT_EQ(morlin::sdf::ActorTypeId::null, registry()->getId("Test Other"));
  // The refused second description is logged but not announced, so observers hear of an ID once.
  EXPECT_EQ(std::vector<std::string>({"Test Same"}), announcedIds());
  EXPECT_EQ(std::vector<std::string>({"Could not register unit \"Test Same\": duplicate ID."}),
            problems(log));
}

// loadTypes reads a single description file and reports through its second argument just the types
// this call registered, not everything the file describes.
TEST_F(ActorTypeRegistryTest, LoadTypesHandsBackWhatItRegistered) {
  const fs::path file = writeUnit(folder / "a.unit", unitsText({"Test A", "Test B"}));
  writeUnit(folder / "b.unit", unitsText({"Test B"}));
  std::vector<ActorTypePtr> added;
  // Loading this file first takes the ID "Test B". The next file describes "Test A" and "Test B",
  // so one of its two units is a duplicate and a single type comes back.
  registry()->loadTypes(folder / "b.unit" / "unit.xml", &added);
  ASSERT_EQ(1u, added.size());
  // Emptied between the calls so that the count below belongs to the second file alone.
  added.clear();
  registry()->loadTypes(file, &added);
  ASSERT_EQ(1u, added.size());
  EXPECT_EQ(util::XmlString("Test A"), added[0]->getXmlId());
}

// One fixture with three units covers the reader from the connectors to the code templates. Each
// ASSERT guards a pointer that is dereferenced further down, while the EXPECT checks let the
// remaining parts be tested after a mismatch.
TEST_F(ActorTypeRegistryTest, ReadsEveryPartOfADescription) {
  const fs::path file = loadFixture("valid.xml");
  EXPECT_EQ(std::vector<std::string>({"Test Adder", "Test Right", "Test Plain"}), announcedIds());
  const ActorTypePtr adder = registry()->getType(util::XmlString("Test Adder"));
  ASSERT_TRUE(adder);

  // Variables in declaration order, the last list entry included.
  std::vector<std::string> inputs;
  // The expected order, "b" before "a", is not alphabetical, so a container that sorted by
  // variable name would fail here.
  for (auto it = adder->inConnectorTypesBegin(); it != adder->inConnectorTypesEnd(); ++it) {
    inputs.push_back(ActorType::ConnectorTypeContainer::connectorTypeFromIterator(it)->getVarName());
  }
  EXPECT_EQ(std::vector<std::string>({"b", "a"}), inputs);
  // The three connectors are the inputs b and a and the output sum; state variables are counted
  // apart.
  EXPECT_EQ(3u, adder->getNumConnectors());
  EXPECT_EQ(2u, adder->getNumStateVariableTypes());

  // The template: allowed types from the group, float as default and current.
  const morlin::model::TypePtr t = adder->getType(util::XmlString("T"));
  ASSERT_TRUE(t);
  // Input "a" refers to the very template object that the unit holds under "T", not to a copy. A
  // choice made on the template is therefore seen by the connector.
  EXPECT_EQ(t, adder->getInConnectorType("a")->getType());
  EXPECT_TRUE(t->hasSpecialization(int16->getId(true)));
  EXPECT_TRUE(t->hasSpecialization(floatType->getId(true)));
  EXPECT_FALSE(t->hasSpecialization(boolean->getId(true)));
  EXPECT_EQ(floatType->getId(true), t->getCurrentSpecializationId());

  // Initial values per specialisation; unnamed ones take the catalogue default.
  const auto b = adder->getInConnectorType("b");
  // One connector carries a separate initial value for each allowed type, so the caller has to
  // name the type: int16 gives 2 and float gives 2.5.
  EXPECT_EQ("2", b->getInitialValue(int16->getId(true)).toString());
  EXPECT_EQ("2.5", b->getInitialValue(floatType->getId(true)).toString());
  EXPECT_EQ("7", adder->getInConnectorType("a")->getInitialValue(int16->getId(true)).toString());
  EXPECT_EQ("3", adder->getStateVariableType("count")->getInitialValue().toString());

  // Layout: channels per side text, inputs first; only "hidden" hides.
  const auto& bInfo = *b->info();
  const auto& aInfo = *adder->getInConnectorType("a")->info();
  const auto& sumInfo = *adder->getOutConnectorType("sum")->info();
  EXPECT_EQ(util::LeftSide, bInfo.side());
  // The three connectors share one count: b takes 0, a takes 1, and the output sum goes on with 2
  // instead of starting again at 0.
  EXPECT_EQ(0u, bInfo.channel());
  EXPECT_EQ(1u, aInfo.channel());
  EXPECT_EQ(2u, sumInfo.channel());
  // Showing the connector and showing its value are two independent flags. Connector a is shown
  // without its value, and sum is the other way round.
  EXPECT_TRUE(aInfo.display());
  EXPECT_FALSE(aInfo.valueDisplay());
  EXPECT_FALSE(sumInfo.display());
  EXPECT_TRUE(sumInfo.valueDisplay());
  EXPECT_TRUE(bInfo.display());

  // Descriptions: a later one overwrites what an earlier one set, and keeps the rest.
  const morlin::sdf::ActorTypeInfo& info = *adder->info();
  EXPECT_EQ(util::XmlString("Adder"), info.name());
  EXPECT_EQ(fs::path("icons/adder.png"), info.icon());
  EXPECT_EQ(fs::path("plus.svg"), info.schematicIcon());
  EXPECT_EQ(util::XmlString("first summand"), aInfo.description());
  // A connector without a description has an empty text, which is not reported as a problem.
  EXPECT_TRUE(bInfo.description().isEmpty());
  EXPECT_EQ(util::XmlString("the sum"), sumInfo.description());
  EXPECT_EQ(util::XmlString("how many"), adder->getStateVariableType("count")->info()->description());
  // The second argument is the value returned when the key is absent, so a lost annotation would
  // show up here as an empty string.
  EXPECT_EQ("Adds two numbers", info.annotations().getValue("description", ""));

  // Plug-ins, with the description's folder.
  ASSERT_TRUE(info.getPluginInfo());
  EXPECT_EQ(util::XmlString("blk_test_sim"), info.getPluginInfo()->getPluginLibraryName("simulation"));
  EXPECT_EQ(util::XmlString("blk_test_gui"), info.getPluginInfo()->getPluginLibraryName("dialog"));
  // The path is that of the unit folder, the parent of "unit.xml", and not of the description file
  // or of the library folder above.
  EXPECT_EQ(file.parent_path(), info.getPluginInfo()->getPath());

  // Code templates: whole role elements, only for the roles present.
  ASSERT_TRUE(adder->getCodeTemplate(ActorType::GLOBAL_CODE));
  ASSERT_TRUE(adder->getCodeTemplate(ActorType::STEP_CODE));
  // A role that the description leaves out gives a null pointer and not an empty template, so
  // callers have to test before they use it.
  EXPECT_FALSE(adder->getCodeTemplate(ActorType::LOCAL_CODE));
  EXPECT_FALSE(adder->getCodeTemplate(ActorType::START_CODE));
  EXPECT_FALSE(adder->getCodeTemplate(ActorType::STOP_CODE));
  // The template keeps the role element itself and not just its text: the tag name is still there,
  // and the code is read from the element's content.
  EXPECT_EQ(util::XmlString("unit:global"),
            adder->getCodeTemplate(ActorType::GLOBAL_CODE)->element()->getTagName());
  EXPECT_EQ(util::XmlString("int g;"),
            adder->getCodeTemplate(ActorType::GLOBAL_CODE)->element()->getTextContent());

  // Another unit on another side; unknown layout names are warned about.
  const ActorTypePtr right = registry()->getType(util::XmlString("Test Right"));
  ASSERT_TRUE(right);
  EXPECT_EQ(util::RightSide, right->getOutConnectorType("out")->info()->side());
  EXPECT_EQ(0u, right->getOutConnectorType("out")->info()->channel());
  // Layout entries for connectors that do not exist are skipped with a warning and the unit stays
  // registered. Comparing the complete list also shows that the rest of the fixture loads without
  // a complaint.
  EXPECT_EQ(
      std::vector<std::string>(
          {"Unknown input connector \"ghost\" referenced in GUI specification of actor type \"Test Right\"",
           "Unknown output connector \"phantom\" referenced in GUI specification of actor type \"Test "
           "Right\""}),
      problems(log));
}

// A unit that says nothing about layout or plug-ins still has an info object and a plug-in table.
// Both are present and empty, not null.
TEST_F(ActorTypeRegistryTest, UnitWithoutGuiInfoOrPluginsHasDefaults) {
  loadFixture("valid.xml");
  const ActorTypePtr plain = registry()->getType(util::XmlString("Test Plain"));
  ASSERT_TRUE(plain);
  const morlin::sdf::ActorTypeInfo& info = *plain->info();
  EXPECT_TRUE(info.name().isEmpty());
  EXPECT_TRUE(info.icon().empty());
  EXPECT_TRUE(info.schematicIcon().empty());
  EXPECT_EQ(0u, info.annotations().size());
  ASSERT_TRUE(info.getPluginInfo());
  EXPECT_EQ(info.getPluginInfo()->begin(), info.getPluginInfo()->end());
  const auto& in = *plain->getInConnectorType("in")->info();
  // Channel 0 is also the first real channel, so the undefined side is what marks a connector that
  // was given no place.
  EXPECT_EQ(util::UndefinedSide, in.side());
  EXPECT_EQ(0u, in.channel());
  // Both flags default to shown, so hiding something takes an explicit entry.
  EXPECT_TRUE(in.display());
  EXPECT_TRUE(in.valueDisplay());
  EXPECT_EQ(plain->getCodeTemplatesBegin(), plain->getCodeTemplatesEnd());
}

// One row names a fixture, the IDs that must be registered in spite of its errors, and the exact
// sequence of problem lines. An empty ID list means the whole file is refused.
struct BadFileCase {
  const char* fixture;
  // May be listed in any order, since the test sorts a copy before comparing.
  std::vector<std::string> registered;
  /// Expected problem lines as shell patterns; "@" stands for the file path.
  std::vector<std::string> messages;
};

class ActorTypeRegistryBadFileTest : public ActorTypeRegistryTest,
                                     public ::testing::WithParamInterface<BadFileCase> {};

// Checks both halves of a partial failure: what was still registered, and that every problem was
// logged, in order and with nothing extra.
TEST_P(ActorTypeRegistryBadFileTest, RegistersWhatItCanAndSaysWhy) {
  const BadFileCase& c = GetParam();
  const fs::path file = loadFixture(c.fixture);
  std::vector<std::string> registered = c.registered;
  // registeredIds() returns ID order, while the rows do not keep to it: the one for
  // "templates.xml" lists "Test Unknown Group" before "Test Hiding".
  std::sort(registered.begin(), registered.end());
  EXPECT_EQ(registered, registeredIds());
  const std::vector<std::string> lines = problems(log);
  // This has to be an ASSERT, because the loop uses the index of the logged lines to read
  // c.messages. With fewer expected messages than lines it would run past the end.
  ASSERT_EQ(c.messages.size(), lines.size()) << ::testing::PrintToString(lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string expected = c.messages[i];
    // No pattern holds more than one "@", so replacing the first is enough. Patterns without one
    // are used as they stand.
    const auto at = expected.find('@');
    if (at != std::string::npos) {
      expected.replace(at, 1, file.string());
    }
    // fnmatch returns 0 for a match. With flags of 0 a "*" also matches slashes, which patterns
    // such as "in file \"*@\"" need because paths lie in the skipped part. A pattern without
    // wildcards has to equal the whole line.
    EXPECT_EQ(0, ::fnmatch(expected.c_str(), lines[i].c_str(), 0)) << expected << "\n" << lines[i];
  }
}

// The rows differ in how far the damage reaches. A schema violation or a missing "unit:unittypes"
// leaves nothing registered. In the other rows at least one unit of the file survives, and in
// "plugins.xml" the bad entries are dropped one at a time while the unit stays.
INSTANTIATE_TEST_SUITE_P(
    Files, ActorTypeRegistryBadFileTest,
    ::testing::Values(
        BadFileCase{
            "duplicate-name.xml",
            {"Test Dup First"},
            {"Unable to load unit(s) from file \"@\":\"Could not add input connector x. Unit variable names "
             "must be unique!\""}},
        BadFileCase{
            "bad-type.xml",
            {"Test Good After Bad"},
            {"in file \"*@\": in element unit:units -> unit:unittypes -> unit:unittype -> unit:connectors "
             "-> unit:in -> unit:connector: Unknown type \"nosuchtype\" used in definition of input "
             "connector \"in\"!"}},
        BadFileCase{
            "missing-state.xml",
            {"Test Before"},
            {"Unable to load unit(s) from file \"@\":\"Error fetching child element 'unit:state'.\""}},
        BadFileCase{
            "no-unittypes.xml",
            {},
            {"Unable to load unit(s) from file \"@\":\"Error fetching child element 'unit:unittypes'.\""}},
        BadFileCase{
            "templates.xml",
            {"Test Unknown Group", "Test Hiding"},
            {"*Invalid specialization \"string\" used in definition of unit \"Test Invalid Default\" (type "
             "template \"T\" does not allow this data type)!",
             "*Data type group \"nosuchgroup\" has not been defined in types.xml!",
             "*Unknown data type \"nosuch\" used in type specialization specification of actor type \"Test "
             "Unknown Specialization\"!",
             "*Unknown specialization \"nosuch\" used in definition of unit \"Test Unknown Default\"!"}},
        BadFileCase{
            "plugins.xml",
            {"Test Plugins"},
            {"Unknown plugin type \"weird\". Ignoring.",
             "Empty library name for plugin type \"dialog\". Ignoring.",
             "Library name for plugin type \"simulation\" already set to \"blk_ok_sim\". Ignoring library "
             "name "
             "\"blk_other\"",
             "Library name \"sub/blk_gui\" for plugin type \"dialog\" is not a plain name. Ignoring.",
             "Library name \"../evil\" for plugin type \"schematic\" is not a plain name. Ignoring."}},
        BadFileCase{"invalid-element.xml", {}, {"Failed to load file \"@\".*'unit:bogus'*"}},
        BadFileCase{"invalid-attribute.xml", {}, {"Failed to load file \"@\".*colour*"}}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) {
      // Googletest accepts letters, digits and underscores in these names, so a file name such as
      // "bad-type.xml" cannot be used unchanged.
      return caseName(info.index, info.param.fixture);
    });

// Looks at the two units that survive "templates.xml", to make sure that a unit registered beside
// a problem line still has usable templates.
TEST_F(ActorTypeRegistryTest, TemplatesFromTheUnitAndFromGroups) {
  loadFixture("templates.xml");
  const ActorTypePtr group = registry()->getType(util::XmlString("Test Unknown Group"));
  ASSERT_TRUE(group);
  const morlin::model::TypePtr t = group->getType(util::XmlString("T"));
  ASSERT_TRUE(t);
  // The undefined group adds no types to the template, and the one type left, bool, is kept. The
  // unit is registered with this shorter list.
  EXPECT_EQ(1, std::distance(t->getSpecializationsBegin(), t->getSpecializationsEnd()));
  EXPECT_TRUE(t->hasSpecialization(boolean->getId(true)));

  const ActorTypePtr hiding = registry()->getType(util::XmlString("Test Hiding"));
  ASSERT_TRUE(hiding);
  const morlin::model::TypePtr v = hiding->getInConnectorType("v")->getType();
  // Connector v must end up with a template of the unit and not with the float type from the
  // catalogue. The cast proves the kind of the type, and its current choice is int16.
  EXPECT_NE(floatType, v);
  EXPECT_TRUE(boost::dynamic_pointer_cast<morlin::model::TypeTemplate>(v));
  EXPECT_EQ(int16->getId(true), v->getCurrentSpecializationId());
}

// Complements the log check for the same fixture by looking at what the table holds afterwards. A
// type without an accepted library gives an empty name.
TEST_F(ActorTypeRegistryTest, PluginTableKeepsOnlyAcceptedEntries) {
  loadFixture("plugins.xml");
  const ActorTypePtr type = registry()->getType(util::XmlString("Test Plugins"));
  ASSERT_TRUE(type);
  const auto& plugins = *type->info()->getPluginInfo();
  // The first name for a type stays, so "blk_other" did not replace it.
  EXPECT_EQ(util::XmlString("blk_ok_sim"), plugins.getPluginLibraryName("simulation"));
  // Two entries for this type were refused, one with an empty name and one with a folder in it,
  // "sub/blk_gui". Neither leaves a trace.
  EXPECT_TRUE(plugins.getPluginLibraryName("dialog").isEmpty());
  EXPECT_TRUE(plugins.getPluginLibraryName("schematic").isEmpty());
  EXPECT_TRUE(plugins.getPluginLibraryName("weird").isEmpty());
}

TEST_F(ActorTypeRegistryTest, BrokenFileIsReportedOnceAndOthersStillLoad) {
  // Neither the inner element nor the root is closed, so the parser gives up before any unit can
  // be read. The folder sorts ahead of "b.unit", which means the good unit is loaded after the
  // failure.
  writeUnit(folder / "lib" / "a.unit", "<?xml version=\"1.0\"?><unit:units xmlns:unit=\"urn:x\"><unclosed>");
  writeUnit(folder / "lib" / "b.unit", unitsText({"Test After Broken"}));
  registry()->loadActorTypes(folder / "lib");
  EXPECT_EQ(std::vector<std::string>({"Test After Broken"}), registeredIds());
  const std::vector<std::string> lines = problems(log);
  ASSERT_EQ(1u, lines.size());
  // Just the path is looked for, because the rest of the line depends on the wording of the
  // parser.
  EXPECT_NE(std::string::npos, lines[0].find((folder / "lib" / "a.unit" / "unit.xml").string())) << lines[0];
}

TEST_F(ActorTypeRegistryTest, OnlyTheInstalledSchemaValidatesDescriptions) {
  // A description that names a laxer schema of its own beside it is still held to the installed one.
  const std::string lax =
      "<?xml version=\"1.0\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\""
      " targetNamespace=\"http://vantel.invalid/schema/unit\"><xs:element name=\"units\"><xs:complexType>"
      "<xs:sequence><xs:any processContents=\"skip\" minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence>"
      "</xs:complexType></xs:element></xs:schema>";
  std::string text = fixtureText("invalid-element.xml");
  // The count 9 covers the eight characters of "unit.xsd" and the closing quote. With the quote in
  // the search text, the match has to be a name that ends the attribute value.
  text.replace(text.find("unit.xsd\""), 9, "lax.xsd\"");
  writeUnit(folder / "lib" / "a.unit", text);
  // Placed beside the description, where a relative schema location would be looked up. It lets
  // the root hold any content, so the invalid element would pass if this schema were used.
  std::ofstream((folder / "lib" / "a.unit" / "lax.xsd").string()) << lax;
  registry()->loadActorTypes(folder / "lib");
  EXPECT_EQ(std::vector<std::string>(), registeredIds());
  EXPECT_EQ(1u, problems(log).size());
}

TEST_F(ActorTypeRegistryTest, ExternalEntitiesAndDtdsAreNotRead) {
  // The target of the external entity. It really exists, so a missing file cannot be the reason
  // why its text does not turn up.
  std::ofstream((folder / "secret.txt").string()) << "secret";
  std::string text = unitsText({"Test &secret;"});
  // A document type declaration has to stand between the XML declaration and the root element, so
  // it is inserted right before the root tag.
  text.insert(text.find("<unit:units"), "<!DOCTYPE unit:units [<!ENTITY secret SYSTEM \"" +
                                            (folder / "secret.txt").string() + "\">]>\n");
  writeUnit(folder / "lib" / "a.unit", text);
  std::string withDtd = unitsText({"Test With Dtd"});
  // The second variant has no entity in use and merely points to an external DTD. The reference
  // alone must be enough to refuse the file.
  withDtd.insert(withDtd.find("<unit:units"), "<!DOCTYPE unit:units SYSTEM \"units.dtd\">\n");
  writeUnit(folder / "lib" / "b.unit", withDtd);
  std::ofstream((folder / "lib" / "b.unit" / "units.dtd").string()) << "<!ENTITY % nothing \"\">";

  registry()->loadActorTypes(folder / "lib");

  EXPECT_EQ(std::vector<std::string>(), registeredIds());
  const std::vector<std::string> lines = problems(log);
  // One line for each refused file. "a.unit" is read first, so lines[0] belongs to the entity
  // case, and "Test secret" would appear in it if the entity had been expanded into the unit ID.
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(std::string::npos, lines[0].find("Test secret")) << lines[0];
}

// The element names look right, but here the prefix "unit" is bound to another namespace. The
// reader goes by namespace and not by prefix, so it reports the child as missing although an
// element written "unit:unittypes" is there.
TEST_F(ActorTypeRegistryTest, DescriptionOfAnotherVocabularyIsNoUnitDescription) {
  const std::string text =
      "<?xml version=\"1.0\"?><fx:fixture xmlns:fx=\"urn:test:fixture\""
      " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"urn:test:fixture "
      "fixture.xsd\""
      " xmlns:unit=\"urn:other\"><unit:unittypes><unit:unittype unit:id=\"Test Foreign\"/></unit:unittypes>"
      "</fx:fixture>";
  const fs::path file = writeUnit(folder / "lib" / "a.unit", text);
  registry()->loadActorTypes(folder / "lib");
  EXPECT_EQ(std::vector<std::string>(), registeredIds());
  EXPECT_EQ(
      std::vector<std::string>({missing(file.string(), "Error fetching child element 'unit:unittypes'.")}),
      problems(log));
}

TEST_F(ActorTypeRegistryTest, FolderThatCannotBeListedIsReportedAndTheScanGoesOn) {
  // Root may list any folder, so the folder is made unreachable by the length of its path.
  const std::string longName(250, 'd');
  // The chain of folders is built relative to an open descriptor, because its full path becomes
  // too long to be passed to a system call. The first open fails while "lib" does not exist yet,
  // and the branch below then creates it.
  int fd = ::open((folder / "lib").string().c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) {
    fs::create_directories(folder / "lib");
    fd = ::open((folder / "lib").string().c_str(), O_RDONLY | O_DIRECTORY);
  }
  ASSERT_GE(fd, 0);
  // Each name of 250 characters stays below the usual limit of 255 for one component. Twenty
  // levels with their slashes make 20 x 251 = 5020 characters, more than the 4096 that Linux
  // allows for a path.
  for (int depth = 0; depth < 20; ++depth) {
    ASSERT_EQ(0, ::mkdirat(fd, longName.c_str(), 0755));
    const int next = ::openat(fd, longName.c_str(), O_RDONLY | O_DIRECTORY);
    ::close(fd);
    ASSERT_GE(next, 0);
    // The descriptor moves one level down each time and the one above is already closed, so the
    // depth does not use up descriptors.
    fd = next;
  }
  ::close(fd);
  // "z.unit" sorts after the folder of d's, so it is reached once the scan has already met the
  // failure.
  writeUnit(folder / "lib" / "z.unit", unitsText({"Test After Deep"}));

  registry()->loadActorTypes(folder / "lib");

  EXPECT_EQ(std::vector<std::string>({"Test After Deep"}), registeredIds());
  const std::vector<std::string> lines = problems(log);
  // The scan reports the first level it cannot reach and does not descend further, which is why
  // twenty levels give a single line.
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(0u, lines[0].find("Unable to load unit \"")) << lines[0];
  // The temporary folder is too deep for a path-based removal; take it apart from the inside.
  std::system(("rm -rf '" + (folder / "lib").string() + "'").c_str());
}

} // namespace
