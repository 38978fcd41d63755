// The project writer: the elements it writes and their order, and what reads back through the
// project reader and the file forms.
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "ProjectDocumentTestSupport.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/ProjectFile.h"
#include "morlin/model/ProjectSettings.h"
#include "morlin/model/Type.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/model/VariableType.h"
#include "morlin/model/XMLGenerator.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/ErrorSavingXmlFileException.h"
#include "tessil/XmlString.h"
#include "tessil/gen/c/CInclude.h"

using morlin::model::Project;
using morlin::model::ProjectFile;
using morlin::model::ProjectPtr;
using morlin::model::TypeRegistry;
using morlin::model::VariableType;
using projecttest::ProjectDocumentTest;
using XERCES_CPP_NAMESPACE::DOMElement;
using XERCES_CPP_NAMESPACE::DOMNode;

namespace {

// A compact form of an element: name, attributes in name order (the DOM keeps no other), then
// children; text as is, but the writer's indentation left out.
std::string outline(DOMNode* node) {
  if (node->getNodeType() == DOMNode::TEXT_NODE) {
    const std::string text = util::XmlString(node->getNodeValue()).toStdString();
    return text.find_first_not_of(" \n") == std::string::npos ? std::string() : text;
  }
  if (node->getNodeType() != DOMNode::ELEMENT_NODE) {
    return "";
  }
  std::string text = "<" + util::XmlString(node->getNodeName()).toStdString();
  XERCES_CPP_NAMESPACE::DOMNamedNodeMap* const attributes = node->getAttributes();
  std::map<std::string, std::string> sorted;
  for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
    const std::string name = util::XmlString(attributes->item(i)->getNodeName()).toStdString();
    if (name.compare(0, 6, "xmlns:") != 0 && name != "xsi:schemaLocation") {
      sorted[name] = util::XmlString(attributes->item(i)->getNodeValue()).toStdString();
    }
  }
  for (const auto& entry : sorted) {
    text += " " + entry.first + "=\"" + entry.second + "\"";
  }
  text += ">";
  for (DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
    text += outline(child);
  }
  return text + "</" + util::XmlString(node->getNodeName()).toStdString() + ">";
}

