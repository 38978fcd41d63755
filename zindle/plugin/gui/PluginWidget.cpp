#include "plugin/gui/PluginWidget.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace plugin {
namespace gui {

namespace {

// Whether the press lies in a child that opens a context menu of its own (a text or list view, a
// line edit): the press it passes on must not open a second menu before that one.
bool inChildWithOwnMenu(const QWidget* owner, QWidget* child) {
  for (QWidget* widget = child; widget && widget != owner; widget = widget->parentWidget()) {
    if (qobject_cast<QAbstractScrollArea*>(widget) || qobject_cast<QLineEdit*>(widget)) {
      return widget->contextMenuPolicy() != Qt::NoContextMenu;
    }
  }
  return false;
}

} // namespace

PluginWidget::PluginWidget(QWidget* parent) : QWidget(parent) {}

PluginWidget::~PluginWidget() { emit destroyed(this); }

void PluginWidget::translate() {}

QString PluginWidget::helpContext() const { return QString(); }

void PluginWidget::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() != Qt::RightButton || inChildWithOwnMenu(this, childAt(event->pos()))) {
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
