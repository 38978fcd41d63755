/*
 * Supplies the fixed text for differing connector counts; the counts themselves are not reported.
 */
#include "morlin/model/SDFNumberOfConnectorsDoesNotMatch.h"

namespace morlin {

SDFNumberOfConnectorsDoesNotMatch::SDFNumberOfConnectorsDoesNotMatch()
    : util::Exception("The number of output connectors does not match the number of input connectors.") {}

} // namespace morlin
