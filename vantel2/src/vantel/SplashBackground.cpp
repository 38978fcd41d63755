#include "vantel/SplashBackground.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>

#include "vantel/CommandLine.h"

// The program's pictures live in the library; its resource object is linked only when named.
static void initVantel2Resources() { Q_INIT_RESOURCE(vantel2); }

namespace vantel {

QString buildText() {
  return QStringLiteral("%1.%2.%3 Build 20211102").arg(MajorVersion).arg(MinorVersion).arg(PatchVersion);
}

void initResources() { initVantel2Resources(); }

QPixmap splashBackground() {
  initResources();
  QPixmap picture(QStringLiteral(":/images/splashscreen.png"));
  QPainter painter(&picture);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  font.setWeight(63);
  painter.setFont(font);
  painter.drawText(QPoint(197, 260),
                   QCoreApplication::translate("vantel::SplashScreen", "Version %1").arg(buildText()));
  painter.end();
  return picture;
}

} // namespace vantel
