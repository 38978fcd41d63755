#ifndef PLUGIN_PLUGIN_ENTRY_H
#define PLUGIN_PLUGIN_ENTRY_H

/// Marks a library's entry function: C linkage and exported, while plug-in libraries hide every
/// other symbol.
#define PLUGIN_ENTRY_EXPORT extern "C" __attribute__((visibility("default")))

/// Defines the entry function `entryName`, which stores the library's single interface object, a
/// function-local static of `InterfaceClass`, into its parameter. The static is built on the first
/// call, once even when two threads make that call together, and lives until process exit.
#define PLUGIN_DEFINE_ENTRY(entryName, InterfaceBase, InterfaceClass)                                        \
  PLUGIN_ENTRY_EXPORT void entryName(InterfaceBase*& pluginInterface) {                                      \
    static InterfaceClass instance;                                                                          \
    pluginInterface = &instance;                                                                             \
  }

#endif
