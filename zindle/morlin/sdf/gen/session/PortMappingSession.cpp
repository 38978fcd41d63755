#include "morlin/sdf/gen/session/PortMappingSession.h"

namespace morlin {
namespace sdf {
namespace gen {
namespace session {

PortMappingSession::PortMappingSession() = default;
PortMappingSession::~PortMappingSession() = default;

boost::shared_ptr<PortMappingSession> PortMappingSession::create() {
  return boost::shared_ptr<PortMappingSession>(new PortMappingSession());
}

void PortMappingSession::addPortMapping(const SDFedgeId& id, const boost::shared_ptr<Connector>& connector,
                                        const boost::shared_ptr<Port>& port) {
  if (id && _mappings.count(id) != 0) {
    return;
  }
  _mappings.emplace(id, Mapping(connector, port));
}

boost::shared_ptr<Port>
PortMappingSession::portFromConnector(const boost::shared_ptr<Connector>& connector) const {
  for (const auto& entry : _mappings) {
    if (entry.second.first == connector) {
      return entry.second.second;
    }
  }
  return boost::shared_ptr<Port>();
}

boost::shared_ptr<Port> PortMappingSession::portFromEdgeId(const SDFedgeId& id) const {
  const auto it = _mappings.find(id);
  return it == _mappings.end() ? boost::shared_ptr<Port>() : it->second.second;
}

void PortMappingSession::removePortMapping(const SDFedgeId& id) { _mappings.erase(id); }

} // namespace session
} // namespace gen
} // namespace sdf
} // namespace morlin
