#ifndef TESSIL_PLUGINLOADER_NODESTROY_H
#define TESSIL_PLUGINLOADER_NODESTROY_H

namespace util {

/// Destroy policy: someone else (the editor's widget tree) owns the plug-in object.
struct NoDestroy {};

} // namespace util

#endif
