/*
 * Keeps the mappings twice: a multimap sorted by edge id holds the entries, and an index by
 * connector address holds iterators to them. This works because multimap iterators stay valid
 * until their own entry is erased. Adding and removing must therefore change both together, and
 * removal clears the index before the entries.
 */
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
  // The null id passes this test however often it was added, since entries without an edge share
  // it.
  if (id && _mappings.count(id) != 0) {
    return;
  }
  // The index slot comes first. If a later step throws, an empty list may stay behind, which
  // portFromConnector() treats as no entry.
  std::vector<PortMappingContainer::const_iterator>& entries = _byConnector[connector.get()];
  const PortMappingContainer::const_iterator added = _mappings.emplace(id, Mapping(connector, port));
  try {
    entries.push_back(added);
  } catch (...) {
    // Without its index entry the mapping would be found by edge id but not by connector, so it is
    // taken back.
    _mappings.erase(added);
    throw;
  }
}

const PortMappingSession::PortMappingContainer::const_iterator&
PortMappingSession::firstInOrder(const std::vector<PortMappingContainer::const_iterator>& entries) const {
  // Entries of equal edge ids stand in the map in the order they were added, as in `entries`.
  const PortMappingContainer::const_iterator* first = &entries.front();
  for (const PortMappingContainer::const_iterator& entry : entries) {
    // The strict comparison keeps the earlier of equal ids. With entries added as b, a and a
    // sorting before b, the result is a. The list must not be empty.
    if (_mappings.key_comp()(entry->first, (*first)->first)) {
      first = &entry;
    }
  }
  return *first;
}

boost::shared_ptr<Port>
PortMappingSession::portFromConnector(const boost::shared_ptr<Connector>& connector) const {
  const auto entries = _byConnector.find(connector.get());
  if (entries == _byConnector.end() || entries->second.empty()) {
    return boost::shared_ptr<Port>();
  }
  return firstInOrder(entries->second)->second.second;
}

boost::shared_ptr<Port> PortMappingSession::portFromEdgeId(const SDFedgeId& id) const {
  const auto it = _mappings.find(id);
  return it == _mappings.end() ? boost::shared_ptr<Port>() : it->second.second;
}

void PortMappingSession::removePortMapping(const SDFedgeId& id) {
  // A real id gives a range of one entry or none; the loop then does nothing for an unmapped id.
  const auto range = _mappings.equal_range(id);
  for (auto entry = range.first; entry != range.second; ++entry) {
    const auto entries = _byConnector.find(entry->second.first.get());
    if (entries == _byConnector.end()) {
      continue;
    }
    std::vector<PortMappingContainer::const_iterator>& list = entries->second;
    for (auto at = list.begin(); at != list.end(); ++at) {
      // Iterators are compared, not ids or connectors, so that exactly this entry leaves the list
      // and the connector's other entries stay.
      if (*at == entry) {
        list.erase(at);
        break;
      }
    }
    if (list.empty()) {
      _byConnector.erase(entries);
    }
  }
  // This comes last because the loop above still reads the entries and compares iterators to them.
  _mappings.erase(range.first, range.second);
}

} // namespace session
} // namespace gen
} // namespace sdf
} // namespace morlin
