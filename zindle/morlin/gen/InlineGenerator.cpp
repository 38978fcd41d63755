/*
 * Walks the session's referenced programs in order and runs an SDFInlineGenerator over those that
 * are diagrams, passing over the other kinds. ProgramAllocGenerator must have filled the list
 * first, or nothing is collected.
 */
#include "morlin/gen/InlineGenerator.h"

#include "morlin/gen/session/CodegenSession.h"
#include "morlin/sdf/gen/SDFInlineGenerator.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/Exception.h"

namespace morlin {
namespace gen {

InlineGenerator::InlineGenerator(const boost::shared_ptr<session::CodegenSession>& session)
    : _session(session) {
  if (!_session) {
    throw util::Exception("The inline pass needs a code-generation session.");
  }
}

InlineGenerator::~InlineGenerator() = default;

void InlineGenerator::visitProject(boost::shared_ptr<model::Project>) {
  const session::CodegenSession::ProgramContainer& programs = _session->referencedPrograms();
  for (auto it = programs.beginInOrder(); it != programs.endInOrder(); ++it) {
    auto* diagram = dynamic_cast<sdf::Model*>(const_cast<model::Program*>(**it));
    if (!diagram) {
      continue;
    }
    // A new generator per diagram means no member state of it carries over from one diagram to the
    // next.
    sdf::gen::SDFInlineGenerator generator(_session);
    diagram->acceptGenerator(generator);
  }
}

void InlineGenerator::visitProjectSettings(boost::shared_ptr<model::ProjectSettings>) {}

} // namespace gen
} // namespace morlin