std::string readFile(const boost::filesystem::path& file) {
  std::ifstream in(file.string(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class XMLGeneratorTest : public ProjectDocumentTest {
protected:
  // The outline of the model part the writer makes for the project.
  std::string written(const ProjectPtr& project) { return outline(parse(write(project))); }
  // The outline of an md:input the writer fills for the variable type.
  std::string input(const VariableType& variableType) {
    DOMElement* const root = parse(projecttest::document("<md:device/><md:sdfs/><md:sfcs/>"));
    DOMElement* const element = root->getOwnerDocument()->createElementNS(
        util::XmlString(ProjectFile::ModelNamespace), util::XmlString("md:input"));
    root->appendChild(element);
    morlin::XMLGenerator writer(root, session);
    writer.visitVariableType(variableType, element);
    return outline(element);
  }
};

TEST_F(XMLGeneratorTest, ANewProject) {
  const ProjectPtr project = Project::create();
  EXPECT_EQ("<md:model><md:settings kv:key=\"settings\"><kv:item kv:key=\"generic\" kv:value=\"\">"
            "<kv:item kv:key=\"executionMode\" kv:value=\"simulation\"></kv:item></kv:item></md:settings>"
            "<md:variables></md:variables><md:device></md:device><md:utspecs></md:utspecs><md:sdfs></md:sdfs>"
            "<md:sfcs></md:sfcs></md:model>",
            written(project));
}

TEST_F(XMLGeneratorTest, GlobalVariablesInNameOrder) {
  const ProjectPtr project = Project::create();
  const TypeRegistry& catalogue = TypeRegistry::singleton();
  ASSERT_TRUE(project->addGlobalVariable("zeta", catalogue.getType(util::XmlString("float"))));
  ASSERT_TRUE(project->addGlobalVariable("Alpha", catalogue.getType(util::XmlString("string"))));
  ASSERT_TRUE(project->addGlobalVariable("beta", catalogue.getType(util::XmlString("int16"))));
  project->globalVariableByName("beta")->write(tyk::core::variant::Variant(-12));
  const std::string text = written(project);
  EXPECT_NE(
      std::string::npos,
      text.find("<md:variables><md:variable var:type=\"string\" var:varname=\"Alpha\"><var:default "
                "var:val=\"text\"></var:default></md:variable><md:variable var:type=\"int16\" "
                "var:varname=\"beta\"><var:default var:val=\"-12\"></var:default></md:variable><md:variable "
                "var:type=\"float\" var:varname=\"zeta\"><var:default var:val=\"1.5\"></var:default>"
                "</md:variable></md:variables>"))
      << text;
}

TEST_F(XMLGeneratorTest, VariableTypes) {
  struct Case {
    const char* name;
    std::string element; // the md:input as read
    std::string expected;
  };
  const Case cases[] = {
      {"value and defaults",
       "<md:input var:type=\"int16\" var:varname=\"n\"><var:default var:val=\"4\"/></md:input>",
       "<md:input var:type=\"int16\" var:varname=\"n\"><var:default var:val=\"4\"></var:default>"
       "<var:access>read-write</var:access><var:visibility>visible</var:visibility></md:input>"},
      {"catalogue default", "<md:input var:type=\"float\" var:varname=\"f\"/>",
       "<md:input var:type=\"float\" var:varname=\"f\"><var:default var:val=\"1.5\"></var:default>"
       "<var:access>read-write</var:access><var:visibility>visible</var:visibility></md:input>"},
      {"read-only and hidden",
       "<md:input var:type=\"bool\" var:varname=\"b\"><var:access>read-only</var:access>"
       "<var:visibility>hidden</var:visibility></md:input>",
       "<md:input var:type=\"bool\" var:varname=\"b\"><var:default var:val=\"true\"></var:default>"
       "<var:access>read-only</var:access><var:visibility>hidden</var:visibility></md:input>"},
  };
  for (const Case& c : cases) {
    DOMElement* const source = parseUnvalidated(projecttest::document(c.element))->getFirstElementChild();
    const auto type =
        TypeRegistry::singleton().getType(util::XmlString(source->getAttribute(util::XmlString("var:type"))));
    ASSERT_TRUE(type) << c.name;
    const auto variableType = VariableType::create(
        type, util::XmlString(source->getAttribute(util::XmlString("var:varname"))).toStdString());
    ASSERT_TRUE(VariableType::loadDefaultValues(TypeRegistry::singleton(), *variableType, source)) << c.name;
    VariableType::loadModifierValues(*variableType, source);
    EXPECT_EQ(c.expected, input(*variableType)) << c.name;
  }
}

TEST_F(XMLGeneratorTest, TemplateTypedVariablesDeclareTheirTemplate) {
  const TypeRegistry& catalogue = TypeRegistry::singleton();
  const auto int16 = catalogue.getType(util::XmlString("int16"));
  const auto floatType = catalogue.getType(util::XmlString("float"));
  const auto typeTemplate = boost::dynamic_pointer_cast<morlin::model::TypeTemplate>(
      morlin::model::TypeTemplate::create(util::XmlString("T")));
  typeTemplate->addSpecialization(int16->getId(false));
  typeTemplate->addSpecialization(floatType->getId(false));
  typeTemplate->setCurrentSpecializationId(floatType->getId(false));
  const auto variableType = VariableType::create(typeTemplate, "x");
  variableType->addInitialValue(int16, util::XmlString("4"));
  variableType->addInitialValue(floatType, util::XmlString("2.5"));
  EXPECT_EQ(
      "<md:input var:type=\"float\" var:varname=\"x\"><var:default var:type=\"T\">"
      "<var:specialization var:type=\"int16\"></var:specialization>"
      "<var:specialization var:type=\"float\"></var:specialization></var:default>"
      "<var:default var:val=\"4\"><var:specialization var:type=\"int16\"></var:specialization></var:default>"
      "<var:default var:val=\"2.5\"><var:specialization "
      "var:type=\"float\"></var:specialization></var:default>"
      "<var:access>read-write</var:access><var:visibility>visible</var:visibility></md:input>",
      input(*variableType));
}

TEST_F(XMLGeneratorTest, SettingsAndGlobalsReadBackThroughBothFileForms) {
  const ProjectPtr project = Project::create();
  const TypeRegistry& catalogue = TypeRegistry::singleton();
  project->setExecutionMode(tessil::INTERPRETATION);
  project->settings()->getChildren("skill").setValue("level", "expert");
  // The reader adds this group when it is missing.
  project->settings()->getChildren(morlin::model::ProjectSettings::CODEGEN);
  const std::string tricky = "tab\tline\nreturn\r <&>\"' \xE2\x82\xAC \xF0\x9F\x98\x80 -- ]]>";
  ASSERT_TRUE(project->addGlobalVariable("text", catalogue.getType(util::XmlString("string"))));
  project->globalVariableByName("text")->write(tyk::core::variant::Variant(tricky));
  ASSERT_TRUE(project->addGlobalVariable("speed", catalogue.getType(util::XmlString("float"))));
  project->globalVariableByName("speed")->write(tyk::core::variant::Variant(0.25f));
  ASSERT_TRUE(
      project->addGlobalVariable("name with blanks & \xC3\xA4", catalogue.getType(util::XmlString("bool"))));
  project->globalVariableByName("name with blanks & \xC3\xA4")->write(tyk::core::variant::Variant(false));

  for (const char* name : {"round.vtp2", "round.vtpx"}) {
    ProjectFile::write(project, folder / name);
    const ProjectPtr back = ProjectFile::read(folder / name, session);
    EXPECT_EQ(tessil::INTERPRETATION, back->executionMode()) << name;
    EXPECT_EQ("expert", back->settings()->getChildren("skill").getValue("level", "")) << name;
    EXPECT_EQ(tricky, back->globalVariableByName("text")->read().toString()) << name;
    EXPECT_FLOAT_EQ(0.25f, back->globalVariableByName("speed")->read().toFloat()) << name;
    ASSERT_TRUE(back->globalVariableByName("name with blanks & \xC3\xA4")) << name;
    EXPECT_FALSE(back->globalVariableByName("name with blanks & \xC3\xA4")->read().toBool()) << name;
    EXPECT_EQ(written(project), written(back)) << name;
  }
  if (std::system("command -v xmllint >/dev/null 2>&1 && command -v gzip >/dev/null 2>&1") == 0) {
    EXPECT_EQ(0, std::system(("xmllint --noout --schema '" MODEL_SCHEMA_DIR "/model.xsd' '" +
                              (folder / "round.vtp2").string() + "' 2>/dev/null")
                                 .c_str()));
    EXPECT_EQ(0, std::system(("gzip -t '" + (folder / "round.vtpx").string() + "'").c_str()));
  }
}

TEST_F(XMLGeneratorTest, WritingAFileLeavesNoIncludeListBehind) {
  const ProjectPtr project = Project::create();
  const auto diagram = morlin::sdf::Model::create(project.get(), util::XmlString("Main"));
  project->addSDFModel(diagram);
  diagram->addInclude(tessil::gen::c::CInclude::create(boost::filesystem::path("robot.h"),
                                                       tessil::gen::c::CInclude::USER_INCLUDE));
  ProjectFile::write(project, folder / "clean.vtp2");
  EXPECT_EQ(diagram->getIncludesBegin(), diagram->getIncludesEnd());
}

TEST_F(XMLGeneratorTest, AnUnrepresentableValueIsRefusedBeforeWriting) {
  const ProjectPtr project = Project::create();
  ASSERT_TRUE(
      project->addGlobalVariable("text", TypeRegistry::singleton().getType(util::XmlString("string"))));
  for (const char* name : {"keep.vtp2", "keep.vtpx"}) {
    project->globalVariableByName("text")->write(tyk::core::variant::Variant(std::string("fine")));
    ProjectFile::write(project, folder / name);
    const std::string before = readFile(folder / name);
    project->globalVariableByName("text")->write(tyk::core::variant::Variant(std::string("bell\x07")));
    try {
      ProjectFile::write(project, folder / name);
      ADD_FAILURE() << name;
    } catch (const util::ErrorSavingXmlFileException& e) {
      EXPECT_NE(std::string::npos, e.getReason().find("U+0007")) << e.getReason();
      EXPECT_NE(std::string::npos, e.getReason().find("md:variable")) << e.getReason();
    }
    EXPECT_EQ(before, readFile(folder / name)) << name;
  }
}

} // namespace
