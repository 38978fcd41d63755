#ifndef PLUGIN_GUI_DEVICEWIDGET_H
#define PLUGIN_GUI_DEVICEWIDGET_H

#include <QList>

#include "plugin/gui/DeviceInterface.h"
#include "plugin/gui/PluginWidget.h"

namespace plugin {
namespace gui {

/// Base of every device widget: translation, help, language and the requests to the run-time
/// device go through the delegate's GUI callback. Without one (a caller error) they log a warning
/// and answer an empty result.
class DeviceWidget : public PluginWidget, public DeviceInterface {
  Q_OBJECT
public:
  DeviceWidget(DeviceDelegate& delegate, QWidget* parent);
  ~DeviceWidget() override;

  QString trans(const QString& text) const override;
  QAction* helpAction(const QString& context) const override;
  void update() override;
  using DeviceInterface::update;
  using PluginWidget::update;
  virtual QString currentLanguage() const;
  /// The actions offered for an entry of this device in the editor's component library; none here.
  virtual QList<QAction*> libraryActions(const QString& item, const QString& text, bool flag);

  Variant simulationDirectExec(const Variant& command, const Variant& argument);
  bool isConnected() const;
};

} // namespace gui
} // namespace plugin

#endif
