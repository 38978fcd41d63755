#ifndef PLUGIN_PLUGIN_CONTRACTVERSION_H
#define PLUGIN_PLUGIN_CONTRACTVERSION_H

/// The version of the plug-in contract: the slot orders and layouts of the contract classes. Raise
/// it with every change that a plug-in built against the old headers would misread; the contract
/// libraries carry it as their soname version, and every plug-in library reports the version it
/// was built against through CONTRACT_VERSION_SYMBOL, so that a host refuses a mismatched library
/// before it calls into it.
#define PLUGIN_CONTRACT_VERSION 1

namespace plugin {
namespace plugin {

inline constexpr int CONTRACT_VERSION = PLUGIN_CONTRACT_VERSION;

/// The C function every plug-in library exports beside its entry: `int pluginContractVersion()`.
inline constexpr char CONTRACT_VERSION_SYMBOL[] = "pluginContractVersion";

} // namespace plugin
} // namespace plugin

#endif
