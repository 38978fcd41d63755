#ifndef LUMBRA_INTERPRETER_USERPROFILE_H
#define LUMBRA_INTERPRETER_USERPROFILE_H

#include <QString>

namespace lumbra {
namespace interpreter {

/// Copies the source folder into the target folder, sub-folders first; only entries the target
/// lacks are added, existing files are never overwritten. Sub-folders that cannot be entered and
/// symbolic links are passed over.
void copyRec(const QString& source, const QString& target);
/// Creates the user profile "Norvik/RovaloView4" below the home folder when it is missing and adds
/// what it lacks from the template folder.
void initUserProfile(const QString& templateFolder);

} // namespace interpreter
} // namespace lumbra

#endif
