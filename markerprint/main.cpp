// markerprint: writes printable images of chosen markers, one PNG file per marker id. One
// instance runs at a time; a second start brings the running window to the front and ends.
#include <clocale>

#include <QApplication>
#include <QFileInfo>

#include "MainWindow.h"
#include "tyk/qt/translation/Manager.h"
#include "tyk/singleinstance/SingleInstanceGuard.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  std::setlocale(LC_ALL, "C");
  tyk::singleinstance::SingleInstanceGuard guard(QStringLiteral("markerprint"));
  if (guard.sendMessage(QStringLiteral("activate"), 5000)) {
    return 1;
  }
  QCoreApplication::setOrganizationName(QStringLiteral("TYK GmbH"));
  QCoreApplication::setApplicationName(QStringLiteral("Rovalo View %1 Marker Generator").arg(4));
  guard.listen();
  // The texts in the language of the system at the first start, then in the one last chosen:
  // the translations folder beside the program folder, as the editor's.
  tyk::qt::translation::Manager& translations = tyk::qt::translation::Manager::singleton();
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../translations");
  translations.addTranslatorSearchPath(folder);
  translations.load(QFileInfo(folder + QStringLiteral("/translations.xml")));
  markerprint::MainWindow window;
  QObject::connect(&guard, &tyk::singleinstance::SingleInstanceGuard::messageReceived, &window,
                   &markerprint::MainWindow::messageReceived);
  window.show();
  return application.exec();
}
