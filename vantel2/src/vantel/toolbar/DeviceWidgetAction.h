#ifndef VANTEL_TOOLBAR_DEVICEWIDGETACTION_H
#define VANTEL_TOOLBAR_DEVICEWIDGETACTION_H

#include <QPointer>
#include <QWidgetAction>

namespace vantel {
namespace toolbar {

/// Places a widget that belongs to someone else (a device's tool bar widget) on a tool bar.
/// Qt's widget actions delete their widgets; this one never does: taking the action off the bar,
/// or deleting it, hands the widget back hidden and without parent, and a widget its owner
/// deletes first is simply gone from the bar.
class DeviceWidgetAction : public QWidgetAction {
  Q_OBJECT
public:
  DeviceWidgetAction(QWidget* widget, QObject* parent);
  ~DeviceWidgetAction() override;

  QWidget* placedWidget() const { return _widget.data(); }

protected:
  QWidget* createWidget(QWidget* parent) override;
  void deleteWidget(QWidget* widget) override;

private:
  QPointer<QWidget> _widget;
};

} // namespace toolbar
} // namespace vantel

#endif
