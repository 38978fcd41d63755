// The project writer: the elements it writes and their order, and what reads back through the
// project reader and the file forms.
#include <algorithm>
#include <cstdlib>
#include <vector>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <boost/filesystem/operations.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "ProjectDocumentTestSupport.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/ProjectFile.h"
#include "morlin/model/ProjectReader.h"
#include "morlin/model/ProjectSettings.h"
#include "morlin/model/Type.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/model/VariableType.h"
#include "morlin/model/XMLGenerator.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Variable.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "tessil/ErrorSavingXmlFileException.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"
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
  // Text is returned as it stands, unescaped, so an outline is for comparing and is not itself
  // XML. The test for indentation looks for blanks and newlines; a node with some other character,
  // such as "read-write", is kept whole.
  if (node->getNodeType() == DOMNode::TEXT_NODE) {
    const std::string text = util::XmlString(node->getNodeValue()).toStdString();
    return text.find_first_not_of(" \n") == std::string::npos ? std::string() : text;
  }
  // Nodes that are neither text nor elements, such as comments, add nothing and so cannot make two
  // outlines differ.
  if (node->getNodeType() != DOMNode::ELEMENT_NODE) {
    return "";
  }
  std::string text = "<" + util::XmlString(node->getNodeName()).toStdString();
  XERCES_CPP_NAMESPACE::DOMNamedNodeMap* const attributes = node->getAttributes();
  std::map<std::string, std::string> sorted;
  for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
    const std::string name = util::XmlString(attributes->item(i)->getNodeName()).toStdString();
    // Prefixed namespace declarations and the schema location are left out, so two documents that
    // differ just in these compare equal. The first six characters decide: "xmlns:md" is dropped,
    // while a plain "xmlns" would be kept.
    if (name.compare(0, 6, "xmlns:") != 0 && name != "xsi:schemaLocation") {
      sorted[name] = util::XmlString(attributes->item(i)->getNodeValue()).toStdString();
    }
  }
  for (const auto& entry : sorted) {
    text += " " + entry.first + "=\"" + entry.second + "\"";
  }
  text += ">";
  // The recursion takes children in document order, so unlike attribute order the order of
  // elements counts in each comparison.
  for (DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
    text += outline(child);
  }
  return text + "</" + util::XmlString(node->getNodeName()).toStdString() + ">";
}

// Ties the writer to a readable expectation: a test compares outlines instead of raw text, so
// indentation and attribute order do not matter. The session, the folder and the log used by the
// tests come from the base fixture.
class XMLGeneratorTest : public ProjectDocumentTest {
protected:
  // The outline of the model part the writer makes for the project.
  std::string written(const ProjectPtr& project) { return outline(parse(write(project))); }
  // The outline of an md:input the writer fills for the variable type.
  std::string input(const VariableType& variableType) {
    // The three empty sections give the writer a project document to work on. They stay out of the
    // result, because the outline is taken from the new element and not from the root.
    DOMElement* const root = parse(projecttest::document("<md:device/><md:sdfs/><md:sfcs/>"));
    // A DOM node has to be created by the document it is going to live in, hence the detour
    // through the owner document. The document also owns the node, so nothing is freed here.
    DOMElement* const element = root->getOwnerDocument()->createElementNS(
        util::XmlString(ProjectFile::ModelNamespace), util::XmlString("md:input"));
    root->appendChild(element);
    morlin::XMLGenerator writer(root, session);
    // The writer adds to the element passed in, so the element has to exist before the call and
    // holds the result after it.
    writer.visitVariableType(variableType, element);
    return outline(element);
  }
};

// Pins down that a project without content still gets its sections, in this order, as empty
// elements. The outline spells an empty element as an opening and a closing tag, whichever form
// the writer used.
TEST_F(XMLGeneratorTest, ANewProject) {
  const ProjectPtr project = Project::create();
  EXPECT_EQ("<md:model><md:settings kv:key=\"settings\"><kv:item kv:key=\"generic\" kv:value=\"\">"
            "<kv:item kv:key=\"executionMode\" kv:value=\"simulation\"></kv:item></kv:item></md:settings>"
            "<md:variables></md:variables><md:device></md:device><md:utspecs></md:utspecs><md:sdfs></md:sdfs>"
            "<md:sfcs></md:sfcs></md:model>",
            written(project));
}

