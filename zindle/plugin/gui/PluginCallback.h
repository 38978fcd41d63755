#ifndef PLUGIN_GUI_PLUGINCALLBACK_H
#define PLUGIN_GUI_PLUGINCALLBACK_H

#include <QIcon>
#include <QString>

#include "plugin/simulation/DataCallback.h"

class QAction;

namespace plugin {
namespace gui {

/// The editor's callback for a widget. Writes become undoable edits of the project;
/// beginTransaction and endTransaction group the edits between them into one undo step. The slot
/// order is part of the binary contract: append, never reorder.
class PluginCallback : public simulation::DataCallback {
public:
  ~PluginCallback() override;

  /// The text translated with the type's own translations.
  virtual QString trans(const QString& text) const = 0;
  /// An action that opens the help for the context.
  virtual QAction* helpAction(const QString& context) const = 0;
  virtual QIcon icon() const = 0;
  /// The code of the current interface language.
  virtual QString currentLanguage() const = 0;
  /// The folder of the type's description.
  virtual QString basePath() const = 0;
};

} // namespace gui
} // namespace plugin

#endif
