#ifndef MORLIN_MODEL_PROJECTREADER_H
#define MORLIN_MODEL_PROJECTREADER_H

#include <utility>

#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "tessil/XmlString.h"
#include "tyk/core/List.h"
#include "tyk/core/Map.h"
#include "tyk/core/variant/Variant.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace util {
class XTime;
}

namespace morlin {

namespace gen {
namespace session {
class SerializationIdSession;
}
} // namespace gen

namespace model {

class Project;

/// Reads diagrams, devices and global variables of another project document for the import of
/// diagrams into the current project. (`Project::create` with a root element, defined beside these,
/// builds a project from a whole document.) Runs on the thread that owns the project.
class ProjectReader {
public:
  typedef boost::shared_ptr<gen::session::SerializationIdSession> SessionPtr;
  /// Diagram name to the device instances its units use, in order of first use.
  typedef tyk::core::Map<util::XmlString, tyk::core::List<util::XmlString>> SDFDeviceMap;
  /// Device instance name to device type id.
  typedef tyk::core::Map<util::XmlString, util::XmlString> DeviceTypeMap;
  /// Global variable name to its type id and initial value (empty when the file gives none).
  typedef tyk::core::Map<util::XmlString, std::pair<util::XmlString, tyk::core::variant::Variant>>
      UsedVariableMap;

  /// Fills both maps from another document; does nothing when either pointer is null.
  static void getSDFsAndDevs(XERCES_CPP_NAMESPACE::DOMElement* root, SDFDeviceMap* sdfs,
                             DeviceTypeMap* devices, const SessionPtr& session);
  /// The global variables that the named diagrams of another document use.
  static UsedVariableMap getUsedVars(XERCES_CPP_NAMESPACE::DOMElement* root,
                                     const tyk::core::List<util::XmlString>& sdfNames);
  /// Adds copies of the named diagrams of another document to the project, with the device
  /// instance names of their units replaced through `deviceNames` (in that document too).
  static void importSDFsIntoProject(Project& project, XERCES_CPP_NAMESPACE::DOMElement* root,
                                    const tyk::core::List<util::XmlString>& sdfNames,
                                    const tyk::core::Map<util::XmlString, util::XmlString>& deviceNames,
                                    const SessionPtr& session);
};

} // namespace model
} // namespace morlin

#endif