// The variables are added as zeta, Alpha, beta and expected as Alpha, beta, zeta. These names come
// out the same whether or not case counts, so the test does not settle that question.
TEST_F(XMLGeneratorTest, GlobalVariablesInNameOrder) {
  const ProjectPtr project = Project::create();
  const TypeRegistry& catalogue = TypeRegistry::singleton();
  ASSERT_TRUE(project->addGlobalVariable("zeta", catalogue.getType(util::XmlString("float"))));
  ASSERT_TRUE(project->addGlobalVariable("Alpha", catalogue.getType(util::XmlString("string"))));
  ASSERT_TRUE(project->addGlobalVariable("beta", catalogue.getType(util::XmlString("int16"))));
  // One variable gets a value of its own. The other two are expected with the defaults of their
  // types, "text" and 1.5, which shows that a default is written out even when nobody set a value.
  project->globalVariableByName("beta")->write(tyk::core::variant::Variant(-12));
  const std::string text = written(project);
  // A search instead of a comparison, so the test holds whatever the other sections contain; the
  // full text is printed when it fails.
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
  // What the input leaves out is expected in the output: a missing access becomes read-write, a
  // missing visibility becomes visible, and a missing value becomes the type's default, 1.5 for
  // float and true for bool. The third case gives both modifiers, to show that they are not
  // overwritten by those defaults.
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
    // The case's element is the first child of the document built around it, so it can be picked
    // up without searching by name.
    DOMElement* const source = parseUnvalidated(projecttest::document(c.element))->getFirstElementChild();
    const auto type =
        TypeRegistry::singleton().getType(util::XmlString(source->getAttribute(util::XmlString("var:type"))));
    // The type is used in the next statement, so a missing one has to end the test here. That also
    // skips the remaining cases.
    ASSERT_TRUE(type) << c.name;
    const auto variableType = VariableType::create(
        type, util::XmlString(source->getAttribute(util::XmlString("var:varname"))).toStdString());
    // Values and modifiers are read from the same element by two separate calls; without the
    // second, the access and visibility given in the third case would not reach the variable type.
    ASSERT_TRUE(VariableType::loadDefaultValues(TypeRegistry::singleton(), *variableType, source)) << c.name;
    VariableType::loadModifierValues(*variableType, source);
    EXPECT_EQ(c.expected, input(*variableType)) << c.name;
  }
}

