// Feeds arbitrary bytes to the device description reader twice: as a whole description file
// (validated against the installed schema) and, wrapped so that no schema checks it, element by
// element as an embedded type. Every type read is written again. The shipped type catalogue and a
// small unit library (one plain and one generic unit type) are loaded once.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include <unistd.h>

#include <boost/filesystem/operations.hpp>
#include <xercesc/dom/DOMDocument.hpp>

#include "FuzzSetup.h"
#include "morlin/device/gen/XMLGenerator.h"
#include "morlin/device/model/DeviceDescriptionReader.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/Exception.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

using morlin::device::model::DeviceDescriptionReader;
using morlin::device::model::DeviceTypePtr;

const char* const units =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<unit:units xmlns:unit=\"http://vantel.invalid/schema/unit\" "
    "xmlns:var=\"http://vantel.invalid/schema/variable\""
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
    " xsi:schemaLocation=\"http://vantel.invalid/schema/unit unit.xsd\"><unit:unittypes>"
    "<unit:unittype unit:id=\"Fuzz Mover\"><unit:typeTemplates/><unit:connectors><unit:in>"
    "<unit:connector var:varname=\"speed\" var:type=\"float\"/></unit:in><unit:out/></unit:connectors>"
    "<unit:state/></unit:unittype>"
    "<unit:unittype unit:id=\"Fuzz Generic\"><unit:typeTemplates><unit:typeTemplate var:typename=\"T\">"
    "<var:default var:type=\"float\"/><var:specialization var:type=\"int16\"/><var:specialization "
    "var:type=\"float\"/></unit:typeTemplate></unit:typeTemplates><unit:connectors><unit:in>"
    "<unit:connector var:varname=\"x\" var:type=\"T\"/></unit:in><unit:out/></unit:connectors><unit:state/>"
    "</unit:unittype></unit:unittypes></unit:units>\n";

// Loads the unit library from a scratch folder of this process and removes the folder again.
void loadUnits() {
  const boost::filesystem::path base =
      boost::filesystem::temp_directory_path() / ("vantel-device-fuzz-" + std::to_string(::getpid()));
  const boost::filesystem::path unit = base / "fuzz.unit";
  boost::filesystem::create_directories(unit);
  {
    std::ofstream out((unit / "unit.xml").string(), std::ios::binary);
    out << units;
  }
  morlin::sdf::ActorTypeRegistry::singleton()->addUnit(unit);
  boost::system::error_code ignored;
  boost::filesystem::remove_all(base, ignored);
}

void writeBack(const DeviceTypePtr& type) {
  util::XmlSerializer& serializer = fuzz::FuzzSetup::instance().serializer();
  try {
    fuzz::DocumentHolder written(
        morlin::device::gen::XMLGenerator::createDocument(serializer.getDOMImplementation(), type));
    serializer.saveToMem(written.get());
  } catch (const util::Exception&) {
    // An unresolved sub-device or an unregistered unit type is refused with a message.
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool initialised = [] {
    fuzz::FuzzSetup::instance();
    util::DeprecatedTypeMap::init();
    morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(VANTEL_CONFIG_DIR) / "types.xml");
    loadUnits();
    return true;
  }();
  (void)initialised;

  try {
    fuzz::DocumentHolder document(DeviceDescriptionReader::parseDescription(
        fuzz::FuzzSetup::instance().serializer(), reinterpret_cast<const char*>(data), size, "fuzz.xml"));
    writeBack(
        DeviceDescriptionReader::loadDeviceType(document.get()->getDocumentElement(), "/fuzz/fuzz.xml"));
  } catch (const util::Exception&) {
    // Refused descriptions and errors inside them are normal answers to hostile input.
  }

  fuzz::FuzzSetup::instance().readBody(data, size, [](XERCES_CPP_NAMESPACE::DOMElement* element) {
    writeBack(DeviceDescriptionReader::loadDeviceType(element, boost::filesystem::path()));
  });
  return 0;
}
