/*
 * Provides the fixture and the text builders for tests that go from description text to a device
 * type and back. `SetUp` fills the shared type registries, `parse()` writes the text to a file and
 * has it parsed, `read()` turns the parsed root into a device type, and `write()` generates XML
 * from such a type. Parsed documents are kept until `TearDown`, so the elements handed out stay
 * valid during a test.
 */
#include "DeviceDescriptionTestSupport.h"

#include <fstream>

#include "morlin/device/gen/XMLGenerator.h"
#include "morlin/device/model/DeviceDescriptionReader.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"

namespace devicetest {

using morlin::device::model::DeviceDescriptionReader;
using morlin::device::model::DeviceTypePtr;

// Covers all four kinds of variable with names that are unique across the kinds, as the reader
// demands. `b` stands before `a` to show declaration order, and `a` has no default of its own.
const std::string variablesContent =
    "<dev:inputs><dev:input var:type=\"float\" var:varname=\"b\"><var:default var:val=\"2.5\"/></dev:input>"
    "<dev:input var:type=\"int16\" var:varname=\"a\"/></dev:inputs>"
    "<dev:outputs><dev:output var:type=\"bool\" var:varname=\"ready\"><var:access>read-only</var:access>"
    "<var:visibility>hidden</var:visibility></dev:output></dev:outputs>"
    "<dev:state><dev:statevar var:type=\"string\" var:varname=\"mode\"/></dev:state>"
    "<dev:config><dev:configvar var:type=\"int16\" var:varname=\"port\"><var:default var:val=\"3\"/>"
    "</dev:configvar></dev:config>";

// Attributes and content are inserted as they are, without escaping, so a caller can also produce
// invalid or malformed text. The declaration line at the start has a fixed text that some tests
// cut off by its length.
std::string description(const std::string& attributes, const std::string& content) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<dev:device xmlns:dev=\"http://vantel.invalid/schema/device\""
         " xmlns:var=\"http://vantel.invalid/schema/variable\" "
         "xmlns:md=\"http://vantel.invalid/schema/model\""
         " xmlns:desc=\"http://vantel.invalid/schema/description\""
         " xmlns:plugin=\"http://vantel.invalid/schema/plugin\" "
         "xmlns:kv=\"http://vantel.invalid/schema/keyvalue\""
         " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
         " xsi:schemaLocation=\"http://vantel.invalid/schema/device device.xsd\" " +
         attributes + ">" + content + "</dev:device>\n";
}

// The catalogue is loaded before the unit types, whose connectors and state variables refer to
// value types such as float and int16.
void DescriptionTest::SetUp() {
  modeltest::loadCatalogue("catalogue/values.xml");
  // `Test Mover` has fixed types, while the connector of `Test Generic` uses the parameter `T`,
  // which defaults to float and allows int16 or float.
  const std::string units =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<unit:units xmlns:unit=\"http://vantel.invalid/schema/unit\""
      " xmlns:var=\"http://vantel.invalid/schema/variable\""
      " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
      " xsi:schemaLocation=\"http://vantel.invalid/schema/unit unit.xsd\"><unit:unittypes>"
      "<unit:unittype unit:id=\"Test Mover\"><unit:typeTemplates/><unit:connectors><unit:in>"
      "<unit:connector var:varname=\"speed\" var:type=\"float\"/></unit:in><unit:out/></unit:connectors>"
      "<unit:state><unit:statevar var:varname=\"gain\" var:type=\"int16\"/></unit:state></unit:unittype>"
      "<unit:unittype unit:id=\"Test Generic\"><unit:typeTemplates><unit:typeTemplate var:typename=\"T\">"
      "<var:default var:type=\"float\"/><var:specialization var:type=\"int16\"/>"
      "<var:specialization var:type=\"float\"/></unit:typeTemplate></unit:typeTemplates><unit:connectors>"
      "<unit:in><unit:connector var:varname=\"x\" var:type=\"T\"/></unit:in><unit:out/></unit:connectors>"
      "<unit:state/></unit:unittype>"
      "<unit:unittype unit:id=\"Test.Dot\"><unit:typeTemplates/><unit:connectors><unit:in/><unit:out/>"
      "</unit:connectors><unit:state/></unit:unittype>"
      "<unit:unittype unit:id=\"Test_Dot\"><unit:typeTemplates/><unit:connectors><unit:in/><unit:out/>"
      "</unit:connectors><unit:state/></unit:unittype>"
      "</unit:unittypes></unit:units>\n";
  unittest::writeUnit(folder / "units" / "test.unit", units);
  morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(folder / "units");
  // A failed load shows up here. A fatal failure in `SetUp` also keeps the test body from running
  // with its unit types missing.
  ASSERT_TRUE(morlin::sdf::ActorTypeRegistry::singleton()->getType(util::XmlString("Test Generic")));
}

// The registry is a singleton that outlives the fixture, so it is emptied to keep unit types from
// reaching the next test.
void DescriptionTest::TearDown() {
  _documents.clear();
  morlin::sdf::ActorTypeRegistry::singleton()->clearTypes();
}

// The returned element belongs to the document stored in `_documents`, so callers must not release
// it. When parsing throws, nothing is stored. A second call with the same name overwrites the
// file.
XERCES_CPP_NAMESPACE::DOMElement* DescriptionTest::parse(const std::string& text, const std::string& name) {
  const boost::filesystem::path file = folder / name;
  {
    // Binary mode keeps line ends exactly as given, and the inner block closes the file before the
    // parser opens it.
    std::ofstream out(file.string(), std::ios::binary);
    out << text;
  }
  _documents.emplace_back(DeviceDescriptionReader::parseDescription(serializer, file));
  return _documents.back()->getDocumentElement();
}

DeviceTypePtr DescriptionTest::read(const std::string& text, const std::string& name) {
  // The path passed on is the one `parse()` wrote to, which gives the type its folder and file
  // name.
  return DeviceDescriptionReader::loadDeviceType(parse(text, name), folder / name);
}

std::string DescriptionTest::write(const DeviceTypePtr& type) {
  // Xerces documents are given back through their own release call rather than `delete`, hence the
  // custom deleter.
  std::unique_ptr<XERCES_CPP_NAMESPACE::DOMDocument, Release> document(
      morlin::device::gen::XMLGenerator::createDocument(serializer.getDOMImplementation(), type));
  const tyk::core::memory::ByteArray bytes = serializer.saveToMem(document.get());
  // The size is passed explicitly, so the copy does not depend on a terminating zero.
  return std::string(bytes.constData_s(), static_cast<std::size_t>(bytes.size()));
}

} // namespace devicetest
