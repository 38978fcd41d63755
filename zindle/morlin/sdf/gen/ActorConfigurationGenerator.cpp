/*
 * Hands the state variables of a specialisation's actors over to the configuration session of one
 * program. The program is fixed at construction, so visitModel does nothing here, and visiting the
 * specialisation does all the work in one pass. That pass checks the program and the instance
 * count first, then adds the includes, then groups the variables by actor instance number, so a
 * failed check leaves the configuration session as it was.
 */
#include "morlin/sdf/gen/ActorConfigurationGenerator.h"

#include <stdexcept>

#include "morlin/gen/session/CodegenSession.h"
#include "morlin/sdf/gen/UnitCodeNames.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "morlin/sdf/gen/session/ConfigurationSession.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/Exception.h"

namespace morlin {
namespace sdf {

ActorConfigurationGenerator::ActorConfigurationGenerator(
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session,
    const boost::shared_ptr<Model>& program)
    : _session(session), _program(program) {}

ActorConfigurationGenerator::~ActorConfigurationGenerator() = default;

void ActorConfigurationGenerator::visitActor(boost::shared_ptr<Actor>) {}
void ActorConfigurationGenerator::visitModel(boost::shared_ptr<Model>) {}
void ActorConfigurationGenerator::visitSDFGraph(boost::shared_ptr<SDFGraph>) {}
void ActorConfigurationGenerator::visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode>) {}

void ActorConfigurationGenerator::visitActorTypeSpecialization(
    boost::shared_ptr<ActorTypeSpecialization> specialization) {
  typedef gen::session::ConfigurationSession ConfigurationSession;
  const std::string sid = gen::specializationId(*_session, specialization);
  if (!_program) {
    throw util::Exception("Code generation: the configuration of \"" + sid + "\" needs its program.");
  }
  const auto specializations = _session->activeActorTypeSpecializations(_program.get());
  unsigned int count = 0;
  try {
    // A specialisation that the program does not know arrives here as std::out_of_range. It is
    // turned into a count of zero, so both cases end in the same exception, which names the
    // specialisation.
    count = specializations->getNumSpecializationInstances(specialization);
  } catch (const std::out_of_range&) {
    count = 0;
  }
  if (count == 0) {
    throw util::Exception("Code generation: specialisation \"" + sid + "\" has no unit in the program.");
  }
  const gen::session::ConfigurationSessionPtr& configuration = specializations->configurationSession();
  for (auto it = specialization->getIncludesBegin(); it != specialization->getIncludesEnd(); ++it) {
    configuration->addInclude(**it);
  }
  ConfigurationSession::ConfigurationSet set("state_" + sid);
  for (auto it = specializations->specializationActorsBegin(specialization);
       it != specializations->specializationActorsEnd(specialization); ++it) {
    Actor* actor = **it;
    const std::uint32_t number = specializations->actorInstanceNumber(actor);
    for (auto variable = actor->getStateVariablesBegin(); variable != actor->getStateVariablesEnd();
         ++variable) {
      // Variables are keyed by the instance number of their actor: those of actor 2 gather in
      // variableSet(2). An actor without state variables never reaches this call.
      set.variableSet(number).insert(Actor::StateVariableContainer::stateVariableFromIterator(variable));
    }
  }
  // Stateless actors leave the set empty, and then no set is registered, though the includes above
  // stay added.
  if (set.size() != 0) {
    configuration->addConfigurationSet(set);
  }
}

} // namespace sdf
} // namespace morlin