// A templated variable is written in three parts: the type now in use on the element, a default
// entry that declares the template with its specializations, and one further entry per initial
// value, tagged with the type it belongs to.
TEST_F(XMLGeneratorTest, TemplateTypedVariablesDeclareTheirTemplate) {
  const TypeRegistry& catalogue = TypeRegistry::singleton();
  const auto int16 = catalogue.getType(util::XmlString("int16"));
  const auto floatType = catalogue.getType(util::XmlString("float"));
  // The cast makes the specialization calls available; it would give a null pointer for an object
  // that is no TypeTemplate.
  const auto typeTemplate = boost::dynamic_pointer_cast<morlin::model::TypeTemplate>(
      morlin::model::TypeTemplate::create(util::XmlString("T")));
  typeTemplate->addSpecialization(int16->getId(false));
  typeTemplate->addSpecialization(floatType->getId(false));
  // The second specialization added is made the current one, so the expected var:type "float"
  // cannot come from simply taking the first.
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
  // The mode differs from the "simulation" a new project has, so a reader that ignored the setting
  // would be noticed.
  project->setExecutionMode(tessil::INTERPRETATION);
  project->settings()->getChildren("skill").setValue("level", "expert");
  // The reader adds this group when it is missing.
  project->settings()->getChildren(morlin::model::ProjectSettings::CODEGEN);
  // Characters that are easily lost in an attribute value: a parser turns a literal tab, newline
  // or return there into a blank unless it is written as a character reference, and markup
  // characters need escaping. The four-byte character takes two UTF-16 units in the DOM, and the
  // last two sequences have a meaning in comments and CDATA.
  const std::string tricky = "tab\tline\nreturn\r <&>\"' \xE2\x82\xAC \xF0\x9F\x98\x80 -- ]]>";
  ASSERT_TRUE(project->addGlobalVariable("text", catalogue.getType(util::XmlString("string"))));
  project->globalVariableByName("text")->write(tyk::core::variant::Variant(tricky));
  ASSERT_TRUE(project->addGlobalVariable("speed", catalogue.getType(util::XmlString("float"))));
  // 0.25 has an exact binary form, so its way through text loses nothing, and it differs from the
  // float default of 1.5.
  project->globalVariableByName("speed")->write(tyk::core::variant::Variant(0.25f));
  ASSERT_TRUE(
      project->addGlobalVariable("name with blanks & \xC3\xA4", catalogue.getType(util::XmlString("bool"))));
  // The default for bool is true, so false has to come from the file.
  project->globalVariableByName("name with blanks & \xC3\xA4")->write(tyk::core::variant::Variant(false));

  // The same checks run on both file forms; the tool checks further down treat .vtp2 as plain XML
  // and .vtpx as gzip data.
  for (const char* name : {"round.vtp2", "round.vtpx"}) {
    ProjectFile::write(project, folder / name);
    const ProjectPtr back = ProjectFile::read(folder / name, session);
    EXPECT_EQ(tessil::INTERPRETATION, back->executionMode()) << name;
    EXPECT_EQ("expert", back->settings()->getChildren("skill").getValue("level", "")) << name;
    EXPECT_EQ(tricky, back->globalVariableByName("text")->read().toString()) << name;
    EXPECT_FLOAT_EQ(0.25f, back->globalVariableByName("speed")->read().toFloat()) << name;
    // Ends the test if the name did not survive, because the next line uses the pointer.
    ASSERT_TRUE(back->globalVariableByName("name with blanks & \xC3\xA4")) << name;
    EXPECT_FALSE(back->globalVariableByName("name with blanks & \xC3\xA4")->read().toBool()) << name;
    // Comparing the outlines covers what the single checks above do not name.
    EXPECT_EQ(written(project), written(back)) << name;
  }
  // The shell returns 0 here when both tools are installed. Without them this part is skipped and
  // the test can still pass.
  if (std::system("command -v xmllint >/dev/null 2>&1 && command -v gzip >/dev/null 2>&1") == 0) {
    // An outside check against the schema, independent of the project reader. MODEL_SCHEMA_DIR has
    // to be a string literal, since it is joined to its neighbours at compile time.
    EXPECT_EQ(0, std::system(("xmllint --noout --schema '" MODEL_SCHEMA_DIR "/model.xsd' '" +
                              (folder / "round.vtp2").string() + "' 2>/dev/null")
                                 .c_str()));
    EXPECT_EQ(0, std::system(("gzip -t '" + (folder / "round.vtpx").string() + "'").c_str()));
  }
}

