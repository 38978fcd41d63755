#ifndef MORLIN_SDF_GEN_LOOPIMPLEMENTATIONGENERATOR_H
#define MORLIN_SDF_GEN_LOOPIMPLEMENTATIONGENERATOR_H

#include <cstdint>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/gen/SDFVisitor.h"
#include "tessil/gen/c/CSourceFileGenerator.h"

namespace morlin {
namespace gen {
namespace session {
class CodegenSession;
}
} // namespace gen
namespace sdf {
class Connector;
class Port;

/// Writes a program's step function: one period of its schedule, with nested counted loops for
/// repetitions, each firing passing values through the program's buffers, between the start of
/// the period's deadline and the wait for it.
class LoopImplementationGenerator : public tessil::gen::c::CSourceFileGenerator, public gen::SDFVisitor {
public:
  LoopImplementationGenerator(const boost::shared_ptr<tessil::gen::c::CSourceFile>& file,
                              const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  LoopImplementationGenerator(const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
                              const boost::filesystem::path& fileName,
                              const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  ~LoopImplementationGenerator() override;

  void visitActor(boost::shared_ptr<Actor> actor) override;
  void visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization> specialization) override;
  void visitModel(boost::shared_ptr<Model> model) override;
  void visitSDFGraph(boost::shared_ptr<SDFGraph> graph) override;
  void visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode> node) override;

  void generateForLoopHead(std::uint32_t depth, std::uint32_t index, std::uint32_t count);
  void generateForLoopFoot();
  /// The C expression through which the unit reads the input: its buffer, or its value as a
  /// literal. Throws util::Exception naming the unit and the connector for a missing buffer of an
  /// edge or a buffer of more than one value.
  std::string getInputConnectorVarName(const boost::shared_ptr<Connector>& connector);
  /// The C expression the unit writes the output to: its buffer, or the scratch variable of its type.
  std::string getOutputConnectorVarName(const boost::shared_ptr<Connector>& connector);
  /// The loop counter's name.
  static std::string loopCounterName(std::uint32_t depth, std::uint32_t index);

private:
  boost::shared_ptr<Port> connectorBuffer(const boost::shared_ptr<Connector>& connector);
  std::string connectorCType(const boost::shared_ptr<Connector>& connector);
  std::string literalOf(const boost::shared_ptr<Connector>& connector);
  /// The value of a global-variable writer's input: its first edge's buffer, else its literal.
  std::string writerInput(const boost::shared_ptr<Connector>& connector);
  void fireGlobalVariableUnit(const boost::shared_ptr<Actor>& actor, bool reader);
  void fireUnit(const boost::shared_ptr<Actor>& actor);
  /// The counters the schedule's loops use, in the order they are opened.
  std::vector<std::string> loopCounters(const boost::shared_ptr<SDFScheduleNode>& root) const;

  boost::shared_ptr<morlin::gen::session::CodegenSession> _session;
  std::uint32_t _depth = 0;
  std::vector<std::uint32_t> _counters{0};
  boost::shared_ptr<Model> _model;
  boost::shared_ptr<SDFGraph> _graph;
  boost::shared_ptr<SDFScheduleNode> _node;
};

} // namespace sdf
} // namespace morlin

#endif
