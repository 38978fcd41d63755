/*
 * Produces a single C source from two generators that append to the same file object: first the
 * buffers, then the step function.
 */
#include "morlin/sdf/gen/SimpleCodeGenerator.h"

#include "morlin/sdf/gen/LoopImplementationGenerator.h"
#include "morlin/sdf/gen/PortAllocImplementationGenerator.h"
#include "morlin/sdf/model/Model.h"

namespace morlin {
namespace sdf {

SimpleCodeGenerator::SimpleCodeGenerator(
    const boost::shared_ptr<tessil::gen::c::CSourceFile>& file,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CSourceFileGenerator(file), _session(session) {}

SimpleCodeGenerator::SimpleCodeGenerator(
    const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
    const boost::filesystem::path& fileName,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CSourceFileGenerator(baseDir, subDir, fileName), _session(session) {}

SimpleCodeGenerator::~SimpleCodeGenerator() = default;

void SimpleCodeGenerator::visitModel(boost::shared_ptr<Model> model) {
  // The buffers must come first for two reasons: this run allocates the ports that the loop
  // generator asks for, and C needs the variables declared ahead of the function that uses them.
  PortAllocImplementationGenerator buffers(sourceFile(), _session);
  model->acceptGenerator(buffers);
  LoopImplementationGenerator loop(sourceFile(), _session);
  model->acceptGenerator(loop);
}

} // namespace sdf
} // namespace morlin
