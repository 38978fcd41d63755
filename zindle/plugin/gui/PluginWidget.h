#ifndef PLUGIN_GUI_PLUGINWIDGET_H
#define PLUGIN_GUI_PLUGINWIDGET_H

#include <QString>
#include <QWidget>

#include "plugin/plugin/Plugin.h"

class QAction;
class QMouseEvent;

namespace plugin {
namespace gui {

/// Root of every block and device widget: a Qt widget the editor puts into its windows and frees
/// with its widget tree, and a plug-in object. A right click offers the widget's help. The virtual
/// operations below follow QWidget's in a fixed slot order: append, never reorder.
class PluginWidget : public QWidget, public ::plugin::plugin::Plugin {
  Q_OBJECT
public:
  explicit PluginWidget(QWidget* parent);
  /// Emits destroyed(PluginWidget*) first, while the widget is still whole.
  ~PluginWidget() override;

  /// Sets the widget's texts in the current language; nothing here.
  virtual void translate();
  virtual QString trans(const QString& text) const = 0;
  virtual QAction* helpAction(const QString& context) const = 0;
  /// The help context of the widget; a null string here.
  virtual QString helpContext() const;
  /// A refresh hook without arguments; QWidget's repaint requests keep their other overloads.
  virtual void update() = 0;
  using QWidget::update;

signals:
  /// Connect through qOverload<PluginWidget*>: QObject::destroyed(QObject*) shares the name.
  void destroyed(PluginWidget* widget);

protected:
  void mousePressEvent(QMouseEvent* event) override;
};

} // namespace gui
} // namespace plugin

#endif
