#ifndef KAVRIK_UNITS_COBOTTA_BLK_COBOTTA_GUI_PROGRAMLIST_H
#define KAVRIK_UNITS_COBOTTA_BLK_COBOTTA_GUI_PROGRAMLIST_H

#include <QString>
#include <QStringList>

namespace kavrik {
namespace units {
namespace cobotta {

/// The program names of the robot-arm device's "cobotta_programlist": the text split at ";",
/// empty parts (leading, doubled or trailing separators) dropped, the rest in order and unchanged.
QStringList splitProgramList(const QString& text);

} // namespace cobotta
} // namespace units
} // namespace kavrik

#endif
