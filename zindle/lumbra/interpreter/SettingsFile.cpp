#include "lumbra/interpreter/SettingsFile.h"
