#ifndef MORLIN_MODEL_SINGLETONS_H
#define MORLIN_MODEL_SINGLETONS_H

#include "morlin/observer/DataRole.h"

namespace morlin {

/// Starts the framework library: the XML library, the text transcoder for `encoding`, the unit and
/// device type registries, the type catalogue, the deprecated type names, the plug-in loader, the
/// core library's operators and log, the framework log and the condition parser, in this order.
/// A non-null `observer` hears REGISTRY_CHANGED with the XML id of every unit and device type
/// loaded afterwards. Loads nothing. Errors of the XML library's start reach the caller.
///
/// The logs and the registries are created here before anything else touches them, so the logs,
/// being older, outlive every registry even when a program ends without singletons_done().
void singletons_init(observer::Observer* observer, const char* encoding);

/// Shuts the framework library down in the reverse order and empties the catalogue and both type
/// registries; the last call into the library.
void singletons_done();

} // namespace morlin

#endif
