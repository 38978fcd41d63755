#ifndef MORLIN_SDF_GEN_ACTORTYPEPROTOTYPEGENERATOR_H
#define MORLIN_SDF_GEN_ACTORTYPEPROTOTYPEGENERATOR_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/gen/SDFVisitor.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "tessil/gen/c/CHeaderFileGenerator.h"

namespace morlin {
namespace gen {
namespace session {
class CodegenSession;
}
} // namespace gen
namespace sdf {

/// Writes the header of one unit-type specialisation: the structure of an instance's state and the
/// prototypes of the unit functions that some program calls.
class ActorTypePrototypeGenerator : public tessil::gen::c::CHeaderFileGenerator, public gen::SDFVisitor {
public:
  ActorTypePrototypeGenerator(const boost::shared_ptr<tessil::gen::c::CHeaderFile>& file,
                              const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  ActorTypePrototypeGenerator(const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
                              const boost::filesystem::path& fileName,
                              const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  ~ActorTypePrototypeGenerator() override;

  void visitActor(boost::shared_ptr<Actor> actor) override;
  void visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization> specialization) override;
  void visitModel(boost::shared_ptr<Model> model) override;
  void visitSDFGraph(boost::shared_ptr<SDFGraph> graph) override;
  void visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode> node) override;

  /// Empty without state variables, else the pointer type of the state structure.
  static std::string generateAtSpecStateVariableType(morlin::gen::session::CodegenSession& session,
                                                     const ActorTypeSpecializationPtr& specialization);
  /// "void" without state, else the state pointer parameter.
  static std::string generateAtSpecStateParameter(morlin::gen::session::CodegenSession& session,
                                                  const ActorTypeSpecializationPtr& specialization);
  /// The step function's signature; enters each connector's C type into the session's replacement
  /// map (an input's with a trailing blank) and, with a file, the types' includes into it. Throws
  /// util::Exception for a connector whose type the specialisation does not bind.
  static std::string generateAtSpecStepSignature(morlin::gen::session::CodegenSession& session,
                                                 const ActorTypeSpecializationPtr& specialization,
                                                 tessil::gen::c::CFile* file = nullptr);
  /// The start or stop signature ("start" or "stop").
  static std::string generateAtSpecSimpleSignature(morlin::gen::session::CodegenSession& session,
                                                   const ActorTypeSpecializationPtr& specialization,
                                                   const std::string& kind);
  /// The unit functions that the referenced diagrams call for the specialisation.
  static gen::session::ActorTypeSpecializationSession::CodeTemplateSet
  getCodeTemplateSet(morlin::gen::session::CodegenSession& session,
                     const ActorTypeSpecializationPtr& specialization);

private:
  boost::shared_ptr<morlin::gen::session::CodegenSession> _session;
};

} // namespace sdf
} // namespace morlin

#endif
