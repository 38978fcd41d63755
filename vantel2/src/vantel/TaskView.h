#ifndef VANTEL_TASKVIEW_H
#define VANTEL_TASKVIEW_H

#include <QPointer>
#include <QStackedWidget>

namespace vantel {

class RovaloTask;

/// The main window's central widget: a stack of the open project's program view and the robot
/// task panel. "Upload project" switches to the panel; the panel's back request, or unchecking the
/// action, returns to the program view.
class TaskView : public QStackedWidget {
  Q_OBJECT
public:
  explicit TaskView(QWidget* parent = nullptr);

  /// The current program view; null before the first one or once it is deleted.
  QWidget* programView() const { return _programView; }
  RovaloTask* rovaloTask() const { return _rovaloTask; }

  /// Shows the new program view in place of the previous one, which is taken off the stack but not
  /// deleted.
  void setProgramView(QWidget* view);
  void setComponentEnabled(bool enabled);

public slots:
  void on_back();
  void on_uploadCurProj_triggered(bool checked);
  void translate();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  QPointer<QWidget> _programView;
  RovaloTask* _rovaloTask;
};

} // namespace vantel

#endif
