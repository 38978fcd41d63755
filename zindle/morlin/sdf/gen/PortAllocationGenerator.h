#ifndef MORLIN_SDF_GEN_PORTALLOCATIONGENERATOR_H
#define MORLIN_SDF_GEN_PORTALLOCATIONGENERATOR_H

#include <cstdint>
#include <map>

#include <boost/shared_ptr.hpp>

#include "morlin/gen/ServiceLevel.h"
#include "morlin/sdf/gen/SDFVisitor.h"
#include "morlin/sdf/model/SDFedgeBundle.h"
#include "tessil/gen/Generator.h"

namespace morlin {
namespace sdf {
namespace gen {

namespace session {
class PortMappingSession;
}

/// Decides the buffer ports of a diagram: runs its schedule once on token counts to size every
/// edge, gives each output connector with edges one port shared by all of them, and at higher
/// service levels maps further connectors. Fills the mapping session it was made with.
class PortAllocationGenerator : public tessil::gen::Generator, public SDFVisitor {
public:
  PortAllocationGenerator(const boost::shared_ptr<session::PortMappingSession>& session,
                          morlin::gen::ServiceLevel serviceLevel);
  ~PortAllocationGenerator() override;

  void visitActor(boost::shared_ptr<Actor> actor) override;
  void visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization> specialization) override;
  /// The whole allocation. A program without graph or schedule gets no ports. Throws
  /// PortBufferUnderrun or SDFInconsistentGraph, leaving the session unchanged, when the
  /// schedule does not fit the graph.
  void visitModel(boost::shared_ptr<Model> model) override;
  void visitSDFGraph(boost::shared_ptr<SDFGraph> graph) override;
  /// One node of the symbolic run, entered with its counter reset.
  void visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode> node) override;

private:
  boost::shared_ptr<session::PortMappingSession> _session;
  morlin::gen::ServiceLevel _serviceLevel;
  boost::shared_ptr<SDFGraph> _graph;
  std::map<SDFedgeId, std::uint32_t> _sizes;
  std::map<SDFedgeId, std::uint64_t> _tokens;
};

} // namespace gen
} // namespace sdf
} // namespace morlin

#endif
