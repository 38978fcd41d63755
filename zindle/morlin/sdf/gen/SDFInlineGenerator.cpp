/*
 * Gathers the unit types used in a diagram and registers their code templates with the inline
 * session. visitModel sends the graph to visitSDFGraph, which fills the type set, and then walks
 * that set. Working from a set means a type used by ten units is entered once.
 */
#include "morlin/sdf/gen/SDFInlineGenerator.h"

#include "morlin/gen/session/CodegenSession.h"
#include "morlin/sdf/gen/session/InlineSession.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "tessil/Exception.h"

namespace morlin {
namespace sdf {
namespace gen {

SDFInlineGenerator::SDFInlineGenerator(const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : _session(session) {}

SDFInlineGenerator::~SDFInlineGenerator() = default;

void SDFInlineGenerator::visitActor(boost::shared_ptr<Actor>) {}
void SDFInlineGenerator::visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization>) {}
void SDFInlineGenerator::visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode>) {}

void SDFInlineGenerator::visitSDFGraph(boost::shared_ptr<SDFGraph> graph) {
  const SDFAdjacencyList& g = graph->getGraph();
  for (const auto v : boost::make_iterator_range(vertices(g))) {
    const ActorPtr& actor = g[v].actor;
    // The specialisation's type takes precedence, and the unit's own type is the fallback when it
    // has no specialisation. A null result is stored too and is reported by visitModel.
    _types.insert(actor->getActorTypeSpecialization() ? actor->getActorTypeSpecialization()->getActorType()
                                                      : actor->getActorType());
  }
}

void SDFInlineGenerator::visitModel(boost::shared_ptr<Model> model) {
  if (const boost::shared_ptr<SDFGraph>& graph = model->getSDFGraph()) {
    graph->acceptGenerator(*this);
  }
  const session::InlineSessionPtr inlineSession = _session->inlineSession();
  for (auto it = _types.beginInOrder(); it != _types.endInOrder(); ++it) {
    const ActorTypePtr& type = **it;
    // The check is made while types are being entered, so templates of types reached earlier are
    // already in the session when this throws.
    if (!type) {
      throw util::Exception("Inline pass: a unit of the diagram has no unit type.");
    }
    // A template is entered together with its role and type, so one template used in two roles
    // makes two calls.
    for (auto role = type->getCodeTemplatesBegin(); role != type->getCodeTemplatesEnd(); ++role) {
      inlineSession->addCodeTemplate(ActorType::CodeTemplateContainer::codeTemplateFromIterator(role),
                                     ActorType::CodeTemplateContainer::codeTemplateRoleFromIterator(role),
                                     type);
    }
  }
}

} // namespace gen
} // namespace sdf
} // namespace morlin
