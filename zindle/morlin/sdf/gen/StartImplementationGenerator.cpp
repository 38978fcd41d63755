/*
 * Puts the deadline's code around the base generator's walk over the units: its includes and
 * static variable come before the units' code, its initialisation after it.
 */
#include "morlin/sdf/gen/StartImplementationGenerator.h"

#include "tessil/gen/c/CInclude.h"

namespace morlin {
namespace sdf {

StartImplementationGenerator::~StartImplementationGenerator() = default;

void StartImplementationGenerator::visitSDFGraph(boost::shared_ptr<SDFGraph> graph) {
  using tessil::gen::c::CInclude;
  tessil::gen::c::CSourceFile& out = *sourceFile();
  out.addInclude(CInclude::create("qz/timer/alarm_inst.h", CInclude::USER_INCLUDE));
  out.addInclude(CInclude::create("qz/timer/syncedexec.h", CInclude::USER_INCLUDE));
  out << "static qz_alarm_t deadline;\n\n";
  SingleImplementationGenerator::visitSDFGraph(graph);
  // `mu` is the parameter that getFunctionArguments() declares, so the two must be renamed
  // together.
  out << "\nqz_syncedExec_init(&syncedExec_handle, &qz_alarm0, mu, &deadline);\n";
}

} // namespace sdf
} // namespace morlin
