#ifndef VANTEL_MAINWINDOW_H
#define VANTEL_MAINWINDOW_H

#include <QMainWindow>
#include <QString>

namespace vantel {

/// The program's only top-level window: the open project's program view, the menus, the messages
/// dock and the project file commands.
class MainWindow : public QMainWindow {
  Q_OBJECT
public:
  MainWindow();
  ~MainWindow() override;

  /// Opens the project file; an empty path does nothing. Failures are reported in a message box.
  void open(const QString& path);
  /// The product text of the window title and of the about screen.
  static QString applicationName();
};

} // namespace vantel

#endif
