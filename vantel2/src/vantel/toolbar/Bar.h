#ifndef VANTEL_TOOLBAR_BAR_H
#define VANTEL_TOOLBAR_BAR_H

#include <QPointer>
#include <QToolBar>

class QAction;

namespace canvo {
namespace project {
class Device;
class Project;
} // namespace project
} // namespace canvo

namespace vantel {
namespace toolbar {

class DeviceWidgetAction;

/// The main window's tool bar: the editor's file actions, the active project's execution
/// actions (disabled placeholders while there is no project), the magnifier, the upload action,
/// the first robot device's connection control ("No Rovalo available" while there is none) and
/// the logo. Its visibility and the checked state of the "Toolbar" action follow each other.
class Bar : public QToolBar {
  Q_OBJECT
public:
  explicit Bar(QWidget* parent = nullptr);
  ~Bar() override;

  /// The robot device whose widget was looked up; null while none is.
  canvo::project::Device* currentRovaloDevice() const { return currRovaloDevice; }
  /// The bar action holding the robot device's widget; null while none is shown.
  QAction* rovaloToolbar() const;
  QAction* placeholder() const { return dummyAction; }

public slots:
  void translate();
  void on_showToolbar_triggered();
  void on_activeProjectChanged(canvo::project::Project* project);
  void updateRovaloToolbar(canvo::project::Device* device);
  void on_projectDeviceAdded(canvo::project::Device* device, canvo::project::Project* project);
  void on_projectDeviceRemoved(canvo::project::Device* device, canvo::project::Project* project);

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  /// Takes the robot widget off the bar (back to its device) and shows the placeholder.
  void dropRovaloToolbar();

  QAction* defaultStartAction;
  QAction* defaultStartAllAction;
  QAction* defaultSuspendAction;
  QAction* defaultTerminateAction;
  QAction* startAction;
  QAction* startAllAction;
  QAction* suspendAction;
  QAction* terminateAction;
  QAction* separatorAction;
  DeviceWidgetAction* rovaloToolbarAction = nullptr;
  QAction* logoAction;
  QPointer<canvo::project::Project> _currProject;
  canvo::project::Device* currRovaloDevice = nullptr;
  QAction* dummyAction;
};

} // namespace toolbar
} // namespace vantel

#endif
