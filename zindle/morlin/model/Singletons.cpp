#include "morlin/model/Singletons.h"

namespace morlin {

void singletons_init(observer::Observer*, const char*) {}

void singletons_done() {}

} // namespace morlin
