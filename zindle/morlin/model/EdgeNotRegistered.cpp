/*
 * Sets one fixed message, which does not say which edge was asked for.
 */
#include "morlin/model/EdgeNotRegistered.h"

namespace morlin {

EdgeNotRegistered::EdgeNotRegistered()
    : util::Exception("The edge you are trying to access has never been registered!") {}

} // namespace morlin
