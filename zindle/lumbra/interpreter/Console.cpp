#include "lumbra/interpreter/Console.h"
