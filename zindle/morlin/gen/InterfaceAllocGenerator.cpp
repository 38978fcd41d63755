/*
 * Builds, per diagram, a table from interface unit names to their connectors. visitProject picks
 * the referenced charts and diagrams, visitModel opens a diagram by pushing it on _parentStack,
 * visitSDFGraph visits its units, and visitActor files a connector under the diagram on top of the
 * stack. The set of referenced programs comes from the session, so ProgramAllocGenerator has to
 * run before visitProject. A single diagram can also be visited directly, which needs no session.
 */
#include "morlin/gen/InterfaceAllocGenerator.h"

#include "morlin/model/Project.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCAlternative.h"
#include "morlin/sfc/model/SFCParallel.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"

namespace morlin {
namespace gen {

namespace {

/// Walks a sequence from its first item, letting every item accept the generator.
void walkSequence(const sfc::SFCItemPtr& first, tessil::gen::Generator& generator) {
  for (sfc::SFCItemPtr item = first; item; item = item->getNext()) {
    item->acceptGenerator(generator);
  }
}

} // namespace

// The containers are not deleted here and must outlive the generator, which keeps the bare
// pointers.
InterfaceAllocGenerator::InterfaceAllocGenerator(const session::CodegenSessionPtr& session,
                                                 session::InterfaceSessionContainer* inputs,
                                                 session::InterfaceSessionContainer* outputs)
    : _session(session), _inputs(inputs), _outputs(outputs) {}

InterfaceAllocGenerator::~InterfaceAllocGenerator() = default;

void InterfaceAllocGenerator::visitActor(boost::shared_ptr<sdf::Actor> actor) {
  // The top of the stack is the key of the table to fill, so a unit visited outside a diagram
  // would have nowhere to go.
  if (_parentStack.empty()) {
    throw util::Exception("Interface units are collected only inside a diagram.");
  }
  const sdf::ActorTypePtr type = actor->getActorType();
  if (!type) {
    return;
  }
  const std::string name = actor->getName().toStdString();
  if (_inputs && sdf::ActorType::isInputInterface(*type)) {
    // A unit without a connector on this side is skipped and gets no entry. With output connectors
    // "a" and "b", the one named "a" is entered.
    if (actor->getOutConnectorsSortedBegin() != actor->getOutConnectorsSortedEnd()) {
      (*_inputs)[_parentStack.top()]->addInterface(
          name, sdf::Actor::ConnectorContainer::connectorFromIterator(actor->getOutConnectorsSortedBegin()),
          false);
    }
  } else if (_outputs && sdf::ActorType::isOutputInterface(*type)) {
    if (actor->getInConnectorsSortedBegin() != actor->getInConnectorsSortedEnd()) {
      (*_outputs)[_parentStack.top()]->addInterface(
          name, sdf::Actor::ConnectorContainer::connectorFromIterator(actor->getInConnectorsSortedBegin()),
          false);
    }
  }
}

void InterfaceAllocGenerator::visitActorTypeSpecialization(boost::shared_ptr<sdf::ActorTypeSpecialization>) {}

void InterfaceAllocGenerator::visitModel(boost::shared_ptr<sdf::Model> model) {
  // A stack rather than one pointer lets a diagram visited inside another collect under itself and
  // then hands the outer one back.
  _parentStack.push(model.get());
  try {
    if (const boost::shared_ptr<sdf::SDFGraph> graph = model->getSDFGraph()) {
      graph->acceptGenerator(*this);
    }
  } catch (...) {
    // The diagram is popped on failure too; a leftover entry would make the next visitProject
    // refuse to start.
    _parentStack.pop();
    throw;
  }
  _parentStack.pop();
}

void InterfaceAllocGenerator::visitModel(boost::shared_ptr<sfc::Model> model) {
  const sfc::SFCSimplePtr initial = model->getInitialState();
  if (!initial) {
    tessil::Log::singleton() << tessil::Log::Error
                             << TYK_MESSAGE("morlin::sfc::Model", "Unable to determine initial SFC state!")
                             << '\n';
    // A chart with no first step is reported and passed over, so the remaining programs are still
    // collected.
    return;
  }
  walkSequence(initial, *this);
}

void InterfaceAllocGenerator::visitProject(boost::shared_ptr<model::Project> project) {
  if (!_parentStack.empty()) {
    throw util::Exception("A project's interfaces are collected from the top.");
  }
  if (!_session) {
    throw util::Exception("A project's interfaces are collected only for a code generation.");
  }
  const session::CodegenSession::ProgramContainer& referenced = _session->referencedPrograms();
  for (auto it = project->getSFCModelsBegin(); it != project->getSFCModelsEnd(); ++it) {
    const model::Project::SFCModelPtr& chart = model::Project::sfcModelFromIterator(it);
    // The lookup goes by the address of the Program base, the form in which ProgramAllocGenerator
    // inserted it.
    if (referenced.find(static_cast<const model::Program*>(chart.get())) != referenced.end()) {
      chart->acceptGenerator(*this);
    }
  }
  for (auto it = project->getSDFModelsBegin(); it != project->getSDFModelsEnd(); ++it) {
    const model::Project::SDFModelPtr& diagram = model::Project::sdfModelFromIterator(it);
    if (referenced.find(static_cast<const model::Program*>(diagram.get())) != referenced.end()) {
      diagram->acceptGenerator(*this);
    }
  }
  if (!_parentStack.empty()) {
    throw util::Exception("A project's interfaces were collected unevenly.");
  }
}

void InterfaceAllocGenerator::visitProjectSettings(boost::shared_ptr<model::ProjectSettings>) {}

void InterfaceAllocGenerator::visitSDFGraph(boost::shared_ptr<sdf::SDFGraph> graph) {
  const sdf::SDFAdjacencyList& g = graph->getGraph();
  for (const sdf::SDFvertex vertex : boost::make_iterator_range(boost::vertices(g))) {
    graph->getActor(vertex)->acceptGenerator(*this);
  }
}

void InterfaceAllocGenerator::visitSDFScheduleNode(boost::shared_ptr<sdf::SDFScheduleNode>) {}
// A step's own program is not entered from here: a referenced diagram is reached through the
// project's list in visitProject.
void InterfaceAllocGenerator::visitSFCSimple(boost::shared_ptr<sfc::SFCSimple>) {}
void InterfaceAllocGenerator::visitSFCTransition(boost::shared_ptr<sfc::SFCTransition>) {}
void InterfaceAllocGenerator::visitSFCJump(boost::shared_ptr<sfc::SFCJump>) {}

void InterfaceAllocGenerator::visitSFCParallel(boost::shared_ptr<sfc::SFCParallel> parallel) {
  visitSFCComplex(parallel);
}

void InterfaceAllocGenerator::visitSFCAlternative(boost::shared_ptr<sfc::SFCAlternative> alternative) {
  visitSFCComplex(alternative);
}

void InterfaceAllocGenerator::visitSFCComplex(boost::shared_ptr<sfc::SFCComplex> complex) {
  // Nested branchings come back here through walkSequence. Two branches, one of them holding an
  // alternative with three, give five walked sequences in all.
  for (unsigned branch = 0; branch < complex->getNumBranches(); ++branch) {
    walkSequence(complex->getStartItem(branch), *this);
  }
}

} // namespace gen
} // namespace morlin
