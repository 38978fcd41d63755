#include "lumbra/interpreter/SingleInstanceGuard.h"