// The round-trip fixture: 3 global variables, 2 devices (one with dynamic variables, a template-typed
// one among them, configuration values and two unit variants, one with a 60-character display
// name), 2 diagrams using the variants, and a chart whose first step runs "Main".
class ProjectRoundTripTest : public XMLGeneratorTest {
protected:
  // The order matters: the camera and its variants have to be in place before units are added,
  // because addUnit looks the variants up, and the diagrams before the chart step that refers to
  // one.
  ProjectPtr build() {
    const ProjectPtr project = Project::create();
    // The reader adds this group when it is missing.
    project->settings()->getChildren(morlin::model::ProjectSettings::CODEGEN);
    const TypeRegistry& catalogue = TypeRegistry::singleton();
    project->addGlobalVariable("count", catalogue.getType(util::XmlString("int16")));
    project->addGlobalVariable("label", catalogue.getType(util::XmlString("string")));
    project->addGlobalVariable("speed", catalogue.getType(util::XmlString("float")));
    project->globalVariableByName("count")->write(tyk::core::variant::Variant(4));

    const auto cameraType =
        morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString("Test Camera"));
    const auto camera = cameraType->createDeviceInstance(project.get(), util::XmlString("Camera"));
    project->addDeviceInstance(camera, false);
    const auto blocks = morlin::device::model::DeviceTypeRegistry::singleton()
                            ->getByXmlId(util::XmlString("Generic"))
                            ->createDeviceInstance(project.get(), util::XmlString("Blocks"));
    project->addDeviceInstance(blocks, false);
    camera->getConfigVar("port")->write(tyk::core::variant::Variant(8080));
    camera->addDynamicVariable("gain", util::XmlString("float"),
                               morlin::device::model::DeviceInstance::INPUT);
    camera->addDynamicVariable("ready", util::XmlString("bool"),
                               morlin::device::model::DeviceInstance::OUTPUT);
    const auto int16 = catalogue.getType(util::XmlString("int16"));
    const auto floatType = catalogue.getType(util::XmlString("float"));
    const auto typeTemplate = boost::dynamic_pointer_cast<morlin::model::TypeTemplate>(
        morlin::model::TypeTemplate::create(util::XmlString("T")));
    typeTemplate->addSpecialization(int16->getId(false));
    typeTemplate->addSpecialization(floatType->getId(false));
    // Default and current specialization differ on purpose, int16 with 6 and float with 0.5, so
    // that mixing them up on reading changes the value.
    typeTemplate->setDefaultSpecializationId(int16->getId(false));
    typeTemplate->setCurrentSpecializationId(floatType->getId(false));
    const auto templated = VariableType::create(typeTemplate, "either");
    templated->addInitialValue(int16, util::XmlString("6"));
    templated->addInitialValue(floatType, util::XmlString("0.5"));
    // Takes a finished variable, which lets the camera have one whose type is a template; the two
    // calls above build theirs from a name and a type id.
    camera->reinsertDynamicVariable(
        morlin::model::Variable::create(templated, typeTemplate, VariableType::READ_WRITE),
        morlin::device::model::DeviceInstance::INPUT);
    // One variant gets the long display name and the other an empty one, so both ends are covered.
    camera->addDynamicActorVariant(util::XmlString("Pass"), util::XmlString("Test Pass"), true, true,
                                   util::XmlString(), util::XmlString(longName), 0, nullptr);
    camera->addDynamicActorVariant(util::XmlString("Source"), util::XmlString("Test Source"), true, true,
                                   util::XmlString(), util::XmlString(), 0, nullptr);

    // Main is added before Aux, yet the writer sorts diagrams by name, so Aux comes first in the
    // file. Tests below that pick a diagram by its position rely on this.
    const auto main = morlin::sdf::Model::create(project.get(), util::XmlString("Main"));
    project->addSDFModel(main);
    const auto aux = morlin::sdf::Model::create(project.get(), util::XmlString("Aux"));
    project->addSDFModel(aux);
    const auto source = addUnit(project, main, camera, "Test Source", "Source", "S");
    const auto pass = addUnit(project, main, camera, "Test Pass", "Pass", "P");
    // The one edge of the fixture. Reading it back needs the ids of both units to resolve, which
    // the test with a duplicate id makes use of.
    main->getSDFGraph()->addEdge(source, pass, source->getOutConnector("out"), pass->getInConnector("in"), 1,
                                 1, 0);
    addUnit(project, aux, camera, "Test Source", "Source", "Lone");

