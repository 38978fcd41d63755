#ifndef VANTEL_SPLASHBACKGROUND_H
#define VANTEL_SPLASHBACKGROUND_H

#include <QPixmap>
#include <QRect>
#include <QString>

namespace vantel {

/// Registers the program's pictures (splash picture, window icons) with Qt's resource system.
void initResources();

/// The version and build the splash and about screens name: "4.4.2 Build 20211102".
QString buildText();

/// The splash picture (400 x 313) with "Version <build text>" drawn on it, its base line starting
/// at (197, 260).
QPixmap splashBackground();

} // namespace vantel

#endif
