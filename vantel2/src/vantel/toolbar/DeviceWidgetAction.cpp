#include "vantel/toolbar/DeviceWidgetAction.h"

namespace vantel {
namespace toolbar {

DeviceWidgetAction::DeviceWidgetAction(QWidget* widget, QObject* parent)
    : QWidgetAction(parent), _widget(widget) {}

DeviceWidgetAction::~DeviceWidgetAction() {
  // QWidgetAction's destructor deletes the widgets it still holds: hand them back first.
  for (QWidget* widget : createdWidgets()) {
    releaseWidget(widget);
  }
}

QWidget* DeviceWidgetAction::createWidget(QWidget* parent) {
  // One widget, so one place: a second container gets nothing.
  if (!_widget || (_widget->parentWidget() && _widget->parentWidget() != parent && _widget->isVisible())) {
    return nullptr;
  }
  _widget->setParent(parent);
  return _widget;
}

void DeviceWidgetAction::deleteWidget(QWidget* widget) {
  widget->hide();
  widget->setParent(nullptr);
}

} // namespace toolbar
} // namespace vantel
