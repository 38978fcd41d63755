#include "RovaloFixture.h"
