/*
 * Forwards a block widget's translation, help and language requests to the delegate's current GUI
 * callback, with an empty result when it is null.
 */
#include "plugin/gui/UnitWidget.h"

#include "plugin/gui/EditorCallback.h"
#include "plugin/gui/UnitDelegate.h"

namespace plugin {
namespace gui {

UnitWidget::UnitWidget(UnitDelegate& delegate) : PluginWidget(nullptr), UnitInterface(delegate) {}

// Bases are destroyed in reverse order: UnitInterface detaches from the delegate before
// PluginWidget emits destroyed, so a receiver no longer finds this widget attached.
UnitWidget::~UnitWidget() = default;

QString UnitWidget::trans(const QString& text) const {
  const PluginCallback* callback = editorCallback(getGuiCallback(), "trans");
  return callback ? callback->trans(text) : QString();
}

QAction* UnitWidget::helpAction(const QString& context) const {
  const PluginCallback* callback = editorCallback(getGuiCallback(), "helpAction");
  return callback ? callback->helpAction(context) : nullptr;
}

QString UnitWidget::currentLanguage() const {
  const PluginCallback* callback = editorCallback(getGuiCallback(), "currentLanguage");
  return callback ? callback->currentLanguage() : QString();
}

void UnitWidget::update() {}

} // namespace gui
} // namespace plugin
