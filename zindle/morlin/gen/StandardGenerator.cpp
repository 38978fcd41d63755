/*
 * Turns a project and a build platform into a tree of C files by running generators in a fixed
 * order. The passes share one code-generation session: early ones record which programs need code
 * and which actor type specializations they use, and the later, file-producing ones read that
 * back. A second shared object, the CMake session, gathers references to the produced files for
 * the build description. The project is meant to be visited before the platform, because the
 * platform's visit ends by writing that description. Files that include each other must derive the
 * name from the same prefix and id.
 */
#include "morlin/gen/StandardGenerator.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <set>
#include <vector>

#include <boost/filesystem/operations.hpp>

#include "morlin/gen/CMakeGenerator.h"
#include "morlin/gen/CleanupGenerator.h"
#include "morlin/gen/CodeTemplate.h"
#include "morlin/gen/CodeTemplateGenerator.h"
#include "morlin/gen/GenerateFile.h"
#include "morlin/gen/GlobalConfigurationImplementationGenerator.h"
#include "morlin/gen/GlobalConfigurationPrototypeGenerator.h"
#include "morlin/gen/GlobalVariableAllocGenerator.h"
#include "morlin/gen/GlobalVariableImplementationGenerator.h"
#include "morlin/gen/GlobalVariablePrototypeGenerator.h"
#include "morlin/gen/InlineEvaluationGenerator.h"
#include "morlin/gen/InlineGenerator.h"
#include "morlin/gen/InterfaceAllocGenerator.h"
#include "morlin/gen/ProgramAllocGenerator.h"
#include "morlin/gen/WebPageImplementationGenerator.h"
#include "morlin/gen/WebPagePrototypeGenerator.h"
#include "morlin/gen/build/Platform.h"
#include "morlin/gen/build/PlatformRegistry.h"
#include "morlin/gen/build/ToolChain.h"
#include "morlin/gen/build/ToolChainRegistry.h"
#include "morlin/gen/report/ReportGenerator.h"
#include "morlin/gen/session/CMakeSession.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/gen/session/RemoteSession.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/gen/ActorTypeImplementationGenerator.h"
#include "morlin/sdf/gen/ActorTypePrototypeGenerator.h"
#include "morlin/sdf/gen/SDFGenerator.h"
#include "morlin/sdf/gen/UnitCodeNames.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "morlin/sdf/model/ActiveActorTypeSpecializationGenerator.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/gen/SFCGenerator.h"
#include "morlin/sfc/model/Model.h"
#include "tessil/Log.h"
#include "tessil/gen/c/CHeaderFile.h"
#include "tessil/gen/c/CInclude.h"
#include "tessil/gen/c/CSourceFile.h"