    const auto chart = morlin::sfc::Model::create(project.get());
    const auto step = morlin::sfc::SFCSimple::create(chart, util::XTime(0.25));
    chart->setRootItem(step);
    step->setSDFModel(main);
    project->addSFCModel(chart);
    return project;
  }

  // Finds the unit's type in the shared registry, then the device's variant of that type in the
  // project's registry, and adds a vertex to the program's graph that refers to the variant by its
  // id.
  static morlin::sdf::ActorPtr addUnit(const ProjectPtr& project, const morlin::sdf::ModelPtr& program,
                                       const morlin::device::model::DeviceInstancePtr& device,
                                       const char* type, const char* variantName, const char* name) {
    const auto typeId = morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString(type));
    const auto variant =
        project->actorVariantRegistry()->getAVD(program, typeId, util::XmlString(variantName), device.get());
    // EXPECT and not ASSERT, because ASSERT contains a plain return and cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(variant) << variantName;
    const auto unit =
        program->getSDFGraph()->addVertex(typeId, util::XmlString(name), device.get(), variant->id());
    EXPECT_TRUE(unit) << name;
    return unit;
  }

  // 56 letters and 4 wider characters make 60 characters but 66 bytes (56 + 2 + 2 + 3 + 3), so a
  // limit counted in bytes and one counted in characters would cut at different places.
  const std::string longName =
      std::string(56, 'n') + "\xC3\xA4\xC3\xA4\xE2\x82\xAC\xE2\x82\xAC"; // 60 characters
};

TEST_F(ProjectRoundTripTest, AProjectReadsBackAsWritten) {
  const ProjectPtr project = build();
  // Taken once before a file is written, so both file forms are held against the same text.
  const std::string first = written(project);
  for (const char* name : {"fixture.vtp2", "fixture.vtpx"}) {
    ProjectFile::write(project, folder / name);
    // A new session for each read keeps the ids of the first file apart from those of the second.
    const ProjectPtr back =
        ProjectFile::read(folder / name, morlin::gen::session::SerializationIdSession::create());
    EXPECT_EQ(first, written(back)) << name;
    // The first device is expected to be the camera, which was added first; by name, Blocks would
    // come before it.
    const auto camera = back->getDeviceInstancesBeginInOrder();
    ASSERT_NE(camera, back->getDeviceInstancesEndInOrder());
    const auto& instance = Project::deviceInstanceFromIterator(camera);
    EXPECT_EQ(8080, instance->getConfigVar("port")->read().toInt()) << name;
    ASSERT_TRUE(instance->getInput("either")) << name;
    // The type has to come back as the template T and not as the specialization in use.
    EXPECT_EQ(util::XmlString("T"), instance->getInput("either")->getType()->getXmlId(true)) << name;
    // 0.5 is the initial value for float, the current specialization; 6 would mean that the int16
    // default had been taken.
    EXPECT_FLOAT_EQ(0.5f, instance->getInput("either")->read().toFloat()) << name;
    bool longNameFound = false;
    // The variants are searched by display name, so their order in the container does not matter.
    for (auto it = instance->getDynamicActorVariantsBegin(); it != instance->getDynamicActorVariantsEnd();
         ++it) {
      longNameFound |= it->second->guiInfo().name() == util::XmlString(longName);
    }
    EXPECT_TRUE(longNameFound) << "display names are written in full";
    EXPECT_EQ(2, std::distance(back->getSDFModelsBegin(), back->getSDFModelsEnd())) << name;
    EXPECT_EQ(1u, back->getSFCModelCount()) << name;
  }
  if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
    EXPECT_EQ(0, std::system(("xmllint --noout --schema '" MODEL_SCHEMA_DIR "/model.xsd' '" +
                              (folder / "fixture.vtp2").string() + "'")
                                 .c_str()));
  }
}

// The stored fixture (written by the writer from the project above) keeps reading, and writing what
// was read gives the same document again.
// Diagrams are written in name order, whatever order the project holds them in.
TEST_F(ProjectRoundTripTest, DiagramsAreWrittenInNameOrder) {
  const ProjectPtr project = Project::create();
  // Added in exact reverse of the expected order, so writing them as held would fail at the second
  // name.
  const char* const names[] = {"h", "g", "f", "e", "d", "c", "b", "a"};
  for (const char* name : names) {
    project->addSDFModel(morlin::sdf::Model::create(project.get(), util::XmlString(name)));
  }
  const std::string text = written(project);
  std::string::size_type at = 0;
  for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"}) {
    // Each search starts at the previous hit, so a name that stands earlier in the text is not
    // found. Were b written before a, the search for b from the place of a would end in npos.
    at = text.find("md:name=\"" + std::string(name) + "\"", at);
    ASSERT_NE(std::string::npos, at) << name << " out of order in " << text;
  }
  // Two writes of an unchanged project have to give the same text, so the order cannot vary from
  // run to run within the writer.
  EXPECT_EQ(write(project), write(project));
}

