#include "lumbra/interpreter/SetOptionParser.h"
