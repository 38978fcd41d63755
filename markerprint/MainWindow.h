#ifndef MARKERPRINT_MAINWINDOW_H
#define MARKERPRINT_MAINWINDOW_H

#include <QWizard>

namespace markerprint {

class FinishPage;
class SelectMarkersPage;

/// The marker generator's wizard: the selection page, then the finish page.
class MainWindow : public QWizard {
  Q_OBJECT
public:
  enum { SelectPageId = 0, FinishPageId = 1 };

  MainWindow();

  SelectMarkersPage* selectPage() const { return _select; }
  FinishPage* finishPage() const { return _finish; }

public slots:
  /// Another start of the program: this window comes to the front, whatever the message.
  void messageReceived(const QString& message);

private:
  SelectMarkersPage* _select;
  FinishPage* _finish;
};

} // namespace markerprint

#endif
