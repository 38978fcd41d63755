/*
 * Exercises the path from device description XML to a device type. Most tests build the text with
 * `description()`, pass it to the fixture's `read()` or `parse()`, and check the resulting object
 * or the exception. Problems that do not stop the reading are checked through a log capture, which
 * has to exist before the read so that it sees the messages. Two tests pass elements of an XML
 * fixture straight to `loadRequires` and `ActorVariantDescriptor::create` instead. The unit types
 * named in the descriptions come from the fixture's `SetUp`, and message texts are compared
 * literally, so rewording a message means changing it here too.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DeviceDescriptionTestSupport.h"
#include "morlin/device/model/DeviceDescriptionReader.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/model/ChildElements.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeNotMapped.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "tessil/Exception.h"
#include "tessil/pluginloader/PluginInfo.h"

namespace {

using namespace morlin::device::model;
using devicetest::description;
using morlin::sdf::ActorVariantDescriptorPtr;

// Adds helpers that flatten ordered containers into vectors, so that one assertion covers order
// and count together, and a helper that turns an exception into its text.
class DeviceDescriptionReaderTest : public devicetest::DescriptionTest {
protected:
  /// The variable names of one kind in declaration order.
  template <class Iterator> static std::vector<std::string> names(Iterator begin, Iterator end) {
    // Works for inputs, outputs, state and config variables alike, because each pair of iterators
    // is resolved through the same `VariableTypeContainer` accessor.
    std::vector<std::string> result;
    for (Iterator it = begin; it != end; ++it) {
      result.push_back(DeviceType::VariableTypeContainer::variableTypeFromIterator(it)->getVarName());
    }
    return result;
  }

  // Walks the variants with the in-order iterators, so index 0 is the first unit written in the
  // description. Units that were left out take no slot, so later ones move up.
  static std::vector<ActorVariantDescriptorPtr> variants(const DeviceType& type) {
    std::vector<ActorVariantDescriptorPtr> result;
    for (auto it = type.actorVariants().beginInOrder(); it != type.actorVariants().endInOrder(); ++it) {
      result.push_back(DeviceTypeActorVariants::actorVariantDescriptorFromIterator(it));
    }
    return result;
  }

  /// The message of what reading the description throws; empty when it reads.
  std::string failure(const std::string& content) {
    // A description that reads without an error gives an empty string. Callers search the result
    // for a non-empty fragment, so an unexpected success fails their check too.
    try {
      read(description("dev:id=\"Broken\"", content));
    } catch (const std::exception& e) {
      return e.what();
    }
    return std::string();
  }
};

// The content has no whitespace between elements, so the reader meets no text nodes there and must
// not count on them when it steps from one child to the next.
TEST_F(DeviceDescriptionReaderTest, ReadsEveryPartOfADescriptionWrittenOnOneLine) {
  modeltest::LogCapture log;
  const DeviceTypePtr type = read(description(
      "dev:id=\"Robot\" dev:toplevel=\"true\" dev:autoconnect=\"true\" dev:hidden=\"true\"",
      std::string("<dev:guiinfo dev:display=\"hidden\"><dev:description><dev:name>The robot</dev:name>"
                  "<dev:icon dev:filename=\"robot.png\"/></dev:description></dev:guiinfo>") +
          devicetest::variablesContent +
          "<dev:subdevices><dev:deviceref dev:id=\"Motor\" dev:instanceName=\"left\"/>"
          "<dev:device dev:id=\"Board\" dev:toplevel=\"true\"><dev:provides><dev:resource dev:class=\"io\" "
          "dev:name=\"pin\"/></dev:provides></dev:device></dev:subdevices>"
          "<dev:provides><dev:resource dev:class=\"motor\" dev:name=\"left\" dev:address=\"4\" "
          "dev:quantity=\"2\"/>"
          "<dev:resource dev:class=\"motor\" dev:name=\"right\"/></dev:provides>"
          "<dev:units><dev:unit dev:type=\"Test Mover\" dev:name=\"Drive\"/><dev:unit dev:type=\"Test "
          "Mover\"/>"
          "</dev:units>"
          "<dev:plugins><dev:plugin plugin:type=\"simulation\" plugin:library=\"robot\"/></dev:plugins>"));

  EXPECT_EQ("Robot", type->getXmlId().toStdString());
  // `read()` is called without a file name here, so these two lines also pin the default name,
  // `device.xml`, inside the fixture's folder.
  EXPECT_EQ(folder.path(), type->path());
  EXPECT_EQ("device.xml", type->fileName().string());
  EXPECT_TRUE(type->topLevel());
  EXPECT_TRUE(type->autoConnect());
  EXPECT_TRUE(type->hidden());

  // `b` is declared before `a`, so a container that sorted by name would give `a`, `b` and fail
  // here.
  EXPECT_EQ((std::vector<std::string>{"b", "a"}), names(type->inputTypesBegin(), type->inputTypesEnd()));
  EXPECT_EQ("2.5", type->getInputType("b")->getInitialValue().toString());
  // `a` is written without a default element, so the 7 does not stand in the description and has
  // to be supplied from outside it. The 2.5 of `b` is written out.
  EXPECT_EQ("7", type->getInputType("a")->getInitialValue().toString());
  const auto ready = type->getOutputType("ready");
  ASSERT_TRUE(ready);
  EXPECT_EQ(morlin::model::VariableType::READ_ONLY, ready->getAccessMode());
  EXPECT_TRUE(ready->isHidden());
  // `b` has no access element and comes out as read-write, whereas `ready` states read-only.
  EXPECT_EQ(morlin::model::VariableType::READ_WRITE, type->getInputType("b")->getAccessMode());
  EXPECT_EQ((std::vector<std::string>{"mode"}), names(type->stateVarTypesBegin(), type->stateVarTypesEnd()));
  EXPECT_EQ("3", type->getConfigVarType("port")->getInitialValue().toString());

  // Sub-devices in declaration order: the reference keeps its instance name and stays open; the
  // inline device is named by its id and has the description's folder and file.
  auto sub = type->subdevices().beginInOrder();
  // The iterator is compared with the end before it is dereferenced. A fatal assertion is used
  // because the lines after it would otherwise read past the container.
  ASSERT_NE(type->subdevices().endInOrder(), sub);
  EXPECT_EQ("left", DeviceTypeSubdevices::instanceNameFromIterator(sub).toStdString());
  EXPECT_EQ("Motor", DeviceTypeSubdevices::subdeviceIdFromIterator(sub).toStdString());
  EXPECT_FALSE(DeviceTypeSubdevices::subdeviceTypeFromIterator(sub));
  ++sub;
  ASSERT_NE(type->subdevices().endInOrder(), sub);
  EXPECT_EQ("Board", DeviceTypeSubdevices::instanceNameFromIterator(sub).toStdString());
  const DeviceTypePtr board = DeviceTypeSubdevices::subdeviceTypeFromIterator(sub);
  ASSERT_TRUE(board);
  EXPECT_TRUE(board->topLevel());
  EXPECT_EQ(type->path(), board->path());
  EXPECT_EQ(type->fileName(), board->fileName());
  // The inline device keeps its own resource `pin`. The outer type must still count exactly two
  // resources below, so nested resources do not leak upwards.
  ASSERT_EQ(1u, board->resources().size());

  // `left` writes address 4 and quantity 2. `right` writes neither and gets address 0 and quantity
  // 1.
  ASSERT_EQ(2u, type->resources().size());
  EXPECT_EQ("left", type->resources()[0]->name().toStdString());
  EXPECT_EQ(4, type->resources()[0]->address());
  EXPECT_EQ(2, type->resources()[0]->quantity());
  EXPECT_EQ("right", type->resources()[1]->name().toStdString());
  EXPECT_EQ(0, type->resources()[1]->address());
  EXPECT_EQ(1, type->resources()[1]->quantity());

  const std::vector<ActorVariantDescriptorPtr> offered = variants(*type);
  // Both units refer to the type `Test Mover`. The first is called by its written name `Drive`;
  // the second has no name and takes over the type's id.
  ASSERT_EQ(2u, offered.size());
  EXPECT_EQ("Drive", offered[0]->variantName().toStdString());
  EXPECT_EQ("Test Mover", offered[1]->variantName().toStdString());
  // A variant read as part of a device type belongs to no particular device instance, so the
  // instance pointer is null.
  EXPECT_EQ(nullptr, offered[0]->sdfModel());
  EXPECT_EQ(nullptr, offered[0]->deviceInstance());

  ASSERT_TRUE(type->getPluginInfo());
  EXPECT_EQ("robot",
            type->getPluginInfo()->getPluginLibraryName(util::XmlString("simulation")).toStdString());
  EXPECT_EQ("The robot", type->guiInfo().name().toStdString());
  // This comes from the display attribute of the gui info element, not from the hidden flag on the
  // device element checked above; both are set in this description.
  EXPECT_FALSE(type->guiInfo().isVisible());
  EXPECT_EQ("robot.png", type->guiInfo().icon().string());
  // The capture was created before the read, so this covers the complete reading of a valid
  // description.
  EXPECT_TRUE(unittest::problems(log).empty());
}

// The comparison is exact: upper case, the digit 1 and an empty value all count as false, and so
// does a missing attribute, which is the last case.
TEST_F(DeviceDescriptionReaderTest, FlagsAreTrueOnlyForTheTextTrue) {
  const struct {
    const char* attribute;
    bool expected;
  } cases[] = {{"dev:toplevel=\"true\"", true},
               {"dev:toplevel=\"TRUE\"", false},
               {"dev:toplevel=\"1\"", false},
               {"dev:toplevel=\"\"", false},
               {"", false}};
  for (const auto& c : cases) {
    const DeviceTypePtr type = read(description(std::string("dev:id=\"Flag\" ") + c.attribute, ""));
    EXPECT_EQ(c.expected, type->topLevel()) << c.attribute;
    // Neither of these flags is written in any case, so a true value for the first flag must not
    // carry over to them.
    EXPECT_FALSE(type->autoConnect());
    EXPECT_FALSE(type->hidden());
  }
}

// Each case puts one faulty variable into an otherwise valid description and expects the whole
// read to throw.
TEST_F(DeviceDescriptionReaderTest, ErrorsInsideTheElementThrowAndReturnNothing) {
  const struct {
    const char* content;
    // Only a fragment has to occur in the message. For the output without a type the fragment
    // stops before the type name, as there is no name to quote. The first case shows that names
    // must be unique across kinds: `speed` is an input and a config variable. In the last one the
    // default of an int16 variable carries a specialization for float.
    const char* message;
  } cases[] = {
      {"<dev:inputs><dev:input var:type=\"int16\" var:varname=\"speed\"/></dev:inputs>"
       "<dev:config><dev:configvar var:type=\"float\" var:varname=\"speed\"/></dev:config>",
       "Could not add variable speed. Device variable names must be unique!"},
      {"<dev:outputs><dev:output var:type=\"nosuch\" var:varname=\"x\"/></dev:outputs>",
       "There is no mapping for type with name \"nosuch\""},
      {"<dev:outputs><dev:output var:varname=\"x\"/></dev:outputs>", "There is no mapping for type with"},
      {"<dev:state><dev:statevar var:type=\"int16\" var:varname=\"x\"><var:default var:val=\"1\">"
       "<var:specialization var:type=\"float\"/></var:default></dev:statevar></dev:state>",
       "Error retrieving default value for device variable type!"},
  };
  for (const auto& c : cases) {
    const std::string message = failure(c.content);
    EXPECT_NE(std::string::npos, message.find(c.message)) << message;
  }
}

// The instance name and the id are separate values. `Wheel` with the instance name `front` keeps
// the id `Wheel`, and `Wheel2` without an instance name uses its id for both.
TEST_F(DeviceDescriptionReaderTest, InlineSubdeviceKeepsAWrittenInstanceName) {
  const DeviceTypePtr type = read(description(
      "dev:id=\"Robot\"", "<dev:subdevices><dev:device dev:id=\"Wheel\" dev:instanceName=\"front\"/>"
                          "<dev:device dev:id=\"Wheel2\"/></dev:subdevices>"));
  auto sub = type->subdevices().beginInOrder();
  EXPECT_EQ("front", DeviceTypeSubdevices::instanceNameFromIterator(sub).toStdString());
  EXPECT_EQ("Wheel", DeviceTypeSubdevices::subdeviceIdFromIterator(sub).toStdString());
  EXPECT_EQ("Wheel", DeviceTypeSubdevices::subdeviceTypeFromIterator(sub)->getXmlId().toStdString());
  ++sub;
  EXPECT_EQ("Wheel2", DeviceTypeSubdevices::instanceNameFromIterator(sub).toStdString());
}

// The 70 levels exceed the limit of 64 whether or not the outermost device is counted as a level.
TEST_F(DeviceDescriptionReaderTest, SubdevicesNestedTooDeepAreRefused) {
  std::string nested;
  for (int i = 0; i < 70; ++i) {
    nested += "<dev:subdevices><dev:device dev:id=\"D" + std::to_string(i) + "\">";
  }
  // Every opened element is closed again, so the text is well formed and the refusal comes from
  // the depth rather than from the parser's syntax check.
  for (int i = 0; i < 70; ++i) {
    nested += "</dev:device></dev:subdevices>";
  }
  EXPECT_NE(std::string::npos, failure(nested).find("nested more than 64 levels deep")) << failure(nested);
}

// Of the three units only the last can be built. An unknown unit type or an unknown specialization
// costs that one variant and a log message, while the device type itself still reads.
TEST_F(DeviceDescriptionReaderTest, UnitVariantsThatCannotBeBuiltAreLeftOut) {
  modeltest::LogCapture log;
  const DeviceTypePtr type = read(description(
      "dev:id=\"Robot\"",
      "<dev:units><dev:unit dev:type=\"Nowhere\" dev:name=\"Lost\"/>"
      "<dev:unit dev:type=\"Test Generic\" dev:name=\"Missing\" dev:utspec=\"nosuch\"/>"
      "<dev:unit dev:type=\"Test Generic\" dev:name=\"Ints\" dev:utspec=\"Test_Generic_int16\"/></dev:units>"
      "<dev:utspecs><dev:utspec md:id=\"Test_Generic_int16\"><md:spec md:type=\"T\" md:curr=\"int16\"/>"
      "</dev:utspec></dev:utspecs>"));
  // The specializations are written after the units in the description, so a unit has to find a
  // specialization that comes later in the text.
  const std::vector<ActorVariantDescriptorPtr> offered = variants(*type);
  ASSERT_EQ(1u, offered.size());
  EXPECT_EQ("Ints", offered[0]->variantName().toStdString());
  ASSERT_TRUE(offered[0]->actorTypeSpecDescriptor());
  // Maps the type parameter to the chosen type. The specialization sets `T` to int16, which gives
  // the single entry checked below.
  const auto& choices = offered[0]->actorTypeSpecDescriptor()->specializationContainer();
  ASSERT_EQ(1u, choices.size());
  EXPECT_EQ("int16", choices.begin()->second.toStdString());
  // The messages follow the order of the units, `Nowhere` first and `Missing` second. The unit
  // that could be built adds none.
  EXPECT_EQ(
      (std::vector<std::string>{
          "Actor type \"Nowhere\", which is referred to from within a device, could not be found in the "
          "unit library!",
          "The actor type specialization named \"nosuch\", which is needed for actor variant \"Missing\", "
          "could not be found in the device specification!"}),
      unittest::problems(log));
}

TEST_F(DeviceDescriptionReaderTest, UnitVariantReadsPresetsRequirementsGuiInfoAndAttributes) {
  modeltest::LogCapture log;
  const DeviceTypePtr type = read(description(
      "dev:id=\"Robot\"",
      "<dev:units><dev:unit dev:type=\"Test Mover\">"
      "<dev:inConnectorExprs><md:varExpr md:varname=\"speed\" md:value=\"1\"/>"
      "<md:varExpr md:varname=\"speed\" md:value=\"2\"/></dev:inConnectorExprs>"
      "<dev:stateVarExprs><md:varExpr md:varname=\"gain\"/></dev:stateVarExprs>"
      "<dev:unitRequirements><dev:resource dev:name=\"none\" dev:quantity=\"0\"/>"
      "<dev:resource dev:name=\"negative\" dev:quantity=\"-2\"/>"
      "<dev:resource dev:name=\"word\" dev:quantity=\"many\"/>"
      "<dev:resource dev:name=\"leading\" dev:quantity=\"3x\"/>"
      "<dev:resourceclass dev:name=\"motors\"/>"
      "<dev:resource dev:name=\"absent\"/><dev:resource dev:name=\"absent\" dev:quantity=\"\"/>"
      "</dev:unitRequirements>"
      "<dev:guiinfo dev:display=\"hidden\"><dev:description><dev:name>Drive</dev:name></dev:description>"
      "</dev:guiinfo>"
      "<dev:attributes><kv:item kv:key=\"allow-rename\" kv:value=\"false\"/>"
      "<kv:item kv:key=\"actor-name\" kv:value=\"drive\"/></dev:attributes>"
      "</dev:unit></dev:units>"));
  const std::vector<ActorVariantDescriptorPtr> offered = variants(*type);
  ASSERT_EQ(1u, offered.size());
  const ActorVariantDescriptorPtr& variant = offered[0];
  EXPECT_EQ("Test Mover", variant->variantName().toStdString());
  EXPECT_FALSE(variant->actorTypeSpecDescriptor());
  // `speed` is preset twice, first with 1 and then with 2. One entry remains and the later value
  // wins.
  ASSERT_EQ(1u, variant->inConnectorPresets().size());
  EXPECT_EQ("2", variant->inConnectorPresets().at("speed").toStdString());
  ASSERT_EQ(1u, variant->stateVarPresets().size());
  // A preset without a value is kept with an empty text instead of being dropped.
  EXPECT_EQ("", variant->stateVarPresets().at("gain").toStdString());

  // Pairs in a vector keep duplicates visible, which a map would merge.
  std::vector<std::pair<std::string, int>> requirements;
  const auto& needed = variant->resourceRequirements();
  for (auto it = needed.begin(); it != needed.end(); ++it) {
    requirements.emplace_back(it->first.toStdString(), it->second);
  }
  // Quantities of 0, -2 and `many` leave the requirement out, `3x` counts as 3, and a missing or
  // empty quantity counts as 1. `absent` appears twice because equal names are not merged. It
  // comes before `leading`, although written after it, because the container orders by name.
  EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"absent", 1}, {"absent", 1}, {"leading", 3}}),
            requirements);

  EXPECT_EQ("Drive", variant->guiInfo().name().toStdString());
  EXPECT_FALSE(variant->guiInfo().isVisible());
  EXPECT_FALSE(variant->allowsRename());
  // The argument is the name the caller proposes; the variant's `actor-name` attribute takes
  // precedence over it.
  EXPECT_EQ("drive", variant->actorName("actor"));
  // A required resource class is reported but does not prevent the variant from being built,
  // unlike an unknown type or specialization.
  EXPECT_EQ(
      (std::vector<std::string>{"The actor variant \"Test Mover\" requires resource classes, which are not "
                                "yet implemented!"}),
      unittest::problems(log));
  // The hidden notice is in the log but not in the exact list above, so it is not counted as a
  // problem.
  EXPECT_TRUE(log.contains("Actor type \"Test Mover\" is hidden"));
}

// A name is refused when it contains a slash, a backslash or two dots in a row, even in the middle
// as in `a..b`. A single dot, as in `robot.so`, is allowed.
TEST_F(DeviceDescriptionReaderTest, PluginLibrariesThatCouldLeaveThePluginFolderAreRefused) {
  const struct {
    const char* library;
    bool kept;
  } cases[] = {{"robot", true}, {"robot.so", true}, {"../robot", false},   {"sub/robot", false},
               {"..", false},   {"a..b", false},    {"back\\slash", false}};
  for (const auto& c : cases) {
    // Each case gets its own capture, so the message of a refused name cannot count against the
    // next one.
    modeltest::LogCapture log;
    const DeviceTypePtr type =
        read(description("dev:id=\"P\"", std::string("<dev:plugins><dev:plugin plugin:type=\"dialog\" "
                                                     "plugin:library=\"") +
                                             c.library + "\"/></dev:plugins>"));
    const util::XmlString library = type->getPluginInfo()->getPluginLibraryName(util::XmlString("dialog"));
    // A refused library does not make the read throw. The plugin information is still there, but
    // the lookup returns an empty name, and the log holds a problem exactly when the name was
    // refused.
    EXPECT_EQ(c.kept, !library.isEmpty()) << c.library;
    EXPECT_EQ(c.kept, unittest::problems(log).empty()) << c.library;
  }
}

// The plugin information object exists even when the description has no plugins element: its range
// is empty and its path is the description's folder.
TEST_F(DeviceDescriptionReaderTest, ADescriptionWithoutPluginsHasEmptyPluginInformation) {
  const DeviceTypePtr type = read(description("dev:id=\"Plain\"", ""));
  ASSERT_TRUE(type->getPluginInfo());
  EXPECT_EQ(type->getPluginInfo()->begin(), type->getPluginInfo()->end());
  EXPECT_EQ(folder.path(), type->getPluginInfo()->getPath());
}

TEST_F(DeviceDescriptionReaderTest, RequirementsPerSpecialisationNeedAQuantity) {
  const DeviceTypePtr type = read(description("dev:id=\"R\"", ""));
  modeltest::XmlFixture good(
      "<dev:requires><dev:utspecrequirements dev:utspec=\"s\"><dev:resourceclass "
      "dev:class=\"motor\" dev:quantity=\"2\"/></dev:utspecrequirements></dev:requires>");
  // The element is handed over directly, so the type read above only serves as the target that
  // receives the requirements.
  DeviceDescriptionReader::loadRequires(*type, good.first());
  ASSERT_EQ(1u, type->requirements().size());
  // Each entry's value is a pair of resource class and quantity, here `motor` and 2.
  EXPECT_EQ("motor", type->requirements().begin()->second.first.toStdString());
  EXPECT_EQ(2, type->requirements().begin()->second.second);
  modeltest::XmlFixture bad("<dev:requires><dev:utspecrequirements dev:utspec=\"s\"><dev:resourceclass "
                            "dev:class=\"motor\"/></dev:utspecrequirements></dev:requires>");
  // A missing quantity is an error here, whereas a requirement inside a unit falls back to 1.
  EXPECT_THROW(DeviceDescriptionReader::loadRequires(*type, bad.first()), util::Exception);
}

// Covers text that is not well formed, an element the schema does not know, a wrong root element
// and two documents with a document type. Each refusal has to name its cause.
TEST_F(DeviceDescriptionReaderTest, FilesThatAreNoValidDescriptionsAreRefusedWithTheParserMessage) {
  const struct {
    const char* name;
    std::string text;
    // The document type cases write their own XML declaration, since it may stand only at the very
    // start. They cut off the one that `description()` puts there, so the literal in `substr` must
    // stay as long as that first line with its newline.
    const char* message;
  } cases[] = {
      {"malformed", description("dev:id=\"M\"", "<dev:inputs>"), "device.xml"},
      {"invalid", description("dev:id=\"I\"", "<dev:unknown/>"), "unknown"},
      {"other root", "<?xml version=\"1.0\"?><dev:other xmlns:dev=\"http://vantel.invalid/schema/device\"/>",
       "dev:other"},
      {"doctype",
       "<?xml version=\"1.0\"?><!DOCTYPE dev:device [<!ENTITY e \"x\">]>" +
           description("dev:id=\"&e;\"", "")
               .substr(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n").size()),
       "document type"},
      {"external entity",
       "<?xml version=\"1.0\"?><!DOCTYPE dev:device [<!ENTITY e SYSTEM \"secret.txt\">]>" +
           description("dev:id=\"E\"", "<dev:guiinfo><dev:description><dev:name>&e;</dev:name>"
                                       "</dev:description></dev:guiinfo>")
               .substr(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n").size()),
       "secret.txt"},
  };
  {
    // The file really exists beside the description, so the refusal cannot be explained by a
    // missing file. The inner block closes the stream before the first parse.
    std::ofstream secret((folder / "secret.txt").string());
    secret << "secret";
  }
  for (const auto& c : cases) {
    try {
      parse(c.text);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const util::Exception& e) {
      EXPECT_NE(std::string::npos, std::string(e.what()).find(c.message)) << c.name << ": " << e.what();
    }
  }
}

TEST_F(DeviceDescriptionReaderTest, ASchemaBesideTheDescriptionIsNotUsed) {
  // A permissive schema of the device namespace beside the file must not let an invalid
  // description pass: the installed schema judges it.
  {
    // The inner block closes the stream, so the schema is completely on disk before the
    // description is parsed.
    std::ofstream lax((folder / "lax.xsd").string());
    lax << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
           "targetNamespace=\"http://vantel.invalid/schema/device\"><xs:element name=\"device\">"
           "<xs:complexType><xs:sequence><xs:any processContents=\"skip\" minOccurs=\"0\" "
           "maxOccurs=\"unbounded\"/></xs:sequence><xs:anyAttribute processContents=\"skip\"/>"
           "</xs:complexType></xs:element></xs:schema>";
  }
  std::string text = description("dev:id=\"Lax\"", "<dev:unknown/>");
  const std::string location = "device.xsd\"";
  // Points the schema location at the lax file. Should the header in `description()` stop
  // containing this text, `find` returns `npos` and `replace` throws outside the expectation, so
  // the test fails instead of checking the wrong thing.
  text.replace(text.find(location), location.size(), "lax.xsd\"");
  EXPECT_THROW(parse(text), util::Exception);
}

} // namespace

namespace {

// Builds the variants directly with a device instance, because reading a description never
// supplies one. The messages must then say which instance, type and folder they concern.
TEST_F(DeviceDescriptionReaderTest, UnitVariantMessagesNameTheDeviceInstanceWhenThereIsOne) {
  const DeviceTypePtr robot = DeviceType::create(util::XmlString("Robot"), folder.path(), "robot.xml");
  // The instance receives the raw project pointer. The project is declared first and is therefore
  // destroyed after the instance.
  const morlin::model::ProjectPtr project = morlin::model::Project::create();
  const DeviceInstancePtr instance =
      DeviceInstance::create(robot, project.get(), util::XmlString("R1"), nullptr);
  modeltest::XmlFixture fixture(
      "<dev:units xmlns:md=\"http://vantel.invalid/schema/model\"><dev:unit dev:type=\"Test Generic\" "
      "dev:name=\"V\" dev:utspec=\"nosuch\"/><dev:unit dev:type=\"Nowhere\"/><dev:unit dev:type=\"Test "
      "Mover\">"
      "<dev:unitRequirements><dev:resourceclass "
      "dev:name=\"c\"/></dev:unitRequirements></dev:unit></dev:units>");
  modeltest::LogCapture log;
  std::vector<ActorVariantDescriptorPtr> made;
  morlin::model::forEachChildElement(fixture.first(), [&](XERCES_CPP_NAMESPACE::DOMElement* unit) {
    // Failed variants are stored as null pointers, so the index in `made` matches the position of
    // the unit element.
    made.push_back(morlin::sdf::ActorVariantDescriptor::create(unit, nullptr, instance.get()));
  });
  ASSERT_EQ(3u, made.size());
  EXPECT_FALSE(made[0]);
  EXPECT_FALSE(made[1]);
  ASSERT_TRUE(made[2]);
  EXPECT_EQ(instance.get(), made[2]->deviceInstance());
  // The leading space lets this text follow the closing quote of a variant name directly.
  const std::string where =
      " in device instance \"R1\" of type \"Robot\" defined in \"" + folder.path().string() + "\"";
  // Three units give four messages: the unknown specialization is reported once with the instance
  // and once without, and the other two units give one message each.
  EXPECT_EQ(
      (std::vector<std::string>{
          "The actor type specialization named \"nosuch\", which is needed for actor variant \"V\"" + where +
              ", could not be found in the device specification!",
          "The actor type specialization named \"nosuch\", which is needed for actor variant \"V\", could "
          "not be found in the device specification!",
          "Actor type \"Nowhere\", which is needed for device instance \"R1\" of type \"Robot\" defined in "
          "\"" +
              folder.path().string() + "\", could not be found in the unit library!",
          "The actor variant \"Test Mover\", which is needed for device instance \"R1\" of type \"Robot\" "
          "defined in \"" +
              folder.path().string() + "\", requires resource classes, which are not yet implemented!"}),
      unittest::problems(log));
}

} // namespace