namespace morlin {
namespace gen {

namespace fs = boost::filesystem;
using tessil::gen::c::CInclude;

// These paths are built during start-up, so static initializers in other source files must not
// rely on them. The folder names serve both to place files and to form include paths, so a change
// here moves both together.
const fs::path StandardGenerator::primitiveActorCodeFolderName("units/primitive");
const fs::path StandardGenerator::sfcCodeFolderName("sfc");
const fs::path StandardGenerator::sdfCodeFolderName("sdf");
const fs::path StandardGenerator::cmakeListsFileName("CMakeLists.txt");
const fs::path StandardGenerator::reportFileName("report.xml");

// The name reported is stem plus extension without the session's prefix, because templateFileName
// compares names before the prefix is put in front.
DuplicateCodeTemplateNameException::DuplicateCodeTemplateNameException(const std::string& name)
    : util::Exception("Code template destination name \"" + name + "\" used more than once!") {}

namespace {

// Compared with the platform's XML id in run; only a match produces the web-page header and
// source.
const char* const boardPlatformId = "st-cortex-m3-ZindleMini";

// Turns the registry's empty answer into an exception that names the id, so the constructors never
// pass on an empty platform from here.
build::PlatformPtr registeredPlatform(const util::XmlString& id) {
  const build::PlatformPtr platform = build::PlatformRegistry::singleton().findPlatform(id);
  if (!platform) {
    throw util::Exception("Code generation: no build platform \"" + id.toStdString() + "\" is known.");
  }
  return platform;
}

// Does for tool chains what registeredPlatform does for platforms: an empty registry answer
// becomes an exception naming the id.
build::ToolChainPtr registeredToolChain(const util::XmlString& id) {
  const build::ToolChainPtr toolChain = build::ToolChainRegistry::singleton().get(id);
  if (!toolChain) {
    throw util::Exception("Code generation: no tool chain \"" + id.toStdString() + "\" is known.");
  }
  return toolChain;
}

// Programs are looked up by address, so the pointer must be that of the very object the allocation
// pass met, not of an equal copy. The answer is meaningful only after ProgramAllocGenerator has
// run.
bool isReferenced(session::CodegenSession& session, const model::Program* program) {
  const auto& programs = session.referencedPrograms();
  return programs.find(program) != programs.end();
}

/// Makes the (empty) file readable and writable by its owner only before its text is written, so
/// that the secret it will hold is never readable by others. Failures are left to the write, which
/// reports them.
void preparePrivateFile(const fs::path& path) {
  // The folder may not exist yet, and open with O_CREAT creates only the file, not its parents.
  boost::system::error_code ignored;
  fs::create_directories(path.parent_path(), ignored);
  // The mode given to open applies only when the file is created; a file left by an earlier run
  // keeps its old mode, which is why fchmod follows. O_NOFOLLOW makes open fail on a symbolic link
  // at the last path component, so the mode of a link's target is not changed.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::fchmod(fd, 0600);
    ::close(fd);
  }
}

/// Removes, on every way out of the run, the includes the run attached to the project's programs,
/// so that a later run starts clean.
class CleanupGuard {
public:
  // Holds its own shared pointer, so the project stays alive until the destructor has used it.
  explicit CleanupGuard(const boost::shared_ptr<model::Project>& project) : _project(project) {}
  ~CleanupGuard() {
    try {
      CleanupGenerator cleanup;
      _project->acceptGenerator(cleanup);
      for (auto it = _project->getSFCModelsBegin(); it != _project->getSFCModelsEnd(); ++it) {
        model::Project::sfcModelFromIterator(it)->clearIncludes();
      }
    } catch (const std::exception& error) {
      // The failure is logged and not passed on: an exception leaving a destructor would end the
      // program, above all while another exception from the run is being handled.
      tessil::Log::singleton() << tessil::Log::Error << "Code generation: clean-up failed: " << error.what()
                               << '\n';
    }
  }

private:
  boost::shared_ptr<model::Project> _project;
};

} // namespace

// Both pointers are checked before the session is created, so a missing one ends construction with
// a message saying which it was. The CMake session exists already by then, but it needs neither of
// them.
StandardGenerator::StandardGenerator(const fs::path& codegenDir, ServiceLevel serviceLevel,
                                     std::uint16_t objectIdAlignment,
                                     const boost::shared_ptr<report::ReportSet>& reportSet,
                                     const std::string& prefix,
                                     const boost::shared_ptr<build::Platform>& platform,
                                     const boost::shared_ptr<build::ToolChain>& toolChain)
    : PathGenerator(codegenDir), _cmakeSession(session::CMakeSession::create()) {
  if (!platform) {
    throw util::Exception("Code generation: no build platform is given.");
  }
  if (!toolChain) {
    throw util::Exception("Code generation: no tool chain is given.");
  }
  _session = session::CodegenSession::create(codegenDir, platform, toolChain, serviceLevel, objectIdAlignment,
                                             reportSet, prefix);
}

// The ids are resolved while the arguments of the delegated constructor are evaluated, so an
// unknown id throws before any member is built. C++ leaves the order of the two lookups open; when
// both ids are unknown, either may be the one reported.
StandardGenerator::StandardGenerator(const fs::path& codegenDir, ServiceLevel serviceLevel,
                                     std::uint16_t objectIdAlignment,
                                     const boost::shared_ptr<report::ReportSet>& reportSet,
                                     const std::string& prefix, const util::XmlString& platformId,
                                     const util::XmlString& toolChainId)
    : StandardGenerator(codegenDir, serviceLevel, objectIdAlignment, reportSet, prefix,
                        registeredPlatform(platformId), registeredToolChain(toolChainId)) {}

StandardGenerator::~StandardGenerator() = default;

void StandardGenerator::visitProjectSettings(boost::shared_ptr<model::ProjectSettings>) {}

// The null check comes first because the guard uses the project in its destructor. The guard must
// be created before run starts, so that it also acts when a pass throws halfway.
void StandardGenerator::visitProject(boost::shared_ptr<model::Project> project) {
  if (!project) {
    throw util::Exception("Code generation: no project is given.");
  }
  const CleanupGuard cleanup(project);
  run(project);
}

void StandardGenerator::run(const boost::shared_ptr<model::Project>& project) {
  session::CodegenSession& session = *_session;
  const fs::path& out = path();
  const std::string& prefix = session.prefix();

  // Drops the remote session of an earlier run at once. Only a debug run that reaches the end sets
  // a new one, so after a failed or non-debug run the project has none.
  project->setRemoteSession(boost::shared_ptr<session::RemoteSession>());
  session.setProject(project);
  {
    // Must be the first pass: the referenced programs it records decide below which diagrams and
    // charts get code. Each pass lives in its own block, and what later steps need stays in the
    // session.
    ProgramAllocGenerator programs(_session);
    project->acceptGenerator(programs);
  }
  {
    InlineGenerator inlining(_session);
    project->acceptGenerator(inlining);
  }
  {
    // Works directly on the session's own input and output interfaces, which are handed over by
    // address.
    InterfaceAllocGenerator interfaces(_session, &session.inputInterfaces(), &session.outputInterfaces());
    project->acceptGenerator(interfaces);
  }
  {
    GlobalVariableAllocGenerator globals(_session);
    project->acceptGenerator(globals);
  }

  // Keeps the referenced diagrams in project order; the steps below go through this list and so
  // need not filter again.
  std::vector<sdf::ModelPtr> diagrams;
  for (auto it = project->getSDFModelsBegin(); it != project->getSDFModelsEnd(); ++it) {
    const sdf::ModelPtr& diagram = model::Project::sdfModelFromIterator(it);
    if (isReferenced(session, diagram.get())) {
      diagrams.push_back(diagram);
      // Fills the session's container for this diagram, which the next loop reads back under the
      // same diagram pointer.
      sdf::ActiveActorTypeSpecializationGenerator collect(
          session.activeActorTypeSpecializations(diagram.get()));
      diagram->acceptGenerator(collect);
    }
  }

  sdf::gen::session::ActorTypeSpecializationSession::ActorTypeSpecializationContainer specializations;
  std::vector<sdf::ActorTypeSpecializationPtr> unique;
  // Merges the specializations of the diagrams into one container. If two diagrams use the same
  // one, the second insert reports false and the container keeps a single entry, so its files are
  // generated once.
  for (const sdf::ModelPtr& diagram : diagrams) {
    const auto used = session.activeActorTypeSpecializations(diagram.get());
    for (auto it = used->specializationsBegin(); it != used->specializationsEnd(); ++it) {
      const sdf::ActorTypeSpecializationPtr& specialization = it->first;
      if (specializations.insert(*it).second) {
        unique.push_back(specialization);
      }
      // Stands outside the check for a new entry, so the include is attached for each diagram's
      // use, even when an equal specialization was merged already. The path must match the header
      // generated further down, which is why both use the same prefix, id and fileNameFor call.
      specialization->addInclude(CInclude::create(
          primitiveActorCodeFolderName /
              (sdf::gen::fileNameFor(prefix + sdf::gen::specializationId(session, specialization)) + ".h"),
          CInclude::USER_INCLUDE));
    }
  }
  {
    InlineEvaluationGenerator evaluation(_session);
    project->acceptGenerator(evaluation);
  }

  for (const sdf::ModelPtr& diagram : diagrams) {
    sdf::gen::SDFGenerator generator(out, _cmakeSession, _session);
    diagram->acceptGenerator(generator);
  }

  // Goes over the merged container and not over the diagrams, giving one header and one source per
  // distinct specialization. The name is derived exactly as for the include attached above;
  // changing one without the other breaks the generated includes.
  for (auto it = specializations.begin(); it != specializations.end(); ++it) {
    const sdf::ActorTypeSpecializationPtr& specialization = sdf::gen::session::
        ActorTypeSpecializationSession::ActorTypeSpecializationContainer::specializationFromIterator(it);
    const std::string name =
        sdf::gen::fileNameFor(prefix + sdf::gen::specializationId(session, specialization));
    sdf::ActorTypePrototypeGenerator header(out, primitiveActorCodeFolderName, name + ".h", _session);
    generateHeaderFile(header, _cmakeSession, *specialization, "units");
    sdf::ActorTypeImplementationGenerator source(out, primitiveActorCodeFolderName, name + ".c", _session);
    generateSourceFile(source, _cmakeSession, *specialization, "units");
  }

  // Charts pass the same filter as diagrams: one that the allocation pass did not reach gets no
  // files.
  for (auto it = project->getSFCModelsBegin(); it != project->getSFCModelsEnd(); ++it) {
    const sfc::ModelPtr& chart = model::Project::sfcModelFromIterator(it);
    if (isReferenced(session, chart.get())) {
      sfc::gen::SFCGenerator generator(out, _cmakeSession, _session);
      chart->acceptGenerator(generator);
    }
  }

  const auto stdtypes = CInclude::create("qz/stdtypes.h", CInclude::USER_INCLUDE);
  // Declared outside the block because the web-page source further down includes this header too.
  const auto globalHeader = tessil::gen::c::CHeaderFile::create(out, sdfCodeFolderName, prefix + "global.h");
  {
    GlobalVariablePrototypeGenerator generator(globalHeader, _session);
    generateHeaderFile(generator, _cmakeSession, *project, "");
    globalHeader->addInclude(stdtypes);
    const auto source = tessil::gen::c::CSourceFile::create(out, sdfCodeFolderName, prefix + "global.c");
    GlobalVariableImplementationGenerator implementation(source, _session);
    generateSourceFile(implementation, _cmakeSession, *project, "");
    source->addInclude(CInclude::create(globalHeader, CInclude::USER_INCLUDE));
  }

  // Other platforms skip this block entirely, so neither webpage.h nor webpage.c is produced for
  // them.
  if (session.platform()->getXmlId() == boardPlatformId) {
    const auto header = tessil::gen::c::CHeaderFile::create(out, sdfCodeFolderName, prefix + "webpage.h");
    WebPagePrototypeGenerator generator(header, _session);
    generateHeaderFile(generator, _cmakeSession, *project, "");
    // Has to come before the write below, since an include added to the header afterwards would be
    // absent from the file on disk.
    header->addInclude(stdtypes);
    // The header holds the WLAN key: it goes to disk now, readable by its owner only.
    preparePrivateFile(header->getFullPath());
    header->write(false);
    const auto source = tessil::gen::c::CSourceFile::create(out, sdfCodeFolderName, prefix + "webpage.c");
    WebPageImplementationGenerator implementation(source, _session);
    generateSourceFile(implementation, _cmakeSession, *project, "");
    source->addInclude(CInclude::create(header, CInclude::USER_INCLUDE));
    source->addInclude(CInclude::create(globalHeader, CInclude::USER_INCLUDE));
    // The generated page function calls memset, which this header declares; sprintf needs no
    // include because the generated text declares it itself.
    source->addInclude(CInclude::create("string.h", CInclude::USER_INCLUDE));
  }

  {
    const auto header = tessil::gen::c::CHeaderFile::create(out, sdfCodeFolderName, prefix + "config.h");
    GlobalConfigurationPrototypeGenerator generator(header, _session);
    generateHeaderFile(generator, _cmakeSession, *project, "");
    header->addInclude(stdtypes);
    const auto source = tessil::gen::c::CSourceFile::create(out, sdfCodeFolderName, prefix + "config.c");
    GlobalConfigurationImplementationGenerator implementation(source, _session);
    generateSourceFile(implementation, _cmakeSession, *project, "");
    source->addInclude(CInclude::create(header, CInclude::USER_INCLUDE));
  }

  // Kept as a member so that visitPlatform can go on with the same generator after this function
  // returns. It visits the project only now, when the generators above have been given the CMake
  // session to book their files in.
  _cmakeGenerator.reset(new CMakeGenerator(out, fs::path(), cmakeListsFileName, _cmakeSession,
                                           session.serviceLevel(), session.toolChain()));
  project->acceptGenerator(*_cmakeGenerator);

  {
    report::ReportGenerator report(out / reportFileName, _session);
    project->acceptGenerator(report);
  }

  // Only a debug run gives the project a remote session. The state session is attached first, so
  // the project never holds a remote session that lacks it.
  if (session.isDebugMode()) {
    session.remoteSession()->setStateSession(session.stateSession());
    project->setRemoteSession(session.remoteSession());
  }
}

// Picks a base name from the first source that is not empty, then checks name plus extension
// against the names taken so far. Only the fallback name may be numbered; a clash of a destination
// or source name is an error, since silently renaming such a file would hide it.
std::string StandardGenerator::templateFileName(const fs::path& destination, const fs::path& source,
                                                const fs::path& file, std::set<std::string>& used) {
  std::string name;
  std::string extension = ".c";
  bool generic = false;
  if (!destination.empty()) {
    name = destination.stem().string();
    // A destination brings its own extension, even an empty one: "startup.s" gives "startup" and
    // ".s". In the other cases ".c" stays.
    extension = destination.extension().string();
  } else if (!source.empty()) {
    name = source.stem().string();
  } else {
    name = "template";
    generic = true;
  }
  // The extension is part of the comparison, so "main.c" and "main.s" can stand side by side.
  if (used.count(name + extension) != 0) {
    if (!generic) {
      throw DuplicateCodeTemplateNameException(name + extension);
    }
    bool found = false;
    // Numbering starts at 2 because the plain name counts as the first. With "template.c" and
    // "template2.c" taken, n = 2 fails and n = 3 gives "template3.c". Stopping below the largest
    // value keeps the counter from wrapping round to 0 and looping forever.
    for (std::uint32_t n = 2; n < std::numeric_limits<std::uint32_t>::max(); ++n) {
      const std::string candidate = name + std::to_string(n);
      if (used.count(candidate + extension) == 0) {
        name = candidate;
        found = true;
        break;
      }
    }
    if (!found) {
      tessil::Log::singleton() << tessil::Log::Error
                               << "Unable to generate unique filename for code template \"" << file.string()
                               << "\"!" << '\n';
      // The empty text tells the caller to skip this template; nothing is recorded in the set.
      return std::string();
    }
  }
  used.insert(name + extension);
  return name + extension;
}

void StandardGenerator::visitPlatform(boost::shared_ptr<build::Platform> platform) {
  session::CodegenSession& session = *_session;
  // Starts empty on each visit, so names are compared only among the templates of this platform,
  // not with the files of the project's visit.
  std::set<std::string> used;
  for (auto it = platform->getTemplatesBegin(); it != platform->getTemplatesEnd(); ++it) {
    const fs::path& templateFile = build::Platform::templateSourceFilenameFromIterator(it);
    const fs::path& destination = build::Platform::templateDestFilenameFromIterator(it);
    const CodeTemplatePtr codeTemplate = CodeTemplate::create(templateFile);
    const std::string name =
        templateFileName(destination, codeTemplate->sourceFilename(), templateFile, used);
    if (name.empty()) {
      continue;
    }
    // The prefix is added only here, after the name was checked; the empty subfolder puts the file
    // directly into the output folder.
    const auto file = tessil::gen::c::CSourceFile::create(path(), fs::path(), session.prefix() + name);
    _cmakeSession->addSourceFileReference("", file);
    // The specialization is passed empty, since a platform template is not generated for an actor
    // type.
    CodeTemplateGenerator generator(*file, sdf::ActorTypeSpecializationPtr(), session);
    codeTemplate->acceptGenerator(generator);
  }
  // Covers a platform visited without a project visit before it; otherwise the generator that has
  // already seen the project is used again.
  if (!_cmakeGenerator) {
    _cmakeGenerator.reset(new CMakeGenerator(path(), fs::path(), cmakeListsFileName, _cmakeSession,
                                             session.serviceLevel(), session.toolChain()));
  }
  platform->acceptGenerator(*_cmakeGenerator);
  // Comes last so that the template files booked above are included. A duplicate template name
  // throws before this point, and then this visit writes no build description.
  _cmakeGenerator->filePtr()->write(false);
}

} // namespace gen
} // namespace morlin
