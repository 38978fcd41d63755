/*
 * Writes the C step function of one program. visitModel emits the frame (includes, counter
 * declarations, deadline calls) and sends the schedule through visitSDFScheduleNode, which opens a
 * loop for each repeated node and hands leaf units to visitActor. That method picks
 * fireGlobalVariableUnit or fireUnit, and both find buffers through the session's port mappings
 * for the current model. _model, _node, _depth and _counters carry the position in the walk, so
 * the firing methods depend on visitModel having set them. The session's replacement map and
 * inlined state are shared with template expansion and hold values only during one firing.
 */
#include "morlin/sdf/gen/LoopImplementationGenerator.h"

#include <algorithm>
#include <functional>
#include <set>

#include "morlin/gen/CLiteral.h"
#include "morlin/gen/CTypeText.h"
#include "morlin/gen/CodeTemplate.h"
#include "morlin/gen/CodeTemplateGenerator.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/gen/session/StateSession.h"
#include "morlin/model/GlobalVariablePort.h"
#include "morlin/sdf/gen/UnitCodeNames.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "morlin/sdf/gen/session/InlineSession.h"
#include "morlin/sdf/gen/session/PortMappingSession.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/sched/Port.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"
#include "tessil/CIdentifier.h"
#include "tessil/Exception.h"
#include "tessil/gen/c/CInclude.h"
#include "tessil/gen/oindentstream.h"

