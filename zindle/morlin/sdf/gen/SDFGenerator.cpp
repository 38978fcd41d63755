/*
 * Runs the whole code generation for one diagram from visitModel; the other visits are empty.
 * Instance files for the specialisations come first, then the program source and header, which
 * several generators fill in turn through shared file objects. The order matters: the buffer
 * definitions allocate the ports that the later sections refer to, and headers are attached to the
 * model as they are made so that code generated afterwards can include them.
 */
#include "morlin/sdf/gen/SDFGenerator.h"

#include <vector>

#include "morlin/gen/GenerateFile.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/sdf/gen/ActorConfigurationGenerator.h"
#include "morlin/sdf/gen/ActorImplementationGenerator.h"
#include "morlin/sdf/gen/ActorPrototypeGenerator.h"
#include "morlin/sdf/gen/ActorTypeImplementationGenerator.h"
#include "morlin/sdf/gen/LoopImplementationGenerator.h"
#include "morlin/sdf/gen/LoopPrototypeGenerator.h"
#include "morlin/sdf/gen/PortAllocImplementationGenerator.h"
#include "morlin/sdf/gen/PortAllocPrototypeGenerator.h"
#include "morlin/sdf/gen/StartImplementationGenerator.h"
#include "morlin/sdf/gen/StopImplementationGenerator.h"
#include "morlin/sdf/gen/UnitCodeNames.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/Log.h"
#include "tessil/gen/c/CHeaderFile.h"
#include "tessil/gen/c/CInclude.h"
#include "tessil/gen/c/CSourceFile.h"

namespace morlin {
namespace sdf {
namespace gen {

namespace {
const char* const sdfCodeFolderName = "sdf";
} // namespace

SDFGenerator::SDFGenerator(const boost::filesystem::path& baseDir,
                           const boost::shared_ptr<morlin::gen::session::CMakeSession>& cmakeSession,
                           const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : PathGenerator(baseDir), _cmakeSession(cmakeSession), _session(session) {}

SDFGenerator::~SDFGenerator() = default;

void SDFGenerator::visitActor(boost::shared_ptr<Actor>) {}
void SDFGenerator::visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization>) {}
void SDFGenerator::visitSDFGraph(boost::shared_ptr<SDFGraph>) {}
void SDFGenerator::visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode>) {}

void SDFGenerator::visitModel(boost::shared_ptr<Model> model) {
  using tessil::gen::c::CHeaderFile;
  using tessil::gen::c::CInclude;
  using tessil::gen::c::CSourceFile;
  morlin::gen::session::CodegenSession& session = *_session;
  morlin::gen::session::SerializationIdSession& ids = session.serializationIDs();
  // An empty model is only reported; generation carries on and still produces the program files.
  if (model->isEmpty()) {
    tessil::Log::singleton() << tessil::Log::Note << "Code generation: SDF model \""
                             << model->getName().toStdString() << "\" is empty." << '\n';
  }
  const std::string& prefix = session.prefix();
  const std::string id = model->getIdentifier(ids);
  const boost::filesystem::path folder = boost::filesystem::path(sdfCodeFolderName) / fileNameFor(id);

  // The specialisations are looked up by the model's address, so the set belongs to this one
  // diagram.
  const session::ActorTypeSpecializationSessionPtr specializations =
      session.activeActorTypeSpecializations(model.get());
  // The list is fixed here and used twice, for the instance files and for the local code below, so
  // both cover the same specialisations in the same order.
  std::vector<ActorTypeSpecializationPtr> used;
  for (auto it = specializations->specializationsBegin(); it != specializations->specializationsEnd(); ++it) {
    used.push_back(
        session::ActorTypeSpecializationSession::ActorTypeSpecializationContainer::specializationFromIterator(
            it));
  }
  for (const ActorTypeSpecializationPtr& specialization : used) {
    // The identifier is taken relative to the model. With prefix "p_" and identifier "gain", the
    // text passed to fileNameFor is "p_gain_instance", and the result is the common stem of the .h
    // and .c files.
    const std::string name =
        fileNameFor(prefix + specialization->getIdentifier(ids, model.get()) + "_instance");
    const boost::shared_ptr<CHeaderFile> header = CHeaderFile::create(path(), folder, name + ".h");
    ActorPrototypeGenerator prototypes(header, _session);
    prototypes.visitModel(model);
    morlin::generateHeaderFile(prototypes, _cmakeSession, *specialization, id);
    // The include goes to the model rather than to one file; generators such as
    // SingleImplementationGenerator copy the model's includes into the file they write.
    model->addInclude(CInclude::create(header, CInclude::USER_INCLUDE));
    const boost::shared_ptr<CSourceFile> source = CSourceFile::create(path(), folder, name + ".c");
    ActorImplementationGenerator implementation(source, _session);
    implementation.visitModel(model);
    morlin::generateSourceFile(implementation, _cmakeSession, *specialization, id);
    source->addInclude(CInclude::create(header, CInclude::USER_INCLUDE));
    ActorConfigurationGenerator configuration(_session, model);
    configuration.visitActorTypeSpecialization(specialization);
  }

  // This one object receives the buffers, the local code and the three program functions, so the
  // order of the generator runs below is the order of the sections in the C file.
  const boost::shared_ptr<CSourceFile> programSource = CSourceFile::create(path(), folder, prefix + "sdf.c");
  PortAllocImplementationGenerator buffers(programSource, _session);
  morlin::generateSourceFile(buffers, _cmakeSession, *model, id);

  const boost::shared_ptr<CHeaderFile> programHeader = CHeaderFile::create(path(), folder, prefix + "sdf.h");
  // Must follow the buffer definitions, because the declarations read the port mappings that the
  // allocation has filled.
  PortAllocPrototypeGenerator declarations(programHeader, _session);
  morlin::generateHeaderFile(declarations, _cmakeSession, *model, id);
  model->addInclude(CInclude::create(programHeader, CInclude::USER_INCLUDE));
  LoopPrototypeGenerator prototypes(programHeader, _session);
  // The header was already passed to the CMake session with its first generator. Further sections
  // use generateFile, which takes no such session, and the same holds for the source below.
  morlin::generateFile(prototypes, *model);

  ActorTypeImplementationGenerator local(programSource, _session);
  // Local code is placed ahead of the program functions because C wants names declared before they
  // are used.
  for (const ActorTypeSpecializationPtr& specialization : used) {
    local.generateLocal(specialization, ActorType::ROLE_LOCAL, true);
  }

  StartImplementationGenerator start(programSource, _session);
  LoopImplementationGenerator loop(programSource, _session);
  StopImplementationGenerator stop(programSource, _session);
  // The generators share one source file, so these three calls set the order of the functions:
  // start, step, stop.
  morlin::generateFile(start, *model);
  morlin::generateFile(loop, *model);
  morlin::generateFile(stop, *model);
}

} // namespace gen
} // namespace sdf
} // namespace morlin
