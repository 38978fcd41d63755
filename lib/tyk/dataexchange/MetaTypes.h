#ifndef TYK_DATAEXCHANGE_METATYPES_H
#define TYK_DATAEXCHANGE_METATYPES_H

namespace tyk {
namespace dataexchange {

/// Registers the types that travel in the library's queued signals.
void registerMetaTypes();
/// Makes the Qt application object the workers need, when the process has none
/// yet; it lives until the process ends.
void ensureApplication();

} // namespace dataexchange
} // namespace tyk

#endif
