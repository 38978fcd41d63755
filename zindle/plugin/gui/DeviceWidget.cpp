/*
 * Answers a device widget's editor requests by forwarding them to the callback that
 * getGuiCallback() returns. Each forwarding method fetches that pointer anew and passes it through
 * editorCallback with its own name, which appears in the warning when the pointer is null. The
 * null branch then gives an empty string, an empty Variant, a null action or false.
 */
#include "plugin/gui/DeviceWidget.h"

#include "plugin/gui/DeviceCallback.h"
#include "plugin/gui/EditorCallback.h"

namespace plugin {
namespace gui {

DeviceWidget::DeviceWidget(DeviceDelegate& delegate, QWidget* parent)
    : PluginWidget(parent), DeviceInterface(delegate) {}

DeviceWidget::~DeviceWidget() = default;

QString DeviceWidget::trans(const QString& text) const {
  const DeviceCallback* callback = editorCallback(getGuiCallback(), "trans");
  return callback ? callback->trans(text) : QString();
}

QAction* DeviceWidget::helpAction(const QString& context) const {
  const DeviceCallback* callback = editorCallback(getGuiCallback(), "helpAction");
  return callback ? callback->helpAction(context) : nullptr;
}

QString DeviceWidget::currentLanguage() const {
  const DeviceCallback* callback = editorCallback(getGuiCallback(), "currentLanguage");
  return callback ? callback->currentLanguage() : QString();
}

void DeviceWidget::update() {}

QList<QAction*> DeviceWidget::libraryActions(const QString&, const QString&, bool) { return {}; }

DeviceWidget::Variant DeviceWidget::simulationDirectExec(const Variant& command, const Variant& argument) {
  DeviceCallback* callback = editorCallback(getGuiCallback(), "simulationDirectExec");
  return callback ? callback->simulationDirectExec(command, argument) : Variant();
}

// False has two meanings here: the callback reports no connection, or there is no callback to ask.
bool DeviceWidget::isConnected() const {
  const DeviceCallback* callback = editorCallback(getGuiCallback(), "isConnected");
  return callback ? callback->isConnected() : false;
}

} // namespace gui
} // namespace plugin
