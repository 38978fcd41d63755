/*
 * Writes one C function for a whole program, of the kind named by getFunctionTypePrefix, such as
 * start. visitModel writes the frame and sends the graph through visitSDFGraph, which calls
 * visitActor for the units in graph order. A unit contributes an optional state reset and then
 * either its inlined template or a call to its specialisation's function. The visits share
 * _program, _graph and _firstUnit, so visitModel has to be the entry point.
 */
#include "morlin/sdf/gen/SingleImplementationGenerator.h"

#include "morlin/gen/CodeTemplate.h"
#include "morlin/gen/CodeTemplateGenerator.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/sdf/gen/UnitCodeNames.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "morlin/sdf/gen/session/InlineSession.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "tessil/Exception.h"
#include "tessil/gen/c/CInclude.h"
#include "tessil/gen/oindentstream.h"

namespace morlin {
namespace sdf {

namespace {

using tessil::gen::c::CInclude;

// Marks the session as generating inlined code for the lifetime of the object, also when the
// template generator throws. The destructor sets false instead of restoring the earlier value, so
// these scopes must not be nested.
struct SingleInlinedScope {
  explicit SingleInlinedScope(morlin::gen::session::CodegenSession& session) : session(session) {
    session.setCodeTemplateInlined(true);
  }
  ~SingleInlinedScope() { session.setCodeTemplateInlined(false); }
  morlin::gen::session::CodegenSession& session;
};

// Leaves the session without replacements and inlined state when a unit is done, so that nothing
// of one unit leaks into the code of the next. Creating it changes nothing.
struct SingleReplacementScope {
  explicit SingleReplacementScope(morlin::gen::session::CodegenSession& session) : session(session) {}
  ~SingleReplacementScope() {
    session.replacementMap().clear();
    session.setInlinedState(std::string());
  }
  morlin::gen::session::CodegenSession& session;
};

} // namespace

SingleImplementationGenerator::SingleImplementationGenerator(
    const boost::shared_ptr<tessil::gen::c::CSourceFile>& file,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CSourceFileGenerator(file), _session(session) {}

SingleImplementationGenerator::SingleImplementationGenerator(
    const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
    const boost::filesystem::path& fileName,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CSourceFileGenerator(baseDir, subDir, fileName), _session(session) {}

SingleImplementationGenerator::~SingleImplementationGenerator() = default;

void SingleImplementationGenerator::visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization>) {
}
void SingleImplementationGenerator::visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode>) {}

void SingleImplementationGenerator::visitModel(boost::shared_ptr<Model> model) {
  morlin::gen::session::CodegenSession& session = *_session;
  tessil::gen::c::CSourceFile& out = *sourceFile();
  // visitActor needs the program for the config name and for the record of used templates, so it
  // is set before the graph is visited.
  _program = model;
  for (auto it = model->getIncludesBegin(); it != model->getIncludesEnd(); ++it) {
    out.addInclude(**it);
  }
  out.addInclude(CInclude::create("sdf/" + session.prefix() + "config.h", CInclude::USER_INCLUDE));
  _graph = model->getSDFGraph();
  const std::string id = model->getIdentifier(session.serializationIDs());
  const std::string kind = getFunctionTypePrefix();
  out << "/* Function implementing " << id << "'s " << kind << " */\n";
  // With prefix "p_", kind "start" and id "main" this opens "void p_start_main (". The function is
  // also written, with an empty body, for a program without a graph, so a call to it still links.
  out << "void " << session.prefix() << kind << "_" << id << " (" << getFunctionArguments() << ") {\n"
      << util::indent;
  if (_graph) {
    _graph->acceptGenerator(*this);
  }
  out << util::rev_indent << "}\n\n";
  _graph.reset();
}

void SingleImplementationGenerator::visitSDFGraph(boost::shared_ptr<SDFGraph> graph) {
  tessil::gen::c::CSourceFile& out = *sourceFile();
  _firstUnit = true;
  const SDFAdjacencyList& g = graph->getGraph();
  for (const auto v : boost::make_iterator_range(vertices(g))) {
    const ActorPtr& actor = g[v].actor;
    // A unit without a specialisation is passed over just for the includes; visitActor rejects it
    // with an exception.
    if (const ActorTypeSpecializationPtr& specialization = actor->getActorTypeSpecialization()) {
      for (auto it = specialization->getIncludesBegin(); it != specialization->getIncludesEnd(); ++it) {
        out.addInclude(**it);
      }
    }
    actor->acceptGenerator(*this);
  }
}

void SingleImplementationGenerator::visitActor(boost::shared_ptr<Actor> actor) {
  morlin::gen::session::CodegenSession& session = *_session;
  tessil::gen::c::CSourceFile& out = *sourceFile();
  // Puts a blank line between units but none ahead of the first.
  if (_firstUnit) {
    _firstUnit = false;
  } else {
    out << "\n";
  }
  const ActorTypeSpecializationPtr& specialization = actor->getActorTypeSpecialization();
  if (!specialization) {
    throw util::Exception("Code generation: unit \"" + actor->getName().toStdString() +
                          "\" has no unit type.");
  }
  const ActorTypePtr type = specialization->getActorType();
  const std::string& prefix = session.prefix();
  const std::string sid = gen::specializationId(session, specialization);
  const std::string kind = getFunctionTypePrefix();
  const bool hasState = actor->getNumStateVariables() != 0;
  const std::string state = hasState ? gen::instanceState(session, actor) : std::string();
  // The reset comes before the template lookup, so a unit that has state but no template for this
  // kind is still reset, and template code finds its state already initialised.
  if (resetState() && hasState) {
    const std::string id = _program->getIdentifier(session.serializationIDs());
    const std::string stateType = gen::stateTypeName(session, specialization);
    // Takes the last index of the state expression, so "a[1].b[2]" gives "[2]", and the same
    // position is read from the default configuration. The expression must contain a bracket:
    // without one rfind returns npos and substr throws std::out_of_range.
    const std::string number = state.substr(state.rfind('['));
    out.addInclude(CInclude::create("qz/memory.h", CInclude::USER_INCLUDE));
    out << "qz_memcpyRomToRam(&" << state << ", (QZ_ROM_CONST(" << stateType << ")*)&" << prefix
        << "default_config.config_" << id << ".config_state_" << sid << number << ", sizeof(" << stateType
        << "));\n";
  }
  // Any kind other than "start" selects the stop role, here and in the record of used templates
  // below.
  const boost::shared_ptr<CodeTemplate> codeTemplate =
      type->getCodeTemplate(kind == "start" ? ActorType::ROLE_START : ActorType::ROLE_STOP);
  // A unit type need not have code for this role; the unit then adds no more than its state reset.
  if (!codeTemplate) {
    return;
  }
  // Declared before the branch so that its cleanup runs on both paths, after the inlined scope has
  // ended.
  const SingleReplacementScope replacements(session);
  const auto inlineSession = session.inlineSession();
  const bool encapsulated = inlineSession->isCodeTemplateEncapsulated(codeTemplate, type);
  const bool inlined = inlineSession->isCodeTemplateInlined(codeTemplate, type);
  // Encapsulation wins over inlining: a template that is marked as both is reached through a
  // function call.
  if (inlined && !encapsulated) {
    out << "/* " << prefix << kind << "_" << sid << " */\n";
    // Template expansion has to start from an empty map and this unit's state expression, which is
    // an empty string for a unit without state variables.
    session.replacementMap().clear();
    session.setInlinedState(state);
    const SingleInlinedScope inlinedScope(session);
    morlin::gen::CodeTemplateGenerator generator(out, specialization, session);
    codeTemplate->acceptGenerator(generator);
  } else {
    // For a unit with state "s[2]" this writes a call with "&s[2]" as its argument; a unit without
    // state variables gets an empty argument list.
    out << prefix << kind << "_" << sid << "(" << (hasState ? "&" + state : std::string()) << ");\n";
    // A call needs a function to exist, so the template is recorded as used for this program's
    // specialisation. The inlined path makes no such record because its code stands in the
    // function itself.
    session.activeActorTypeSpecializations(_program.get())
        ->useSpecializationTemplate(
            specialization, kind == "start" ? gen::session::ActorTypeSpecializationSession::TEMPLATE_START
                                            : gen::session::ActorTypeSpecializationSession::TEMPLATE_STOP);
  }
}

} // namespace sdf
} // namespace morlin
