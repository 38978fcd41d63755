#ifndef CANVO_SINGLETONS_H
#define CANVO_SINGLETONS_H

#include <QString>

#include "morlin/observer/DataRole.h"

namespace canvo {

/// Copies the folder keys of the settings file into the application settings (the defaults beside
/// the program when the file is missing), stores the program folder and the first-start values and
/// selects the interface language. A relative file name is taken below the program's folder.
void readIni(const QString& file);
/// Stores the current interface language.
void writeIni();
/// Adds the program folder to the plug-in loader's global folders.
void initPluginLoader();
/// Starts Python, the log document, the framework library, the editor's registries, the project
/// manager, the global actions and the help system, in this order. A non-null observer hears
/// REGISTRY_CHANGED with the XML id of every unit and device type loaded afterwards.
void singletons_init(morlin::observer::Observer* observer, int version);
/// Loads the type catalogue, the unit folders and the device folders of the settings, then the
/// user's own. Errors of the catalogue reach the caller.
void loadSystem(int version);
/// Tears down what singletons_init set up, in the reverse sense; the global actions stay.
void singletons_done();

/// A folder of the settings as the programs use it: relative to the program's folder when it is
/// relative, the program's folder itself when it is empty.
QString resolveFolder(const QString& folder);

} // namespace canvo

#endif
