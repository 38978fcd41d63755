#include "morlin/model/ProjectReader.h"

#include "morlin/model/Project.h"
#include "tessil/Exception.h"

namespace morlin {
namespace model {

boost::shared_ptr<Project> ProjectReader::create(XERCES_CPP_NAMESPACE::DOMElement*, const SessionPtr&,
                                                 util::XTime&) {
  throw util::Exception("not yet available");
}
void ProjectReader::getSDFsAndDevs(XERCES_CPP_NAMESPACE::DOMElement*, SDFDeviceMap*, DeviceTypeMap*,
                                   const SessionPtr&) {
  throw util::Exception("not yet available");
}
ProjectReader::UsedVariableMap ProjectReader::getUsedVars(XERCES_CPP_NAMESPACE::DOMElement*,
                                                          const tyk::core::List<util::XmlString>&) {
  throw util::Exception("not yet available");
}
void ProjectReader::importSDFsIntoProject(Project&, XERCES_CPP_NAMESPACE::DOMElement*,
                                          const tyk::core::List<util::XmlString>&,
                                          const tyk::core::Map<util::XmlString, util::XmlString>&,
                                          const SessionPtr&) {
  throw util::Exception("not yet available");
}

} // namespace model
} // namespace morlin
