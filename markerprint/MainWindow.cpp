/*
 * Assembles the wizard from its two pages and gives the finish page the id of the selection page
 * to return to. A slot brings the window to the front.
 */
#include "MainWindow.h"

#include <QCoreApplication>

#include "FinishPage.h"
#include "SelectMarkersPage.h"

namespace markerprint {

MainWindow::MainWindow()
    : QWizard(nullptr), _select(new SelectMarkersPage), _finish(new FinishPage(SelectPageId)) {
  // setPage makes the wizard the owner of the page; the lowest id is the start page.
  setPage(SelectPageId, _select);
  setPage(FinishPageId, _finish);
  setWindowTitle(QCoreApplication::applicationName().isEmpty()
                     ? QStringLiteral("Rovalo View 4 Marker Generator")
                     : QCoreApplication::applicationName());
}

void MainWindow::messageReceived(const QString&) {
  if (isMinimized()) {
    showNormal();
  }
  raise();
  activateWindow();
}

} // namespace markerprint
