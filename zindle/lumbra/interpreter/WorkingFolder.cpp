#include "lumbra/interpreter/WorkingFolder.h"
