#ifndef KAVRIK_UNITS_DATAEXCHANGE_FILEPATHS_H
#define KAVRIK_UNITS_DATAEXCHANGE_FILEPATHS_H

#include <QString>

class QCompleter;
class QLineEdit;

namespace kavrik {
namespace units {
namespace dataexchange {

/// Gives the line edit a completer over the file system: every entry but "." and "..", or
/// folders only, sorted by name without regard to case, folders after files.
QCompleter* completePaths(QLineEdit* edit, bool foldersOnly);

/// Asks the desktop to open the folder named by `text` when it names an existing folder, else
/// the folder `fallback`.
void openFolder(const QString& text, const QString& fallback);

} // namespace dataexchange
} // namespace units
} // namespace kavrik

#endif