namespace morlin {
namespace sdf {

namespace {

using tessil::gen::c::CInclude;

tessil::gen::c::CIncludePtr userInclude(const std::string& path) {
  return CInclude::create(path, CInclude::USER_INCLUDE);
}

// Names a connector for exception texts and as the context passed to the type and literal
// formatters. A connector without a unit gives an empty unit name, but its connector type must be
// set.
std::string describe(const ConnectorPtr& connector) {
  const ActorPtr actor = connector->getActor();
  return "connector \"" + connector->getConnectorType()->getVarName() + "\" of unit \"" +
         (actor ? actor->getName().toStdString() : std::string()) + "\"";
}

/// Clears the inlined flag however the expansion ends.
struct InlinedScope {
  explicit InlinedScope(morlin::gen::session::CodegenSession& session) : session(session) {
    session.setCodeTemplateInlined(true);
  }
  // Sets the flag to false instead of restoring an earlier value, so these scopes must not be
  // nested: the inner one would end the outer one's inlining early.
  ~InlinedScope() { session.setCodeTemplateInlined(false); }
  morlin::gen::session::CodegenSession& session;
};

/// Empties the replacement map and the inlined state however the firing ends.
struct ReplacementScope {
  // Clearing on entry matters as well as on exit, because other users of the session, such as the
  // step signature generator, also enter connectors into this map, and their entries must not
  // reach the expansion of this firing.
  explicit ReplacementScope(morlin::gen::session::CodegenSession& session) : session(session) {
    session.replacementMap().clear();
    session.setInlinedState(std::string());
  }
  ~ReplacementScope() {
    session.replacementMap().clear();
    session.setInlinedState(std::string());
  }
  morlin::gen::session::CodegenSession& session;
};

} // namespace

LoopImplementationGenerator::LoopImplementationGenerator(
    const boost::shared_ptr<tessil::gen::c::CSourceFile>& file,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CSourceFileGenerator(file), _session(session) {}

LoopImplementationGenerator::LoopImplementationGenerator(
    const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
    const boost::filesystem::path& fileName,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CSourceFileGenerator(baseDir, subDir, fileName), _session(session) {}

LoopImplementationGenerator::~LoopImplementationGenerator() = default;

// Needs no output here: visitSDFGraph collects the includes of the specialisations, and fireUnit
// writes their code or their call.
void LoopImplementationGenerator::visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization>) {}

// Depth 2 and index 1 give "i_2_1". Nested loops differ in depth, so an inner loop cannot
// overwrite the counter of a loop around it.
std::string LoopImplementationGenerator::loopCounterName(std::uint32_t depth, std::uint32_t index) {
  return "i_" + std::to_string(depth) + "_" + std::to_string(index);
}

// Take a root with one repetition and three children: a unit repeated 2 times, a group repeated 3
// times holding a unit repeated 4 times, and a unit repeated 5 times. The result is i_1_1, i_1_2,
// i_2_1, i_1_3. Any change to the numbering here must be made in visitSDFScheduleNode too, or the
// loops would use undeclared counters.
std::vector<std::string>
LoopImplementationGenerator::loopCounters(const boost::shared_ptr<SDFScheduleNode>& root) const {
  // The same numbering as the walk that writes the loops, without writing.
  std::vector<std::string> names;
  std::set<std::string> seen;
  std::vector<std::uint32_t> counters{0};
  std::uint32_t depth = 0;
  std::function<void(const boost::shared_ptr<SDFScheduleNode>&)> walk =
      [&](const boost::shared_ptr<SDFScheduleNode>& node) {
        const bool repeated = node->getRepetitions() != 1;
        if (repeated) {
          ++depth;
          const std::string name = loopCounterName(depth, ++counters.back());
          // Two repeated groups side by side both number their inner loops from i_2_1. Those loops
          // never run at the same time and can share the counter, but C allows only one
          // declaration of it.
          if (seen.insert(name).second) {
            names.push_back(name);
          }
        }
        if (!node->getActor()) {
          // Only a repeated group starts a new index level. The children of a group that runs once
          // stay at the outer depth and continue its numbering, which keeps their names distinct
          // from those of their neighbours.
          if (repeated) {
            counters.push_back(0);
          }
          for (auto it = node->getChildrenBegin(); it != node->getChildrenEnd(); ++it) {
            walk(*it);
          }
          if (repeated) {
            counters.pop_back();
          }
        }
        if (repeated) {
          --depth;
        }
      };
  walk(root);
  return names;
}

void LoopImplementationGenerator::visitModel(boost::shared_ptr<Model> model) {
  morlin::gen::session::CodegenSession& session = *_session;
  tessil::gen::c::CSourceFile& out = *sourceFile();
  const std::string& prefix = session.prefix();
  const std::string id = model->getIdentifier(session.serializationIDs());
  out.addInclude(userInclude("qz/timer/syncedexec.h"));
  out.addInclude(userInclude("sdf/" + prefix + "global.h"));
  for (auto it = model->getIncludesBegin(); it != model->getIncludesEnd(); ++it) {
    out.addInclude(**it);
  }
  _model = model;
  _graph = model->getSDFGraph();
  // Depth and index restart for each model, because loopCounters also numbers from zero and the
  // two must agree.
  _depth = 0;
  _counters.assign(1, 0);
  const boost::shared_ptr<SDFScheduleNode> schedule = model->getSchedule();

  out << "/* Function implementing " << id << "'s synchronous semantic */\n";
  out << "void " << prefix << "step_" << id << " (void) {\n" << util::indent;
  if (schedule) {
    // The loop heads only assign their counters, so all of them are declared at the top of the
    // function, as in "unsigned int i_1_1, i_2_1;". A schedule without repetitions gets no
    // declaration, since an empty list would not be valid C.
    const std::vector<std::string> counters = loopCounters(schedule);
    if (!counters.empty()) {
      out << "unsigned int ";
      for (std::size_t i = 0; i < counters.size(); ++i) {
        out << (i ? ", " : "") << counters[i];
      }
      out << ";\n\n";
    }
  }
  out << "/* Start deadline */\n";
  out << "qz_syncedExec_reset(&syncedExec_handle);\n\n";
  // A model without a schedule still gets the deadline calls around an empty period. In debug mode
  // it also enters and leaves state 1, so that the period contains one debug state.
  if (schedule) {
    schedule->acceptGenerator(*this);
    // The graph visit adds includes only and writes no text, so it does not disturb the body that
    // the schedule has just produced.
    if (_graph) {
      _graph->acceptGenerator(*this);
    }
  } else if (session.isDebugMode()) {
    out.addInclude(userInclude("qz/remote/debug.h"));
    out << "qz_debug_enterState(1);\n";
    out << "qz_debug_leaveState(/*1*/);\n";
  }
  out << "\n/* Wait for deadline */\n";
  out << "qz_syncedExec_sync(&syncedExec_handle, syncedExec_callback);\n";
  out << util::rev_indent << "}\n\n";
  // Ends the hold on the model and its parts. The firing methods cannot be used after this point
  // until visitModel runs again.
  _node.reset();
  _graph.reset();
  _model.reset();
}

void LoopImplementationGenerator::visitSDFGraph(boost::shared_ptr<SDFGraph> graph) {
  tessil::gen::c::CSourceFile& out = *sourceFile();
  const SDFAdjacencyList& g = graph->getGraph();
  for (const auto v : boost::make_iterator_range(vertices(g))) {
    const ActorTypeSpecializationPtr& specialization = g[v].actor->getActorTypeSpecialization();
    // Units without a specialisation are passed over here; visitActor throws for such a unit if
    // the schedule fires it.
    if (!specialization) {
      continue;
    }
    for (auto it = specialization->getIncludesBegin(); it != specialization->getIncludesEnd(); ++it) {
      out.addInclude(**it);
    }
  }
}

// For depth 1, index 2 and count 3 this writes "for (i_1_2=0; i_1_2<3; ++i_1_2) {". It also
// indents the stream, so each call needs a matching generateForLoopFoot.
void LoopImplementationGenerator::generateForLoopHead(std::uint32_t depth, std::uint32_t index,
                                                      std::uint32_t count) {
  const std::string counter = loopCounterName(depth, index);
  *sourceFile() << "for (" << counter << "=0; " << counter << "<" << count << "; ++" << counter << ") {\n"
                << util::indent;
}

void LoopImplementationGenerator::generateForLoopFoot() { *sourceFile() << util::rev_indent << "}\n"; }

// A count of 1 writes no loop and leaves depth and numbering alone. A count of 0 does count as
// repeated and gives a loop whose body never runs.
void LoopImplementationGenerator::visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode> node) {
  const std::uint32_t repetitions = node->getRepetitions();
  const bool repeated = repetitions != 1;
  if (repeated) {
    ++_depth;
  }
  if (!node->getActor()) {
    if (repeated) {
      // The index is taken from the enclosing level before the new level is pushed. In the other
      // order the group would use up the first index of its own children.
      generateForLoopHead(_depth, ++_counters.back(), repetitions);
      _counters.push_back(0);
    }
    for (auto it = node->getChildrenBegin(); it != node->getChildrenEnd(); ++it) {
      (*it)->acceptGenerator(*this);
    }
    if (repeated) {
      generateForLoopFoot();
      _counters.pop_back();
    }
  } else {
    if (repeated) {
      // A leaf takes an index but pushes no level, because no loops are opened beneath it.
      generateForLoopHead(_depth, ++_counters.back(), repetitions);
    }
    // visitActor receives only the unit, yet the debug state belongs to the schedule node, so the
    // node is passed through this member and dropped straight after the firing.
    _node = node;
    node->getActor()->acceptGenerator(*this);
    _node.reset();
    if (repeated) {
      generateForLoopFoot();
    }
  }
  if (repeated) {
    --_depth;
  }
}

// A port mapped to the connector itself wins over the port of its first edge. The result is null
// only for a connector with neither a port nor an edge; the callers then use a literal or a
// scratch variable. fireUnit tests the same condition when it declares the scratch variables.
boost::shared_ptr<Port> LoopImplementationGenerator::connectorBuffer(const ConnectorPtr& connector) {
  const gen::session::PortMappingSession& mappings = _session->portMappings(_model.get());
  boost::shared_ptr<Port> port = mappings.portFromConnector(connector);
  if (!port && connector->getNumConnectedEdges() != 0) {
    port = mappings.portFromEdgeId(*connector->getConnectedEdgesBegin());
    if (!port) {
      throw util::Exception("Code generation: the edge of " + describe(connector) + " has no buffer.");
    }
  }
  if (port && port->getSize() > 1) {
    throw util::Exception("Code generation: the buffer of " + describe(connector) + " holds " +
                          std::to_string(port->getSize()) +
                          " values; the generated step function passes one value per connection.");
  }
  return port;
}

std::string LoopImplementationGenerator::connectorCType(const ConnectorPtr& connector) {
  return morlin::gen::cTypeText(*_session, connector->getType(), describe(connector), sourceFile().get());
}

std::string LoopImplementationGenerator::literalOf(const ConnectorPtr& connector) {
  return morlin::gen::formatCLiteral(connector->getType(), connector->read(), describe(connector));
}

std::string LoopImplementationGenerator::getInputConnectorVarName(const ConnectorPtr& connector) {
  const boost::shared_ptr<Port> port = connectorBuffer(connector);
  if (port) {
    return _session->prefix() + port->getIdentifier(_session->serializationIDs());
  }
  return literalOf(connector);
}

std::string LoopImplementationGenerator::getOutputConnectorVarName(const ConnectorPtr& connector) {
  const boost::shared_ptr<Port> port = connectorBuffer(connector);
  if (port) {
    return _session->prefix() + port->getIdentifier(_session->serializationIDs());
  }
  // This name must be built exactly as in the declaration that fireUnit writes, from the escaped C
  // type text.
  return "dummy_" + util::escapeCIdentifier(connectorCType(connector));
}

// Differs from getInputConnectorVarName in that a port mapped to the connector itself is not
// consulted: only an edge leads to a buffer, and without edges the connector's own value is used.
std::string LoopImplementationGenerator::writerInput(const ConnectorPtr& connector) {
  if (connector->getNumConnectedEdges() == 0) {
    return literalOf(connector);
  }
  const boost::shared_ptr<Port> port =
      _session->portMappings(_model.get()).portFromEdgeId(*connector->getConnectedEdgesBegin());
  if (!port) {
    throw util::Exception("Code generation: the edge of " + describe(connector) + " has no buffer.");
  }
  return _session->prefix() + port->getIdentifier(_session->serializationIDs());
}

// Global variable units have no template expanded and no function called; the assignment is
// written directly. The unit's name is the key to the variable, so a unit whose name matches no
// global variable port ends in an exception.
void LoopImplementationGenerator::fireGlobalVariableUnit(const ActorPtr& actor, bool reader) {
  morlin::gen::session::CodegenSession& session = *_session;
  tessil::gen::c::CSourceFile& out = *sourceFile();
  const std::string name = actor->getName().toStdString();
  const model::GlobalVariablePortPtr global = session.globalVariablePortMappings().portFromVariableName(name);
  if (!global) {
    throw util::Exception("Code generation: global variable unit \"" + name +
                          "\" has no global variable port.");
  }
  const std::string variable = session.prefix() + global->getIdentifier(session.serializationIDs());
  if (reader) {
    const auto first = actor->getOutConnectorsBegin();
    if (first == actor->getOutConnectorsEnd() ||
        Actor::ConnectorContainer::connectorFromIterator(first)->getConnectorType()->getVarName() !=
            "value") {
      throw util::Exception("Code generation: global variable reader \"" + name +
                            "\" has no connector \"value\" as its first output.");
    }
    const boost::shared_ptr<Port> port =
        session.portMappings(_model.get())
            .portFromConnector(Actor::ConnectorContainer::connectorFromIterator(first));
    // Without a port for the connector there is nothing to assign to, and the reader writes no
    // statement.
    if (port) {
      out << session.prefix() << port->getIdentifier(session.serializationIDs()) << " = " << variable
          << ";\n";
    }
    return;
  }
  auto it = actor->getInConnectorsBegin();
  const ConnectorPtr value = it != actor->getInConnectorsEnd()
                                 ? Actor::ConnectorContainer::connectorFromIterator(it)
                                 : ConnectorPtr();
  // The iterator advances only when a first input exists, which keeps it from moving past the end
  // for a unit without inputs. A missing input leaves a null pointer for the check below.
  const ConnectorPtr enable = value && ++it != actor->getInConnectorsEnd()
                                  ? Actor::ConnectorContainer::connectorFromIterator(it)
                                  : ConnectorPtr();
  if (!value || value->getConnectorType()->getVarName() != "new_value" || !enable ||
      enable->getConnectorType()->getVarName() != "write_enable") {
    throw util::Exception("Code generation: global variable writer \"" + name +
                          "\" needs the inputs \"new_value\" and \"write_enable\", in this order.");
  }
  // With buffers e and v and variable g the output is "if (e) { g = v; }" spread over three lines,
  // so the variable keeps its old value while the enable input is zero.
  out << "if (" << writerInput(enable) << ") {\n" << util::indent;
  out << variable << " = " << writerInput(value) << ";\n";
  out << util::rev_indent << "}\n";
}

// All edges are checked and scratch types collected before the block is opened, so a failure there
// leaves no half-written block in the output.
void LoopImplementationGenerator::fireUnit(const ActorPtr& actor) {
  morlin::gen::session::CodegenSession& session = *_session;
  tessil::gen::c::CSourceFile& out = *sourceFile();
  const ActorTypeSpecializationPtr& specialization = actor->getActorTypeSpecialization();
  const ActorTypePtr type = specialization->getActorType();
  const gen::session::PortMappingSession& mappings = session.portMappings(_model.get());

  // Every edge must have a one-value buffer; the expressions below check the same per connector.
  std::vector<std::string> scratchTypes;
  // Looks at every edge, while connectorBuffer reads only the first. An output with three edges
  // therefore has all three buffers checked.
  const auto checkEdges = [&](const ConnectorPtr& connector) {
    for (auto edge = connector->getConnectedEdgesBegin(); edge != connector->getConnectedEdgesEnd(); ++edge) {
      const boost::shared_ptr<Port> port = mappings.portFromEdgeId(*edge);
      if (!port) {
        throw util::Exception("Code generation: an edge of " + describe(connector) + " has no buffer.");
      }
      if (port->getSize() > 1) {
        throw util::Exception("Code generation: the buffer of " + describe(connector) + " holds " +
                              std::to_string(port->getSize()) +
                              " values; the generated step function passes one value per connection.");
      }
    }
  };
  for (auto it = actor->getInConnectorsBegin(); it != actor->getInConnectorsEnd(); ++it) {
    checkEdges(Actor::ConnectorContainer::connectorFromIterator(it));
  }
  for (auto it = actor->getOutConnectorsBegin(); it != actor->getOutConnectorsEnd(); ++it) {
    const ConnectorPtr& connector = Actor::ConnectorContainer::connectorFromIterator(it);
    checkEdges(connector);
    if (connector->getNumConnectedEdges() == 0 && !mappings.portFromConnector(connector)) {
      const std::string text = connectorCType(connector);
      // Unconnected outputs of equal type share one scratch variable, since its value is never
      // passed on. Two such outputs of the same type give one declaration, not two with the same
      // name.
      if (std::find(scratchTypes.begin(), scratchTypes.end(), text) == scratchTypes.end()) {
        scratchTypes.push_back(text);
      }
    }
  }
  // The block limits the scratch variables to this firing, so the next unit can declare the same
  // names again.
  out << "{\n" << util::indent;
  for (const std::string& text : scratchTypes) {
    out << text << " dummy_" << util::escapeCIdentifier(text) << ";\n";
  }
  const ReplacementScope replacements(session);
  const boost::shared_ptr<CodeTemplate> step = type->getCodeTemplate(ActorType::ROLE_STEP);
  if (step) {
    const std::string sid = gen::specializationId(session, specialization);
    const bool hasState = actor->getNumStateVariables() != 0;
    const std::string state = hasState ? gen::instanceState(session, actor) : std::string();
    const auto inlineSession = session.inlineSession();
    const bool encapsulated = inlineSession->isCodeTemplateEncapsulated(step, type);
    const bool inlined = inlineSession->isCodeTemplateInlined(step, type);
    // A step is expanded in place only if it is inlined and not encapsulated; every other
    // combination becomes a function call.
    if (inlined && !encapsulated) {
      // Both the inlined state and the connector entries must be in the session before the
      // template is visited. Each entry maps a connector's name to its C type and the expression
      // used for it in this firing.
      auto& map = session.replacementMap();
      session.setInlinedState(state);
      for (auto it = actor->getOutConnectorsBegin(); it != actor->getOutConnectorsEnd(); ++it) {
        const ConnectorPtr& connector = Actor::ConnectorContainer::connectorFromIterator(it);
        map[connector->getConnectorType()->getVarName()] = {connectorCType(connector),
                                                            getOutputConnectorVarName(connector)};
      }
      for (auto it = actor->getInConnectorsBegin(); it != actor->getInConnectorsEnd(); ++it) {
        const ConnectorPtr& connector = Actor::ConnectorContainer::connectorFromIterator(it);
        map[connector->getConnectorType()->getVarName()] = {connectorCType(connector),
                                                            getInputConnectorVarName(connector)};
      }
      out << "/* Implementation of " << session.prefix() << "step_" << sid << " BEGIN */\n";
      {
        // The inner block ends the inlined flag as soon as the expansion is done, also when it
        // throws.
        const InlinedScope inlinedScope(session);
        morlin::gen::CodeTemplateGenerator generator(out, specialization, session);
        step->acceptGenerator(generator);
      }
      // Inlined code may only write a scratch output; using it keeps compilers quiet about that.
      for (const std::string& text : scratchTypes) {
        out << "(void)dummy_" << util::escapeCIdentifier(text) << ";\n";
      }
      out << "/* Implementation of " << session.prefix() << "step_" << sid << " END */\n\n";
    } else {
      // The order is state, outputs, inputs, and has to match the parameters of the called
      // function. State and outputs go by address and inputs by value: state s, output o and input
      // literal 3 give "(&s, &o, 3)".
      std::string arguments;
      const auto add = [&arguments](const std::string& argument) {
        arguments += (arguments.empty() ? "" : ", ") + argument;
      };
      if (hasState) {
        add("&" + state);
      }
      for (auto it = actor->getOutConnectorsBegin(); it != actor->getOutConnectorsEnd(); ++it) {
        add("&" + getOutputConnectorVarName(Actor::ConnectorContainer::connectorFromIterator(it)));
      }
      for (auto it = actor->getInConnectorsBegin(); it != actor->getInConnectorsEnd(); ++it) {
        add(getInputConnectorVarName(Actor::ConnectorContainer::connectorFromIterator(it)));
      }
      out << session.prefix() << "step_" << sid << "(" << arguments << ");\n";
      // Registers the call under this model, marking the step function of the specialisation as
      // used. The inlined branch skips this because it calls no function.
      session.activeActorTypeSpecializations(_model.get())
          ->useSpecializationTemplate(specialization,
                                      gen::session::ActorTypeSpecializationSession::TEMPLATE_STEP);
    }
  } else {
    // A type without a step template is no error: the firing stays an empty block, and the unit is
    // recorded in the session with its program and type id.
    session.addUnitWithoutCode(_model->getName().toStdString(), actor->getName().toStdString(),
                               type->getXmlId().toStdString());
  }
  out << util::rev_indent << "}\n";
}

void LoopImplementationGenerator::visitActor(boost::shared_ptr<Actor> actor) {
  morlin::gen::session::CodegenSession& session = *_session;
  tessil::gen::c::CSourceFile& out = *sourceFile();
  std::uint32_t stateId = 0;
  // Debug calls need the schedule node for their state id, so a unit visited outside the schedule
  // walk gets none.
  const bool stepping = session.isSteppingAvailable() && _node;
  if (stepping) {
    out.addInclude(userInclude("qz/remote/debug.h"));
    stateId = session.stateSession()
                  ->getSubprogramSession(boost::static_pointer_cast<model::Program>(_model))
                  ->getStateId(_node);
    out << "qz_debug_enterState(" << stateId << ");\n";
  }
  const ActorTypePtr type = actor->getActorType();
  if (!type || !actor->getActorTypeSpecialization()) {
    throw util::Exception("Code generation: unit \"" + actor->getName().toStdString() +
                          "\" has no unit type.");
  }
  if (ActorType::isGlobalVariableReader(*type)) {
    fireGlobalVariableUnit(actor, true);
  } else if (ActorType::isGlobalVariableWriter(*type)) {
    fireGlobalVariableUnit(actor, false);
  } else {
    fireUnit(actor);
  }
  if (stepping) {
    // The id stands inside a C comment in the generated text; the call itself passes no argument.
    out << "qz_debug_leaveState(/*" << stateId << "*/);\n\n";
  }
}

} // namespace sdf
} // namespace morlin
