/*
 * Writes the missing-callback warning to Qt's message log, naming the operation that failed.
 */
#include "plugin/gui/EditorCallback.h"

#include <QtGlobal>

namespace plugin {
namespace gui {

void warnNoEditorCallback(const char* operation) {
  qWarning("Plug-in widget: %s needs the editor's GUI callback, but the delegate holds none", operation);
}

} // namespace gui
} // namespace plugin
