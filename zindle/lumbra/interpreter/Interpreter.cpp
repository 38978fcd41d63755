#include "lumbra/interpreter/Interpreter.h"
