#include "vantel/MainWindow.h"

namespace vantel {

MainWindow::MainWindow() { setObjectName(QStringLiteral("MainWindow")); }

MainWindow::~MainWindow() = default;

void MainWindow::open(const QString&) {}

QString MainWindow::applicationName() { return QStringLiteral("ROVALO \u00ae View 4.4.2"); }

} // namespace vantel