// An id session that can count the ids it holds.
class CountingIdSession : public morlin::gen::session::SerializationIdSession {
public:
  // Adds up nine containers of the base class, so an id left behind in one of these kinds shows up
  // in the total.
  std::size_t size() const {
    return _sdfModels.size() + _actors.size() + _actorTypes.size() + _specializations.size() + _ports.size() +
           _globalVariables.size() + _edges.size() + _sfcModels.size() + _sfcItems.size();
  }
};

std::vector<std::string> diagramNames(const ProjectPtr& project) {
  std::vector<std::string> names;
  for (auto it = project->getSDFModelsBegin(); it != project->getSDFModelsEnd(); ++it) {
    names.push_back(Project::sdfModelFromIterator(it)->getName().toStdString());
  }
  // Sorted, so that comparisons do not depend on the order in which the project holds its
  // diagrams.
  std::sort(names.begin(), names.end());
  return names;
}

// Imported diagrams beside diagrams of the same names get names of their own; an import that
// fails on its second diagram adds neither.
TEST_F(ProjectRoundTripTest, ImportedDiagramsGetUniqueNamesAndAFailedImportAddsNone) {
  // The file serves twice, as the project imported into and as the source of the import, so both
  // diagram names are bound to clash.
  ProjectFile::write(build(), folder / "other.vtp2");
  const ProjectPtr project =
      ProjectFile::read(folder / "other.vtp2", morlin::gen::session::SerializationIdSession::create());
  ASSERT_EQ((std::vector<std::string>{"Aux", "Main"}), diagramNames(project));
  tyk::core::List<util::XmlString> chosen;
  chosen.append(util::XmlString("Aux"));
  chosen.append(util::XmlString("Main"));
  // No device is mapped to another name. The units ask for "Camera", which the project already
  // has.
  const tyk::core::Map<util::XmlString, util::XmlString> sameDevices;

  DOMElement* broken = parse(unittest::fileBytes(folder / "other.vtp2"));
  DOMElement* const sdfs =
      static_cast<DOMElement*>(broken->getElementsByTagName(util::XmlString("md:sdfs"))->item(0));
  ASSERT_TRUE(sdfs);
  DOMElement* const lastDiagram = sdfs->getLastElementChild();
  // Guards the set-up: the damage has to hit the second diagram, so that Aux has been dealt with
  // when Main fails. In the first diagram it would not show that earlier work is undone.
  ASSERT_EQ(util::XmlString("Main"), util::XmlString(lastDiagram->getAttribute(util::XmlString("md:name"))));
  // No device has this name, so the unit cannot be bound and the import has to throw.
  static_cast<DOMElement*>(lastDiagram->getElementsByTagName(util::XmlString("md:unit"))->item(0))
      ->setAttribute(util::XmlString("md:deviceInstanceName"), util::XmlString("Nowhere"));
  // The failed import leaves no ids of its discarded objects in the session it was given.
  const auto ids = boost::make_shared<CountingIdSession>();
  // Both pointers refer to one session: the import takes this one, while the other still gives
  // access to the count.
  morlin::model::ProjectReader::SessionPtr idSession = ids;
  // An entry made before the import. It shows that cleaning up after the failure removes the ids
  // of that import and leaves earlier ones alone.
  idSession->addSDFModel(nullptr, util::XmlString("kept"), false, true);
  ASSERT_EQ(1u, ids->size());
  EXPECT_ANY_THROW(
      morlin::model::ProjectReader::importSDFsIntoProject(*project, broken, chosen, sameDevices, idSession));
  EXPECT_EQ((std::vector<std::string>{"Aux", "Main"}), diagramNames(project));
  // A count of 1 together with the id "kept" means the earlier entry is the one that remained.
  EXPECT_EQ(1u, ids->size());
  EXPECT_EQ("kept", idSession->getSDFModelId(nullptr));

  // The same session serves the next import.
  DOMElement* const other = parse(unittest::fileBytes(folder / "other.vtp2"));
  morlin::model::ProjectReader::importSDFsIntoProject(*project, other, chosen, sameDevices, idSession);
  // After a successful import the new ids stay in the session, next to the one from before.
  EXPECT_LT(1u, ids->size());
  const std::vector<std::string> names = diagramNames(project);
  ASSERT_EQ(4u, names.size());
  // A set drops duplicates, so four entries in it mean four different names.
  EXPECT_EQ(4u, std::set<std::string>(names.begin(), names.end()).size()) << names[1] << " " << names[3];
  EXPECT_EQ("Aux", names[0]);
  // Sorting puts "Aux" ahead of a longer name that starts with it. How the import makes the name
  // unique is left open; it just has to begin with the old one.
  EXPECT_EQ(0u, names[1].find("Aux")) << names[1];
  EXPECT_EQ("Main", names[2]);
  EXPECT_EQ(0u, names[3].find("Main")) << names[3];
  // The copies are whole: written again, the project reads back with four diagrams.
  ProjectFile::write(project, folder / "merged.vtp2");
  const ProjectPtr merged =
      ProjectFile::read(folder / "merged.vtp2", morlin::gen::session::SerializationIdSession::create());
  EXPECT_EQ(names, diagramNames(merged));
}

