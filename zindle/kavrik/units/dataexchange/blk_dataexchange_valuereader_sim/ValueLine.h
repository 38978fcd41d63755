#ifndef KAVRIK_UNITS_DATAEXCHANGE_VALUELINE_H
#define KAVRIK_UNITS_DATAEXCHANGE_VALUELINE_H

#include <QByteArray>
#include <QIODevice>

#include "tyk/core/Vector.h"

namespace kavrik {
namespace units {
namespace dataexchange {

/// The numbers of one line of a value file: white-space separated, read as C-locale numbers the
/// way QTextStream extracts them ("nan" and "inf" included), up to the line's end or the first
/// item that is not a number. An empty line, or one starting with a non-number, gives no values.
tyk::core::Vector<float> parseValueLine(const QByteArray& line);

/// Reads the next line of a value file, at most `cap` bytes with its line break. `tooLong` is set
/// when the line goes on beyond the cap: its rest is still unread.
QByteArray readValueLine(QIODevice& device, qint64 cap, bool* tooLong);

/// Reads past the rest of a line, at most `limit` bytes; true when the line's end (its line
/// break, or the end of the data) was reached.
bool skipValueLine(QIODevice& device, qint64 limit);

/// One line of a value file: the values in their shortest form with six significant digits (as
/// C's %g), separated by a tab and ended by "\n".
QByteArray formatValueLine(const tyk::core::Vector<float>& values);

} // namespace dataexchange
} // namespace units
} // namespace kavrik

#endif
