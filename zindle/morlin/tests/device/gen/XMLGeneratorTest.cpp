/*
 * Checks that device types written as XML can be read back without loss and satisfy the installed
 * schema. A test gets a type by parsing a description or by building it in memory, writes it, and
 * then examines the text, a copy read from that text, or both. The helpers walk the in-order
 * containers of a type to find a variant or sub-device by name, and validates() hands the text to
 * an external validator. The schema check and the read-back complement one another: a text may be
 * valid and still have lost a value.
 */
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "../model/DeviceDescriptionTestSupport.h"
#include "morlin/device/gen/XMLGenerator.h"
#include "morlin/device/model/DeviceDescriptionReader.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "tessil/Exception.h"
#include "tessil/pluginloader/PluginInfo.h"

namespace {

using namespace morlin::device::model;
using devicetest::description;
using morlin::device::gen::XMLGenerator;

/// A description using everything the reader reads.
const std::string fullContent =
    devicetest::variablesContent +
    std::string(
        "<dev:subdevices><dev:deviceref dev:id=\"Motor\" dev:instanceName=\"left\"/>"
        "<dev:device dev:id=\"Board\" dev:instanceName=\"board\" dev:toplevel=\"true\" dev:hidden=\"true\">"
        "<dev:provides><dev:resource dev:class=\"io\" dev:name=\"pin\"/></dev:provides>"
        "<dev:units><dev:unit dev:type=\"Test Generic\" dev:name=\"Floats\" dev:utspec=\"f\"/></dev:units>"
        "</dev:device></dev:subdevices>"
        "<dev:provides><dev:resource dev:class=\"motor\" dev:name=\"left\" dev:address=\"4\" "
        "dev:quantity=\"2\"/>"
        "<dev:resource dev:class=\"motor\" dev:name=\"right\"/></dev:provides>"
        "<dev:utspecs><dev:utspec md:id=\"f\"><md:spec md:type=\"T\" md:curr=\"float\"/></dev:utspec>"
        "<dev:utspec md:id=\"i\"><md:spec md:type=\"T\" md:curr=\"int16\"/></dev:utspec></dev:utspecs>"
        "<dev:units><dev:unit dev:type=\"Test Mover\" dev:name=\"Drive\">"
        "<dev:inConnectorExprs><md:varExpr md:varname=\"speed\" md:value=\"2\"/></dev:inConnectorExprs>"
        "<dev:stateVarExprs><md:varExpr md:varname=\"gain\" md:value=\"4\"/></dev:stateVarExprs>"
        "<dev:unitRequirements><dev:resource dev:name=\"left\" dev:quantity=\"2\"/></dev:unitRequirements>"
        "<dev:guiinfo dev:display=\"hidden\"><dev:description><dev:name>Drive</dev:name></dev:description>"
        "<dev:annotations><kv:item kv:key=\"colour\" kv:value=\"red\"/></dev:annotations></dev:guiinfo>"
        "<dev:attributes><kv:item kv:key=\"allow-rename\" kv:value=\"false\"/>"
        "<kv:item kv:key=\"actor-name\" kv:value=\"drive\"/><kv:item kv:key=\"display-name\" "
        "kv:value=\"true\"/>"
        "</dev:attributes></dev:unit>"
        "<dev:unit dev:type=\"Test Generic\" dev:name=\"Ints\" dev:utspec=\"i\"/></dev:units>"
        "<dev:plugins><dev:plugin plugin:type=\"simulation\" plugin:library=\"robot\"/>"
        "<dev:plugin plugin:type=\"dialog\" plugin:library=\"robotdialog\"/></dev:plugins>"
        "<dev:guiinfo dev:display=\"hidden\"><dev:description><dev:name>The robot</dev:name>"
        "<dev:detailed>A robot.</dev:detailed>"
        "<dev:iconSpec desc:baseFilename=\"robot.png\"><dev:iconOverlay desc:filename=\"o.png\" "
        "desc:source=\"s\" "
        "desc:dest=\"d\"/></dev:iconSpec><dev:schematicIcon "
        "dev:filename=\"schematic.png\"/></dev:description>"
        "<dev:annotations><kv:item kv:key=\"vendor\" kv:value=\"TYK\"/></dev:annotations></dev:guiinfo>");

// Adds schema validation and lookups by name to the description fixture, whose read() and write()
// the tests use for the conversion in both directions.
class XMLGeneratorTest : public devicetest::DescriptionTest {
protected:
  /// Saves the text beside the installed schema's copy and answers whether `command` (given the
  /// schema and the file) accepts it.
  bool validates(const std::string& text, const std::string& validator) {
    // The file name is the same for every call, so a later validation in the same test overwrites
    // the earlier text.
    const boost::filesystem::path file = folder / "written.xml";
    {
      // The inner block closes the stream, which flushes the text to disk before the validator
      // opens the file. Binary mode keeps the bytes exactly as written.
      std::ofstream out(file.string(), std::ios::binary);
      out << text;
    }
    const std::string schema = std::string(MODEL_SCHEMA_DIR) + "/device.xsd";
    std::string command;
    // Any name other than "xmllint" selects the lxml branch, so a misspelt validator name does not
    // fail by itself.
    if (validator == "xmllint") {
      command = "xmllint --noout --schema '" + schema + "' '" + file.string() + "' >/dev/null 2>&1";
    } else {
      // The Python program takes the schema as its first argument and the document as its second,
      // and turns the verdict into an exit status of 0 or 1.
      command = "/usr/bin/python3 -c \"import sys; from lxml import etree; "
                "s = etree.XMLSchema(etree.parse(sys.argv[1])); "
                "sys.exit(0 if s.validate(etree.parse(sys.argv[2])) else 1)\" '" +
                schema + "' '" + file.string() + "' >/dev/null 2>&1";
    }
    // Only the exit status counts, as the output is discarded. A validator that cannot be started
    // also gives a non-zero status and looks like a rejection, so a false result means something
    // just because other tests get true from the same validator.
    return std::system(command.c_str()) == 0;
  }

