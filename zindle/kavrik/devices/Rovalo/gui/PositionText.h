#ifndef KAVRIK_DEVICES_ROVALO_GUI_POSITIONTEXT_H
#define KAVRIK_DEVICES_ROVALO_GUI_POSITIONTEXT_H

#include <QString>
#include <QStringList>

namespace rovalogui {

/// The text forms of a stored arm position's axis cell, "<position> [<speed>]", shared by the
/// position table's model, its editors and the speed dialog.
namespace positiontext {

/// The text split at single blanks, without the empty parts.
QStringList parts(const QString& text);
/// A part read as a float; 0 for no part, no number, or one that is not finite ("1e400", "nan").
float number(const QString& part);
/// The speed part with every "[" and "]" removed, read as `number` does.
float speed(const QString& part);
/// A float that reads back exactly (shortest form); 0 for a value that is not finite.
QString exact(float value);
/// The cell text: both numbers without decimals.
QString cell(float position, float speed);
/// A spin box value (one decimal) as text, without a trailing ".0".
QString decimal(double value);
/// A stored value as an editor with the range [0, maximum] and one decimal starts from it.
double editorValue(float value, double maximum);

} // namespace positiontext
} // namespace rovalogui

#endif
