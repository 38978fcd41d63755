#ifndef PLUGIN_GUI_UNITWIDGET_H
#define PLUGIN_GUI_UNITWIDGET_H

#include "plugin/gui/PluginWidget.h"
#include "plugin/gui/UnitInterface.h"

namespace plugin {
namespace gui {

/// Base of every block widget: translation, help and language come from the delegate's GUI
/// callback. Without one (a caller error) they log a warning and answer an empty result.
class UnitWidget : public PluginWidget, public UnitInterface {
  Q_OBJECT
public:
  explicit UnitWidget(UnitDelegate& delegate);
  ~UnitWidget() override;

  QString trans(const QString& text) const override;
  QAction* helpAction(const QString& context) const override;
  void update() override;
  using PluginWidget::update;
  using UnitInterface::update;
  virtual QString currentLanguage() const;
};

} // namespace gui
} // namespace plugin

#endif
