#include "lumbra/interpreter/SignalFlag.h"
