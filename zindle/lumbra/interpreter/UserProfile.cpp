#include "lumbra/interpreter/UserProfile.h"
