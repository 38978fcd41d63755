// The fleet blocks have no dialog: the library answers null to every request, probes included.
#include "kavrik/units/BlockGuiPluginInterface.h"

BLOCK_GUI_PLUGIN("Factory", )
