#ifndef TESSIL_PLUGINLOADER_DESTROY_H
#define TESSIL_PLUGINLOADER_DESTROY_H

namespace util {

/// Destroy policy: the host deletes the plug-in object it had the interface create.
struct Destroy {};

} // namespace util

#endif
