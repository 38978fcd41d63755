#ifndef MORLIN_DEVICE_MODEL_DEVICEDESCRIPTIONREADER_H
#define MORLIN_DEVICE_MODEL_DEVICEDESCRIPTIONREADER_H

#include <cstddef>
#include <set>
#include <string>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "morlin/device/model/DeviceTypePtr.h"
#include "tessil/XmlString.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace util {
class XmlSerializer;
}

namespace morlin {
namespace device {
namespace model {

class DeviceType;

/// Turns the XML form of a device type (a description file's dev:device, a project's md:type or an
/// inline sub-device) into a DeviceType. The registry parses and registers; this class only reads.
///
/// Errors inside an element throw (util::Exception or one of its kinds) and nothing of the element
/// is returned. A unit variant that cannot be built, an unknown plug-in kind, an empty or unsafe
/// plug-in library name and resource classes of unit requirements are logged and left out.
class DeviceDescriptionReader {
public:
  /// The four kinds of device variables.
  enum VariableKind { INPUT = 0, OUTPUT = 1, STATE_VAR = 2, CONFIG_VAR = 3 };

  /// Namespace URIs of the prefixes "dev", "var", "md", "desc" and "plugin".
  static const char* const deviceNamespace;
  static const char* const variableNamespace;
  static const char* const modelNamespace;
  static const char* const descriptionNamespace;
  static const char* const pluginNamespace;
  /// The schema of device descriptions, found in the schema folder.
  static const char* const schemaFileName;

  /// "simulation", "dialog" and "toolbar".
  static const std::set<util::XmlString>& defaultPluginKinds();

  /// Parses a description file and answers the document, which the caller releases. Documents of
  /// the device vocabularies are validated against the installed "device.xsd" whatever schema
  /// location they name; a document type declaration is refused, and no external entity is ever
  /// opened. Throws util::Exception with the parser's message on any failure.
  static XERCES_CPP_NAMESPACE::DOMDocument* parseDescription(util::XmlSerializer& serializer,
                                                             const boost::filesystem::path& file);
  /// The same for a description held in memory; `name` only names it in messages.
  static XERCES_CPP_NAMESPACE::DOMDocument* parseDescription(util::XmlSerializer& serializer,
                                                             const char* data, std::size_t size,
                                                             const boost::filesystem::path& name);

  /// Reads one device element into a new, unregistered type. `descriptionPath` is the full path
  /// of the description file (empty for a type embedded in a project): its folder and file name
  /// become the type's. `pluginKinds` are the plug-in kinds accepted in dev:plugins. Throws
  /// std::invalid_argument for a null element.
  static DeviceTypePtr loadDeviceType(XERCES_CPP_NAMESPACE::DOMElement* element,
                                      const boost::filesystem::path& descriptionPath,
                                      const std::set<util::XmlString>& pluginKinds = defaultPluginKinds());

  /// Reads the `entryName` children of a variable container as variables of one kind. Throws
  /// TypeNotMapped for an unknown var:type and util::Exception for a repeated name or initial
  /// values that cannot be read.
  static void loadVariableTypes(DeviceType& type, XERCES_CPP_NAMESPACE::DOMElement* container,
                                VariableKind kind, const char* entryName);
  /// Reads dev:device (inline, read as a whole device element) and dev:deviceref (a reference
  /// resolved later) children in document order.
  static void loadSubdevices(XERCES_CPP_NAMESPACE::DOMElement* container, DeviceType& type,
                             const boost::filesystem::path& descriptionPath,
                             const std::set<util::XmlString>& pluginKinds = defaultPluginKinds());
  /// Reads the dev:resource children (quantity 1 and address 0 when absent or empty).
  static void loadProvides(DeviceType& type, XERCES_CPP_NAMESPACE::DOMElement* container);
  /// Does nothing: specialisations are reached through the dev:utspec attributes of the units.
  static void loadUTSpecs(DeviceType& type, XERCES_CPP_NAMESPACE::DOMElement* container);
  /// Reads the dev:unit children as static unit variants; those that cannot be built are left out.
  static void loadUnits(DeviceType& type, XERCES_CPP_NAMESPACE::DOMElement* container);
  /// Sets the GUI information read from a dev:guiinfo element.
  static void loadGuiInfo(DeviceType& type, XERCES_CPP_NAMESPACE::DOMElement* element);
  /// Reads dev:utspecrequirements children, each holding dev:resourceclass children with dev:class
  /// and the required dev:quantity (an absent quantity throws the attribute error).
  static void loadRequires(DeviceType& type, XERCES_CPP_NAMESPACE::DOMElement* element);

  /// Whether a plug-in library name may be handed to the plug-in loader: not empty, no "/" or "\",
  /// no "..", no control characters.
  static bool isSafeLibraryName(const std::string& name);

private:
  DeviceDescriptionReader() = delete;
};

} // namespace model
} // namespace device
} // namespace morlin

#endif
