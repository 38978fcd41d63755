#ifndef LUMBRA_INTERPRETER_WORKINGFOLDER_H
#define LUMBRA_INTERPRETER_WORKINGFOLDER_H

#include <QString>

namespace lumbra {
namespace interpreter {

/// The working folder the program moves to from its own folder: the folder itself when its name
/// ends in "bin", the "vantel2" folder beside "target", or two levels above
/// "target/<build type>"; an empty text for any other folder. Endings compare case-insensitively.
QString workingFolderFor(const QString& applicationFolder);

} // namespace interpreter
} // namespace lumbra

#endif