TEST_F(ProjectRoundTripTest, TheStoredFixtureReadsAndWritesBackUnchanged) {
  const boost::filesystem::path fixture = modeltest::fixture("project/fixture.vtp2");
  const ProjectPtr project = ProjectFile::read(fixture, session);
  EXPECT_EQ(3, std::distance(project->getGlobalVariablesBegin(), project->getGlobalVariablesEnd()));
  EXPECT_EQ(2, std::distance(project->getSDFModelsBegin(), project->getSDFModelsEnd()));
  EXPECT_EQ(1u, project->getSFCModelCount());
  // The stored file is compared by outline, so a change in its indentation alone does not break
  // the test.
  EXPECT_EQ(outline(parse(unittest::fileBytes(fixture))), written(project));
  // What was merely logged while reading does not show in the outline, so the log is checked as
  // well.
  EXPECT_FALSE(log.contains("Unable to resolve"));
  EXPECT_FALSE(log.contains("Duplicate id"));
}

// The interpreter's load keeps the diagrams' units and edges compactly; the project is the same.
TEST_F(ProjectRoundTripTest, ADocumentKeepingDiagramsCompactlyReadsAsTheFullOne) {
  const std::string text = unittest::fileBytes(modeltest::fixture("project/fixture.vtp2"));
  util::XmlSerializer compacting;
  // The setting belongs to this serializer and has to be made before it loads a document.
  ProjectFile::setCompactDiagrams(compacting);
  const auto readCompactly = [&](const std::string& content) {
    // Xerces documents are given back with release() and not with delete, hence the deleter of its
    // own.
    std::unique_ptr<XERCES_CPP_NAMESPACE::DOMDocument, void (*)(XERCES_CPP_NAMESPACE::DOMDocument*)> document(
        ProjectFile::loadDocument(compacting, content, folder / "project.vtp2"),
        [](XERCES_CPP_NAMESPACE::DOMDocument* d) { d->release(); });
    // The second md:units in the document, as Aux is written before Main. Finding the element
    // without child elements shows that the compact form was really used.
    auto* const units = static_cast<DOMElement*>(
        document->getElementsByTagName(util::XmlString("md:units"))->item(1)); // the units of "Main"
    EXPECT_TRUE(units && !units->getFirstElementChild()) << "the units hold no nodes";
    // The document is released when the lambda returns, so the project handed back is written
    // later without it.
    return Project::create(document->getDocumentElement(), morlin::gen::session::SerializationIdSession::create(),
                           ProjectFile::defaultTimeSlice());
  };
  const ProjectPtr project = readCompactly(text);
  EXPECT_EQ(outline(parse(text)), written(project));

  // A duplicate id inside the kept units is reported as for the full document, with its place.
  std::string duplicated = text;
  const std::string lone = "md:id=\"actor_lone\"";
  // Now Lone in Aux and S in Main share an id, and Lone comes first. The edge in Main therefore
  // finds a unit of another diagram, and reading throws. If the fixture lost this id, replace
  // itself would throw, as find would give npos.
  duplicated.replace(duplicated.find(lone), lone.size(), "md:id=\"actor_s\"");
  // Gives the first log line about a duplicate id, or an empty string when there is none.
  const auto duplicateLine = [&] {
    for (const std::string& line : log.texts()) {
      if (line.find("Duplicate id") != std::string::npos) {
        return line;
      }
    }
    return std::string();
  };
  log.clear();
  EXPECT_THROW(readCompactly(duplicated), util::Exception) << "the edge binds to the first \"actor_s\"";
  const std::string compactLine = duplicateLine();
  // Cleared again, so that the line found next comes from the full document and not from the
  // compact read.
  log.clear();
  EXPECT_THROW(Project::create(parse(duplicated), morlin::gen::session::SerializationIdSession::create(),
                               ProjectFile::defaultTimeSlice()),
               util::Exception);
  EXPECT_EQ(duplicateLine(), compactLine);
  // Two empty strings would also pass the comparison above; this check rules that out and fixes
  // the path named in the message.
  EXPECT_NE(std::string::npos, compactLine.find("md:model -> md:sdfs -> md:sdf -> md:units -> md:unit: Duplicate id "
                                                "\"actor_s\" of element md:unit"))
      << compactLine;
}

