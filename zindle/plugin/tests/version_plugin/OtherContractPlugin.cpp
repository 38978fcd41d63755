// A run-time plug-in library that was built against another plug-in contract: it reports
// OTHER_CONTRACT_VERSION, or no version at all when that is not defined. A host must refuse it
// before calling into it, so its entry function ends the process.
#include <cstdio>
#include <cstdlib>

#include "plugin/plugin/Entry.h"
#include "plugin/simulation/Interface.h"

#ifdef OTHER_CONTRACT_VERSION
PLUGIN_ENTRY_EXPORT int pluginContractVersion() { return OTHER_CONTRACT_VERSION; }
#endif

PLUGIN_ENTRY_EXPORT void pluginSimulationInterface(plugin::simulation::Interface*&) {
  std::fputs("The entry of a plug-in built against another contract was called\n", stderr);
  std::abort();
}
