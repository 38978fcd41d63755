#ifndef PLUGIN_SIMULATION_PROJECTFOLDER_H
#define PLUGIN_SIMULATION_PROJECTFOLDER_H

#include <string>

namespace plugin {
namespace simulation {

/// The folder of the project file that the program has open (empty for a project not yet saved):
/// devices take relative paths in their settings from it. The editor and the interpreter each
/// hold one project at a time, so one folder serves the process. Safe from any thread.
std::string projectFolder();
void setProjectFolder(const std::string& folder);

} // namespace simulation
} // namespace plugin

#endif
