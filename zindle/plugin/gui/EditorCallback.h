#ifndef PLUGIN_GUI_EDITORCALLBACK_H
#define PLUGIN_GUI_EDITORCALLBACK_H

namespace plugin {
namespace gui {

/// Logs the caller error of a widget operation that needs the editor's GUI callback on a delegate
/// without one.
void warnNoEditorCallback(const char* operation);

/// The editor's callback a widget operation needs, or null after a logged warning. The caller
/// then answers an empty result: the operation may run inside a Qt event handler, where no
/// exception may pass.
template <class Callback> Callback* editorCallback(Callback* callback, const char* operation) {
  if (!callback) {
    warnNoEditorCallback(operation);
  }
  return callback;
}

} // namespace gui
} // namespace plugin

#endif