TEST_F(XMLGeneratorTest, WritingAFileLeavesNoIncludeListBehind) {
  const ProjectPtr project = Project::create();
  const auto diagram = morlin::sdf::Model::create(project.get(), util::XmlString("Main"));
  project->addSDFModel(diagram);
  // An include is added first, so that an empty list at the end tells of the write and not of a
  // list nobody filled.
  diagram->addInclude(tessil::gen::c::CInclude::create(boost::filesystem::path("robot.h"),
                                                       tessil::gen::c::CInclude::USER_INCLUDE));
  ProjectFile::write(project, folder / "clean.vtp2");
  EXPECT_EQ(diagram->getIncludesBegin(), diagram->getIncludesEnd());
}

// XML 1.0 has no way to write U+0007, not even as a character reference, so the writer has to
// refuse the value. The test wants the reason to name the character and the element, and the file
// already there to stay as it was.
TEST_F(XMLGeneratorTest, AnUnrepresentableValueIsRefusedBeforeWriting) {
  const ProjectPtr project = Project::create();
  ASSERT_TRUE(
      project->addGlobalVariable("text", TypeRegistry::singleton().getType(util::XmlString("string"))));
  for (const char* name : {"keep.vtp2", "keep.vtpx"}) {
    // Set anew for each file form, because the previous round leaves the bad value in the
    // variable.
    project->globalVariableByName("text")->write(tyk::core::variant::Variant(std::string("fine")));
    ProjectFile::write(project, folder / name);
    // Kept from the good write, to be compared once the refused one is over.
    const std::string before = unittest::fileBytes(folder / name);
    project->globalVariableByName("text")->write(tyk::core::variant::Variant(std::string("bell\x07")));
    try {
      ProjectFile::write(project, folder / name);
      // Reached when the write did not throw. It records a failure without leaving the loop, so
      // the file is still compared below.
      ADD_FAILURE() << name;
    } catch (const util::ErrorSavingXmlFileException& e) {
      EXPECT_NE(std::string::npos, e.getReason().find("U+0007")) << e.getReason();
      EXPECT_NE(std::string::npos, e.getReason().find("md:variable")) << e.getReason();
    }
    EXPECT_EQ(before, unittest::fileBytes(folder / name)) << name;
  }
}

} // namespace
