#ifndef MORLIN_SDF_GEN_SINGLEIMPLEMENTATIONGENERATOR_H
#define MORLIN_SDF_GEN_SINGLEIMPLEMENTATIONGENERATOR_H

#include <string>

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

/// Writes a program function that visits every unit once, in graph order: the base of the start
/// and stop functions. Each unit's template of the function's kind is inlined or called.
class SingleImplementationGenerator : public tessil::gen::c::CSourceFileGenerator, public gen::SDFVisitor {
public:
  SingleImplementationGenerator(const boost::shared_ptr<tessil::gen::c::CSourceFile>& file,
                                const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  SingleImplementationGenerator(const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
                                const boost::filesystem::path& fileName,
                                const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  ~SingleImplementationGenerator() override;

  void visitActor(boost::shared_ptr<Actor> actor) override;
  void visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization> specialization) override;
  void visitModel(boost::shared_ptr<Model> model) override;
  void visitSDFGraph(boost::shared_ptr<SDFGraph> graph) override;
  void visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode> node) override;

  /// "start" or "stop".
  virtual std::string getFunctionTypePrefix() const = 0;
  virtual std::string getFunctionArguments() const = 0;
  /// Whether each unit's state is set from its configured default first.
  virtual bool resetState() const { return false; }

protected:
  const boost::shared_ptr<morlin::gen::session::CodegenSession>& session() const { return _session; }

private:
  boost::shared_ptr<morlin::gen::session::CodegenSession> _session;
  boost::shared_ptr<SDFGraph> _graph;
  boost::shared_ptr<Model> _program;
  bool _firstUnit = true;
};

} // namespace sdf
} // namespace morlin

#endif
