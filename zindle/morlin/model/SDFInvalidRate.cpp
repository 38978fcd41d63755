/*
 * Words the error for a rate below 1; checking the rate is left to the caller.
 */
#include "morlin/model/SDFInvalidRate.h"

namespace morlin {

SDFInvalidRate::SDFInvalidRate(const std::string& which, std::uint32_t rate)
    : util::Exception("The " + which + " rate of an edge must be at least 1, not " + std::to_string(rate) +
                      ".") {}

} // namespace morlin