  // Names come in the container's own order, which some tests compare directly and others sort
  // away first.
  static std::vector<std::string> variantNames(const DeviceType& type) {
    std::vector<std::string> result;
    for (auto it = type.actorVariants().beginInOrder(); it != type.actorVariants().endInOrder(); ++it) {
      result.push_back(DeviceTypeActorVariants::variantNameFromIterator(it).toStdString());
    }
    return result;
  }

  // Gives the chosen type of a variant's first specialisation, which is enough because the
  // descriptions here choose one type per unit. An empty text means the variant exists without a
  // choice, while "missing" means there is no such variant, so the two cannot be confused in an
  // expectation.
  static std::string specialization(const DeviceType& type, const std::string& variant) {
    for (auto it = type.actorVariants().beginInOrder(); it != type.actorVariants().endInOrder(); ++it) {
      const auto& descriptor = DeviceTypeActorVariants::actorVariantDescriptorFromIterator(it);
      if (descriptor->variantName() == variant.c_str()) {
        const auto& spec = descriptor->actorTypeSpecDescriptor();
        if (!spec || spec->specializationContainer().size() == 0) {
          return "";
        }
        return spec->specializationContainer().begin()->second.toStdString();
      }
    }
    return "missing";
  }

  // Searches by instance name, not by type id, and returns an empty pointer when nothing matches.
  // Callers that dereference the result at once rely on the sub-device being there.
  static DeviceTypePtr subdevice(const DeviceType& type, const std::string& instanceName) {
    for (auto it = type.subdevices().beginInOrder(); it != type.subdevices().endInOrder(); ++it) {
      if (DeviceTypeSubdevices::instanceNameFromIterator(it) == instanceName.c_str()) {
        return DeviceTypeSubdevices::subdeviceTypeFromIterator(it);
      }
    }
    return DeviceTypePtr();
  }
};

TEST_F(XMLGeneratorTest, WrittenDescriptionReadsBackAndWritesTheSameText) {
  // The attributes set here are all true, so that a flag lost on the way would show up as false in
  // the copy.
  const DeviceTypePtr original = read(description(
      "dev:id=\"Robot\" dev:toplevel=\"true\" dev:autoconnect=\"true\" dev:hidden=\"true\"", fullContent));
  // A written reference must name a type of another description; resolve it to one.
  const DeviceTypePtr motor = DeviceType::create(util::XmlString("Motor"), "/elsewhere", "motor.xml");
  // Reading leaves the type of a "deviceref" empty, here the one named "left". The embedded
  // "board" already has its type and is skipped by the test for an empty pointer.
  for (auto it = original->subdevices().beginInOrder(); it != original->subdevices().endInOrder(); ++it) {
    if (!DeviceTypeSubdevices::subdeviceTypeFromIterator(it)) {
      DeviceTypeSubdevices::setSubdeviceType(it, motor);
    }
  }
  const std::string first = write(original);
  // The copy has the same open reference as the original, since the text holds just the id and the
  // instance name, so it must be resolved again before it can be written.
  const DeviceTypePtr copy = read(first);
  for (auto it = copy->subdevices().beginInOrder(); it != copy->subdevices().endInOrder(); ++it) {
    if (!DeviceTypeSubdevices::subdeviceTypeFromIterator(it)) {
      DeviceTypeSubdevices::setSubdeviceType(it, motor);
    }
  }
  const std::string second = write(copy);
  // Equal texts show that writing is stable, but a value dropped by the first write would be
  // absent from both. The checks below therefore look at the copy's values one by one.
  EXPECT_EQ(first, second);

  EXPECT_EQ("Robot", copy->getXmlId().toStdString());
  EXPECT_TRUE(copy->topLevel());
  EXPECT_TRUE(copy->autoConnect());
  EXPECT_TRUE(copy->hidden());
  EXPECT_EQ("2.5", copy->getInputType("b")->getInitialValue().toString());
  EXPECT_EQ(morlin::model::VariableType::READ_ONLY, copy->getOutputType("ready")->getAccessMode());
  EXPECT_TRUE(copy->getOutputType("ready")->isHidden());
  ASSERT_EQ(2u, copy->resources().size());
  // Address 4 and quantity 2 belong to the resource "left", the first of the two in the
  // description, so this also checks that their order is kept.
  EXPECT_EQ(4, copy->resources()[0]->address());
  EXPECT_EQ(2, copy->resources()[0]->quantity());

  const DeviceTypePtr board = subdevice(*copy, "board");
  ASSERT_TRUE(board);
  EXPECT_EQ("Board", board->getXmlId().toStdString());
  EXPECT_TRUE(board->topLevel());
  EXPECT_TRUE(board->hidden());
  EXPECT_EQ((std::vector<std::string>{"Floats"}), variantNames(*board));
  // The embedded board refers to the specialisation "f", which is defined in the outer device's
  // list. The link has to survive although the two stand at different levels of the document.
  EXPECT_EQ("float", specialization(*board, "Floats"));

  EXPECT_EQ((std::vector<std::string>{"Drive", "Ints"}), variantNames(*copy));
  EXPECT_EQ("int16", specialization(*copy, "Ints"));
  // "Drive" names no specialisation in the description, so the empty text is the right answer, not
  // a loss.
  EXPECT_EQ("", specialization(*copy, "Drive"));
  // The first variant in order is "Drive", as the list of names checked above establishes.
  const auto drive = copy->actorVariants().beginInOrder();
  const auto& variant = DeviceTypeActorVariants::actorVariantDescriptorFromIterator(drive);
  EXPECT_EQ("2", variant->inConnectorPresets().at("speed").toStdString());
  EXPECT_EQ("4", variant->stateVarPresets().at("gain").toStdString());
  EXPECT_EQ(1u, variant->resourceRequirements().size());
  // The variant's display information is separate from the device's own, which is checked further
  // down; both are marked hidden in the description.
  EXPECT_FALSE(variant->guiInfo().isVisible());
  EXPECT_EQ("red", variant->guiInfo().annotations().getValue("colour", ""));
  // The attribute "allow-rename" is "false" in the description, and the typed accessors for it and
  // for the actor name must read the same stored attributes as the generic lookup.
  EXPECT_FALSE(variant->allowsRename());
  EXPECT_EQ("drive", variant->actorName(""));
  EXPECT_TRUE(variant->attributes()->getBooleanValue("display-name", false));

  const morlin::model::GuiInfo& gui = copy->guiInfo();
  EXPECT_EQ("The robot", gui.name().toStdString());
  EXPECT_FALSE(gui.isVisible());
  EXPECT_EQ("robot.png", gui.icon().string());
  ASSERT_TRUE(gui.iconSpec());
  // The overlay list holds the single overlay of the icon, and its "dest" is the last of the three
  // attributes written for it.
  ASSERT_EQ(1u, gui.iconSpec()->size());
  EXPECT_EQ("d", gui.iconSpec()->front()->dest());
  EXPECT_EQ("schematic.png", gui.schematicIcon().string());
  EXPECT_EQ("TYK", gui.annotations().getValue("vendor", ""));
  EXPECT_EQ("robotdialog",
            copy->getPluginInfo()->getPluginLibraryName(util::XmlString("dialog")).toStdString());

  // The editor's save: the document element and its namespace attributes.
  EXPECT_NE(std::string::npos,
            first.find("xsi:schemaLocation=\"http://vantel.invalid/schema/device device.xsd\""));
  // The prefixes must be declared even though a schema check would accept other prefixes for the
  // same namespaces, hence the comparison of the text itself.
  EXPECT_NE(std::string::npos, first.find("xmlns:md=\"http://vantel.invalid/schema/model\""));
  EXPECT_NE(std::string::npos, first.find("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""));
  // The sub-device was given a full type before writing, yet it must come out as a reference and
  // not be embedded, because that type belongs to another description.
  EXPECT_NE(std::string::npos, first.find("<dev:deviceref dev:id=\"Motor\" dev:instanceName=\"left\"/>"));
  EXPECT_TRUE(validates(first, "xmllint"));
  EXPECT_TRUE(validates(first, "lxml"));
}

// Guards the other tests: if a helper accepted everything, their expectations of a valid text
// would prove nothing.
TEST_F(XMLGeneratorTest, BothValidatorsRejectAnInvalidDescription) {
  // The validation helpers really judge: an unknown element fails with both.
  const std::string text = description("dev:id=\"X\"", "<dev:unknown/>");
  EXPECT_FALSE(validates(text, "xmllint"));
  EXPECT_FALSE(validates(text, "lxml"));
}

TEST_F(XMLGeneratorTest, SpecialisationIdsStayUniqueWhenEscapedTextsCoincide) {
  // Two choices of one unit type that differ only in characters that escape alike get two ids.
  // "Test.Dot" and "Test_Dot" also escape alike, but their (empty) choices are equal and share one.
  const DeviceTypePtr type = read(description(
      "dev:id=\"Coincide\"",
      "<dev:units><dev:unit dev:type=\"Test.Dot\" dev:name=\"Dot\"/><dev:unit dev:type=\"Test_Dot\" "
      "dev:name=\"Underscore\"/><dev:unit dev:type=\"Test Generic\" dev:name=\"A\" dev:utspec=\"a\"/>"
      "<dev:unit dev:type=\"Test Generic\" dev:name=\"B\" dev:utspec=\"b\"/></dev:units>"
      "<dev:utspecs><dev:utspec md:id=\"a\"><md:spec md:type=\"T\" md:curr=\"x.y\"/></dev:utspec>"
      "<dev:utspec md:id=\"b\"><md:spec md:type=\"T\" md:curr=\"x_y\"/></dev:utspec></dev:utspecs>"));
  // The ids "a" and "b" of the source text are not kept. The writer forms new ones from the unit
  // type and the choice, which is where a clash can arise.
  const std::string text = write(type);
  EXPECT_TRUE(validates(text, "xmllint")) << text;
  const DeviceTypePtr copy = read(text);
  // Sorted before comparing, so the test does not depend on the order in which the variants are
  // stored.
  EXPECT_EQ((std::vector<std::string>{"A", "B", "Dot", "Underscore"}), [&] {
    std::vector<std::string> names = variantNames(*copy);
    std::sort(names.begin(), names.end());
    return names;
  }());
  // Had both units been given one shared id, A and B would read back the same choice.
  EXPECT_EQ("x.y", specialization(*copy, "A"));
  EXPECT_EQ("x_y", specialization(*copy, "B"));
  // "Test Generic" with "x.y" and with "x_y" both escape to "Test_Generic_x_y". One keeps that id
  // and the other gets "_2" appended.
  EXPECT_NE(std::string::npos, text.find("md:id=\"Test_Generic_x_y\""));
  EXPECT_NE(std::string::npos, text.find("md:id=\"Test_Generic_x_y_2\""));
  EXPECT_NE(std::string::npos, text.find("md:id=\"Test_Dot\""));
}

// One unit sits in the device and one in an embedded sub-device, both with the same unit type and
// the same choice, so sharing has to work across the levels of the tree.
TEST_F(XMLGeneratorTest, EqualSpecialisationsShareOneEntry) {
  const DeviceTypePtr type = read(description(
      "dev:id=\"Shared\"",
      "<dev:subdevices><dev:device dev:id=\"Inner\"><dev:units><dev:unit dev:type=\"Test Generic\" "
      "dev:name=\"Inner\" dev:utspec=\"x\"/></dev:units></dev:device></dev:subdevices>"
      "<dev:units><dev:unit dev:type=\"Test Generic\" dev:name=\"Outer\" dev:utspec=\"x\"/></dev:units>"
      "<dev:utspecs><dev:utspec md:id=\"x\"><md:spec md:type=\"T\" "
      "md:curr=\"int16\"/></dev:utspec></dev:utspecs>"));
  const std::string text = write(type);
  std::size_t count = 0;
  // The blank at the end of the search text matters: without it the enclosing "dev:utspecs"
  // element would be counted too.
  for (std::size_t at = text.find("<dev:utspec "); at != std::string::npos;
       at = text.find("<dev:utspec ", at + 1)) {
    ++count;
  }
  EXPECT_EQ(1u, count) << text;
  const DeviceTypePtr copy = read(text);
  // A single entry is right only if both units still find it, so the choice is read back at both
  // levels.
  EXPECT_EQ("int16", specialization(*copy, "Outer"));
  EXPECT_EQ("int16", specialization(*subdevice(*copy, "Inner"), "Inner"));
}

// The empty units and provides elements are still written, while the plug-in element is left out
// altogether; the schema accepts this form.
TEST_F(XMLGeneratorTest, ATypeWithoutPluginsWritesNoPluginElement) {
  const DeviceTypePtr type = DeviceType::create(util::XmlString("Bare"), "", "");
  const std::string text = write(type);
  EXPECT_EQ(std::string::npos, text.find("dev:plugins"));
  EXPECT_NE(std::string::npos, text.find("<dev:units/>"));
  EXPECT_NE(std::string::npos, text.find("<dev:provides/>"));
  EXPECT_TRUE(validates(text, "xmllint")) << text;
}

TEST_F(XMLGeneratorTest, AnUnresolvedSubdeviceIsAClearError) {
  const DeviceTypePtr type = DeviceType::create(util::XmlString("Robot"), "", "");
  // The empty pointer leaves the reference in the state in which reading a "deviceref" leaves it.
  type->addSubdevice(util::XmlString("Motor"), DeviceTypePtr(), util::XmlString("left"));
  // FAIL() returns from the test and does not throw, so it cannot be taken for the expected
  // exception. The message must name the device, the instance and the type that was sought, which
  // are three different names here.
  try {
    write(type);
    FAIL() << "an unresolved sub-device was written";
  } catch (const util::Exception& e) {
    EXPECT_EQ(
        "Cannot write device type \"Robot\": its sub-device \"left\" refers to the device type \"Motor\", "
        "which has not been resolved.",
        std::string(e.what()));
  }
}

// Inner belongs to Outer and refers back to it. Embedding at every step would never end, so the
// writer has to notice that Outer is already being written and put a reference in its place.
TEST_F(XMLGeneratorTest, ASubdeviceReferringBackUpTheTreeIsWrittenAsAReference) {
  // Both types carry the same folder and file name, so the file a type comes from cannot by itself
  // tell the writer that "back" needs a reference.
  const DeviceTypePtr outer = DeviceType::create(util::XmlString("Outer"), "/devices", "outer.xml");
  const DeviceTypePtr inner = DeviceType::create(util::XmlString("Inner"), "/devices", "outer.xml");
  outer->addSubdevice(util::XmlString("Inner"), inner, util::XmlString("Inner"));
  inner->addSubdevice(util::XmlString("Outer"), outer, util::XmlString("back"));
  const std::string text = write(outer);
  EXPECT_NE(std::string::npos, text.find("<dev:deviceref dev:id=\"Outer\" dev:instanceName=\"back\"/>"))
      << text;
  // Break the cycle so that both types can go.
  inner->removeSubdevice(util::XmlString("back"));
}

TEST_F(XMLGeneratorTest, TemplateTypedVariablesGetOneDefaultPerSpecialisation) {
  morlin::model::TypeRegistry& catalogue = morlin::model::TypeRegistry::singleton();
  const morlin::model::TypePtr int16 = catalogue.getType(util::XmlString("int16"));
  const morlin::model::TypePtr floatType = catalogue.getType(util::XmlString("float"));
  // The template stands for either int16 or float, with float as the default, and so a variable of
  // this type needs a default value for each of the two.
  const morlin::model::TypePtr generic = morlin::model::TypeTemplate::create(util::XmlString("Number"));
  auto* numbers = dynamic_cast<morlin::model::TypeTemplate*>(generic.get());
  // The cast gives a null pointer if create() returned another kind of type, and the calls below
  // would then dereference it.
  ASSERT_TRUE(numbers);
  numbers->addSpecialization(int16->getId(true));
  numbers->addSpecialization(floatType->getId(true));
  numbers->setDefaultSpecializationId(floatType->getId(true));
  // The registry is shared by the whole program, and the variable's type must be known there under
  // its id for the description to be read back.
  ASSERT_TRUE(catalogue.addType(generic->getId(true), generic->getXmlId(true), generic));

  const DeviceTypePtr type = DeviceType::create(util::XmlString("Generic values"), "", "");
  const auto variable = type->addInputType(generic, "value");
  // The values differ, 5 for int16 and 2.5 for float, so a default stored under the wrong
  // specialisation would be noticed.
  variable->addInitialValue(int16, util::XmlString("5"));
  variable->addInitialValue(floatType, util::XmlString("2.5"));
  const std::string text = write(type);
  EXPECT_TRUE(validates(text, "xmllint")) << text;
  const DeviceTypePtr copy = read(text);
  // This local variable hides the fixture's read() for the rest of the test, so the text has to be
  // parsed before this point.
  const auto read = copy->getInputType("value");
  ASSERT_TRUE(read);
  EXPECT_EQ("5", read->getInitialValue(int16->getId(true)).toString());
  EXPECT_EQ("2.5", read->getInitialValue(floatType->getId(true)).toString());
  // Writing the copy must give the same text again, which also covers the order of the two
  // defaults.
  EXPECT_EQ(text, write(copy));
}

} // namespace
