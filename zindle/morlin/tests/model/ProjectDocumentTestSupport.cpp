/*
 * Builds project and device documents as text and turns them into DOM trees and projects, and
 * projects back into text, for the tests. SetUp fills the shared type registries from files it
 * writes into the temporary folder, so a later read can resolve those types. A read wraps the body
 * into a document, parses it, keeps the tree in _documents and hands the root element to
 * Project::create. The element pointers handed out stay valid until TearDown releases those trees
 * and resets the registries for the next test.
 */
#include "ProjectDocumentTestSupport.h"

#include <fstream>

#include <boost/filesystem/operations.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/ProjectFile.h"
#include "morlin/model/XMLGenerator.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/DeprecatedTypeMap.h"

namespace projecttest {

using morlin::model::ProjectFile;

namespace {

// Starts with a blank because it is put straight behind an element name. It is built at static
// initialisation, so document() and deviceDescription() must not be called from another file's
// static initialisers.
const std::string prefixes = " xmlns:md=\"http://vantel.invalid/schema/model\""
                             " xmlns:var=\"http://vantel.invalid/schema/variable\""
                             " xmlns:dev=\"http://vantel.invalid/schema/device\""
                             " xmlns:kv=\"http://vantel.invalid/schema/keyvalue\""
                             " xmlns:plugin=\"http://vantel.invalid/schema/plugin\""
                             " xmlns:desc=\"http://vantel.invalid/schema/description\""
                             " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";

} // namespace

// The declaration in the header gives this constant external linkage; a namespace-level const
// would otherwise be private to this file.
const std::string cameraConfig = "<dev:config><dev:configvar var:type=\"int16\" var:varname=\"port\">"
                                 "<var:default var:val=\"3\"/></dev:configvar>"
                                 "<dev:configvar var:type=\"string\" var:varname=\"label\">"
                                 "<var:default var:val=\"cam\"/></dev:configvar></dev:config>";

// The body goes in unescaped and must be well-formed XML. parseUnvalidated() searches the result
// for "<md:model", so the root must keep that spelling.
std::string document(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<md:model" + prefixes +
         " xsi:schemaLocation=\"http://vantel.invalid/schema/model model.xsd\">" + body + "</md:model>\n";
}

std::string deviceDescription(const std::string& id, const std::string& content) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dev:device" + prefixes +
         " xsi:schemaLocation=\"http://vantel.invalid/schema/device device.xsd\" dev:id=\"" + id +
         "\" dev:toplevel=\"true\">" + content + "</dev:device>\n";
}

void ProjectDocumentTest::SetUp() {
  modeltest::loadCatalogue("catalogue/values.xml");
  util::DeprecatedTypeMap::init();
  morlin::device::model::DeviceTypeRegistry::init();
  const boost::filesystem::path devices = folder / "devices";
  boost::filesystem::create_directories(devices);
  // The first of each pair serves as both file name and dev:id: "Test Camera" gives devices/Test
  // Camera.xml with dev:id="Test Camera".
  for (const auto& type : {std::make_pair(std::string("Test Camera"), cameraConfig),
                           std::make_pair(std::string("Generic"), std::string())}) {
    // The stream lives for one round of the loop, so the file is closed and complete before
    // loadDeviceTypes() reads the folder.
    std::ofstream out((devices / (type.first + ".xml")).string(), std::ios::binary);
    out << deviceDescription(type.first, type.second);
  }
  morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(devices);
  unittest::writeUnit(
      folder / "units" / "test.unit",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<unit:units "
      "xmlns:unit=\"http://vantel.invalid/schema/unit\""
      " xmlns:var=\"http://vantel.invalid/schema/variable\""
      " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
      " xsi:schemaLocation=\"http://vantel.invalid/schema/unit unit.xsd\"><unit:unittypes>"
      "<unit:unittype unit:id=\"Test Source\"><unit:typeTemplates/><unit:connectors><unit:in/><unit:out>"
      "<unit:connector var:varname=\"out\" var:type=\"int16\"/></unit:out></unit:connectors>"
      "<unit:state/></unit:unittype>"
      "<unit:unittype unit:id=\"Test Pass\"><unit:typeTemplates/><unit:connectors><unit:in>"
      "<unit:connector var:varname=\"in\" var:type=\"int16\"/></unit:in><unit:out>"
      "<unit:connector var:varname=\"out\" var:type=\"int16\"/></unit:out></unit:connectors>"
      "<unit:state/></unit:unittype></unit:unittypes></unit:units>\n");
  morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(folder / "units");
  // A fatal failure in SetUp keeps the test body from running, so a type that did not load shows
  // up here and not as a puzzling failure later.
  ASSERT_TRUE(morlin::sdf::ActorTypeRegistry::singleton()->getType(util::XmlString("Test Pass")));
  ASSERT_TRUE(
      morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString("Test Camera")));
  session = morlin::gen::session::SerializationIdSession::create();
  // Drops what loading the types logged, so a test finds just the messages of its own reads.
  log.clear();
}

void ProjectDocumentTest::TearDown() {
  _documents.clear();
  morlin::device::model::DeviceTypeRegistry::init();
  morlin::sdf::ActorTypeRegistry::singleton()->clearTypes();
}

// The text comes from memory; the path is passed along but no file is written there. The returned
// element belongs to the stored document, so callers must not release it.
XERCES_CPP_NAMESPACE::DOMElement* ProjectDocumentTest::parse(const std::string& text) {
  _documents.emplace_back(ProjectFile::loadDocument(serializer, text, folder / "project.vtp2"));
  return _documents.back()->getDocumentElement();
}

XERCES_CPP_NAMESPACE::DOMElement* ProjectDocumentTest::parseUnvalidated(const std::string& text) {
  const std::string wrapped =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fx:fixture xmlns:fx=\"urn:test:fixture\"" + prefixes +
      " xsi:schemaLocation=\"urn:test:fixture fixture.xsd\">" + text.substr(text.find("<md:model")) +
      "</fx:fixture>";
  _documents.emplace_back(
      serializer.loadFromMem(wrapped.data(), static_cast<int>(wrapped.size()), true, "inline.xml"));
  // Steps over the wrapper, so callers get md:model just as from parse().
  return _documents.back()->getDocumentElement()->getFirstElementChild();
}

morlin::model::ProjectPtr ProjectDocumentTest::read(const std::string& body) {
  return morlin::model::Project::create(parse(document(body)), session, ProjectFile::defaultTimeSlice());
}

morlin::model::ProjectPtr ProjectDocumentTest::readUnvalidated(const std::string& body) {
  return morlin::model::Project::create(parseUnvalidated(document(body)), session,
                                        ProjectFile::defaultTimeSlice());
}

std::string ProjectDocumentTest::write(const morlin::model::ProjectPtr& project) {
  std::unique_ptr<XERCES_CPP_NAMESPACE::DOMDocument, Release> document(
      ProjectFile::createDocument(serializer));
  ProjectFile::generate(project, document.get());
  const tyk::core::memory::ByteArray bytes = serializer.saveToMem(document.get());
  // The size is passed explicitly, so the copy does not depend on a terminating zero.
  return std::string(bytes.constData_s(), static_cast<std::size_t>(bytes.size()));
}

} // namespace projecttest
