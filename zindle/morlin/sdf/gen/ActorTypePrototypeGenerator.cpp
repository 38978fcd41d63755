/*
 * Builds the C interface of one specialisation: the struct for its state and the prototypes of its
 * start, step and stop functions. The static signature builders are shared with
 * ActorTypeImplementationGenerator, so a change to them alters prototype and definition alike.
 * getCodeTemplateSet decides which functions exist by looking through the programs the session
 * references. The step signature has a side effect as well, since it records the connector types
 * in the session's replacement map.
 */
#include "morlin/sdf/gen/ActorTypePrototypeGenerator.h"

#include "morlin/gen/session/CodegenSession.h"
#include "morlin/sdf/gen/UnitCodeNames.h"
#include "morlin/sdf/model/ActorTypeSpecialization.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/gen/oindentstream.h"

namespace morlin {
namespace sdf {

using gen::session::ActorTypeSpecializationSession;

ActorTypePrototypeGenerator::ActorTypePrototypeGenerator(
    const boost::shared_ptr<tessil::gen::c::CHeaderFile>& file,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CHeaderFileGenerator(file), _session(session) {}

ActorTypePrototypeGenerator::ActorTypePrototypeGenerator(
    const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
    const boost::filesystem::path& fileName,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CHeaderFileGenerator(baseDir, subDir, fileName), _session(session) {}

ActorTypePrototypeGenerator::~ActorTypePrototypeGenerator() = default;

void ActorTypePrototypeGenerator::visitActor(boost::shared_ptr<Actor>) {}
void ActorTypePrototypeGenerator::visitModel(boost::shared_ptr<Model>) {}
void ActorTypePrototypeGenerator::visitSDFGraph(boost::shared_ptr<SDFGraph>) {}
void ActorTypePrototypeGenerator::visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode>) {}

// Gives the pointer type through which functions receive the state, or an empty string for a type
// without state variables. Callers test for the empty string to leave the state parameter out.
std::string ActorTypePrototypeGenerator::generateAtSpecStateVariableType(
    morlin::gen::session::CodegenSession& session, const ActorTypeSpecializationPtr& specialization) {
  if (specialization->getActorType()->getNumStateVariableTypes() == 0) {
    return std::string();
  }
  return gen::stateTypeName(session, specialization) + "*";
}

// A stateless type yields "void", the C spelling of an empty parameter list. With a state type
// named S the result is "S* state".
std::string
ActorTypePrototypeGenerator::generateAtSpecStateParameter(morlin::gen::session::CodegenSession& session,
                                                          const ActorTypeSpecializationPtr& specialization) {
  const std::string stateType = generateAtSpecStateVariableType(session, specialization);
  return stateType.empty() ? std::string("void") : stateType + " state";
}

// Parameters come in a fixed order: state, outputs, inputs. With state type S, a bool output named
// q and an int input named a, the list reads "S* state, bool* q, int a". Generated calls have to
// pass their arguments in this order.
std::string
ActorTypePrototypeGenerator::generateAtSpecStepSignature(morlin::gen::session::CodegenSession& session,
                                                         const ActorTypeSpecializationPtr& specialization,
                                                         tessil::gen::c::CFile* file) {
  const ActorType& type = *specialization->getActorType();
  std::string parameters;
  // The separator depends on whether the list is still empty, so whichever parameter comes first,
  // with or without state, gets no leading comma.
  const auto add = [&parameters](const std::string& parameter) {
    parameters += (parameters.empty() ? "" : ", ") + parameter;
  };
  const std::string stateType = generateAtSpecStateVariableType(session, specialization);
  if (!stateType.empty()) {
    add(stateType + " state");
  }
  const morlin::gen::session::CodegenSession::UnitNames names = gen::unitNames(session, specialization);
  morlin::gen::session::CodegenSession::ReplacementMap& map = session.replacementMap();
  for (auto it = type.outConnectorTypesBegin(); it != type.outConnectorTypesEnd(); ++it) {
    const ConnectorType& connector = *ActorType::ConnectorTypeContainer::connectorTypeFromIterator(it);
    const std::string text = gen::boundTypeText(session, specialization, connector, file);
    // Outputs are passed as pointers so that the function can write its results to the caller's
    // storage; inputs below are passed by value.
    add(text + "* " + names.outputs.at(connector.getVarName()));
    // The key is the connector's own variable name, not the generated parameter name. Assignment
    // replaces an entry left under the same name, for instance by a specialisation handled
    // earlier, so the map reflects the latest signature built.
    map[connector.getVarName()] = {text, std::string()};
  }
  for (auto it = type.inConnectorTypesBegin(); it != type.inConnectorTypesEnd(); ++it) {
    const ConnectorType& connector = *ActorType::ConnectorTypeContainer::connectorTypeFromIterator(it);
    const std::string text = gen::boundTypeText(session, specialization, connector, file);
    add(text + " " + names.inputs.at(connector.getVarName()));
    map[connector.getVarName()] = {text + " ", std::string()};
  }
  return "void " + session.prefix() + "step_" + gen::specializationId(session, specialization) + " (" +
         parameters + ")";
}

// The kind becomes part of the function name. With prefix "p_", kind "stop", id "X" and state type
// S the result is "void p_stop_X (S* state)". Connectors do not appear, so just the state is
// within reach of these functions through their parameters.
std::string
ActorTypePrototypeGenerator::generateAtSpecSimpleSignature(morlin::gen::session::CodegenSession& session,
                                                           const ActorTypeSpecializationPtr& specialization,
                                                           const std::string& kind) {
  return "void " + session.prefix() + kind + "_" + gen::specializationId(session, specialization) + " (" +
         generateAtSpecStateParameter(session, specialization) + ")";
}

// Forms the union of the template kinds over the referenced programs, because one set of functions
// serves them all. If one program uses start and step and another uses step and stop, the result
// holds all three. A specialisation that no program uses gives an empty set.
ActorTypeSpecializationSession::CodeTemplateSet
ActorTypePrototypeGenerator::getCodeTemplateSet(morlin::gen::session::CodegenSession& session,
                                                const ActorTypeSpecializationPtr& specialization) {
  ActorTypeSpecializationSession::CodeTemplateSet kinds;
  const auto& programs = session.referencedPrograms();
  for (auto it = programs.beginInOrder(); it != programs.endInOrder(); ++it) {
    // Referenced programs that are not a Model have no actor specialisations to look up and are
    // skipped.
    const auto* diagram = dynamic_cast<const Model*>(**it);
    if (!diagram) {
      continue;
    }
    const auto specializations = session.activeActorTypeSpecializations(diagram);
    const auto found = specializations->findSpecialization(specialization);
    if (found != specializations->specializationsEnd()) {
      const auto& used =
          ActorTypeSpecializationSession::ActorTypeSpecializationContainer::codeTemplateSetFromIterator(
              found);
      kinds.insert(used.begin(), used.end());
    }
  }
  return kinds;
}

void ActorTypePrototypeGenerator::visitActorTypeSpecialization(
    boost::shared_ptr<ActorTypeSpecialization> specialization) {
  morlin::gen::session::CodegenSession& session = *_session;
  const ActorType& type = *specialization->getActorType();
  const std::string sid = gen::specializationId(session, specialization);
  tessil::gen::c::CHeaderFile& out = *headerFile();
  // The struct has to precede the prototypes, which name it in their state parameter. It is left
  // out for a type without state variables, matching the signatures, which then do not mention it.
  if (type.getNumStateVariableTypes() != 0) {
    const morlin::gen::session::CodegenSession::UnitNames names = gen::unitNames(session, specialization);
    out << "/* Type implementing internal state of " << sid << " */\n";
    out << "typedef struct {\n" << util::indent;
    for (auto it = type.stateVariableTypesBegin(); it != type.stateVariableTypesEnd(); ++it) {
      const StateVariableType& variable =
          *ActorType::StateVariableTypeContainer::stateVariableTypeFromIterator(it);
      // Members carry the generated names from unitNames, looked up by the variable's name in the
      // type.
      out << gen::boundTypeText(session, specialization, variable, &out) << " "
          << names.state.at(variable.getVarName()) << ";\n";
    }
    out << util::rev_indent << "} " << gen::stateTypeName(session, specialization) << ";\n\n";
  }
  // Built before the early return below, so the replacement map is filled even if no prototype is
  // written.
  const std::string stepSignature = generateAtSpecStepSignature(session, specialization, &out);
  const ActorTypeSpecializationSession::CodeTemplateSet kinds = getCodeTemplateSet(session, specialization);
  // With no function in use the header ends after the struct, which the state arrays may still
  // need.
  if (kinds.empty()) {
    return;
  }
  out << "/* Prototype for functions implementing " << sid << " */\n";
  if (kinds.count(ActorTypeSpecializationSession::TEMPLATE_START)) {
    out << "extern " << generateAtSpecSimpleSignature(session, specialization, "start") << ";\n";
  }
  if (kinds.count(ActorTypeSpecializationSession::TEMPLATE_STEP)) {
    out << "extern " << stepSignature << ";\n";
  }
  if (kinds.count(ActorTypeSpecializationSession::TEMPLATE_STOP)) {
    out << "extern " << generateAtSpecSimpleSignature(session, specialization, "stop") << ";\n";
  }
  out << "\n";
}

} // namespace sdf
} // namespace morlin
