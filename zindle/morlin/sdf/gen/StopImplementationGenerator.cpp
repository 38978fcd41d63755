/*
 * Writes the stop function by having visitActor() only record units during the base class's walk,
 * then generating them from the back of that list.
 */
#include "morlin/sdf/gen/StopImplementationGenerator.h"

#include "tessil/gen/c/CInclude.h"

namespace morlin {
namespace sdf {

StopImplementationGenerator::~StopImplementationGenerator() = default;

void StopImplementationGenerator::visitActor(boost::shared_ptr<Actor> actor) {
  if (_collecting) {
    _units.push_back(actor);
  } else {
    SingleImplementationGenerator::visitActor(actor);
  }
}

void StopImplementationGenerator::visitSDFGraph(boost::shared_ptr<SDFGraph> graph) {
  using tessil::gen::c::CInclude;
  tessil::gen::c::CSourceFile& out = *sourceFile();
  out.addInclude(CInclude::create("qz/timer/syncedexec.h", CInclude::USER_INCLUDE));
  out << "/* Clean up deadline */\n";
  out << "qz_syncedExec_done(&syncedExec_handle);\n\n";
  _units.clear();
  _collecting = true;
  try {
    SingleImplementationGenerator::visitSDFGraph(graph);
  } catch (...) {
    // Left set, the flag would make later visits record units and write nothing.
    _collecting = false;
    throw;
  }
  _collecting = false;
  // Units recorded as A, B, C are written as C, B, A.
  for (auto it = _units.rbegin(); it != _units.rend(); ++it) {
    SingleImplementationGenerator::visitActor(*it);
  }
  _units.clear();
}

} // namespace sdf
} // namespace morlin
