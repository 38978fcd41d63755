#ifndef MORLIN_SDF_GEN_SESSION_PORTMAPPINGSESSION_H
#define MORLIN_SDF_GEN_SESSION_PORTMAPPINGSESSION_H

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/model/SDFedgeBundle.h"

namespace morlin {
namespace sdf {

class Connector;
class Port;

namespace gen {
namespace session {

/// Which buffer port each edge and each served connector of a diagram uses. Entries stand in
/// edge-id order; a real edge id occurs at most once, the null id once per connector that no
/// edge serves. Several entries may share a port: all edges of one output, each still with its
/// own initial tokens, which belong to the edge (its delay), not to the port.
class PortMappingSession {
public:
  typedef std::pair<boost::shared_ptr<Connector>, boost::shared_ptr<Port>> Mapping;

  class PortMappingContainer : public std::multimap<SDFedgeId, Mapping> {
  public:
    static const SDFedgeId& edgeIdFromIterator(const const_iterator& it) { return it->first; }
    static const boost::shared_ptr<Connector>& connectorFromIterator(const const_iterator& it) {
      return it->second.first;
    }
    static const boost::shared_ptr<Port>& portFromIterator(const const_iterator& it) {
      return it->second.second;
    }
  };

  static boost::shared_ptr<PortMappingSession> create();
  virtual ~PortMappingSession();

  /// Adds the entry unless id is a real edge id that is mapped already.
  void addPortMapping(const SDFedgeId& id, const boost::shared_ptr<Connector>& connector,
                      const boost::shared_ptr<Port>& port);
  /// The port of the first entry, in edge-id order, for connector; null when there is none.
  boost::shared_ptr<Port> portFromConnector(const boost::shared_ptr<Connector>& connector) const;
  /// The port mapped to the real edge id; null when there is none.
  boost::shared_ptr<Port> portFromEdgeId(const SDFedgeId& id) const;
  /// Removes the real edge id's entry, if any.
  void removePortMapping(const SDFedgeId& id);

  const PortMappingContainer& portMappings() const { return _mappings; }

protected:
  PortMappingSession();

private:
  /// The first of the entries, in edge-id order.
  const PortMappingContainer::const_iterator&
  firstInOrder(const std::vector<PortMappingContainer::const_iterator>& entries) const;

  PortMappingContainer _mappings;
  /// The entries of each connector in the order they were added, so that a connector's port is
  /// found without a walk through every entry (a run start asks for every connection).
  std::unordered_map<const Connector*, std::vector<PortMappingContainer::const_iterator>> _byConnector;
};

} // namespace session
} // namespace gen
} // namespace sdf
} // namespace morlin

#endif
