#ifndef PLUGIN_PLUGIN_ENTRY_H
#define PLUGIN_PLUGIN_ENTRY_H

#include "plugin/plugin/ContractVersion.h"

/// Marks a library's entry function: C linkage and exported, while plug-in libraries hide every
/// other symbol.
#define PLUGIN_ENTRY_EXPORT extern "C" __attribute__((visibility("default")))

/// The contract version the library was built against; the host asks it before anything else.
PLUGIN_ENTRY_EXPORT int pluginContractVersion();

/// Defines the entry function `entryName`, which stores the library's single interface object, a
/// function-local static of `InterfaceClass`, into its parameter. The static is built on the first
/// call, once even when two threads make that call together, and lives until process exit. Also
/// defines pluginContractVersion, answering the version of the headers the library is built with.
#define PLUGIN_DEFINE_ENTRY(entryName, InterfaceBase, InterfaceClass)                                        \
  PLUGIN_ENTRY_EXPORT int pluginContractVersion() { return PLUGIN_CONTRACT_VERSION; }                        \
  PLUGIN_ENTRY_EXPORT void entryName(InterfaceBase*& pluginInterface) {                                      \
    static InterfaceClass instance;                                                                          \
    pluginInterface = &instance;                                                                             \
  }

#endif
