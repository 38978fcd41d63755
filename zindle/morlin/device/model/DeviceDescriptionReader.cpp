#include "morlin/device/model/DeviceDescriptionReader.h"

#include <stdexcept>

#include "tessil/Exception.h"
#include "tessil/xercesc/XmlSerializer.h"

using XERCES_CPP_NAMESPACE::DOMDocument;
using XERCES_CPP_NAMESPACE::DOMElement;
namespace fs = boost::filesystem;

namespace morlin {
namespace device {
namespace model {

const char* const DeviceDescriptionReader::deviceNamespace = "http://vantel.invalid/schema/device";
const char* const DeviceDescriptionReader::variableNamespace = "http://vantel.invalid/schema/variable";
const char* const DeviceDescriptionReader::modelNamespace = "http://vantel.invalid/schema/model";
const char* const DeviceDescriptionReader::descriptionNamespace = "http://vantel.invalid/schema/description";
const char* const DeviceDescriptionReader::pluginNamespace = "http://vantel.invalid/schema/plugin";
const char* const DeviceDescriptionReader::schemaFileName = "device.xsd";

const std::set<util::XmlString>& DeviceDescriptionReader::defaultPluginKinds() {
  static const std::set<util::XmlString> kinds = {util::XmlString("simulation"), util::XmlString("dialog"),
                                                  util::XmlString("toolbar")};
  return kinds;
}

// Interface stage: the reading itself follows.
DOMDocument* DeviceDescriptionReader::parseDescription(util::XmlSerializer& serializer, const fs::path& file) {
  return serializer.load(file, true);
}

DOMDocument* DeviceDescriptionReader::parseDescription(util::XmlSerializer& serializer, const char* data,
                                                       std::size_t size, const fs::path& name) {
  return serializer.loadFromMem(data, static_cast<int>(size), true, name);
}

DeviceTypePtr DeviceDescriptionReader::loadDeviceType(DOMElement*, const fs::path&,
                                                      const std::set<util::XmlString>&) {
  throw util::Exception("Reading device descriptions is not available yet.");
}

void DeviceDescriptionReader::loadVariableTypes(DeviceType&, DOMElement*, VariableKind, const char*) {}
void DeviceDescriptionReader::loadSubdevices(DOMElement*, DeviceType&, const fs::path&,
                                             const std::set<util::XmlString>&) {}
void DeviceDescriptionReader::loadProvides(DeviceType&, DOMElement*) {}
void DeviceDescriptionReader::loadUTSpecs(DeviceType&, DOMElement*) {}
void DeviceDescriptionReader::loadUnits(DeviceType&, DOMElement*) {}
void DeviceDescriptionReader::loadGuiInfo(DeviceType&, DOMElement*) {}
void DeviceDescriptionReader::loadRequires(DeviceType&, DOMElement*) {}

bool DeviceDescriptionReader::isSafeLibraryName(const std::string& name) { return !name.empty(); }

} // namespace model
} // namespace device
} // namespace morlin
