#ifndef MORLIN_SDF_GEN_SDFVISITOR_H
#define MORLIN_SDF_GEN_SDFVISITOR_H

#include <boost/shared_ptr.hpp>

namespace morlin {
namespace sdf {
class Actor;
class ActorTypeSpecialization;
class Model;
class SDFGraph;
class SDFScheduleNode;

namespace gen {

/// Lets a generator visit the parts of a diagram: units, unit-type specialisations, the diagram,
/// its graph and its schedule nodes.
class SDFVisitor {
public:
  virtual ~SDFVisitor();

  virtual void visitActor(boost::shared_ptr<Actor> actor) = 0;
  virtual void visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization> specialization) = 0;
  virtual void visitModel(boost::shared_ptr<Model> model) = 0;
  virtual void visitSDFGraph(boost::shared_ptr<SDFGraph> graph) = 0;
  virtual void visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode> node) = 0;
};

} // namespace gen
} // namespace sdf
} // namespace morlin

#endif
