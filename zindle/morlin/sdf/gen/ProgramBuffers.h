#ifndef MORLIN_SDF_GEN_PROGRAMBUFFERS_H
#define MORLIN_SDF_GEN_PROGRAMBUFFERS_H

#include <vector>

#include <boost/shared_ptr.hpp>

namespace morlin {
namespace sdf {
class Port;
class SDFGraph;
namespace gen {
namespace session {
class PortMappingSession;
}

/// The buffers of a program in the order its generated code lists them: units in graph order, each
/// unit's inputs then outputs in definition order, each buffer at its first mention.
std::vector<boost::shared_ptr<Port>> programBuffers(const session::PortMappingSession& mappings,
                                                    const SDFGraph& graph);

} // namespace gen
} // namespace sdf
} // namespace morlin

#endif
