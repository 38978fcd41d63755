/*
 * Declares the generator that puts a program's buffer declarations into a C header. It is both a
 * header file generator, which owns the link to the output file, and a diagram visitor, whose
 * model and graph visits do the writing.
 */
#ifndef MORLIN_SDF_GEN_PORTALLOCPROTOTYPEGENERATOR_H
#define MORLIN_SDF_GEN_PORTALLOCPROTOTYPEGENERATOR_H

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/gen/SDFVisitor.h"
#include "tessil/gen/c/CHeaderFileGenerator.h"

namespace morlin {
namespace gen {
namespace session {
class CodegenSession;
}
} // namespace gen
namespace sdf {

/// Writes the declarations of a program's buffers, after PortAllocImplementationGenerator has
/// allocated them.
class PortAllocPrototypeGenerator : public tessil::gen::c::CHeaderFileGenerator, public gen::SDFVisitor {
public:
  // Takes a header object that other generators can share, as SDFGenerator does when it adds the
  // step prototypes after the buffers.
  PortAllocPrototypeGenerator(const boost::shared_ptr<tessil::gen::c::CHeaderFile>& file,
                              const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  PortAllocPrototypeGenerator(const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
                              const boost::filesystem::path& fileName,
                              const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  ~PortAllocPrototypeGenerator() override;

  void visitActor(boost::shared_ptr<Actor> actor) override;
  void visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization> specialization) override;
  void visitModel(boost::shared_ptr<Model> model) override;
  void visitSDFGraph(boost::shared_ptr<SDFGraph> graph) override;
  void visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode> node) override;

private:
  // Supplies the port mappings, the name prefix and the serialization ids, and is dereferenced
  // without a check, so it must not be null.
  boost::shared_ptr<morlin::gen::session::CodegenSession> _session;
};

} // namespace sdf
} // namespace morlin

#endif
