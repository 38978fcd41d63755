#include "plugin/gui/PluginWidget.h"

#include <QMenu>
#include <QMouseEvent>

namespace plugin {
namespace gui {

PluginWidget::PluginWidget(QWidget* parent) : QWidget(parent) {}

PluginWidget::~PluginWidget() { emit destroyed(this); }

void PluginWidget::translate() {}

QString PluginWidget::helpContext() const { return QString(); }

void PluginWidget::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() != Qt::RightButton) {
    return;
  }
  QAction* help = helpAction(helpContext());
  if (!help) {
    return;
  }
  QMenu menu;
  menu.addAction(help);
  menu.exec(event->globalPos());
}

} // namespace gui
} // namespace plugin
