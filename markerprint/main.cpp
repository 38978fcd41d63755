// markerprint: writes printable images of chosen markers, one PNG file per marker id. One
// instance runs at a time; a second start brings the running window to the front and ends.
#include <clocale>

#include <QApplication>
#include <QFileInfo>
#include <QSettings>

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
  // The texts in the language of the system at the first start, then in the one last chosen
  // (unless the editor names its own, below):
  // the translations folder beside the program folder, as the editor's.
  tyk::qt::translation::Manager& translations = tyk::qt::translation::Manager::singleton();
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../translations");
  translations.addTranslatorSearchPath(folder);
  translations.load(QFileInfo(folder + QStringLiteral("/translations.xml")));
  // Started by the editor's marker dialog: the editor's language for this run, leaving the choice
  // kept for a start of its own as it was.
  const QString editorLanguage = qEnvironmentVariable("VANTEL_LANGUAGE");
  if (translations.languageFromShortName(editorLanguage) >= 0) {
    QSettings settings;
    const QVariant kept = settings.value(QStringLiteral("language"));
    translations.setLanguage(editorLanguage);
    if (kept.isValid()) {
      settings.setValue(QStringLiteral("language"), kept);
    } else {
      settings.remove(QStringLiteral("language"));
    }
  }
  markerprint::MainWindow window;
  QObject::connect(&guard, &tyk::singleinstance::SingleInstanceGuard::messageReceived, &window,
                   &markerprint::MainWindow::messageReceived);
  window.show();
  return application.exec();
}
