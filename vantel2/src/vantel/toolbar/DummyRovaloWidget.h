#ifndef VANTEL_TOOLBAR_DUMMYROVALOWIDGET_H
#define VANTEL_TOOLBAR_DUMMYROVALOWIDGET_H

#include <QWidget>

namespace vantel {
namespace toolbar {

/// Stands on the tool bar where the robot's connection control goes while no robot device
/// offers one.
class DummyRovaloWidget : public QWidget {
  Q_OBJECT
public:
  explicit DummyRovaloWidget(QWidget* parent = nullptr);
};

} // namespace toolbar
} // namespace vantel

#endif
