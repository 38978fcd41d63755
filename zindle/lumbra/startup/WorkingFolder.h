#ifndef LUMBRA_STARTUP_WORKINGFOLDER_H
#define LUMBRA_STARTUP_WORKINGFOLDER_H

#include <QLoggingCategory>
#include <QString>

namespace lumbra {
namespace startup {

/// The working folder the program moves to from its own folder: the folder itself when its name
/// ends in "bin", the "vantel2" folder beside "target", or two levels above
/// "target/<build type>"; an empty text for any other folder. Endings compare case-insensitively.
QString workingFolderFor(const QString& applicationFolder);

/// Writes the current folder to the category's debug output, then moves to the working folder of
/// `applicationFolder` when there is one and it differs from the current folder (also written).
/// Answers that working folder, or an empty text when the current folder stays.
QString enterWorkingFolder(const QString& applicationFolder, const QLoggingCategory& category);

} // namespace startup
} // namespace lumbra

#endif
