#ifndef LUMBRA_STARTUP_USERPROFILE_H
#define LUMBRA_STARTUP_USERPROFILE_H

#include <QString>

namespace lumbra {
namespace startup {

/// Whether entries whose names start with a dot take part in the profile copy.
enum class HiddenEntries { Copy, Skip };

/// Copies the source folder into the target folder, sub-folders first; only entries the target
/// lacks are added, existing files are never overwritten. Sub-folders that cannot be entered and
/// symbolic links are passed over; a source that is no folder copies nothing.
void copyRec(const QString& source, const QString& target, HiddenEntries hidden = HiddenEntries::Copy);

/// The user profile folder of the program's major version below the home folder:
/// "<home>/Norvik/RovaloView<major>".
QString profileFolder(int majorVersion);

/// The template of the user profile: the settings value, or the "user" folder beside the program
/// folder when the value is empty.
QString profileTemplateFolder(const QString& setting, const QString& applicationFolder);

/// Creates the user profile folder when it is missing and adds what it lacks from the template
/// folder. Nothing is reported: a profile that cannot be made stays as it is.
void initUserProfile(const QString& templateFolder, int majorVersion = 4,
                     HiddenEntries hidden = HiddenEntries::Copy);

} // namespace startup
} // namespace lumbra

#endif
